// The CMake lexer ("cmake", language id 80): its colouriser, its folder and
// the style numbers and line-state bits they share.
#pragma once

#include "document/basics/Positions.h"
#include "lexers/framework/catalogue/LexerRecord.h"

namespace Tessera::Internal {

class TextAccessor;

// Style numbers written by LexCmake, named after the scheme's entries; each
// is also the state that scans the token bearing it.
enum CmakeStyle : int {
    CmakeDefault = 0,
    CmakeComment = 1,
    CmakeBracketComment = 2,
    CmakeWord = 4, // an unquoted word of no class
    CmakeKeyword = 5,
    CmakeCommand = 6,
    CmakeOperator = 7,
    CmakeString = 8,
    CmakeBracketArgument = 9,
    CmakeAtReference = 10,
    CmakeDollarReference = 11,
    CmakeParameter = 12,
    CmakeVariable = 13, // ${...} and the well-known variable names
    CmakeFunction = 14,
    CmakeMacro = 15,
    CmakeNumber = 16,
    CmakeEscapeSequence = 17,
    CmakeLineContinuation = 18, // a backslash ending a line of a quoted argument
    CmakeProperty = 19,
    CmakeValue = 20,
};

// Line-state layout: a comment line, an open generator expression at the
// line end, a function or macro name still to come, and the level of an open
// bracket construct in bits 8-15.
inline constexpr int CmakeLineComment = 0x1;
inline constexpr int CmakeLineGeneratorOpen = 0x2;
inline constexpr int CmakeLinePendingFunction = 0x4;
inline constexpr int CmakeLinePendingMacro = 0x8;
inline constexpr int CmakeLineBracketShift = 8;
inline constexpr int CmakeMaxBracketLevel = 0xFF;

void LexCmake(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
              TextAccessor &accessor);
void FoldCmake(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
               TextAccessor &accessor);

} // namespace Tessera::Internal
