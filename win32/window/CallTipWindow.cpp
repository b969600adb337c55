#include "win32/window/CallTipWindow.h"

// Before <windowsx.h>, whose SelectFont macro would rename one of its members.
#include "win32/surface/GdiSurface.h"

#include <windowsx.h>

#include "base/handles/BorrowedDc.h"
#include "win32/calltip/Win32CallTip.h"
#include "win32/direct2d/Direct2DSurface.h"
#include "win32/direct2d/WindowRenderTargets.h"
#include "win32/popuplist/PopupRenderTarget.h"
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

void PaintCallTipOn(EditorWindow &editor, HWND window, Internal::DrawSurface &surface) {
    surface.SetCodePageMode(editor.DocumentCodePage());
    RECT client{};
    ::GetClientRect(window, &client);
    TipOf(editor).Paint(surface, client.right - client.left, client.bottom - client.top);
    surface.ReleaseDevice();
}

void PaintCallTipWithGdi(EditorWindow &editor, HWND window, HDC dc) {
    Internal::GdiSurface surface;
    surface.InitWithDevice(dc, window, false);
    PaintCallTipOn(editor, window, surface);
}

// Paints the tip into a device context of its window: a paint, or with
// printing a print context, which a window target would never reach. With a
// Direct2D technology the tip is drawn as it was measured, through a render
// target of that technology; when no target can be made it is drawn with GDI
// rather than left blank.
void PaintCallTipInto(EditorWindow &editor, HWND window, HDC dc, bool printing) {
    const int technology = editor.technology;
    if (technology == technologyGdi) {
        PaintCallTipWithGdi(editor, window, dc);
        return;
    }
    RECT client{};
    ::GetClientRect(window, &client);
    const ComReference<ID2D1RenderTarget> target =
        printing ? MakeBoundPopupDcTarget(WindowRenderTargets::DcTargetProperties(), dc, client)
                 : MakePopupWindowTarget(technology, window, dc, client);
    if (!target) {
        PaintCallTipWithGdi(editor, window, dc);
        return;
    }
    Internal::Direct2DSurface surface;
    surface.InitWithDevice(target.Get(), window, false);
    const WindowRenderTargets &editorTargets = editor.RenderTargets();
    surface.SetRenderingParameters(editorTargets.DefaultParameters(), editorTargets.CustomParameters());
    target->BeginDraw();
    PaintCallTipOn(editor, window, surface);
    // A lost device shows at the next paint, which makes a new target anyway.
    target->EndDraw(nullptr, nullptr);
}

void PaintCallTip(EditorWindow &editor, HWND window) {
    const PaintSession paint(window);
    if (paint)
        PaintCallTipInto(editor, window, paint.Get(), false);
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
        PaintCallTipInto(editor, window, reinterpret_cast<HDC>(wParam), true);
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
