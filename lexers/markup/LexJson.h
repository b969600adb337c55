// The JSON lexer ("json", language id 120): JSON and the relaxed forms of
// configuration files (comments, single-quoted strings, unquoted keys). It
// folds while it colours, so it has no folder of its own.
#pragma once

#include "document/basics/Positions.h"
#include "lexers/framework/catalogue/LexerRecord.h"

namespace Tessera::Internal {

class TextAccessor;

// Style numbers written by LexJson, named after the scheme's entries. Styles
// 0-7 are also the colouriser's states.
enum JsonStyle : int {
    JsonDefault = 0,
    JsonLineComment = 1,
    JsonBlockComment = 2,
    JsonOperator = 3,
    JsonNumber = 4,
    JsonWord = 5, // an unquoted word; the scheme has no entry of its own for it
    JsonString = 6,
    JsonSingleQuotedString = 7,
    JsonEscapeSequence = 8,
    JsonProperty = 9,
    JsonKeyword = 10,
};

void LexJson(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
             TextAccessor &accessor);

} // namespace Tessera::Internal
