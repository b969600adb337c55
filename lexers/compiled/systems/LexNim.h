// The Nim lexer ("nim", language id 126): its colouriser, the style numbers
// it writes and the layout of its line state. It folds with
// FoldByLineStateIndent.
#pragma once

#include "document/basics/Positions.h"
#include "lexers/framework/LineStateField.h"
#include "lexers/framework/catalogue/LexerRecord.h"

namespace Tessera::Internal {

class TextAccessor;

// Style numbers written by LexNim, named after the scheme's entries.
enum NimStyle : int {
    NimDefault = 0,
    NimBlockComment = 1,
    NimDocBlockComment = 2,
    NimLineComment = 3,
    NimDocLineComment = 4,
    NimNumber = 6,
    NimOperator = 7,
    NimInterpolationOperator = 8, // the scheme's second Operator style
    NimCharacter = 9,
    NimString = 10,
    NimInterpolatedString = 11, // a quote right after '&'
    NimRawString = 12,
    NimFormatString = 13, // fmt"..."
    NimTripleQuotedString = 14,
    NimInterpolatedTripleQuotedString = 15,
    NimEscapeSequence = 16,
    NimFormatSpecifier = 17,
    NimPlaceholder = 18,
    NimBackticks = 19,
    NimIdentifier = 20, // no scheme entry: plain names
    NimPragma = 21,
    NimKeyword = 22,
    NimType = 23,
    NimFunction = 24,
    NimFunctionDefinition = 25,
};

// Line state: the folder's flags and the indentation (IndentationField);
// 0x20 a line that ends inside an interpolation (a later call starts before
// it); the block-comment depth.
inline constexpr int NimInsideInterpolation = 0x20;
inline constexpr LineStateField NimCommentDepthField{.shift = 8, .bits = 8};

void LexNim(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
            TextAccessor &accessor);

} // namespace Tessera::Internal
