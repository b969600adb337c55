/*
 * Maps the editor's cursor kinds to the system's stock cursors and shows them, with the arrow for
 * any kind it doesn't list.
 */
#include "win32/platform/CursorKinds.h"

namespace Tessera::Win32 {

// System cursor ids are integer resource names, the same for both character sets.
LPCWSTR SystemCursorOfKind(int kind) noexcept {
    switch (kind) {
    case cursorText:
        return reinterpret_cast<LPCWSTR>(IDC_IBEAM);
    case cursorUp:
        return reinterpret_cast<LPCWSTR>(IDC_UPARROW);
    case cursorWait:
        return reinterpret_cast<LPCWSTR>(IDC_WAIT);
    case cursorHorizontal:
        return reinterpret_cast<LPCWSTR>(IDC_SIZEWE);
    case cursorVertical:
        return reinterpret_cast<LPCWSTR>(IDC_SIZENS);
    case cursorHand:
        return reinterpret_cast<LPCWSTR>(IDC_HAND);
    default:
        return reinterpret_cast<LPCWSTR>(IDC_ARROW);
    }
}

// The null instance selects the system's own cursors, which are shared and must not be destroyed
// after use.
void ShowSystemCursorOfKind(int kind) noexcept {
    ::SetCursor(::LoadCursorW(nullptr, SystemCursorOfKind(kind)));
}

} // namespace Tessera::Win32
