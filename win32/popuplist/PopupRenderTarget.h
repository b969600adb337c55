// The Direct2D render targets the popups (the call tip and the completion
// list) draw through when the editor uses a Direct2D technology. Every target
// comes from one replaceable maker, so that a test can stand in a maker that
// refuses and see the popups draw with GDI instead.
#pragma once

#include <windows.h>

#include <d2d1.h>

#include "base/handles/ComReference.h"

namespace Tessera::Win32 {

struct PopupTargetMaker {
    // A target painting a window's client area: a window target of the
    // technology, or for the DC technology a DC target bound to the paint
    // context; null when none can be made.
    ComReference<ID2D1RenderTarget> (*forWindow)(int technology, HWND window, HDC dc, const RECT &client);
    // A DC target of the properties, not yet bound; null when none can be made.
    ComReference<ID2D1DCRenderTarget> (*forDc)(const D2D1_RENDER_TARGET_PROPERTIES &properties);
};

// Puts another maker in place and returns the one it replaced.
PopupTargetMaker ReplacePopupTargetMaker(const PopupTargetMaker &maker) noexcept;
// The maker the process starts with, through the loaded Direct2D factory.
PopupTargetMaker StandardPopupTargetMaker() noexcept;

ComReference<ID2D1RenderTarget> MakePopupWindowTarget(int technology, HWND window, HDC dc, const RECT &client);
ComReference<ID2D1DCRenderTarget> MakePopupDcTarget(const D2D1_RENDER_TARGET_PROPERTIES &properties);
// A DC target bound to a context's area, null when it cannot be made or bound.
ComReference<ID2D1RenderTarget> MakeBoundPopupDcTarget(const D2D1_RENDER_TARGET_PROPERTIES &properties, HDC dc,
                                                       const RECT &area);

} // namespace Tessera::Win32
