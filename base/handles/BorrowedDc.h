// The device contexts a window lends: for a measurement or a drawing outside
// painting (GetDC, GetWindowDC) and for one WM_PAINT (BeginPaint), each given
// back when the scope ends.
#pragma once

#include <windows.h>

namespace Tessera::Win32 {

// The device context of a window's client area (of the screen for a null
// window) or of the whole window with its frame, released when the scope
// ends; empty when the window gives none.
enum class DcArea {
    Client,
    WholeWindow,
};
class WindowDc {
public:
    explicit WindowDc(HWND window_, DcArea area = DcArea::Client) noexcept
        : window(window_), dc(area == DcArea::WholeWindow ? ::GetWindowDC(window_) : ::GetDC(window_)) {}
    ~WindowDc() {
        if (dc)
            ::ReleaseDC(window, dc);
    }
    WindowDc(const WindowDc &) = delete;
    WindowDc &operator=(const WindowDc &) = delete;

    HDC Get() const noexcept { return dc; }
    explicit operator bool() const noexcept { return dc != nullptr; }

private:
    HWND window;
    HDC dc;
};

// One WM_PAINT of a window between BeginPaint and EndPaint.
class PaintSession {
public:
    explicit PaintSession(HWND window_) noexcept : window(window_), dc(::BeginPaint(window_, &paint)) {}
    ~PaintSession() {
        if (dc)
            ::EndPaint(window, &paint);
    }
    PaintSession(const PaintSession &) = delete;
    PaintSession &operator=(const PaintSession &) = delete;

    HDC Get() const noexcept { return dc; }
    explicit operator bool() const noexcept { return dc != nullptr; }
    // The rectangle to paint.
    const RECT &Area() const noexcept { return paint.rcPaint; }

private:
    HWND window;
    PAINTSTRUCT paint{};
    HDC dc;
};

} // namespace Tessera::Win32
