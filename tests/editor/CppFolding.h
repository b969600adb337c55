// Styles and folds the text of a test editor with the catalogue's C++ lexer,
// folding on, so that tests can work on real fold headers.
#pragma once

#include "document/TextDocument.h"
#include "document/lexing/LexerInterface.h"
#include "lexers/framework/catalogue/LexerCatalogue.h"
#include "lexers/framework/catalogue/LexerRecord.h"
#include "tests/editor/TestHost.h"

namespace Tessera::Internal::Testing {

// False when the catalogue has no C++ lexer.
inline bool LexAndFoldCpp(TestEditor &editor) {
    const LexerRecord *record = FindLexerRecordByName("cpp");
    if (!record)
        return false;
    LexerInterface *lexer = CreateLexerInstance(*record);
    lexer->StoreProperty("fold", "1");
    const Position length = editor.document->Length();
    lexer->ColouriseRange(0, length, 0, editor.document->AsLexerDocument());
    lexer->FoldRange(0, length, 0, editor.document->AsLexerDocument());
    lexer->Destroy();
    return true;
}

} // namespace Tessera::Internal::Testing
