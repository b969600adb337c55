// The SQL lexer ("sql", language id 7): its colouriser, its statement folder
// and the style numbers and line-state layout they share.
#pragma once

#include "document/basics/Positions.h"
#include "lexers/framework/LineStateField.h"
#include "lexers/framework/catalogue/LexerRecord.h"

namespace Tessera::Internal {

class TextAccessor;

// Style numbers written by LexSql, named after the scheme's entries; each is
// also the state that scans the token bearing it.
enum SqlStyle : int {
    SqlDefault = 0,
    SqlBlockComment = 1,
    SqlDocComment = 2, // never written; folds as a block comment
    SqlLineComment = 3,
    SqlHashComment = 4,
    SqlNumber = 5,
    SqlQuotedString = 6, // q'[...]'
    SqlDoubleString = 7,
    SqlSingleString = 8,
    SqlEscapeSequence = 9,
    SqlHexString = 10,
    SqlBitString = 11,
    SqlHexNumber = 12,
    SqlBitNumber = 13,
    SqlOperator = 14,
    SqlIdentifier = 15,
    SqlQuotedIdentifier = 16,
    SqlVariable = 17,
    SqlKeyword = 18,
    SqlTypeKeyword = 19,
    SqlBasicFunction = 20,
};

// The option bits of "lexer.lang".
inline constexpr int SqlBacktickIdentifiers = 1;
inline constexpr int SqlHashComments = 2;
inline constexpr int SqlBackslashEscapes = 4;
inline constexpr int SqlDottedNames = 8;
inline constexpr int SqlDefaultOptions = 7;

// Line-state layout: bit 0 the line begins with a line comment; bits 4-19
// the closing delimiter of a q'...' string open at the line end (a character
// is at most 16 bits); the folder's own bits, what it carries past a
// statement end, are bits 1-3 and 20-29.
inline constexpr int SqlCommentLine = 1;
inline constexpr LineStateField SqlCloserField{.shift = 4, .bits = 16};
inline constexpr int SqlColouriserBits = SqlCommentLine | SqlCloserField.Pack(SqlCloserField.Largest());
// Open CASE blocks, and the folder's marks: awaiting the first WHEN of a
// CASE or MERGE, a THEN pending, in a routine's header, in an exception handler.
inline constexpr LineStateField SqlFoldCaseField{.shift = 20, .bits = 9};
inline constexpr int SqlFoldAwaitingWhen = 1 << 1;
inline constexpr int SqlFoldThenPending = 1 << 2;
inline constexpr int SqlFoldRoutineHeader = 1 << 3;
inline constexpr int SqlFoldExceptionHandler = 1 << 29;
inline constexpr int SqlFolderBits = SqlFoldAwaitingWhen | SqlFoldThenPending | SqlFoldRoutineHeader |
                                     SqlFoldCaseField.Pack(SqlFoldCaseField.Largest()) | SqlFoldExceptionHandler;

void LexSql(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
            TextAccessor &accessor);
void FoldSql(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
             TextAccessor &accessor);

} // namespace Tessera::Internal
