// The NSIS lexer ("nsis", language id 43): installer scripts. Its colouriser
// and folder, its style numbers and the line-state layout the two share.
#pragma once

#include "document/basics/Positions.h"
#include "lexers/framework/catalogue/LexerRecord.h"

namespace Tessera::Internal {

class TextAccessor;

// Style numbers written by LexNsis, named after the scheme's entries.
enum NsisStyle : int {
    NsisDefault = 0,
    NsisBlockComment = 1, // "/*" ... "*/"
    NsisLineComment = 2,  // from "#" or ";"
    NsisWord = 4,         // a plain word (no scheme entry of its own)
    NsisKeyword = 5,      // a list-0 word that begins its line
    NsisPreprocessor = 6, // "!word" at a line start
    NsisOperator = 7,
    NsisNumber = 8,
    NsisDoubleString = 9,
    NsisSingleString = 10,
    NsisBacktickString = 11,
    NsisEscapeSequence = 12,
    NsisVariable = 13,       // "$name"
    NsisBracedVariable = 14, // "${...}"
    NsisParenVariable = 15,  // "$(...)"
    NsisLabel = 16,
    NsisInstruction = 17,
};

// Line state: the line kind in bits 0-2 (a run of lines of one kind folds),
// the backslash continuation in bit 4, and, for a line that ends inside a
// braced or parenthesised variable, the string it returns to in bits 5-6.
enum NsisLineKind : int {
    NsisOrdinaryLine = 0,
    NsisCommentLine = 1,
    NsisIncludeLine = 2,
    NsisDefineLine = 4,
};
inline constexpr int NsisLineKindMask = 0x07;
inline constexpr int NsisContinuedLine = 0x10;
inline constexpr int NsisReturnStringShift = 5;
inline constexpr int NsisReturnStringMask = 0x3 << NsisReturnStringShift;

void LexNsis(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
             TextAccessor &accessor);
void FoldNsis(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
              TextAccessor &accessor);

extern const LexerRecord LexerRecordNsis;

} // namespace Tessera::Internal
