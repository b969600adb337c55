// The Tcl lexer ("tcl", language id 25): its colouriser, which also writes
// every completed line's fold level, and the style numbers it writes.
#pragma once

#include "document/basics/Positions.h"
#include "document/lexing/FoldLevel.h"
#include "lexers/framework/catalogue/LexerRecord.h"

namespace Tessera::Internal {

class TextAccessor;

// Style numbers written by LexTcl, named after the scheme's entries.
enum TclStyle : int {
    TclDefault = 0,
    TclComment = 1,      // after other text, at command position
    TclCommentLine = 2,  // with only blanks before it
    TclCommentBox = 3,   // "##" or "#-" and the "#" lines after it
    TclBlockComment = 4, // "#~"
    TclNumber = 6,
    TclInString = 8,
    TclOperator = 9,
    TclIdentifier = 10, // no scheme entry
    TclSubstitution = 11,
    TclSubBrace = 12,
    TclModifier = 13,
    TclExpand = 14, // a word of list 4 between "{" and "}"; no scheme entry
    TclWord0 = 15,
    TclWord1 = 16,
    TclWord2 = 17,
    TclWord3 = 18,
    TclWord5 = 19,
    TclWord6 = 20,
    TclWord7 = 21,
    TclWord8 = 22,
};

// Line state: the continuation kind in bits 0-3, the command position and
// the braced-variable flag.
inline constexpr int TclContinuationMask = 0xF;
inline constexpr int TclCommandPositionFlag = 0x10;
inline constexpr int TclBracedVariableFlag = 0x20;
// Fold word: the comment-fold bit and the brace depth at the line end.
inline constexpr int TclCommentFoldBit = 16;
inline constexpr int TclDepthShift = 17;
// The deepest brace nesting the fold word keeps (its line's level then still
// fits the level number).
inline constexpr int TclMaxDepth = FoldLevelNumberMask - FoldLevelBase;

void LexTcl(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
            TextAccessor &accessor);

} // namespace Tessera::Internal
