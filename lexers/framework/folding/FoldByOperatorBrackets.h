// The folder of bracket languages: brackets in the operator style (5) open and
// close folds; runs of comment lines (line-state bit 0) fold as a block.
#pragma once

#include "lexers/framework/catalogue/LexerRecord.h"

namespace Tessera::Internal {

inline constexpr int BracketFoldOperatorStyle = 5;
inline constexpr int BracketFoldCommentLine = 0x1;

void FoldByOperatorBrackets(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
                            TextAccessor &accessor);

} // namespace Tessera::Internal
