// The document's holder of its lexer instance. The editor derives its lexer
// host from it; the document only asks it which line ends the lexer
// supports and deletes it with itself.
#pragma once

namespace Tessera::Internal {

class TextDocument;

class LexerHostBase {
public:
    explicit LexerHostBase(TextDocument *document_) noexcept : document(document_) {}
    LexerHostBase(const LexerHostBase &) = delete;
    LexerHostBase &operator=(const LexerHostBase &) = delete;
    virtual ~LexerHostBase() = default;
    // Line-end types beyond CR and LF that the lexer supports; 0 without one.
    virtual int SupportedLineEndTypes() { return 0; }

protected:
    TextDocument *document;
};

} // namespace Tessera::Internal
