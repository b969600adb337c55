// The GraphViz lexer ("gv", language id 206): DOT and blockdiag descriptions
// with their HTML-like labels, in one colouriser that folds while it colours.
#pragma once

#include "document/basics/Positions.h"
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

// Line-state layout: the open HTML label depth from bit 7 on, what the last
// significant token before the line end says of what comes after it (a
// GvPreceding) in bits 4-6, the state an HTML comment returns to in bits 0-3.
inline constexpr int GvReturnMask = 0xF;
inline constexpr int GvPrecedingShift = 4;
inline constexpr int GvPrecedingMask = 0x7;
inline constexpr int GvDepthShift = 7;
inline constexpr int GvDepthLimit = 0x01FFFFFF;

// The last significant token as the rules read it: after "=" a word is a
// value and digits a number, after "[" or "," a word is an attribute, an "="
// after an attribute name is one that a "<" after it opens a label with.
enum GvPreceding : int {
    GvPrecedingOther = 0,
    GvPrecedingEquals = 1,
    GvPrecedingListItem = 2,
    GvPrecedingAttributeEquals = 3,
    GvPrecedingAttribute = 4,
};

void LexGv(Position start, Position length, int initialStyle, const KeywordLists &keywordLists, TextAccessor &accessor);

} // namespace Tessera::Internal
