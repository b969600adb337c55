// The style-sheet lexer ("css", language id 38; "lexer.lang" 0 CSS, 1 SCSS,
// 2 Less, 3 HSS). It folds while it colours, so it has no folder of its own.
#pragma once

#include "document/basics/Positions.h"
#include "lexers/framework/catalogue/LexerRecord.h"

namespace Tessera::Internal {

class TextAccessor;

// Style numbers written by LexCss, named after the scheme's entries.
enum CssStyle : int {
    CssDefault = 0,
    CssLineComment = 1,
    CssLineDocComment = 2,
    CssBlockComment = 3,
    CssBlockDocComment = 4,
    CssCdoCdc = 5, // "<!--" and "-->", shown as comments
    CssOperator = 6,
    CssMathOperator = 7,
    CssNumber = 8,
    CssUnicodeRange = 9,
    CssEscapeSequence = 10,
    CssSingleQuotedString = 11,
    CssDoubleQuotedString = 12,
    CssUrl = 13,
    CssValue = 14,
    CssImportant = 15,
    CssNumberName = 16, // a number that runs on into a name
    CssVariable = 17,
    CssAtRule = 18,
    CssIdentifier = 19, // a plain name; the scheme has no entry of its own for it
    CssPseudoClass = 20,
    CssPseudoElement = 21,
    CssFunction = 22,
    CssProperty = 23,
    CssUnknownProperty = 24,
    CssUnknownPseudoClass = 25,
    CssUnknownPseudoElement = 26,
    CssHtmlTag = 27,
    CssTagId = 28,
    CssTagClass = 29,
    CssTagAttribute = 30,
    CssPlaceholder = 31,
};

// "lexer.lang" values.
inline constexpr int CssDialectCss = 0;
inline constexpr int CssDialectScss = 1;
inline constexpr int CssDialectLess = 2;
inline constexpr int CssDialectHss = 3;

// The fields of a line state: the scan's nesting at the end of the line, and
// the state an open "#{" or "@{" interpolation returns to (plus 1; 0 none).
inline constexpr int CssLineInValue = 0x1;
inline constexpr int CssLineInAttribute = 0x2;
inline constexpr int CssMathDepthShift = 2;
inline constexpr int CssMathDepthMax = 0x3F;
inline constexpr int CssParenDepthShift = 8;
inline constexpr int CssParenDepthMax = 0xFF;
inline constexpr int CssPseudoParenDepthShift = 16;
inline constexpr int CssPseudoParenDepthMax = 0xFF;
inline constexpr int CssInterpolationShift = 24;
inline constexpr int CssInterpolationMask = 0xFF;

void LexCss(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
            TextAccessor &accessor);

} // namespace Tessera::Internal
