// The diff lexer ("diff", language id 16): whole-line styles for unified,
// context, normal and combined diffs and version-control headers, with fold
// levels for the file and hunk headers.
#pragma once

#include "document/basics/Positions.h"
#include "lexers/framework/catalogue/LexerRecord.h"

namespace Tessera::Internal {

class TextAccessor;

// Style numbers written by LexDiff, named after the scheme's entries.
enum DiffStyle : int {
    DiffContext = 0,
    DiffComment = 1,
    DiffCommand = 2,
    DiffSourceAndDestination = 3,
    DiffPosition = 4,
    DiffLineRemoval = 5,
    DiffLineAddition = 6,
    DiffLineChange = 7,
    DiffCombinedAddition = 8,      // "++"
    DiffCombinedRemovalAdded = 9,  // "+-"
    DiffCombinedAdditionGone = 10, // "-+"
    DiffCombinedRemoval = 11,      // "--"
};

void LexDiff(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
             TextAccessor &accessor);

} // namespace Tessera::Internal
