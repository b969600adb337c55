// The Typst lexer ("typst", language id 217): markup, embedded code and
// mathematics with their nesting, in one colouriser that folds by headings.
#pragma once

#include "document/basics/Positions.h"
#include "lexers/framework/catalogue/LexerRecord.h"

namespace Tessera::Internal {

class TextAccessor;

// Style numbers written by LexTypst, named after the scheme's entries; each
// is also the state that scans the token bearing it.
enum TypstStyle : int {
    TypstDefault = 0,
    TypstLineComment = 1,
    TypstBlockComment = 2,
    TypstHeader1 = 3, // "Header 1" to "Header 6": 3-8
    TypstHeader6 = 8,
    TypstStrong = 9,
    TypstEmphasis = 10,
    TypstInlineCode = 11,
    TypstCodeBlock = 12,
    TypstString = 13,
    TypstEscapeSequence = 14,
    TypstUnorderedList = 15,
    TypstOrderedListDash = 16,
    TypstOperator = 17,
    TypstMath = 18,
    TypstHardLineBreak = 19,
    TypstOrderedList = 20,
    TypstDefinitionList = 21,
    TypstNumber = 22,
    TypstMathNumber = 23,
    TypstIdentifier = 24,
    TypstMathIdentifier = 25,
    TypstLabel = 26,
    TypstVariable = 27,
    TypstKeyword = 28,
    TypstFunction = 29,
    TypstProperty = 30,
    TypstSymbol = 31,
};

// Line-state layout.
inline constexpr int TypstModeMask = 0x7;
inline constexpr int TypstBlankLine = 0x8;
inline constexpr int TypstStacksOpen = 0x10;
inline constexpr int TypstSwitchAtLineStart = 0x20;
inline constexpr int TypstCommentDepthShift = 6;
inline constexpr int TypstRawTicksShift = 11;
inline constexpr int TypstFiveBits = 0x1F;
inline constexpr int TypstBracketShift = 16;
inline constexpr int TypstBracketLimit = 0xFFFF;
// Where a call restarts: at least one line back, two after a blank line,
// and on past every line that ends with a stacked construct open.
inline constexpr int TypstRestartMask = static_cast<int>(0x80000810u);

void LexTypst(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
              TextAccessor &accessor);

} // namespace Tessera::Internal
