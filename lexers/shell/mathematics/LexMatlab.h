// The MATLAB lexer ("matlab", language id 32) for MATLAB, Octave and Scilab
// ("lexer.lang" 0, 1, 2): its colouriser, its folder, the style numbers they
// share and the block-comment line tests both use.
#pragma once

#include "document/basics/Positions.h"
#include "lexers/framework/catalogue/LexerRecord.h"

namespace Tessera::Internal {

class TextAccessor;

// Style numbers written by LexMatlab, named after the scheme's entries
// (styles 3 and 15 are never written).
enum MatlabStyle : int {
    MatlabDefault = 0,
    MatlabLineComment = 1,
    MatlabBlockComment = 2,
    MatlabCommand = 4, // "!word" at a line start
    MatlabNumber = 5,
    MatlabKeyword = 6,
    MatlabOperator = 7, // also the transpose quote
    MatlabIdentifier = 8,
    MatlabSingleString = 9,
    MatlabDoubleString = 10,
    MatlabAttribute = 11,
    MatlabCommandWord = 12,
    MatlabBasicFunction = 13,
    MatlabGraphicsFunction = 14,
    MatlabCallback = 16, // "@name"
    MatlabFunction = 17,
};

enum MatlabDialect : int {
    MatlabDialectMatlab = 0,
    MatlabDialectOctave = 1,
    MatlabDialectScilab = 2,
};

// Line state: bit 0 a double-quoted string goes on in the next line, bit 1
// the line is an Octave test line lexed as code, from bit 2 the block-comment
// depth (saturated).
inline constexpr int MatlabContinuationFlag = 1;
inline constexpr int MatlabTestLineFlag = 2;
inline constexpr int MatlabDepthShift = 2;
inline constexpr int MatlabDepthMax = 0xFFFF;

// "%{" (or "#{" in Octave) alone on its line as its first visible text; never
// in Scilab. The closer is the same with '}'.
bool MatlabIsBlockCommentOpener(int dialect, int ch, int next, int visible, const TextAccessor &accessor,
                                Position position);
bool MatlabIsBlockCommentCloser(int dialect, int ch, int next, int visible, const TextAccessor &accessor,
                                Position position);

void LexMatlab(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
               TextAccessor &accessor);
void FoldMatlab(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
                TextAccessor &accessor);

} // namespace Tessera::Internal
