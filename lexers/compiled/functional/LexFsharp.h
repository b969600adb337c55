// The F# lexer ("fsharp", language id 132): its colouriser, the style numbers
// it writes and the layout of its line state. It folds with
// FoldByLineStateIndent.
#pragma once

#include "document/basics/Positions.h"
#include "lexers/framework/LineStateField.h"
#include "lexers/framework/catalogue/LexerRecord.h"

namespace Tessera::Internal {

class TextAccessor;

// Style numbers written by LexFsharp, named after the scheme's entries.
enum FsharpStyle : int {
    FsharpDefault = 0,
    FsharpBlockComment = 1,
    FsharpLineComment = 2,
    FsharpDocComment = 3,
    FsharpNumber = 6,
    FsharpOperator = 7,
    FsharpHoleOperator = 8, // the scheme's second Operator style
    FsharpIdentifier = 9,   // no scheme entry: plain names and type variables
    FsharpPreprocessor = 10,
    FsharpCharacter = 11,
    FsharpString = 12,
    FsharpInterpolatedString = 13,
    FsharpVerbatimString = 14,
    FsharpInterpolatedVerbatimString = 15,
    FsharpTripleQuotedString = 16,
    FsharpInterpolatedTripleQuotedString = 17,
    FsharpEscapeSequence = 18,
    FsharpFormatSpecifier = 19,
    FsharpBacktickName = 20, // no scheme entry
    FsharpCodeQuotation = 21,
    FsharpKeyword = 22,
    FsharpType = 23,
    FsharpAttribute = 24,
};

// Line state: the folder's flags (IndentStateSkipped ... IndentStateAttached)
// and the indentation in bits 16-31 (IndentationField); 0x20 a line that
// ends inside an interpolation hole (a later call starts before it); and the
// two counts that carry into the next line.
inline constexpr int FsharpInsideHole = 0x20;
inline constexpr LineStateField FsharpDollarCountField{.shift = 8, .bits = 4};
inline constexpr LineStateField FsharpCommentDepthField{.shift = 12, .bits = 4};

void LexFsharp(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
               TextAccessor &accessor);

} // namespace Tessera::Internal
