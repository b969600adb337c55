// The document's holder of its lexer instance. The editor derives its lexer
// host from it; the document asks it which line ends the lexer supports,
// runs the lexer through it when styles are needed, and deletes it with
// itself.
#pragma once

#include "document/basics/Positions.h"

namespace Tessera::Internal {

class LexerInterface;
class TextDocument;

class LexerHostBase {
public:
    explicit LexerHostBase(TextDocument *document_) noexcept : document(document_) {}
    LexerHostBase(const LexerHostBase &) = delete;
    LexerHostBase &operator=(const LexerHostBase &) = delete;
    // Releases the lexer instance.
    virtual ~LexerHostBase();
    // Line-end types beyond CR and LF that the lexer supports; 0 without one.
    virtual int SupportedLineEndTypes();

    bool HasNoLexer() const noexcept { return instance == nullptr; }
    // The lexer's bound on what a restyle from a line start reads before it;
    // 0 without a lexer or without a bound.
    int RestartLookBackLines();
    // Colourises and then folds [start, end) (a negative end means the text
    // length). A call made while the lexer runs is ignored.
    void StyleRange(Position start, Position end);

protected:
    // Lays the URL indicators over a range just styled; called only while
    // URL marking is on. The base marks nothing.
    virtual void MarkUrls(Position start, Position length);

    TextDocument *document;
    // Owned: released through the instance's own release operation.
    LexerInterface *instance = nullptr;
    bool inColourise = false;
    bool urlMarking = false;
    int languageId = 0;
};

} // namespace Tessera::Internal
