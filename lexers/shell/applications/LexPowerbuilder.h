// The PowerBuilder lexer ("powerbuilder", language id 214): its colouriser,
// which writes the line states the shared indentation folder reads, and its
// style numbers.
#pragma once

#include "document/basics/Positions.h"
#include "lexers/framework/catalogue/LexerRecord.h"

namespace Tessera::Internal {

class TextAccessor;

// Style numbers written by LexPowerbuilder (they double as its scanning
// states), named after the scheme's entries.
enum PowerbuilderStyle : int {
    PowerbuilderDefault = 0,
    PowerbuilderLineComment = 1,
    PowerbuilderBlockComment = 2, // nesting
    PowerbuilderContinuation = 3, // the "&" that continues a string
    PowerbuilderOperator = 4,
    PowerbuilderNumber = 5,
    PowerbuilderDateTime = 6,
    PowerbuilderSingleString = 7,
    PowerbuilderDoubleString = 8,
    PowerbuilderEscape = 9, // "~" sequences in strings
    PowerbuilderIdentifier = 10,
    PowerbuilderParameter = 11,    // "@name"
    PowerbuilderHostVariable = 12, // ":name"
    PowerbuilderPreprocessor = 13, // "#word" at a line start
    PowerbuilderPreprocessorKeyword = 14,
    PowerbuilderKeyword = 15,
    PowerbuilderType = 17,
    PowerbuilderFunction = 18,
    PowerbuilderLabel = 19,
};

// Line state: the indentation folder's flags and indentation, and the
// colouriser's own: bit 4 a string continued by a final "&", bits 8-15 the
// block-comment depth (saturated).
inline constexpr int PowerbuilderStringContinued = 0x10;
inline constexpr int PowerbuilderDepthShift = 8;
inline constexpr int PowerbuilderDepthMax = 0xFF;

void LexPowerbuilder(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
                     TextAccessor &accessor);

extern const LexerRecord LexerRecordPowerbuilder;

} // namespace Tessera::Internal
