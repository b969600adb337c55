// WM_PAINT with its update region, painting into a given device context
// (WM_PRINTCLIENT), size changes and the paint-area test of the editor.
#include "document/TextDocument.h"
#include "view/surface/DrawSurface.h"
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
    HandleResize();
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
    // The editor gave up on a partial paint (the view had to change): paint
    // all of it now rather than leave parts stale.
    if (paintState == 2) {
        RepaintImmediately();
        ::ValidateRect(Handle(), nullptr);
    }
    paintState = 0;
}

void EditorWindow::PaintInto(HDC dc) {
    // No Direct2D render target is made for the window: every technology
    // falls back to drawing with GDI.
    const std::unique_ptr<DrawSurface> surface = DrawSurface::Create(0);
    if (!surface)
        return;
    surface->InitWithDevice(dc, Handle(), false);
    surface->SetCodePageMode(document->CodePage());
    PaintWindow(*surface, paintRectangle);
    surface->ReleaseDevice();
}

void EditorWindow::RepaintImmediately() {
    paintState = 1;
    paintRectangle = clientRectangle;
    paintNotAbandonable = true;
    if (HDC dc = ::GetDC(Handle())) {
        PaintInto(dc);
        ::ReleaseDC(Handle(), dc);
    }
    paintState = 0;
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
