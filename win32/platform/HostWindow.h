// The editor window as the editor core sees it: its client area,
// invalidation without erasing, the cursor and showing or destroying it.
#pragma once

#include <windows.h>

#include "editor/services/PlatformWindow.h"
#include "win32/platform/BorrowedWindow.h"
#include "win32/platform/CursorKinds.h"

namespace Tessera::Win32 {

class HostWindow : public Internal::PlatformWindow {
public:
    explicit HostWindow(HWND window_) noexcept : window(window_) {}

    Internal::RectangleD GetClientPosition() const override {
        RECT rc{};
        if (!window || !::GetClientRect(window, &rc))
            return {};
        return {static_cast<double>(rc.left), static_cast<double>(rc.top), static_cast<double>(rc.right),
                static_cast<double>(rc.bottom)};
    }
    void InvalidateAll() override {
        if (window)
            ::InvalidateRect(window, nullptr, FALSE);
    }
    // Pixels partly covered by the rectangle are included.
    void InvalidateRectangle(const Internal::RectangleD &area) override {
        if (!window)
            return;
        const RECT rc{static_cast<LONG>(area.left), static_cast<LONG>(area.top), static_cast<LONG>(area.right + 0.999),
                      static_cast<LONG>(area.bottom + 0.999)};
        ::InvalidateRect(window, &rc, FALSE);
    }
    void SetCursorKind(int kind) override { ShowSystemCursorOfKind(kind); }
    void Show(bool show) override {
        if (window)
            ::ShowWindow(window, show ? SW_SHOWNOACTIVATE : SW_HIDE);
    }
    void Destroy() override {
        if (window)
            ::DestroyWindow(window);
        window = nullptr;
    }

    // A popup is moved to the area, given in the other window's client
    // coordinates, and kept on that window's monitor.
    void SetPositionRelative(const Internal::RectangleD &area, Internal::PlatformWindow *relativeTo) override {
        const auto *other = dynamic_cast<const HostWindow *>(relativeTo);
        if (!window)
            return;
        Win32::BorrowedWindow placed(window);
        placed.SetPositionRelative(area, Win32::BorrowedWindow(other ? other->window : nullptr));
    }
    Internal::RectangleD MonitorWorkArea(Internal::PointD point) const override {
        return Win32::BorrowedWindow(window).MonitorWorkArea(Internal::RectangleD{point.x, point.y, point.x, point.y});
    }

    HWND Handle() const noexcept { return window; }

private:
    HWND window;
};

} // namespace Tessera::Win32
