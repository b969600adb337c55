// A lexer host for the lexer tests and the lexer fuzz target: it runs a lexer
// it does not own over the document it belongs to, so that one lexer object
// with its properties and keyword lists can style several documents.
#pragma once

#include "document/LexerHostBase.h"

namespace Tessera::Internal {

class BorrowingLexerHost final : public LexerHostBase {
public:
    BorrowingLexerHost(TextDocument *document_, LexerInterface *lexer) noexcept : LexerHostBase(document_) {
        instance = lexer;
    }
    // The lexer stays with its owner.
    ~BorrowingLexerHost() override { instance = nullptr; }
};

} // namespace Tessera::Internal
