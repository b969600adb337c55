// Names for the integer kinds the editing component passes around, so that a
// byte position, a line number and a column are never mixed up silently.
#pragma once

#include <cstddef>

namespace Tessera::Internal {

// A byte offset into a document's text (pointer-sized: 32-bit in the product).
using Position = std::ptrdiff_t;
// A 0-based document line number.
using Line = std::ptrdiff_t;
// A column on a line (characters or visual columns, as each use documents).
using Column = std::ptrdiff_t;

inline constexpr Position InvalidPosition = -1;

} // namespace Tessera::Internal
