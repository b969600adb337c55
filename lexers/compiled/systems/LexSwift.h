// The Swift lexer ("swift", language id 218): its colouriser, its brace
// folder, the style numbers they share and the layout of its line state.
#pragma once

#include "document/basics/Positions.h"
#include "lexers/framework/LineStateField.h"
#include "lexers/framework/catalogue/LexerRecord.h"

namespace Tessera::Internal {

class TextAccessor;

// Style numbers written by LexSwift, named after the scheme's entries.
enum SwiftStyle : int {
    SwiftDefault = 0,
    SwiftLineComment = 1,
    SwiftLineDocComment = 2,
    SwiftBlockComment = 3,
    SwiftBlockDocComment = 4,
    SwiftTaskMarker = 5,
    SwiftOperator = 6,
    SwiftInterpolationOperator = 7, // the scheme's second Operator style
    SwiftDoubledOperator = 8,       // "++" and "--", the third Operator style
    SwiftNumber = 9,
    SwiftEscapeSequence = 10,
    SwiftString = 11,
    SwiftRawString = 12, // Delimited String
    SwiftTripleQuotedString = 13,
    SwiftRawTripleQuotedString = 14, // Delimited String
    SwiftDelimitedRegex = 15,        // Regex between '#' runs
    SwiftRegex = 16,
    SwiftDirective = 17,
    SwiftIdentifier = 18,     // no scheme entry: plain names
    SwiftBackquotedName = 19, // no scheme entry
    SwiftAttribute = 20,
    SwiftVariable = 21,
    SwiftKeyword = 22,
    SwiftClass = 23,
    SwiftStructure = 24,
    SwiftProtocol = 25,
    SwiftEnumeration = 26,
    SwiftMacro = 27,
    SwiftFunctionDefinition = 28,
    SwiftFunction = 29,
    SwiftKey = 30,
    SwiftLabel = 31,
};

// Line state: bit 0 a comment line and bit 1 an import line (the folder's
// BraceLineComment and BraceLineImport); bit 2 an interpolation open at the
// line end (a later call starts before such lines); bit 3 a delimited regular
// expression going on past the line end inside a [...] class; then the
// block-comment depth and the '#' count of an open raw literal.
inline constexpr int SwiftInterpolationOpen = 0x4;
inline constexpr int SwiftRegexClassOpen = 0x8;
inline constexpr LineStateField SwiftCommentDepthField{.shift = 4, .bits = 8};
inline constexpr LineStateField SwiftHashCountField{.shift = 12, .bits = 20};

void LexSwift(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
              TextAccessor &accessor);
void FoldSwift(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
               TextAccessor &accessor);

} // namespace Tessera::Internal
