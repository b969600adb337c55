// The Python lexer ("python", language id 2): its colouriser and the style
// numbers and line-state bits it writes. Folding is done by the shared
// indentation folder from the line states.
#pragma once

#include "document/basics/Positions.h"
#include "lexers/framework/catalogue/LexerRecord.h"

namespace Tessera::Internal {

class TextAccessor;

// Style numbers written by LexPython, named after the scheme's entries.
enum PythonStyle : int {
    PythonDefault = 0,
    PythonComment = 1,
    PythonDocCommentTag = 3,
    PythonTaskMarker = 4,
    PythonNumber = 5,
    PythonKeyword = 6,
    PythonType = 7,
    PythonClass = 8,
    PythonFunctionDefinition = 9,
    PythonOperator = 10,
    PythonFieldOperator = 11, // operators and braces of an f-string field
    PythonIdentifier = 12,
    PythonDecorator = 13,
    PythonBuiltinFunction = 14,
    PythonBuiltinConstant = 15,
    PythonAttribute = 16,
    PythonMagicMethod = 17,
    PythonFunction = 18,
    PythonEscapeSequence = 19,
    PythonFormatSpecifier = 20,
    PythonPlaceholder = 21,
    PythonDollarPlaceholder = 22,
    PythonKey = 23,
    // Strings are PythonString plus the PythonString... bits below.
    PythonString = 40,
    PythonTripleQuotedString = 42,
    PythonRawString = 44,
    PythonFormattedString = 48,
    PythonTripleQuotedFormattedString = 50,
    PythonBytes = 56,
    PythonTripleQuotedBytes = 58,
    PythonStringLast = 63,
};

// Bits of a string style above PythonString.
inline constexpr int PythonStringDoubleQuote = 1;
inline constexpr int PythonStringTriple = 2;
inline constexpr int PythonStringRaw = 4;
inline constexpr int PythonStringFormatted = 8;
inline constexpr int PythonStringBytes = 16;

// Line-state bits besides the indentation in bits 16-31 and the folder's
// flags 1, 2, 4 and 8.
inline constexpr int PythonLineBackslash = 0x10;
inline constexpr int PythonLineInField = 0x20;

void LexPython(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
               TextAccessor &accessor);

} // namespace Tessera::Internal
