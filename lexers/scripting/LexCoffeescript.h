// The CoffeeScript lexer ("coffeescript", language id 102): its colouriser
// and the style numbers it writes; the shared indentation folder folds from
// its line states.
#pragma once

#include "document/basics/Positions.h"
#include "lexers/framework/catalogue/LexerRecord.h"

namespace Tessera::Internal {

class TextAccessor;

// Style numbers written by LexCoffeescript, named after the scheme's entries.
enum CoffeeStyle : int {
    CoffeeDefault = 0,
    CoffeeComment = 1,
    CoffeeBlockComment = 2,
    CoffeeRegexComment = 3, // "#" comment inside a block regular expression
    CoffeeOperator = 5,
    CoffeeInnerOperator = 6, // inside an interpolation, an embedded expression or an XML tag
    CoffeeIncrement = 7,     // "++" and "--"
    CoffeeNumber = 8,
    CoffeeIdentifier = 9, // no scheme entry
    CoffeeProperty = 10,  // "@name"
    CoffeeXmlTag = 11,
    CoffeeXmlAttribute = 12,
    CoffeeString = 13,       // in apostrophes
    CoffeeXmlString = 14,    // in apostrophes inside an XML tag
    CoffeeTripleString = 15, // three apostrophes
    CoffeeDoubleString = 16, // in double quotes
    CoffeeXmlDoubleString = 17,
    CoffeeTripleDoubleString = 18,
    CoffeeBackticks = 19,
    CoffeeTripleBackticks = 20,
    CoffeeEscapeSequence = 21,
    CoffeeRegex = 22,
    CoffeeBlockRegex = 23,
    CoffeeXmlText = 24,   // no scheme entry
    CoffeeXmlInside = 25, // between a tag's name and its end; no scheme entry
    CoffeeKeyword = 26,
    CoffeeReservedWord = 27,
    CoffeeDirective = 28,
    CoffeeClass = 29,
    CoffeeObjectKey = 30,
};

// Line-state flags beside the indentation folder's (blank 1, comment 2,
// continued 4, attached 8): a backslash continuation, and the line ends
// inside an interpolation, an embedded expression or an XML element (with 4).
inline constexpr int CoffeeBackslashFlag = 0x10;
inline constexpr int CoffeeNestedFlags = 0x24;
inline constexpr int CoffeeNestedMask = 0x20;

void LexCoffeescript(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
                     TextAccessor &accessor);

} // namespace Tessera::Internal
