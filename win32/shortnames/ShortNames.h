// Looking up a name typed after a backslash: a LaTeX-style symbol name, or
// an emoji short name between colons.
#pragma once

#include <cstddef>
#include <cstdint>

namespace Tessera::Win32 {

// Names longer than this are never looked up.
inline constexpr std::size_t shortNameLimit = 56;
// Nor are LaTeX-style names longer than this.
inline constexpr std::size_t latexNameLimit = 25;

// The character of a name as UTF-16: the first unit in the low half, the
// second (or 0) in the high half; 0 when the name is unknown. A name that
// starts with ':' is an emoji name (a closing ':' is optional).
std::uint32_t LookupShortNameCharacter(const char *name, std::size_t length) noexcept;

// Whether a byte may be part of a name.
bool IsShortNameCharacter(char c) noexcept;

} // namespace Tessera::Win32
