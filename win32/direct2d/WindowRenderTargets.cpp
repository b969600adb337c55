/*
 * Keeps one Direct2D target for a window, made either on the window itself or for a DC, together
 * with the text rendering parameters of its monitor. The calls follow an order: DropStale, then
 * Create when it returns true, then Bind for a DC target, then Target to draw on. A failed Create
 * or Bind leaves no target behind, so the next DropStale asks for a new one. The rendering
 * parameters are refreshed separately and survive a release of the targets.
 */
#include "win32/direct2d/WindowRenderTargets.h"

#include "win32/direct2d/Direct2DLoader.h"

namespace Tessera::Win32 {

namespace {

// The editor works in device pixels: every target is made at 96 DPI.
constexpr float targetDpi = 96.0f;
constexpr UINT lowestContrast = 1000;
constexpr UINT highestContrast = 2200;
constexpr float contrastPerGamma = 1000.0f;

} // namespace

std::optional<float> GammaForSmoothingContrast(UINT contrast) noexcept {
    // Both ends are accepted: 1400 gives 1.4 and 2200 gives 2.2, while 999 or 2201 gives none and
    // the caller then makes no custom parameters.
    if (contrast < lowestContrast || contrast > highestContrast)
        return std::nullopt;
    return static_cast<float>(contrast) / contrastPerGamma;
}

void WindowRenderTargets::Release() noexcept {
    hwndTarget.Reset();
    dcTarget.Reset();
}

bool WindowRenderTargets::DropStale() noexcept {
    // The mark is cleared here even when no target exists, so one resize causes at most one
    // release.
    if (!sizeCurrent) {
        Release();
        sizeCurrent = true;
    }
    return !HasTarget();
}

D2D1_RENDER_TARGET_PROPERTIES WindowRenderTargets::DcTargetProperties() noexcept {
    // A DC target must name a pixel format that GDI can share, here 32-bit BGRA with alpha
    // ignored, whereas the window target in Create leaves the format to Direct2D.
    return {D2D1_RENDER_TARGET_TYPE_DEFAULT,
            {DXGI_FORMAT_B8G8R8A8_UNORM, D2D1_ALPHA_MODE_IGNORE},
            targetDpi,
            targetDpi,
            D2D1_RENDER_TARGET_USAGE_NONE,
            D2D1_FEATURE_LEVEL_DEFAULT};
}

bool WindowRenderTargets::Create(int technology, HWND window, UINT32 width, UINT32 height) noexcept {
    Release();
    // Starting from failure covers a missing factory: neither branch then assigns the result and
    // the check below returns false.
    HRESULT made = E_FAIL;
    if (technology == technologyDcTarget) {
        made = CreateDcRenderTarget(DcTargetProperties(), dcTarget.Put());
    } else if (ID2D1Factory *factory = Direct2DFactory()) {
        const D2D1_RENDER_TARGET_PROPERTIES properties{D2D1_RENDER_TARGET_TYPE_DEFAULT,
                                                       {DXGI_FORMAT_UNKNOWN, D2D1_ALPHA_MODE_UNKNOWN},
                                                       targetDpi,
                                                       targetDpi,
                                                       D2D1_RENDER_TARGET_USAGE_NONE,
                                                       D2D1_FEATURE_LEVEL_DEFAULT};
        const D2D1_HWND_RENDER_TARGET_PROPERTIES windowProperties{
            window,
            {width, height},
            technology == technologyRetained ? D2D1_PRESENT_OPTIONS_RETAIN_CONTENTS : D2D1_PRESENT_OPTIONS_NONE};
        made = factory->CreateHwndRenderTarget(&properties, &windowProperties, hwndTarget.Put());
    }
    if (FAILED(made) || !HasTarget()) {
        Release();
        return false;
    }
    return true;
}

bool WindowRenderTargets::Resize(UINT32 width, UINT32 height) noexcept {
    if (!hwndTarget)
        return false;
    const D2D1_SIZE_U size{width, height};
    return SUCCEEDED(hwndTarget->Resize(&size));
}

bool WindowRenderTargets::Bind(HDC dc, const RECT &area) noexcept {
    // Having no DC target counts as success, so a caller can bind before drawing whatever the
    // technology.
    if (!dcTarget)
        return true;
    if (dc && SUCCEEDED(dcTarget->BindDC(dc, &area)))
        return true;
    Release();
    return false;
}

ID2D1RenderTarget *WindowRenderTargets::Target() const noexcept {
    if (hwndTarget)
        return hwndTarget.Get();
    return dcTarget.Get();
}

void WindowRenderTargets::UpdateRenderingParams(HWND window, int technology, bool force) noexcept {
    HWND parent = ::GetParent(window);
    HMONITOR nearest = ::MonitorFromWindow(parent ? parent : window, MONITOR_DEFAULTTONEAREST);
    // Outside GDI, missing default parameters also let the work go on, so a failed attempt is
    // retried on the next call even on the same monitor.
    if (!force && nearest == monitor && (technology == technologyGdi || defaultParameters))
        return;
    ComReference<IDWriteRenderingParams> monitorParameters;
    ComReference<IDWriteRenderingParams> gammaParameters;
    IDWriteFactory *factory = DirectWriteFactory();
    if (technology != technologyGdi && factory &&
        SUCCEEDED(factory->CreateMonitorRenderingParams(nearest, monitorParameters.Put())) && monitorParameters) {
        UINT contrast = 0;
        if (::SystemParametersInfoW(SPI_GETFONTSMOOTHINGCONTRAST, 0, &contrast, 0)) {
            if (const std::optional<float> gamma = GammaForSmoothingContrast(contrast)) {
                // Only the gamma differs from the monitor's parameters; the other four values are
                // carried over unchanged.
                if (FAILED(factory->CreateCustomRenderingParams(
                        *gamma, monitorParameters->GetEnhancedContrast(), monitorParameters->GetClearTypeLevel(),
                        monitorParameters->GetPixelGeometry(), monitorParameters->GetRenderingMode(),
                        gammaParameters.Put())))
                    gammaParameters.Reset();
            }
        }
    }
    monitor = nearest;
    // Both members are replaced even when the new references are null, so parameters of the
    // previous monitor do not linger after a failure.
    defaultParameters = std::move(monitorParameters);
    customParameters = std::move(gammaParameters);
}

} // namespace Tessera::Win32
