// The PHP lexer ("php", language id 69): PHP code inside "<?php" ... "?>"
// blocks and, around them, HTML markup with its script and style content, in
// one pass; a folder that works from the styles and line states alone.
#pragma once

#include "document/basics/Positions.h"
#include "lexers/framework/catalogue/LexerRecord.h"

namespace Tessera::Internal {

class TextAccessor;

// Style numbers written by LexPhp, named after the scheme entries; each is also
// the state that scans the token bearing it.
enum PhpStyle : int {
    // Markup around the PHP blocks.
    PhpHtmlText = 0,
    PhpHtmlTag = 1,
    PhpHtmlUnknownTag = 2, // an entity without ";"
    PhpHtmlAttribute = 3,
    PhpHtmlDoubleString = 6,
    PhpHtmlSingleString = 7,
    PhpHtmlOtherTag = 8,
    PhpHtmlComment = 9,
    PhpHtmlEntity = 10,
    PhpHtmlVoidTag = 11,
    PhpCdata = 15,
    PhpTag = 16,
    PhpHtmlValue = 17,
    PhpSgml = 21,
    PhpXmlIdentifier = 22,
    PhpSgmlOtherTag = 23,
    PhpSgmlDoubleString = 24,
    PhpSgmlSingleString = 25,
    PhpSgmlComment = 29,
    // Script content: the JavaScript scheme's styles shifted by 47.
    PhpJsDefault = 47,
    PhpJsLineComment = 48,
    PhpJsComment = 50,
    PhpJsDocComment = 51,
    PhpJsDocCommentTag = 53,
    PhpJsTaskMarker = 55,
    PhpJsNumber = 56,
    PhpJsTemplateLiteral = 60,
    PhpJsRegex = 61,
    PhpJsSingleString = 62,
    PhpJsDoubleString = 63,
    PhpJsEscapeSequence = 66,
    PhpJsOperatorPair = 67, // "++" and "--"
    PhpJsOperator = 68,
    PhpJsTemplateOperator = 69,
    PhpJsIdentifier = 70,
    PhpJsFunctionDefinition = 75,
    PhpJsFunction = 76,
    PhpJsKeyword = 77,
    PhpJsReservedWord = 78,
    PhpJsDirective = 87,
    PhpJsClass = 88,
    PhpJsProperty = 92,
    PhpJsLabel = 93,
    // Style content: the CSS scheme's styles shifted by 94.
    PhpCssDefault = 94,
    PhpCssComment = 97,
    PhpCssMarkupComment = 99,
    PhpCssOperator = 100,
    PhpCssNumber = 102,
    PhpCssUnicodeRange = 103,
    PhpCssEscapeSequence = 104,
    PhpCssSingleString = 105,
    PhpCssDoubleString = 106,
    PhpCssUrl = 107,
    PhpCssValue = 108,
    PhpCssImportant = 109,
    PhpCssDimension = 110,
    PhpCssAtRule = 112,
    PhpCssName = 113,
    PhpCssPseudoClass = 114,
    PhpCssPseudoElement = 115,
    PhpCssFunction = 116,
    PhpCssProperty = 117,
    PhpCssHtmlTag = 121,
    PhpCssTagId = 122,
    PhpCssTagClass = 123,
    PhpCssAttribute = 124,
    // PHP code.
    PhpDefault = 126,
    PhpLineComment = 127,
    PhpComment = 128,
    PhpDocComment = 129,
    PhpDocCommentTag = 130,
    PhpTaskMarker = 131,
    PhpNumber = 132,
    PhpOperator = 133,
    PhpInterpolationOperator = 134,
    PhpEscapeSequence = 135,
    PhpFormatSpecifier = 136,
    PhpSingleString = 137,
    PhpBackticks = 138,
    PhpDoubleString = 139,
    PhpHeredocString = 140,
    PhpNowdocString = 141,
    PhpHeredocLabel = 142,
    PhpNowdocLabel = 143,
    PhpInterpolatedVariable = 144,
    PhpInterpolatedProperty = 145,
    PhpVariable = 146,
    PhpIdentifier = 147,
    PhpAttribute = 148,
    PhpKeyword = 149,
    PhpTypeKeyword = 150,
    PhpClass = 151,
    PhpInterface = 152,
    PhpTrait = 153,
    PhpEnumeration = 154,
    PhpMagicMethod = 155,
    PhpMagicConstant = 156,
    PhpPredefinedVariable = 157,
    PhpFunctionDefinition = 158,
    PhpFunction = 159,
    PhpConstant = 160,
    PhpLabel = 161,
};

void LexPhp(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
            TextAccessor &accessor);
void FoldPhp(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
             TextAccessor &accessor);

} // namespace Tessera::Internal
