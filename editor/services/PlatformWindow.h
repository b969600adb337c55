// The window the editor draws into, as the core sees it: its client area,
// invalidation and the cursor. The Windows host wraps a real window; tests
// supply a recording stand-in.
#pragma once

#include "editor/services/Geometry.h"

namespace Tessera::Internal {

class PlatformWindow {
public:
    virtual ~PlatformWindow() = default;
    // Client rectangle; all zero when there is no window.
    virtual RectangleD GetClientPosition() const = 0;
    virtual void InvalidateAll() = 0;
    virtual void InvalidateRectangle(const RectangleD &area) = 0;
    // 1 I-beam, 3 up arrow, 4 wait, 5 west-east, 6 north-south, 8 hand, else the arrow.
    virtual void SetCursorKind(int kind) = 0;
    virtual void Show(bool show) = 0;
    virtual void Destroy() = 0;
    // Work area of the monitor holding the point, relative to this window;
    // all zero when unknown.
    virtual RectangleD MonitorWorkArea(PointD) const { return {}; }
    // A popup is placed at the area, given relative to the other window's
    // client area, and kept on its monitor.
    virtual void SetPositionRelative(const RectangleD &, PlatformWindow *) {}
};

} // namespace Tessera::Internal
