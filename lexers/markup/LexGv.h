// The GraphViz lexer ("gv", language id 206): DOT and blockdiag descriptions
// with their HTML-like labels, in one colouriser that folds while it colours.
#pragma once

#include "document/Positions.h"
#include "lexers/framework/catalogue/LexerRecord.h"

namespace Tessera::Internal {

class TextAccessor;

// Style numbers written by LexGv, named after the scheme's entries; each is
// also the state that scans the token bearing it.
enum GvStyle : int {
    GvDefault = 0,
    GvLineComment = 1,
    GvBlockComment = 2,
    GvHtmlComment = 3,
    GvIdentifier = 5,
    GvKeyword = 6,
    GvAttribute = 7,
    GvValue = 8,
    GvLabelTag = 9,
    GvLabelText = 10,
    GvString = 11,
    GvEscapeSequence = 12,
    GvNumber = 13,
    GvOperator = 14,
};

// Line-state layout: the open HTML label depth from bit 4 on, the state an
// HTML comment returns to in bits 0-3.
inline constexpr int GvReturnMask = 0xF;
inline constexpr int GvDepthShift = 4;
inline constexpr int GvDepthLimit = 0x0FFFFFFF;

void LexGv(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
           TextAccessor &accessor);

} // namespace Tessera::Internal
