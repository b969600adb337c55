// The awk lexer ("awk", language id 222): its colouriser, its folder and the
// style numbers and line-state bits they share.
#pragma once

#include "document/basics/Positions.h"
#include "lexers/framework/catalogue/LexerRecord.h"

namespace Tessera::Internal {

class TextAccessor;

// Style numbers written by LexAwk, named after the scheme's entries; each is
// also the state that scans the token bearing it.
enum AwkStyle : int {
    AwkDefault = 0,
    AwkComment = 1,
    AwkOperator = 3,
    AwkIncrement = 4, // "++" and "--", shown as operators
    AwkNumber = 5,
    AwkString = 6,
    AwkEscapeSequence = 7,
    AwkFormatSpecifier = 8,
    AwkRegex = 9,
    AwkIdentifier = 10,
    AwkVariable = 11,
    AwkKeyword = 12,
    AwkPredefinedVariable = 13,
    AwkBuiltinFunction = 14,
    AwkFunctionDefinition = 15,
    AwkFunction = 16,
};

// Line-state bits: a comment line, an include line, and a line whose string
// or regular expression goes on in the next.
inline constexpr int AwkLineComment = 0x1;
inline constexpr int AwkLineInclude = 0x2;
inline constexpr int AwkLineContinued = 0x4;

void LexAwk(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
            TextAccessor &accessor);
void FoldAwk(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
             TextAccessor &accessor);

} // namespace Tessera::Internal
