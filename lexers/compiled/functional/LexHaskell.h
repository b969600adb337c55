// The Haskell lexer ("haskell", language id 68): its colouriser, the style
// numbers it writes and the layout of its line state. It folds with
// FoldByLineStateIndent.
#pragma once

#include "document/basics/Positions.h"
#include "lexers/framework/LineStateField.h"
#include "lexers/framework/catalogue/LexerRecord.h"

namespace Tessera::Internal {

class TextAccessor;

// Style numbers written by LexHaskell, named after the scheme's entries.
enum HaskellStyle : int {
    HaskellDefault = 0,
    HaskellLineComment = 1,
    HaskellBlockComment = 2,
    HaskellNumber = 3,
    HaskellOperator = 4,
    HaskellPragma = 5,
    HaskellCharacter = 6,
    HaskellString = 7,
    HaskellEscapeSequence = 8,
    HaskellPreprocessor = 9,
    HaskellIdentifier = 10, // no scheme entry: plain names
    HaskellKeyword = 11,
    HaskellModule = 12,
    HaskellClass = 13,
};

// Line state: the folder's flags and the indentation (IndentationField);
// 0x10 a line that ends with a backslash inside a literal (the literal goes
// on); 0x40 a line that ends inside a pragma; the block-comment depth.
inline constexpr int HaskellContinuedLiteral = 0x10;
inline constexpr int HaskellInsidePragma = 0x40;
inline constexpr LineStateField HaskellCommentDepthField{.shift = 8, .bits = 8};

void LexHaskell(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
                TextAccessor &accessor);

} // namespace Tessera::Internal
