// The R lexer ("r", language id 86): its colouriser (folded by the shared
// FoldByOperatorBrackets) and its style numbers.
#pragma once

#include "document/basics/Positions.h"
#include "lexers/framework/catalogue/LexerRecord.h"

namespace Tessera::Internal {

class TextAccessor;

// Style numbers written by LexR, named after the scheme's entries (style 2
// is never written).
enum RStyle : int {
    RDefault = 0,
    RComment = 1,
    RNumber = 3,
    RIdentifier = 4,
    ROperator = 5,
    RInfixOperator = 6, // "%...%"
    RBackticks = 7,
    RSingleString = 8,
    RDoubleString = 9,
    RRawSingleString = 10,
    RRawDoubleString = 11,
    REscapeSequence = 12,
    RFormatSpecifier = 13,
    RKeyword = 14,
    RDirective = 15, // "#line"
    RFunction = 16,
};

// Line state: bit 0 the line opens with a comment (read by the folder), bits
// 1-7 the open raw string's closing bracket, from bit 8 its dash count
// (saturated).
inline constexpr int RCommentLineFlag = 1;
inline constexpr int RBracketShift = 1;
inline constexpr int RDashShift = 8;
inline constexpr int RDashMax = 0x7FFFFF;

void LexR(Position start, Position length, int initialStyle, const KeywordLists &keywordLists, TextAccessor &accessor);

} // namespace Tessera::Internal
