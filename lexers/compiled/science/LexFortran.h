// The Fortran lexer ("fortran", language id 36), fixed and free form: its
// colouriser, its folder and the style numbers they share.
#pragma once

#include "document/basics/Positions.h"
#include "lexers/framework/catalogue/LexerRecord.h"

namespace Tessera::Internal {

class TextAccessor;

// Style numbers written by LexFortran, named after the scheme's entries.
enum FortranStyle : int {
    FortranDefault = 0,
    FortranComment = 1,
    FortranNumber = 2,
    FortranSingleString = 3,
    FortranDoubleString = 4,
    FortranEscapeSequence = 5,
    FortranOperator = 6,
    FortranDotOperator = 7, // ".and.", ".true."
    FortranIdentifier = 8,
    FortranKeyword = 10,
    FortranBlockKeyword = 11, // opens or closes a block: read by the folder
    FortranTypeKeyword = 12,
    FortranAttribute = 13,
    FortranBasicFunction = 14,
    FortranFunctionDefinition = 15,
    FortranFunction = 16,
    FortranPreprocessor = 17,
};

// Line state: bit 0 a whole-line comment, bit 1 a string goes on in the next
// line, from bit 8 the bracket depth (saturated).
inline constexpr int FortranCommentLineFlag = 1;
inline constexpr int FortranContinuedStringFlag = 2;
inline constexpr int FortranBracketShift = 8;
inline constexpr int FortranBracketMax = 0x7FFFFF;

void LexFortran(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
                TextAccessor &accessor);
void FoldFortran(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
                 TextAccessor &accessor);

} // namespace Tessera::Internal
