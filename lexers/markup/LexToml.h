// The TOML lexer ("toml", language id 136): its colouriser, its folder and
// the style numbers and line-state layout they share.
#pragma once

#include "document/basics/Positions.h"
#include "lexers/framework/catalogue/LexerRecord.h"

namespace Tessera::Internal {

class TextAccessor;

// Style numbers written by LexToml, named after the scheme's entries; each is
// also the state that scans the token bearing it.
enum TomlStyle : int {
    TomlDefault = 0,
    TomlComment = 1,
    TomlWord = 2, // a lower-case bare word that is no keyword
    TomlKeyword = 3,
    TomlNumber = 4,
    TomlTable = 5,
    TomlKey = 6,
    TomlInvalid = 7,
    TomlOperator = 8,
    TomlLiteralString = 9,
    TomlBasicString = 10,
    TomlLiteralStringMultiline = 11,
    TomlBasicStringMultiline = 12,
    TomlEscapeSequence = 13,
    TomlDateTime = 14,
};

// Line-state layout: the line kind, the dots of a table header's name and the
// open brackets of a value.
enum TomlLineKind : int {
    TomlOtherLine = 0,
    TomlHeaderLine = 1,
    TomlCommentLine = 2,
};
inline constexpr int TomlKindMask = 0x3;
inline constexpr int TomlDotsShift = 2;
inline constexpr int TomlBracketShift = 10;
inline constexpr int TomlFieldLimit = 0xFF;

void LexToml(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
             TextAccessor &accessor);
void FoldToml(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
              TextAccessor &accessor);

} // namespace Tessera::Internal
