// Full-screen mode of the main window: the frame (and, when the title is to
// be hidden, the caption) placed just outside the monitor.
#include "app/win32/base/MainWindow.h"

#include "app/win32/base/AppProcess.h"
#include "win32/platform/Dpi.h"

namespace Korvelin::App {

namespace {

// Tested in the FullScreenMode setting; when set, the window goes up by one caption height more.
inline constexpr int HideTitleBit = 0x2;

struct FrameMetrics {
    int x = 0;       // frame width with the padded border
    int y = 0;       // frame height with the padded border
    int caption = 0; // the caption's height
};

// Measured at the window's own DPI, so the offsets fit the frame it has on its monitor. A frame of
// 4 with padding of 4 gives 8.
FrameMetrics FrameMetricsOf(HWND window) {
    using Tessera::Win32::GetSystemMetricForDpi;
    const int dpi = Tessera::Win32::GetWindowDpi(window);
    const int padding = GetSystemMetricForDpi(SM_CXPADDEDBORDER, dpi);
    return {.x = GetSystemMetricForDpi(SM_CXFRAME, dpi) + padding,
            .y = GetSystemMetricForDpi(SM_CYFRAME, dpi) + padding,
            .caption = GetSystemMetricForDpi(SM_CYCAPTION, dpi)};
}

// The whole monitor, not its work area, so full screen also covers the taskbar.
RECT MonitorRect(HWND window) {
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &info);
    return info.rcMonitor;
}

} // namespace

bool IsTopmost(HWND window) {
    return (GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
}

void MainWindow::ApplyFullScreen(bool active) {
    // Set before the window calls below, which send messages while they run, so a handler reading
    // it sees the new state.
    fullScreen.active = active;
    if (active) {
        // Saved only on the first entry: a repeated call while full screen would otherwise keep
        // the full-screen frame as the state to go back to.
        if (!fullScreen.saved) {
            fullScreen.placement = WINDOWPLACEMENT{};
            fullScreen.placement.length = sizeof(WINDOWPLACEMENT);
            GetWindowPlacement(window, &fullScreen.placement);
            fullScreen.style = GetWindowLongPtrW(window, GWL_STYLE);
            fullScreen.saved = true;
        }
        const RECT monitor = MonitorRect(window);
        const FrameMetrics frame = FrameMetricsOf(window);
        const bool hideTitle = (Process().settings.Number(Setting::FullScreenMode) & HideTitleBit) != 0;
        const int top = frame.y + (hideTitle ? frame.caption : 0);
        SetWindowLongPtrW(window, GWL_STYLE, fullScreen.style & ~static_cast<LONG_PTR>(WS_THICKFRAME));
        // On a 1920 by 1080 monitor at 0,0 with frame 8 and caption 23, a hidden title gives top
        // 31: position -8,-31 and size 1936 by 1119.
        SetWindowPos(window, IsTopmost(window) ? HWND_TOPMOST : HWND_TOP, monitor.left - frame.x, monitor.top - top,
                     monitor.right - monitor.left + 2 * frame.x, monitor.bottom - monitor.top + frame.y + top, 0);
    } else if (fullScreen.saved) {
        fullScreen.saved = false;
        SetWindowLongPtrW(window, GWL_STYLE, fullScreen.style);
        if (!IsTopmost(window))
            SetWindowPos(window, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        // The restore comes first so that maximizing is a real change of state and the system
        // works out the maximized size afresh.
        if (fullScreen.placement.showCmd == SW_SHOWMAXIMIZED) {
            ShowWindow(window, SW_RESTORE);
            ShowWindow(window, SW_SHOWMAXIMIZED);
        } else {
            SetWindowPlacement(window, &fullScreen.placement);
        }
    }
    SetForegroundWindow(window);
}

// Allows the tallest window ApplyFullScreen asks for, the one with the hidden title: two frame
// heights and the caption beyond the monitor.
void MainWindow::FullScreenMinMaxInfo(MINMAXINFO &info) const {
    const RECT monitor = MonitorRect(window);
    const FrameMetrics frame = FrameMetricsOf(window);
    const POINT size{monitor.right - monitor.left + 2 * frame.x,
                     monitor.bottom - monitor.top + 2 * frame.y + frame.caption};
    info.ptMaxSize = size;
    info.ptMaxTrackSize = size;
}

} // namespace Korvelin::App
