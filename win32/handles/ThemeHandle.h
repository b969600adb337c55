// Scoped owner of the visual-style theme data of a window class, closed
// exactly once.
#pragma once

#include "win32/handles/ScopedHandle.h"

#include <windows.h>

#include <uxtheme.h>

namespace Tessera::Win32 {

namespace HandleDetail {
inline void CloseTheme(HTHEME theme) noexcept {
    ::CloseThemeData(theme);
}
} // namespace HandleDetail

using ThemeHandle = ScopedHandle<HTHEME, HandleDetail::CloseTheme>;

} // namespace Tessera::Win32
