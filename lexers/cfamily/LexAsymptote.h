// The Asymptote lexer ("asymptote", language id 85): its colouriser, its
// brace folder and the style numbers they share.
#pragma once

#include "document/basics/Positions.h"
#include "lexers/framework/catalogue/LexerRecord.h"

namespace Tessera::Internal {

class TextAccessor;

// Style numbers written by LexAsymptote, named after the scheme's entries
// (style 3 is never produced).
enum AsymptoteStyle : int {
    AsymptoteDefault = 0,
    AsymptoteLineComment = 1,
    AsymptoteBlockComment = 2,
    AsymptoteOperator = 4,
    AsymptoteNumber = 5,
    AsymptoteIdentifier = 6,
    AsymptoteSingleString = 7,
    AsymptoteDoubleString = 8,
    AsymptoteEscapeSequence = 9,
    AsymptoteKeyword = 10,
    AsymptoteType = 11,
    AsymptoteStructure = 12,
    AsymptoteConstant = 13,
    AsymptoteFunction = 14,
    AsymptoteFunctionDefinition = 15,
};

void LexAsymptote(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
                  TextAccessor &accessor);
void FoldAsymptote(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
                   TextAccessor &accessor);

} // namespace Tessera::Internal
