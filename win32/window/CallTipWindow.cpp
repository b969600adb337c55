#include "win32/window/CallTipWindow.h"

namespace Tessera::Win32 {

LRESULT CALLBACK CallTipWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_NCCREATE: {
        const auto *create = reinterpret_cast<const CREATESTRUCTW *>(lParam);
        ::SetWindowLongPtrW(window, 0, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        break;
    }
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps{};
        if (HDC dc = ::BeginPaint(window, &ps))
            ::FillRect(dc, &ps.rcPaint, ::GetSysColorBrush(COLOR_INFOBK));
        ::EndPaint(window, &ps);
        return 0;
    }
    case WM_MOUSEACTIVATE:
        // Clicking the tip leaves the focus in the editor.
        return MA_NOACTIVATE;
    default:
        break;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

} // namespace Tessera::Win32
