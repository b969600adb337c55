// The JavaScript and TypeScript lexer ("js", language id 211), which also
// styles JSX, TSX and ActionScript: its colouriser, its brace folder and the
// style numbers they share.
#pragma once

#include "document/basics/Positions.h"
#include "lexers/framework/catalogue/LexerRecord.h"

namespace Tessera::Internal {

class TextAccessor;

// Style numbers written by LexJs, named after the schemes' entries. They are
// also the scanning states (styles 5 and 10 are never produced).
enum JavaScriptStyle : int {
    JavaScriptDefault = 0,
    JavaScriptLineComment = 1,
    JavaScriptLineDocComment = 2, // "///" and "//!"
    JavaScriptBlockComment = 3,
    JavaScriptBlockDocComment = 4, // "/**" and "/*!"
    JavaScriptDocTag = 6,          // @name, {@name and its closing }
    JavaScriptDocMarkup = 7,       // <name, </name, > and /> in a line doc comment
    JavaScriptTaskMarker = 8,
    JavaScriptNumber = 9,
    JavaScriptTagArea = 11, // inside a JSX tag between its name and '>'
    JavaScriptJsxText = 12,
    JavaScriptTemplate = 13,
    JavaScriptRegex = 14,
    JavaScriptSingleString = 15,
    JavaScriptDoubleString = 16,
    JavaScriptSingleAttributeValue = 17,
    JavaScriptDoubleAttributeValue = 18,
    JavaScriptEscapeSequence = 19,
    JavaScriptIncrement = 20, // ++ and --
    JavaScriptOperator = 21,
    // Operators inside a nested expression, the ${ { } around one, '=' in a
    // tag and the '.' and ':' inside tag, attribute and decorator names.
    JavaScriptNestedOperator = 22,
    JavaScriptIdentifier = 23,
    JavaScriptTag = 24,
    JavaScriptAttribute = 25,
    JavaScriptXmlAttribute = 26, // .@name
    JavaScriptDecorator = 27,
    JavaScriptFunctionDefinition = 28,
    JavaScriptFunction = 29,
    JavaScriptKeyword = 30,
    JavaScriptReservedWord = 31,
    JavaScriptDirective = 40,
    JavaScriptClass = 41,
    JavaScriptInterface = 42,
    JavaScriptEnumeration = 43,
    JavaScriptConstant = 44,
    JavaScriptProperty = 45,
    JavaScriptLabel = 46,
};

// Line state: bits 0-1 the folder's line type (comment or import line),
// bit 2 whether the name chain going on began after '<' (NameChainStart),
// bit 3 a nested expression open at the line end, bit 4 a quoted string
// continued with a backslash, and from bit 5 the JSX tag level (signed).
inline constexpr int JavaScriptChainStartShift = 2;
inline constexpr int JavaScriptLineExpressionOpen = 0x08;
inline constexpr int JavaScriptLineContinued = 0x10;
inline constexpr int JavaScriptTagLevelShift = 5;

void LexJs(Position start, Position length, int initialStyle, const KeywordLists &keywordLists, TextAccessor &accessor);
void FoldJs(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
            TextAccessor &accessor);

} // namespace Tessera::Internal
