// The Julia lexer ("julia", language id 133): its colouriser, its folder and
// the style numbers they share.
#pragma once

#include "document/basics/Positions.h"
#include "lexers/framework/catalogue/LexerRecord.h"

namespace Tessera::Internal {

class TextAccessor;

// Style numbers written by LexJulia, named after the scheme's entries.
enum JuliaStyle : int {
    JuliaDefault = 0,
    JuliaLineComment = 1,
    JuliaBlockComment = 2, // "#=" ... "=#", nesting
    JuliaTaskMarker = 3,
    JuliaNumber = 4,
    JuliaIdentifier = 5,
    JuliaMacro = 6,
    JuliaSymbol = 7,
    JuliaVariable = 8,
    JuliaInterpolatedVariable = 9, // "$name" inside quoted text
    JuliaCharacter = 10,
    JuliaBackticks = 11,
    JuliaTripleBackticks = 12,
    JuliaString = 13,
    JuliaTripleString = 14,
    JuliaRawString = 15,
    JuliaTripleRawString = 16,
    JuliaByteString = 17,
    JuliaTripleByteString = 18,
    JuliaEscapeSequence = 19,
    JuliaFormatSpecifier = 20,
    JuliaRegex = 21,
    JuliaTripleRegex = 22,
    JuliaOperator = 23,
    JuliaInterpolationOperator = 24, // inside "$(" ... ")"
    JuliaFunction = 25,
    JuliaKeyword = 26,      // in statement position
    JuliaOtherKeyword = 27, // inside brackets, beside "." or ":"
    JuliaType = 28,
    JuliaConstant = 29,
    JuliaBasicFunction = 30,
    JuliaFunctionDefinition = 31,
};

// Line state: bit 0 a line comment opens the line, bits 1-5 the block-comment
// depth, bits 6-13 the bracket depth, from bit 14 the packed interpolation
// stack (each field saturated).
inline constexpr int JuliaCommentLineFlag = 1;
inline constexpr int JuliaCommentDepthShift = 1;
inline constexpr int JuliaCommentDepthMax = 31;
inline constexpr int JuliaBracketDepthShift = 6;
inline constexpr int JuliaBracketDepthMax = 255;
inline constexpr int JuliaStackShift = 14;

void LexJulia(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
              TextAccessor &accessor);
void FoldJulia(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
               TextAccessor &accessor);

} // namespace Tessera::Internal
