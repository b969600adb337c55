// The arrow cursor mirrored left to right, shown over the margins, at the size
// the user chose for cursors and the window's DPI.
#pragma once

#include <windows.h>

#include <optional>

namespace Tessera::Win32 {

// The size to make the cursor at, or none to keep the arrow's own size: a
// "CursorBaseSize" above 32 (rounded down to a multiple of 16, at most 256)
// scales with the DPI; otherwise the system cursor size of the DPI when that
// differs from the system DPI.
std::optional<SIZE> ReverseArrowSize(std::optional<DWORD> cursorBaseSize, int dpi) noexcept;

// Mirrors a bitmap left to right in place.
void MirrorBitmap(HBITMAP bitmap, int width, int height) noexcept;

// A new cursor (the caller destroys it) mirroring the arrow or the user's
// arrow file; null when it cannot be made.
HCURSOR CreateReverseArrowCursor(HCURSOR arrow, int dpi) noexcept;

// A new cursor mirroring the given one at its own size; null on failure.
HCURSOR MirrorCursor(HCURSOR cursor) noexcept;

} // namespace Tessera::Win32
