// The Jam lexer ("jam", language id 221): its colouriser, its folder and the
// style numbers and line-state values they share.
#pragma once

#include "document/basics/Positions.h"
#include "lexers/framework/catalogue/LexerRecord.h"

namespace Tessera::Internal {

class TextAccessor;

// Style numbers written by LexJam, named after the scheme's entries; each is
// also the state that scans the token bearing it.
enum JamStyle : int {
    JamDefault = 0,
    JamComment = 1,
    JamBlockComment = 2,
    JamOperator = 4,
    JamNumber = 5,
    JamString = 6,
    JamEscapeSequence = 7,
    JamIdentifier = 8,
    JamFeature = 9,
    JamKeyword = 10,
    JamModule = 11,
    JamClass = 12,
    JamRule = 13,
    JamConstant = 14,
};

// Line-state values: a comment line, an import line.
inline constexpr int JamLineComment = 1;
inline constexpr int JamLineImport = 2;

void LexJam(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
            TextAccessor &accessor);
void FoldJam(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
             TextAccessor &accessor);

} // namespace Tessera::Internal
