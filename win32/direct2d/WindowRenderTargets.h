// The Direct2D render targets of one editor window (a window target, or a DC
// target for the technology that draws through the paint DC) and the text
// rendering parameters of the monitor the window is on.
#pragma once

#include <windows.h>

#include <d2d1.h>
#include <dwrite.h>

#include <optional>

#include "base/handles/ComReference.h"

namespace Tessera::Win32 {

// Drawing technologies of the window: 0 GDI; 1, 2 and 4 Direct2D on a window
// target (2 keeping the target's contents between frames); 3 Direct2D on a
// DC target bound to the paint DC.
inline constexpr int technologyGdi = 0;
inline constexpr int technologyRetained = 2;
inline constexpr int technologyDcTarget = 3;

// The gamma of custom rendering parameters for a font-smoothing contrast:
// contrast / 1000 for contrasts 1000 to 2200, none otherwise.
std::optional<float> GammaForSmoothingContrast(UINT contrast) noexcept;

// Made lazily by the first Direct2D paint, dropped when the technology
// changes, on resizing outside a paint (marked stale during one), when the
// device is lost and at shutdown.
class WindowRenderTargets {
public:
    // Releases both targets.
    void Release() noexcept;
    // A resize during a paint: the targets are remade at the next paint.
    void MarkSizeStale() noexcept { sizeCurrent = false; }
    // Releases both targets when they were marked stale; true when the
    // caller must make a new target.
    bool DropStale() noexcept;
    bool HasTarget() const noexcept { return hwndTarget || dcTarget; }
    bool HasWindowTarget() const noexcept { return static_cast<bool>(hwndTarget); }

    // Makes the target of the technology for the window's client size;
    // releases both on failure.
    bool Create(int technology, HWND window, UINT32 width, UINT32 height) noexcept;
    // Resizes the window target; false when there is none or it failed.
    bool Resize(UINT32 width, UINT32 height) noexcept;
    // Binds the DC target to a device context; releases both on failure.
    bool Bind(HDC dc, const RECT &area) noexcept;
    // The window target when there is one, else the DC target, else null.
    ID2D1RenderTarget *Target() const noexcept;

    // Follows the monitor nearest to the window's parent; with force the
    // parameters are made again even on the same monitor.
    void UpdateRenderingParams(HWND window, int technology, bool force) noexcept;
    IDWriteRenderingParams *DefaultParameters() const noexcept { return defaultParameters.Get(); }
    IDWriteRenderingParams *CustomParameters() const noexcept { return customParameters.Get(); }

    // The DC target's properties, also used for one-off DC targets.
    static D2D1_RENDER_TARGET_PROPERTIES DcTargetProperties() noexcept;

private:
    ComReference<ID2D1HwndRenderTarget> hwndTarget;
    ComReference<ID2D1DCRenderTarget> dcTarget;
    bool sizeCurrent = true;
    HMONITOR monitor = nullptr;
    ComReference<IDWriteRenderingParams> defaultParameters;
    ComReference<IDWriteRenderingParams> customParameters;
};

} // namespace Tessera::Win32
