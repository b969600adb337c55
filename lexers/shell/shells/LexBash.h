// The shell-script lexer ("bash", language id 62; "lexer.lang" 0 Bourne-style
// shell, 1 C shell, 2 M4): its colouriser, its folder, and the style numbers
// and command states they share.
#pragma once

#include "document/basics/Positions.h"
#include "lexers/framework/catalogue/LexerRecord.h"

namespace Tessera::Internal {

class TextAccessor;

// Style numbers written by LexBash, named after the scheme's entries.
enum BashStyle : int {
    BashDefault = 0,
    BashComment = 1,
    BashOperator = 2,
    BashNumber = 3,
    BashWord = 4, // a plain word; the scheme has no entry of its own for it
    BashKeyword = 5,
    BashScalar = 6,
    BashHereDelimiter = 7,
    BashHereBody = 8, // "Here-doc (Single Quoted)"
    BashSingleQuotedString = 9,
    BashDoubleQuotedString = 10,
    BashParameterExpansion = 11,
    BashBackticks = 12,
    BashParsingError = 13,
    BashFunction = 14,
};

// Where the colouriser stands in the shell grammar; the line state of a line
// is the command state at its start (0 inside quoting), and 1 marks a line the
// colouriser can restart at.
enum BashCommandState : int {
    BashCmdArgument = 0,
    BashCmdStart = 1,
    BashCmdVarList = 2,
    BashCmdTest = 3,
    BashCmdSingleBracket = 4,
    BashCmdDoubleBracket = 5,
    BashCmdArithmetic = 6,
    BashCmdSeparator = 7,
};

// "lexer.lang" values.
inline constexpr int BashDialectShell = 0;
inline constexpr int BashDialectCShell = 1;
inline constexpr int BashDialectM4 = 2;

void LexBash(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
             TextAccessor &accessor);

void FoldBash(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
              TextAccessor &accessor);

} // namespace Tessera::Internal
