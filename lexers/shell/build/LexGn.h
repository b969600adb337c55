// The GN lexer ("gn", language id 215): its colouriser and the style numbers
// it writes. Its folder is the shared FoldByOperatorBrackets.
#pragma once

#include "document/basics/Positions.h"
#include "lexers/framework/catalogue/LexerRecord.h"

namespace Tessera::Internal {

class TextAccessor;

// Style numbers written by LexGn, named after the scheme's entries; each is
// also the state that scans the token bearing it.
enum GnStyle : int {
    GnDefault = 0,
    GnComment = 1,
    GnIdentifier = 3,
    GnNumber = 4,
    GnOperator = 5,
    GnStringOperator = 6, // an operator of an expansion, "*" or ":" in a string
    GnString = 7,
    GnEscapeSequence = 8,
    GnVariable = 9,
    GnPlaceholder = 10,
    GnKeyword = 11,
    GnPredefinedVariable = 12,
    GnBuiltinFunction = 13,
    GnFunction = 14,
};

void LexGn(Position start, Position length, int initialStyle, const KeywordLists &keywordLists, TextAccessor &accessor);

} // namespace Tessera::Internal
