// The Rebol lexer ("rebol", language id 71, also for Red): its colouriser,
// its folder, the style numbers and the line-state fields they share.
#pragma once

#include "document/basics/Positions.h"
#include "lexers/framework/catalogue/LexerRecord.h"

namespace Tessera::Internal {

class TextAccessor;

// Style numbers written by LexRebol, named after the scheme's entries.
enum RebolStyle : int {
    RebolDefault = 0,
    RebolComment = 1,
    RebolBlockComment = 2, // "comment" and a brace block
    RebolBytesComment = 3, // ";" inside a bytes literal
    RebolOperator = 6,
    RebolBraceString = 7, // "Raw String"
    RebolCharacter = 8,
    RebolString = 9,
    RebolTagValue = 10, // "HTML Value"
    RebolQuotedFile = 11,
    RebolNumber = 12,
    RebolPair = 13,
    RebolTuple = 14,
    RebolMoney = 15,
    RebolDate = 16,
    RebolTime = 17,
    RebolEscape = 18,
    RebolBytes = 19,
    RebolIssue = 20,
    RebolSymbol = 21,
    RebolTag = 22,
    RebolTagAttribute = 23,
    RebolFile = 24,
    RebolEmail = 25, // no scheme entry
    RebolUrl = 26,   // no scheme entry
    RebolWord = 27,  // no scheme entry
    RebolKeyword = 28,
    RebolDirective = 29,
    RebolType = 30,
    RebolSetWord = 31, // "Property"
    RebolCall = 40,    // "Macro": a word before "("
};

// Line state: bits 0-2 the line's kind (for folding runs of like lines),
// bit 4 inside a tag at the line end, from bit 8 the brace depth there.
inline constexpr int RebolKindMask = 7;
inline constexpr int RebolKindComment = 1;
inline constexpr int RebolKindInclude = 2;
inline constexpr int RebolKindDefine = 4;
inline constexpr int RebolInTagFlag = 0x10;
inline constexpr int RebolDepthShift = 8;
inline constexpr int RebolDepthMax = 0xFFFF;

void LexRebol(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
              TextAccessor &accessor);
void FoldRebol(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
               TextAccessor &accessor);

} // namespace Tessera::Internal
