// WM_PAINT with its update region, painting through a GDI or Direct2D
// surface, the window's render targets across resizing and lost devices,
// painting into a given device context (WM_PRINTCLIENT), the rendering
// parameters of the window's monitor and the paint-area test of the editor.
#include "base/handles/BorrowedDc.h"
#include "document/TextDocument.h"
#include "view/surface/DrawSurface.h"
#include "win32/direct2d/Direct2DLoader.h"
#include "win32/direct2d/Direct2DSurface.h"
#include "win32/surface/GdiSurface.h"
#include "win32/window/EditorWindow.h"

namespace Tessera::Win32 {

using namespace Tessera::Internal;

namespace {

RectangleD RectangleOf(const RECT &rc) noexcept {
    return {static_cast<double>(rc.left), static_cast<double>(rc.top), static_cast<double>(rc.right),
            static_cast<double>(rc.bottom)};
}

RECT RectOf(const RectangleD &rc) noexcept {
    return {static_cast<LONG>(rc.left), static_cast<LONG>(rc.top), static_cast<LONG>(rc.right),
            static_cast<LONG>(rc.bottom)};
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

// Technologies whose window target follows the window's size instead of
// being made again after a resize.
bool ResizesWindowTarget(int technology) noexcept {
    return technology == 1 || technology == technologyRetained;
}

// Direct2D reports a lost device from EndDraw; the targets must be made again.
constexpr HRESULT targetLost = static_cast<HRESULT>(0x8899000C); // D2DERR_RECREATE_TARGET

} // namespace

void EditorWindow::HandleSize() {
    clientRectangle = host.GetClientPosition();
    if (ResizesWindowTarget(technology) && renderTargets.HasWindowTarget() &&
        renderTargets.Resize(static_cast<UINT32>(clientRectangle.Width()),
                             static_cast<UINT32>(clientRectangle.Height()))) {
        HandleResize();
        return;
    }
    if (paintState != 0)
        renderTargets.MarkSizeStale();
    else
        renderTargets.Release();
    HandleResize();
}

bool EditorWindow::InPaintArea(const RectangleD &area) const {
    if (paintState == 0)
        return true;
    return RectangleInPaintArea(paintRectangle, paintRegion, area);
}

void EditorWindow::HandlePaint() {
    paintState = 1;
    pendingRepaint = {};
    RegionHandle region(::CreateRectRgn(0, 0, 0, 0));
    if (region && ::GetUpdateRgn(Handle(), region.Get(), FALSE) != ERROR)
        paintRegion = region.Get();
    {
        const PaintSession paint(Handle());
        paintRectangle = RectangleOf(paint.Area());
        paintNotAbandonable = RectangleInPaintArea(paintRectangle, paintRegion, clientRectangle);
        if (paint && !PaintWithSurface(paint.Get()))
            paintState = 2;
    }
    paintRegion = nullptr;
    // The editor gave up on a partial paint (the view had to change), or the
    // Direct2D device was lost: paint all of it now rather than leave parts
    // stale.
    if (paintState == 2) {
        RepaintImmediately();
        ::ValidateRect(Handle(), nullptr);
    }
    paintState = 0;
}

void EditorWindow::PaintWithGdi(HDC dc) {
    GdiSurface surface;
    surface.InitWithDevice(dc, Handle(), false);
    surface.SetCodePageMode(document->CodePage());
    PaintWindow(surface, paintRectangle);
    surface.ReleaseDevice();
}

bool EditorWindow::PaintWithSurface(HDC dc) {
    if (technology == technologyGdi) {
        if (dc)
            PaintWithGdi(dc);
        return true;
    }
    EnsureStylesRefreshed();
    EnsureRenderTarget(dc);
    ID2D1RenderTarget *target = renderTargets.Target();
    if (!target) {
        // No render target can be made here: the window still paints, with
        // GDI, as its fonts keep a GDI form.
        if (dc)
            PaintWithGdi(dc);
        return true;
    }
    return PaintOnTarget(target);
}

bool EditorWindow::PaintOnTarget(ID2D1RenderTarget *target) {
    Direct2DSurface surface;
    surface.InitWithDevice(target, Handle(), false);
    surface.SetCodePageMode(document->CodePage());
    surface.SetRenderingParameters(renderTargets.DefaultParameters(), renderTargets.CustomParameters());
    target->BeginDraw();
    PaintWindow(surface, paintRectangle);
    surface.ReleaseDevice();
    if (target->EndDraw(nullptr, nullptr) == targetLost) {
        renderTargets.Release();
        return false;
    }
    return true;
}

void EditorWindow::RepaintImmediately() {
    paintState = 1;
    pendingRepaint = {};
    paintRectangle = clientRectangle;
    paintNotAbandonable = true;
    if (technology == technologyGdi || technology == technologyDcTarget) {
        if (const WindowDc dc(Handle()); dc) {
            if (!PaintWithSurface(dc.Get()))
                PaintWithGdi(dc.Get()); // lost again at once: GDI rather than nothing
        }
    } else if (!PaintWithSurface(nullptr)) {
        if (const WindowDc dc(Handle()); dc)
            PaintWithGdi(dc.Get());
    }
    paintState = 0;
}

void EditorWindow::EnsureRenderTarget(HDC dc) {
    if (renderTargets.DropStale()) {
        CreateRenderTarget();
        ReleaseGraphics();
    }
    if (technology == technologyDcTarget)
        renderTargets.Bind(dc, RectOf(clientRectangle));
}

void EditorWindow::CreateRenderTarget() {
    renderTargets.Create(technology, Handle(), static_cast<UINT32>(clientRectangle.Width()),
                         static_cast<UINT32>(clientRectangle.Height()));
}

void EditorWindow::ReleaseRenderTargets() {
    renderTargets.Release();
}

void EditorWindow::UpdateRenderingParams(bool force) {
    renderTargets.UpdateRenderingParams(Handle(), technology, force);
}

bool EditorWindow::IsCompatibleDC(HDC dc) const {
    static_assert(std::size(comparedCapabilities) == std::tuple_size_v<decltype(windowCapabilities)::value_type>);
    if (!windowCapabilities) {
        const WindowDc windowDc(Handle());
        if (!windowDc)
            return false;
        std::array<int, std::size(comparedCapabilities)> read{};
        for (std::size_t i = 0; i < read.size(); i++)
            read[i] = ::GetDeviceCaps(windowDc.Get(), comparedCapabilities[i]);
        windowCapabilities = read;
    }
    for (std::size_t i = 0; i < windowCapabilities->size(); i++)
        if ((*windowCapabilities)[i] != ::GetDeviceCaps(dc, comparedCapabilities[i]))
            return false;
    return true;
}

void EditorWindow::HandlePrintClient(HDC dc) {
    paintState = 1;
    paintRectangle = clientRectangle;
    paintNotAbandonable = true;
    if (technology == technologyGdi || technology == technologyDcTarget) {
        PaintWithSurface(dc);
    } else {
        // A window target would draw on the screen and leave the given
        // context blank: print through a DC target of this print alone.
        PrintWithDcTarget(dc);
    }
    paintState = 0;
}

void EditorWindow::PrintWithDcTarget(HDC dc) {
    EnsureStylesRefreshed();
    ComReference<ID2D1DCRenderTarget> target;
    const RECT area = RectOf(clientRectangle);
    // The view's pixmaps belong to the target they were made on: none may
    // pass between the window's target and this one.
    ReleaseGraphics();
    const bool painted = SUCCEEDED(CreateDcRenderTarget(WindowRenderTargets::DcTargetProperties(), target.Put())) &&
                         target && SUCCEEDED(target->BindDC(dc, &area)) && PaintOnTarget(target.Get());
    ReleaseGraphics();
    if (!painted)
        PaintWithGdi(dc);
}

} // namespace Tessera::Win32
