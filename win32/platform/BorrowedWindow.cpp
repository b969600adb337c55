/*
 * Places, measures, shows and repaints a window through its handle, converting between the
 * editor's floating-point rectangles and the whole-pixel RECT of Win32. Popups take a longer path:
 * their rectangle is moved to screen coordinates, the nearest monitor is found from it, and it is
 * then pushed inside that monitor's work area. The handle is the only state, and it changes here
 * only when the window is destroyed.
 */
#include "win32/platform/BorrowedWindow.h"

namespace Tessera::Win32 {

namespace {

constexpr UINT PlaceWithoutActivating = SWP_NOZORDER | SWP_NOACTIVATE;

Internal::RectangleD RectangleOf(const RECT &rc) noexcept {
    return {static_cast<double>(rc.left), static_cast<double>(rc.top), static_cast<double>(rc.right),
            static_cast<double>(rc.bottom)};
}

// The casts drop the fraction toward zero: 10.9 becomes 10 and -10.9 becomes -10.
RECT TruncatedRect(Internal::RectangleD rc) noexcept {
    return {static_cast<LONG>(rc.left), static_cast<LONG>(rc.top), static_cast<LONG>(rc.right),
            static_cast<LONG>(rc.bottom)};
}

// Inverted rectangles count as empty too, as does the all-zero one that stands for an unknown work
// area.
bool IsEmptyRect(const RECT &rc) noexcept {
    return rc.right <= rc.left || rc.bottom <= rc.top;
}

} // namespace

RECT GetMonitorWorkRect(HMONITOR monitor) noexcept {
    MONITORINFO info{};
    // GetMonitorInfoW fails unless the size is set beforehand.
    info.cbSize = sizeof(info);
    if (monitor && ::GetMonitorInfoW(monitor, &info))
        return info.rcWork;
    RECT work{};
    if (::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0))
        return work;
    return {};
}

// Left and top are corrected last so that they win when the rectangle is too large. With an area
// from 0 to 100, a span of 50 to 200 first moves to -50 to 100, then to 0 to 150, keeping its
// start visible.
RECT KeepRectInside(RECT rc, const RECT &area) noexcept {
    const auto shift = [&rc](LONG dx, LONG dy) { ::OffsetRect(&rc, dx, dy); };
    if (rc.right > area.right)
        shift(area.right - rc.right, 0);
    if (rc.bottom > area.bottom)
        shift(0, area.bottom - rc.bottom);
    if (rc.left < area.left)
        shift(area.left - rc.left, 0);
    if (rc.top < area.top)
        shift(0, area.top - rc.top);
    return rc;
}

void BorrowedWindow::Destroy() noexcept {
    if (window)
        ::DestroyWindow(window);
    // Cleared so that a second call does nothing.
    window = nullptr;
}

Internal::RectangleD BorrowedWindow::GetPosition() const noexcept {
    RECT rc{};
    ::GetWindowRect(window, &rc);
    return RectangleOf(rc);
}

void BorrowedWindow::SetPosition(Internal::RectangleD rc) noexcept {
    const RECT r = TruncatedRect(rc);
    ::SetWindowPos(window, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, PlaceWithoutActivating);
}

void BorrowedWindow::SetPositionRelative(Internal::RectangleD rc, const BorrowedWindow &relativeTo) noexcept {
    const RECT r = PlaceRelative(rc, relativeTo);
    ::SetWindowPos(window, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, PlaceWithoutActivating);
}

RECT BorrowedWindow::PlaceRelative(Internal::RectangleD rc, const BorrowedWindow &relativeTo) const noexcept {
    RECT r = TruncatedRect(rc);
    const LONG_PTR style = ::GetWindowLongPtrW(window, GWL_STYLE);
    // Only popups are positioned in screen coordinates; a child window's are relative to its
    // parent and stay as given.
    if (style & WS_POPUP) {
        POINT origin{0, 0};
        ::ClientToScreen(relativeTo.window, &origin);
        ::OffsetRect(&r, origin.x, origin.y);
        const RECT work = GetMonitorWorkRect(::MonitorFromRect(&r, MONITOR_DEFAULTTONEAREST));
        // An empty area would drag the popup to the screen origin, so it is left unclamped
        // instead.
        if (!IsEmptyRect(work))
            r = KeepRectInside(r, work);
    }
    return r;
}

Internal::RectangleD BorrowedWindow::GetClientPosition() const noexcept {
    RECT rc{};
    // Without a window the result is all zeros.
    if (window)
        ::GetClientRect(window, &rc);
    return RectangleOf(rc);
}

// Showing doesn't activate the window, so the keyboard focus stays where it is.
void BorrowedWindow::Show(bool show) noexcept {
    ::ShowWindow(window, show ? SW_SHOWNOACTIVATE : SW_HIDE);
}

void BorrowedWindow::InvalidateAll() noexcept {
    ::InvalidateRect(window, nullptr, FALSE);
}

void BorrowedWindow::InvalidateRectangle(Internal::RectangleD rc) noexcept {
    const RECT r = TruncatedRect(rc);
    ::InvalidateRect(window, &r, FALSE);
}

// The handle plays no part: the cursor changes at once, whichever window this is.
void BorrowedWindow::SetCursorKind(int kind) noexcept {
    ShowSystemCursorOfKind(kind);
}

// Only the left and top of the argument matter. For a window at (100, 50) and a work area of 0, 0,
// 1920, 1040, the result is -100, -50, 1820, 990.
Internal::RectangleD BorrowedWindow::MonitorWorkArea(Internal::RectangleD rc) const noexcept {
    const Internal::RectangleD position = GetPosition();
    const POINT pt{static_cast<LONG>(position.left + rc.left), static_cast<LONG>(position.top + rc.top)};
    const RECT work = GetMonitorWorkRect(::MonitorFromPoint(pt, MONITOR_DEFAULTTONEAREST));
    if (IsEmptyRect(work))
        return {};
    return {work.left - position.left, work.top - position.top, work.right - position.left, work.bottom - position.top};
}

} // namespace Tessera::Win32
