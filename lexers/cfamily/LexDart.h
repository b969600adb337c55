// The Dart lexer ("dart", language id 138): its colouriser and its folder, a
// member of the brace-folder family.
#pragma once

#include "document/basics/Positions.h"
#include "lexers/framework/catalogue/LexerRecord.h"

namespace Tessera::Internal {

class TextAccessor;

// Style numbers written by LexDart (0-22 double as its scanning states).
enum DartStyle : int {
    DartDefault = 0,
    DartCommentLine = 1,
    DartCommentLineDoc = 2,
    DartCommentBlock = 3,
    DartCommentBlockDoc = 4,
    DartTaskMarker = 5,
    DartNumber = 6,
    DartInterpolatedName = 7,
    DartIdentifier = 8,
    DartSymbol = 9,
    DartMetadata = 10,
    DartStringSingle = 11,
    DartStringDouble = 12,
    DartTripleSingle = 13,
    DartTripleDouble = 14,
    DartRawSingle = 15,
    DartRawDouble = 16,
    DartRawTripleSingle = 17,
    DartRawTripleDouble = 18,
    DartEscape = 19,
    DartOperator = 20,
    DartInterpolationOperator = 21,
    DartOperatorSymbol = 22,
    DartLabel = 23,
    DartFunction = 24,
    DartFunctionDefinition = 25,
    DartKeyword = 26,
    DartTypeKeyword = 27,
    DartClass = 28,
    DartEnumeration = 29,
    DartProperty = 30,
};

// Colourises [start, start + length); writes styles through the accessor and
// one line-state word per line (line type, comment nesting, interpolations).
void LexDart(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
             TextAccessor &accessor);

// Brace-family folder over the styles and line types LexDart wrote.
void FoldDart(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
              TextAccessor &accessor);

extern const LexerRecord LexerRecordDart;

} // namespace Tessera::Internal
