// The Texinfo lexer ("texi", language id 202): "@" commands, braces, special
// characters, comments, ignored and verbatim blocks, TeX and macro bodies and
// heading lines, in one colouriser that folds by sections and blocks.
#pragma once

#include "document/basics/Positions.h"
#include "lexers/framework/catalogue/LexerRecord.h"

namespace Tessera::Internal {

class TextAccessor;

// Style numbers written by LexTexi, named after the scheme's entries; each is
// also the state that scans the token bearing it.
enum TexiStyle : int {
    TexiDefault = 0,
    TexiComment = 1,
    TexiIgnored = 2,
    TexiVerbatim = 3,
    TexiVerb = 4,
    TexiCommand = 5,
    TexiTexCommand = 6,
    TexiEndName = 7,
    TexiMacro = 8,
    TexiOperator = 9,
    TexiSpecialCharacter = 10,
    TexiTitle = 11,
    TexiChapter = 12,
    TexiSection = 13,
    TexiSubsection = 14,
    TexiSubsubsection = 15,
};

// Line-state layout: the block flags (bits 0-1 the kind of an open TeX block,
// 4 a macro body, 8 an rmacro body) and the brace depth from bit 8 on.
inline constexpr int TexiFlagsMask = 0xF;
inline constexpr int TexiTexKindMask = 0x3;
inline constexpr int TexiMacroBody = 4;
inline constexpr int TexiRmacroBody = 8;
inline constexpr int TexiBraceShift = 8;
inline constexpr int TexiBraceLimit = 0xFFFFFF;

void LexTexi(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
             TextAccessor &accessor);

} // namespace Tessera::Internal
