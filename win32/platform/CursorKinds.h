// The system cursors behind the component's cursor kinds.
#pragma once

#include <windows.h>

namespace Tessera::Win32 {

// Cursor kinds of the component's messages; any other kind shows the arrow.
enum CursorKind : int {
    cursorText = 1,
    cursorArrow = 2,
    cursorUp = 3,
    cursorWait = 4,
    cursorHorizontal = 5,
    cursorVertical = 6,
    cursorReverseArrow = 7, // made by CreateReverseArrowCursor and shown by the window itself
    cursorHand = 8,
};

// The system cursor resource of a kind (IDC_ARROW for kinds without their own).
LPCWSTR SystemCursorOfKind(int kind) noexcept;

// Shows the system cursor of a kind.
void ShowSystemCursorOfKind(int kind) noexcept;

} // namespace Tessera::Win32
