// The editor's holder of a document's lexer instance: it chooses the lexer
// by language id (through the installed lexer maker) or adopts a ready-made
// instance, and marks URLs after every styling pass when the container
// asked for it. The document owns it, so every editor of the document
// shares it.
#pragma once

#include "document/LexerHostBase.h"
#include "editor/lexerhost/UrlMarking.h"

namespace Tessera::Internal {

class LexerHost final : public LexerHostBase {
public:
    // Language id of the plain-text lexer, which keeps no style bytes.
    static constexpr int plainTextId = 1;

    explicit LexerHost(TextDocument *document_) noexcept : LexerHostBase(document_) {}

    // Id 0 removes the lexer; any other id makes an instance for it (the
    // plain-text lexer when no lexer has the id).
    void SetLexerById(int id);
    // Adopts an instance (or none); the language id becomes the instance's.
    void SetLexerInstance(LexerInterface *newInstance);
    int LanguageId() const noexcept { return languageId; }
    LexerInterface *Instance() const noexcept { return instance; }
    // Decides whether URLs are marked from now on: only with a lexer and a
    // text within the URL-marking size limit.
    bool PrepareUrlMarking();
    bool MarksUrls() const noexcept { return urlMarking; }
    const StyleSet &ExcludedStyles() const noexcept { return excludedStyles; }

    void CheckInvariants() const;

protected:
    void MarkUrls(Position start, Position length) override;

private:
    // Stores the instance and id, releases the previous instance and
    // switches the document's style bytes to match.
    void Replace(LexerInterface *newInstance, int newId);

    StyleSet excludedStyles;
};

// The document's lexer host when it is a LexerHost, else null.
LexerHost *LexerHostOf(TextDocument &document) noexcept;

// Decides URL marking for the document's lexer host; false when the
// document has none (the host is not made for this).
bool PrepareUrlMarkingOf(TextDocument &document);

} // namespace Tessera::Internal
