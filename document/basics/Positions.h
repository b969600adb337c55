// Names for the integer kinds the editing component passes around. They are
// aliases of one signed pointer-sized integer, so they document intent only:
// the compiler does not keep a byte position, a line number and a column
// apart (StrongIndex.h has distinct types for where they must not mix).
#pragma once

#include <cstddef>
#include <limits>

namespace Tessera::Internal {

// A byte offset into a document's text (pointer-sized: 32-bit in the product).
using Position = std::ptrdiff_t;
// A 0-based document line number.
using Line = std::ptrdiff_t;
// A column on a line (characters or visual columns, as each use documents).
using Column = std::ptrdiff_t;

inline constexpr Position InvalidPosition = -1;

// Whether [position, position + length) lies inside [0, total), decided
// without forming position + length, which may overflow for huge arguments.
constexpr bool RangeFits(Position position, Position length, Position total) noexcept {
    return position >= 0 && length >= 0 && position <= total && length <= total - position;
}

// a + b held at the ends of the Position range instead of overflowing.
constexpr Position AddSaturated(Position a, Position b) noexcept {
    if (b > 0 && a > std::numeric_limits<Position>::max() - b)
        return std::numeric_limits<Position>::max();
    if (b < 0 && a < std::numeric_limits<Position>::min() - b)
        return std::numeric_limits<Position>::min();
    return a + b;
}

} // namespace Tessera::Internal
