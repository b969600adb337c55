// The folder of indentation languages: folds from the line states their
// colourisers write (indentation in bits 16-31, flags 0x1 skipped line, 0x2
// skipped comment line, 0x4 continued line, 0x8 attached line).
#pragma once

#include "lexers/framework/catalogue/LexerRecord.h"

namespace Tessera::Internal {

inline constexpr int IndentStateSkipped = 0x1;
inline constexpr int IndentStateComment = 0x2;
inline constexpr int IndentStateContinued = 0x4;
inline constexpr int IndentStateAttached = 0x8;

// The line-state word for a line of the given indentation and flags.
constexpr int IndentLineState(int indentation, int flags) noexcept {
    return static_cast<int>(static_cast<unsigned>(indentation) << 16) | flags;
}

void FoldByLineStateIndent(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
                           TextAccessor &accessor);

} // namespace Tessera::Internal
