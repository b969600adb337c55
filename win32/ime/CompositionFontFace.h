// The face name the input method composes in: the application's current
// default font face, which it copies here whenever it applies a scheme.
#pragma once

#include <cstddef>

namespace Tessera::Win32 {

inline constexpr std::size_t compositionFaceUnits = 32;

// NUL-terminated within its 32 units; empty until the application sets it.
extern wchar_t SchemeDefaultFontFace[compositionFaceUnits];

} // namespace Tessera::Win32
