// The WinHex lexer ("winhex", language id 226): scripts and data-structure
// templates of a hex editor. It has no separate folder: with "fold" bit 0 the
// colouriser writes the fold levels itself while it colours.
#pragma once

#include "document/basics/Positions.h"
#include "lexers/framework/catalogue/LexerRecord.h"

namespace Tessera::Internal {

class TextAccessor;

// Style numbers written by LexWinhex (they double as its scanning states),
// named after the scheme's entries.
enum WinhexStyle : int {
    WinhexDefault = 0,
    WinhexComment = 1, // "//" to the line end
    WinhexNumber = 2,
    WinhexOperator = 3,
    WinhexString = 4,
    WinhexWord = 6, // a plain word (no scheme entry of its own)
    WinhexKeyword = 7,
    WinhexType = 8,
    WinhexCommand = 9,
};

void LexWinhex(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
               TextAccessor &accessor);

extern const LexerRecord LexerRecordWinhex;

} // namespace Tessera::Internal
