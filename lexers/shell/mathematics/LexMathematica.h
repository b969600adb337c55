// The Mathematica lexer ("mathematica", language id 225): its colouriser,
// which also folds when "fold" is set, and its style numbers.
#pragma once

#include "document/basics/Positions.h"
#include "lexers/framework/catalogue/LexerRecord.h"

namespace Tessera::Internal {

class TextAccessor;

// Style numbers written by LexMathematica, named after the scheme's entries.
enum MathematicaStyle : int {
    MathematicaDefault = 0,
    MathematicaShebang = 1, // "#!" line at the document start
    MathematicaComment = 2, // "(*" ... "*)", nested
    MathematicaNumber = 3,
    MathematicaOperator = 4,
    MathematicaString = 5,
    MathematicaPlaceholder = 7, // slots, and "#name" or `name` in strings
    MathematicaIdentifier = 8,
    MathematicaKeyword = 9,
};

// The line state is the comment depth at the line end, saturated.
inline constexpr int MathematicaDepthMax = 0xFFFF;

void LexMathematica(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
                    TextAccessor &accessor);

} // namespace Tessera::Internal
