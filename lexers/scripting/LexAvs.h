// The AviSynth lexer ("avs", language id 104): its colouriser, its brace
// folder, its style numbers and the line-state layout the two share.
#pragma once

#include "document/basics/Positions.h"
#include "lexers/framework/catalogue/LexerRecord.h"

namespace Tessera::Internal {

class TextAccessor;

// Style numbers written by LexAvs (they double as its scanning states),
// named after the scheme's entries.
enum AvsStyle : int {
    AvsDefault = 0,
    AvsBlockComment = 1,  // "/*" ... "*/"
    AvsNestedComment = 2, // "[*" ... "*]", nestable
    AvsLineComment = 3,   // "#", continued by a backslash at the line end
    AvsTaskMarker = 4,
    AvsNumber = 5,
    AvsOperator = 6,
    AvsIdentifier = 7,
    AvsString = 8,
    AvsTripleString = 9,   // also the delimiters of an embedded script
    AvsEscapedString = 10, // e"..."
    AvsEscape = 11,
    AvsKeyword = 12,
    AvsInternalFilter = 13,
    AvsExternalFilter = 14,
    AvsBuiltinFunction = 15,
    AvsProperty = 16,
    AvsFunction = 17,
};

// Line state: bit 0 a comment line, bit 1 a line comment continued on the
// next line, bit 2 inside an embedded script at the line end, and from bit 3
// up the depth of nestable comments (saturated).
inline constexpr int AvsCommentLineFlag = 0x1;
inline constexpr int AvsContinuedCommentFlag = 0x2;
inline constexpr int AvsScriptFlag = 0x4;
inline constexpr int AvsDepthShift = 3;
inline constexpr int AvsDepthMax = 0x0FFFFFFF;

void LexAvs(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
            TextAccessor &accessor);
void FoldAvs(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
             TextAccessor &accessor);

extern const LexerRecord LexerRecordAvs;

} // namespace Tessera::Internal
