// The HTML and XML lexer ("html", language id 4): markup, SGML declarations,
// CDATA, entities, processing instructions and the JavaScript content of
// script elements, in one state machine that folds while it colours.
#pragma once

#include "document/basics/Positions.h"
#include "lexers/framework/catalogue/LexerRecord.h"

namespace Tessera::Internal {

class TextAccessor;

// Style numbers written by LexHtml, named after the scheme entries; each is
// also the state that scans the token bearing it.
enum HtmlStyle : int {
    HtmlElementText = 0,
    HtmlTag = 1,
    HtmlUnknownTag = 2,
    HtmlAttribute = 3,
    HtmlUnknownAttribute = 4,
    HtmlDoubleString = 6,
    HtmlSingleString = 7,
    HtmlOtherTag = 8,
    HtmlComment = 9,
    HtmlEntity = 10,
    XmlIdentifier = 12, // "<?" and "?>" of a processing instruction
    HtmlScriptTag = 14, // a script start tag's name while it is classified (never written)
    HtmlStyleTag = 15,  // a style start tag's name while it is classified (never written)
    HtmlCdata = 15,
    HtmlPhpTag = 16,
    HtmlValue = 17,
    AspTag = 18,
    AspDirective = 19,
    AspComment = 20,
    Sgml = 21,
    SgmlKeyword = 22,
    SgmlOtherTag = 23,
    SgmlDoubleString = 24,
    SgmlSingleString = 25,
    SgmlError = 26,
    SgmlValue = 27,
    SgmlParameterEntity = 28,
    SgmlComment = 29,
    SgmlCommentAfterKeyword = 30, // a state only: its text is styled 29
    SgmlSubset = 31,
    VbsDefault = 40,
    VbsComment = 41,
    VbsNumber = 42,
    VbsIdentifier = 43,
    VbsKeyword = 44,
    VbsString = 45,
    VbsOperator = 46,
    // JavaScript content: the JavaScript scheme's styles shifted by 47.
    JsDefault = 47,
    JsLineComment = 48,
    JsComment = 50,
    JsDocComment = 51,
    JsNumber = 56,
    JsTemplateLiteral = 60,
    JsRegex = 61,
    JsSingleString = 62,
    JsDoubleString = 63,
    JsEscapeSequence = 66,
    JsOperatorPair = 67,
    JsOperator = 68,
    JsIdentifier = 70,
    JsFunctionDefinition = 75,
    JsFunction = 76,
    JsKeyword = 77,
    JsReservedWord = 78,
    JsDirective = 87,
    JsClass = 88,
    JsProperty = 92,
    // Style-sheet content: the CSS scheme's styles shifted by 94.
    CssDefault = 94,
    CssComment = 97,
    CssHtmlComment = 99, // "<!--" and "-->" inside a style sheet
    CssOperator = 100,
    CssNumber = 102,
    CssUnicodeRange = 103,
    CssEscapeSequence = 104,
    CssSingleString = 105,
    CssDoubleString = 106,
    CssUrl = 107,
    CssValue = 108,
    CssImportant = 109,
    CssDimension = 110, // a number followed by "-" and a name
    CssAtRule = 112,
    CssName = 113,
    CssPseudoClass = 114,
    CssPseudoElement = 115,
    CssFunction = 116,
    CssProperty = 117,
    CssHtmlTag = 121,
    CssTagId = 122,
    CssTagClass = 123,
    CssTagAttribute = 124,
};

// The option word's values as the schemes send them ("lexer.lang" as raw
// little-endian bytes).
inline constexpr int HtmlOptionWeb = 0x100E;
inline constexpr int HtmlOptionVbScriptPages = 0x200E;
inline constexpr int HtmlOptionJsp = 0x101E;
inline constexpr int HtmlOptionJspXml = 0x1037;
inline constexpr int HtmlOptionXml = 0x1001;
inline constexpr int HtmlOptionSvg = 0x1005;

// Line-state bit 20: the line ends inside a tag or other context that a call
// starting on the next line could not rebuild.
inline constexpr int HtmlContextFlag = 0x100000;

void LexHtml(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
             TextAccessor &accessor);

} // namespace Tessera::Internal
