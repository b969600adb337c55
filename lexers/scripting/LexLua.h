// The Lua lexer ("lua", language id 15): its colouriser, its folder and the
// style numbers and line-state layout they share.
#pragma once

#include "document/basics/Positions.h"
#include "lexers/framework/catalogue/LexerRecord.h"

namespace Tessera::Internal {

class TextAccessor;

// Style numbers written by LexLua, named after the scheme's entries.
enum LuaStyle : int {
    LuaDefault = 0,
    LuaLongComment = 1,
    LuaLineComment = 2,
    LuaNumber = 3,
    LuaOperator = 4,
    LuaCharacterString = 5, // in apostrophes
    LuaString = 6,          // in double quotes
    LuaEscapeSequence = 7,
    LuaFormatSpecifier = 8,
    LuaLongString = 9,
    LuaIdentifier = 10, // no scheme entry
    LuaAttribute = 11,
    LuaKeyword = 12,
    LuaBasicFunction = 13,
    LuaMetamethod = 14,
    LuaFunctionDefinition = 15,
    LuaFunction = 16,
    LuaLabel = 17,
};

// Line state: the level of the long bracket open at the line end from bit 8
// (signed), and the flags below.
inline constexpr int LuaCommentLineFlag = 1;
inline constexpr int LuaContinuedStringFlag = 2; // "\" before the line end inside a string
inline constexpr int LuaSkipBlanksFlag = 4;      // a "\z" escape is active
inline constexpr int LuaLevelShift = 8;
// The largest long-bracket level the line state keeps.
inline constexpr int LuaMaxLevel = 0x7FFFFF;

void LexLua(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
            TextAccessor &accessor);

void FoldLua(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
             TextAccessor &accessor);

} // namespace Tessera::Internal
