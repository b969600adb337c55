// The Scala lexer ("scala", language id 212): its colouriser, the style
// numbers it writes and the layout of its line state. It folds with
// FoldByLineStateIndent.
#pragma once

#include "document/basics/Positions.h"
#include "lexers/framework/LineStateField.h"
#include "lexers/framework/catalogue/LexerRecord.h"

namespace Tessera::Internal {

class TextAccessor;

// Style numbers written by LexScala, named after the scheme's entries.
enum ScalaStyle : int {
    ScalaDefault = 0,
    ScalaLineComment = 1,
    ScalaBlockComment = 2,
    ScalaDocComment = 3,
    ScalaDocCommentTag = 4,
    ScalaTaskMarker = 5,
    ScalaOperator = 6,
    ScalaInterpolationOperator = 7, // the scheme's second Operator style
    ScalaDoubledOperator = 8,       // "++" and "--"
    ScalaNumber = 9,
    ScalaBackticks = 10,
    ScalaCharacter = 11,
    ScalaXmlSingleQuotedValue = 12,
    ScalaXmlDoubleQuotedValue = 13,
    ScalaString = 14,
    ScalaInterpolatedString = 15,
    ScalaTripleQuotedString = 16,
    ScalaInterpolatedTripleQuotedString = 17,
    ScalaEscapeSequence = 18,
    ScalaXmlContent = 19,   // no scheme entry: text inside an element
    ScalaXmlTagInside = 20, // no scheme entry: a tag between its name and its end
    ScalaIdentifier = 21,   // no scheme entry: plain names
    ScalaSymbol = 22,
    ScalaAnnotation = 23,
    ScalaXmlTag = 24,
    ScalaXmlAttribute = 25,
    ScalaKeyword = 26,
    ScalaClass = 27,
    ScalaTrait = 28,
    ScalaEnumeration = 29,
    ScalaMethodDefinition = 30,
    ScalaMethod = 31,
};

// Line state: the folder's flags and the indentation (IndentationField);
// 0x20 a line that ends inside an interpolation, an XML brace expression or
// an XML literal (a later call starts before it); the block-comment depth.
inline constexpr int ScalaInsideExpression = 0x20;
inline constexpr LineStateField ScalaCommentDepthField{.shift = 8, .bits = 8};

void LexScala(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
              TextAccessor &accessor);

} // namespace Tessera::Internal
