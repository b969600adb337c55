/*
 * Makes Direct2D render targets for the popup through a replaceable pair of functions, one for a
 * window and one for a DC. The Make functions call whichever pair is current. The standard pair
 * turns a failed load, creation or binding into an empty reference, so a result must be tested
 * before drawing.
 */
#include "win32/popuplist/PopupRenderTarget.h"

#include "win32/direct2d/Direct2DLoader.h"
#include "win32/direct2d/WindowRenderTargets.h"

namespace Tessera::Win32 {

namespace {

// A new reference of its own to a target another object holds.
template <typename Interface>
ComReference<ID2D1RenderTarget> SharedTarget(Interface *target) noexcept {
    ComReference<ID2D1RenderTarget> shared;
    if (target) {
        // Storing the raw pointer through Put adds no reference, so this one pays for the release
        // that shared makes later.
        target->AddRef();
        *shared.Put() = target;
    }
    return shared;
}

ComReference<ID2D1RenderTarget> StandardWindowTarget(int technology, HWND window, HDC dc, const RECT &client) {
    if (!LoadDirect2D())
        return {};
    WindowRenderTargets targets;
    if (!targets.Create(technology, window, static_cast<UINT32>(client.right - client.left),
                        static_cast<UINT32>(client.bottom - client.top)) ||
        !targets.Bind(dc, client))
        return {};
    // The local targets object is destroyed on return; the added reference keeps the render target
    // alive for the caller.
    return SharedTarget(targets.Target());
}

ComReference<ID2D1DCRenderTarget> StandardDcTarget(const D2D1_RENDER_TARGET_PROPERTIES &properties) {
    ComReference<ID2D1DCRenderTarget> target;
    if (!LoadDirect2D() || FAILED(CreateDcRenderTarget(properties, target.Put())))
        target.Reset();
    return target;
}

PopupTargetMaker currentMaker = StandardPopupTargetMaker();

} // namespace

PopupTargetMaker StandardPopupTargetMaker() noexcept {
    return PopupTargetMaker{.forWindow = StandardWindowTarget, .forDc = StandardDcTarget};
}

// Hands back the maker that was in force, so that a caller can restore it afterwards.
PopupTargetMaker ReplacePopupTargetMaker(const PopupTargetMaker &maker) noexcept {
    const PopupTargetMaker previous = currentMaker;
    currentMaker = maker;
    return previous;
}

ComReference<ID2D1RenderTarget> MakePopupWindowTarget(int technology, HWND window, HDC dc, const RECT &client) {
    return currentMaker.forWindow(technology, window, dc, client);
}

// The standard maker's target comes back unbound: BindDC must succeed before drawing starts.
ComReference<ID2D1DCRenderTarget> MakePopupDcTarget(const D2D1_RENDER_TARGET_PROPERTIES &properties) {
    return currentMaker.forDc(properties);
}

ComReference<ID2D1RenderTarget> MakeBoundPopupDcTarget(const D2D1_RENDER_TARGET_PROPERTIES &properties, HDC dc,
                                                       const RECT &area) {
    ComReference<ID2D1DCRenderTarget> target = MakePopupDcTarget(properties);
    if (!target || !dc || FAILED(target->BindDC(dc, &area)))
        return {};
    return SharedTarget(target.Get());
}

} // namespace Tessera::Win32
