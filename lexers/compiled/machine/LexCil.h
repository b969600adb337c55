// The CIL assembly lexer ("cil", language id 127): its colouriser, its
// folder and the style numbers they share.
#pragma once

#include "document/basics/Positions.h"
#include "lexers/framework/catalogue/LexerRecord.h"

namespace Tessera::Internal {

class TextAccessor;

// Style numbers written by LexCil, named after the scheme's entries.
enum CilStyle : int {
    CilDefault = 0,
    CilLineComment = 1,
    CilBlockComment = 2,
    CilNumber = 3,
    CilOperator = 4,
    CilCharacter = 5, // '...'
    CilString = 6,
    CilWord = 7, // a word being read
    CilDirective = 8,
    CilInstruction = 9,
    CilKeyword = 10,
    CilTypeKeyword = 11,
    CilLabel = 12,
};

void LexCil(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
            TextAccessor &accessor);
void FoldCil(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
             TextAccessor &accessor);

} // namespace Tessera::Internal
