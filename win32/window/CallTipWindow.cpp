#include "win32/window/CallTipWindow.h"

#include "win32/calltip/Win32CallTip.h"
#include "win32/window/EditorWindow.h"

#include <windowsx.h>

namespace Tessera::Win32 {

namespace {

// The editor that owns the tip; its call tip is always the Windows one.
EditorWindow *EditorOfCallTip(HWND window) noexcept {
    return reinterpret_cast<EditorWindow *>(::GetWindowLongPtrW(window, 0));
}

} // namespace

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
        if (HDC dc = ::BeginPaint(window, &ps)) {
            RECT client{};
            ::GetClientRect(window, &client);
            if (EditorWindow *editor = EditorOfCallTip(window))
                static_cast<Win32CallTip &>(editor->CallTip()).Paint(dc, client);
            else
                ::FillRect(dc, &ps.rcPaint, ::GetSysColorBrush(COLOR_INFOBK));
        }
        ::EndPaint(window, &ps);
        return 0;
    }
    case WM_PRINTCLIENT:
        if (EditorWindow *editor = EditorOfCallTip(window)) {
            RECT client{};
            ::GetClientRect(window, &client);
            static_cast<Win32CallTip &>(editor->CallTip()).Paint(reinterpret_cast<HDC>(wParam), client);
        }
        return 0;
    case WM_LBUTTONDOWN:
        if (EditorWindow *editor = EditorOfCallTip(window)) {
            static_cast<Win32CallTip &>(editor->CallTip())
                .RecordClick(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            editor->NotifyCallTipClick();
        }
        return 0;
    case WM_MOUSEACTIVATE:
        // Clicking the tip leaves the focus in the editor.
        return MA_NOACTIVATE;
    default:
        break;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

} // namespace Tessera::Win32
