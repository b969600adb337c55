#include "win32/window/CallTipWindow.h"

#include <windowsx.h>

#include <memory>

#include "win32/calltip/Win32CallTip.h"
#include "win32/window/EditorWindow.h"

namespace Tessera::Win32 {

namespace {

// The editor that owns the tip; its call tip is always the Windows one.
EditorWindow *EditorOfCallTip(HWND window) noexcept {
    return reinterpret_cast<EditorWindow *>(::GetWindowLongPtrW(window, 0));
}

Win32CallTip &TipOf(EditorWindow &editor) noexcept {
    return static_cast<Win32CallTip &>(editor.CallTip());
}

// Paints the tip into a device context of its window (a paint or a print).
void PaintCallTipInto(EditorWindow &editor, HWND window, HDC dc) {
    // Until a Direct2D surface can draw into a window of its own, every
    // technology paints the tip through a GDI surface: the same layout, the
    // same font.
    const std::unique_ptr<Internal::DrawSurface> surface = Internal::DrawSurface::Create(0);
    if (!surface)
        return;
    surface->InitWithDevice(dc, window, false);
    surface->SetCodePageMode(editor.DocumentCodePage());
    RECT client{};
    ::GetClientRect(window, &client);
    TipOf(editor).Paint(*surface, client.right - client.left, client.bottom - client.top);
    surface->ReleaseDevice();
}

void PaintCallTip(EditorWindow &editor, HWND window) {
    PAINTSTRUCT ps{};
    if (HDC dc = ::BeginPaint(window, &ps))
        PaintCallTipInto(editor, window, dc);
    ::EndPaint(window, &ps);
}

// A click at a client point: which arrow it hit goes to the parent.
void ReportClick(EditorWindow &editor, POINT point) {
    TipOf(editor).HitArrowAt(Internal::PointD{static_cast<double>(point.x), static_cast<double>(point.y)});
    editor.NotifyCallTipClick();
}

LRESULT HandleCallTipMessage(EditorWindow &editor, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_NCHITTEST:
        // Clicks arrive as non-client clicks, which never take the focus.
        return HTCAPTION;
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    case WM_PAINT:
        PaintCallTip(editor, window);
        return 0;
    case WM_PRINTCLIENT:
        PaintCallTipInto(editor, window, reinterpret_cast<HDC>(wParam));
        return 0;
    case WM_SETCURSOR:
        ::SetCursor(::LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW)));
        return 0;
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK: {
        POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        ::ScreenToClient(window, &point);
        ReportClick(editor, point);
        return 0;
    }
    case WM_LBUTTONDOWN:
        ReportClick(editor, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    case WM_NCDESTROY:
        ::SetWindowLongPtrW(window, 0, 0);
        break;
    default:
        break;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

} // namespace

LRESULT CALLBACK CallTipWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) {
        const auto *create = reinterpret_cast<const CREATESTRUCTW *>(lParam);
        ::SetWindowLongPtrW(window, 0, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        return 0;
    }
    EditorWindow *editor = EditorOfCallTip(window);
    if (!editor)
        return ::DefWindowProcW(window, message, wParam, lParam);
    try {
        return HandleCallTipMessage(*editor, window, message, wParam, lParam);
    } catch (...) {
        // The tip's failures become the component's error status, as the
        // editor's own do; the message still gets its default handling.
        editor->errorStatus = STATUS_FAILURE;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

} // namespace Tessera::Win32
