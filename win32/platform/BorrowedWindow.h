// A borrowed window handle with the placement, painting and cursor operations
// the component's own windows (edit view, call tip, popup list) need.
#pragma once

#include <windows.h>

#include "view/surface/PixelGeometry.h"
#include "win32/platform/CursorKinds.h"

namespace Tessera::Win32 {

// The work area of a monitor; when the monitor cannot be asked, the system's
// work area; when that fails too, an empty rectangle.
RECT GetMonitorWorkRect(HMONITOR monitor) noexcept;

// Wraps a window without owning it: the window is destroyed only by Destroy.
class BorrowedWindow {
public:
    BorrowedWindow() noexcept = default;
    explicit BorrowedWindow(HWND window_) noexcept : window(window_) {}
    virtual ~BorrowedWindow() = default;

    HWND Handle() const noexcept { return window; }

    void Destroy() noexcept;
    Internal::RectangleD GetPosition() const noexcept;
    void SetPosition(Internal::RectangleD rc) noexcept;
    // Places a popup relative to another window's client area, kept on the
    // monitor nearest to it; other windows are placed as given.
    void SetPositionRelative(Internal::RectangleD rc, const BorrowedWindow &relativeTo) noexcept;
    // The screen rectangle SetPositionRelative would give the window, without moving it.
    RECT PlaceRelative(Internal::RectangleD rc, const BorrowedWindow &relativeTo) const noexcept;
    Internal::RectangleD GetClientPosition() const noexcept;
    void Show(bool show) noexcept;
    void InvalidateAll() noexcept;
    void InvalidateRectangle(Internal::RectangleD rc) noexcept;
    void SetCursorKind(int kind) noexcept;
    // The work area of the monitor holding a point given relative to the
    // window, relative to the window's top-left corner.
    Internal::RectangleD MonitorWorkArea(Internal::RectangleD rc) const noexcept;

private:
    HWND window = nullptr;
};

// Moves a rectangle inside an area without changing its size: first the
// right and bottom overflow, then the left and top.
RECT KeepRectInside(RECT rc, const RECT &area) noexcept;

} // namespace Tessera::Win32
