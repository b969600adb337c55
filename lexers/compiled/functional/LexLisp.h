// The Lisp lexer ("lisp", language id 21) for Common Lisp, Emacs Lisp,
// Scheme and Clojure: its colouriser and folder and the style numbers they
// share. It keeps no line states: everything a restart needs is in the
// styles.
#pragma once

#include "document/basics/Positions.h"
#include "lexers/framework/catalogue/LexerRecord.h"

namespace Tessera::Internal {

class TextAccessor;

// Style numbers written by LexLisp, named after the scheme's entries.
enum LispStyle : int {
    LispDefault = 0,
    LispLineComment = 1,
    LispBlockComment = 2,
    LispNumber = 4,
    LispOperator = 5,
    LispCharacter = 6,
    LispString = 7,
    LispWord = 8, // no scheme entry: a word cut by the end of a range
    LispKeyword = 9,
};

void LexLisp(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
             TextAccessor &accessor);
void FoldLisp(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
              TextAccessor &accessor);

} // namespace Tessera::Internal
