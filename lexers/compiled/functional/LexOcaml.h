// The OCaml lexer ("ocaml", language id 65, also for Standard ML): its
// colouriser, the style numbers it writes and the layout of its line state.
// It folds with FoldByLineStateIndent.
#pragma once

#include "document/basics/Positions.h"
#include "lexers/framework/LineStateField.h"
#include "lexers/framework/catalogue/LexerRecord.h"

namespace Tessera::Internal {

class TextAccessor;

// Style numbers written by LexOcaml, named after the scheme's entries.
enum OcamlStyle : int {
    OcamlDefault = 0,
    OcamlComment = 1,
    OcamlIdentifier = 2, // no scheme entry: plain names and type variables
    OcamlTag = 3,
    OcamlAttribute = 4,
    OcamlOperator = 5,
    OcamlNumber = 6,
    OcamlCharacter = 7,
    OcamlString = 8,
    OcamlQuotedString = 9,   // the scheme's Raw String
    OcamlDelimiterName = 10, // no scheme entry: a quoted string's name while it is read
    OcamlEscapeSequence = 11,
    OcamlFormatSpecifier = 12,
    OcamlKeyword = 13,
    OcamlType = 14,
};

// Line state: the folder's flags and the indentation (IndentationField);
// 0x10 a line that ends with a backslash inside a literal (the literal goes
// on); 0x20 a line that ends inside a quoted string with a delimiter name (a
// later call starts before it); the comment depth.
inline constexpr int OcamlContinuedLiteral = 0x10;
inline constexpr int OcamlInsideNamedQuote = 0x20;
inline constexpr LineStateField OcamlCommentDepthField{.shift = 8, .bits = 8};

void LexOcaml(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
              TextAccessor &accessor);

} // namespace Tessera::Internal
