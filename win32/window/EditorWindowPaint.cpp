// WM_PAINT with its update region, painting into a given device context
// (WM_PRINTCLIENT), size changes and the paint-area test of the editor.
#include "win32/window/EditorWindow.h"

namespace Tessera::Win32 {

using namespace Tessera::Internal;

namespace {

RectangleD RectangleOf(const RECT &rc) noexcept {
    return {static_cast<double>(rc.left), static_cast<double>(rc.top), static_cast<double>(rc.right),
            static_cast<double>(rc.bottom)};
}

// Whether a rectangle lies inside the paint rectangle and, when there is an
// update region, inside that region too.
bool RectangleInPaintArea(const RectangleD &paint, HRGN update, const RectangleD &rc) {
    if (rc.Empty())
        return true;
    if (!paint.Contains(rc))
        return false;
    if (!update)
        return true;
    RegionHandle test(::CreateRectRgn(static_cast<int>(rc.left), static_cast<int>(rc.top), static_cast<int>(rc.right),
                                      static_cast<int>(rc.bottom)));
    if (!test)
        return true;
    return ::CombineRgn(test.Get(), test.Get(), update, RGN_DIFF) == NULLREGION;
}

// The device capabilities that make a device context draw like the window's.
constexpr int comparedCapabilities[] = {TECHNOLOGY, LOGPIXELSY, LOGPIXELSX, BITSPIXEL, PLANES};

} // namespace

void EditorWindow::HandleSize() {
    clientRectangle = host.GetClientPosition();
}

bool EditorWindow::InPaintArea(const RectangleD &area) const {
    if (paintState == 0)
        return true;
    return RectangleInPaintArea(paintRectangle, paintRegion, area);
}

void EditorWindow::HandlePaint() {
    paintState = 1;
    RegionHandle region(::CreateRectRgn(0, 0, 0, 0));
    if (region && ::GetUpdateRgn(Handle(), region.Get(), FALSE) != ERROR)
        paintRegion = region.Get();
    PAINTSTRUCT ps{};
    HDC dc = ::BeginPaint(Handle(), &ps);
    paintRectangle = RectangleOf(ps.rcPaint);
    paintNotAbandonable = RectangleInPaintArea(paintRectangle, paintRegion, clientRectangle);
    if (dc)
        PaintInto(dc);
    ::EndPaint(Handle(), &ps);
    paintRegion = nullptr;
    paintState = 0;
}

void EditorWindow::PaintInto(HDC dc) {
    // The text itself is drawn by the editor view once it is attached; until
    // then the window shows its background.
    RECT rc{static_cast<LONG>(paintRectangle.left), static_cast<LONG>(paintRectangle.top),
            static_cast<LONG>(paintRectangle.right), static_cast<LONG>(paintRectangle.bottom)};
    if (paintState == 0) {
        ::GetClientRect(Handle(), &rc);
    }
    ::FillRect(dc, &rc, ::GetSysColorBrush(COLOR_WINDOW));
}

bool EditorWindow::IsCompatibleDC(HDC dc) const {
    HDC windowDc = ::GetDC(Handle());
    if (!windowDc)
        return false;
    bool compatible = true;
    for (const int capability : comparedCapabilities)
        compatible = compatible && ::GetDeviceCaps(windowDc, capability) == ::GetDeviceCaps(dc, capability);
    ::ReleaseDC(Handle(), windowDc);
    return compatible;
}

void EditorWindow::HandlePrintClient(HDC dc) {
    paintState = 1;
    paintRectangle = clientRectangle;
    paintNotAbandonable = true;
    PaintInto(dc);
    paintState = 0;
}

} // namespace Tessera::Win32
