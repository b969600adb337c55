/*
 * Answers DPI questions with the newest functions the running system exports, kept as pointers in
 * one shared record. InitializeDpiFunctions fills the record, and a pointer left null sends its
 * query down an older path. The system DPI in the same record is both the last resort for a
 * window's DPI and the base from which metrics are scaled.
 */
#include "win32/platform/Dpi.h"

#include "base/handles/BorrowedDc.h"
#include "base/handles/GdiHandles.h"

namespace Tessera::Win32 {

namespace {

using GetDpiForWindowFunction = UINT(WINAPI *)(HWND);
using GetDpiForSystemFunction = UINT(WINAPI *)();
using GetSystemMetricsForDpiFunction = int(WINAPI *)(int, UINT);
using AdjustWindowRectExForDpiFunction = BOOL(WINAPI *)(LPRECT, DWORD, BOOL, DWORD, UINT);
// shcore's GetDpiForMonitor; the first enumerator of its DPI kinds is the effective DPI.
using GetDpiForMonitorFunction = HRESULT(WINAPI *)(HMONITOR, int, UINT *, UINT *);
constexpr int MonitorEffectiveDpi = 0;

// Written once on the window thread at start-up, read afterwards.
struct DpiFunctions {
    GetDpiForWindowFunction getDpiForWindow = nullptr;
    GetSystemMetricsForDpiFunction getSystemMetricsForDpi = nullptr;
    AdjustWindowRectExForDpiFunction adjustWindowRectExForDpi = nullptr;
    GetDpiForMonitorFunction getDpiForMonitor = nullptr;
    ModuleHandle shcore;
    int systemDpi = DefaultDpi;
};

DpiFunctions dpi;

template <typename Function>
Function LookUp(HMODULE module, const char *name) noexcept {
    if (!module)
        return nullptr;
    return reinterpret_cast<Function>(reinterpret_cast<void *>(::GetProcAddress(module, name)));
}

int MeasureScreenDpi() noexcept {
    const WindowDc screen(nullptr);
    if (!screen)
        return DefaultDpi;
    const int value = ::GetDeviceCaps(screen.Get(), LOGPIXELSY);
    return value > 0 ? value : DefaultDpi;
}

} // namespace

void InitializeDpiFunctions(DpiFunctionLookup lookup) {
    FinalizeDpiFunctions();
    // The handle is borrowed from the already loaded user32 and is not freed. Without it, all four
    // user32 lookups below give null and the older paths are taken.
    HMODULE user32 = lookup == DpiFunctionLookup::Newest ? ::GetModuleHandleW(L"user32.dll") : nullptr;
    dpi.getDpiForWindow = LookUp<GetDpiForWindowFunction>(user32, "GetDpiForWindow");
    dpi.getSystemMetricsForDpi = LookUp<GetSystemMetricsForDpiFunction>(user32, "GetSystemMetricsForDpi");
    dpi.adjustWindowRectExForDpi = LookUp<AdjustWindowRectExForDpiFunction>(user32, "AdjustWindowRectExForDpi");
    const auto getDpiForSystem = LookUp<GetDpiForSystemFunction>(user32, "GetDpiForSystem");
    const int systemValue = getDpiForSystem ? static_cast<int>(getDpiForSystem()) : MeasureScreenDpi();
    dpi.systemDpi = systemValue > 0 ? systemValue : DefaultDpi;
    // shcore is needed only where a window cannot be asked for its own DPI. If it fails to load,
    // the lookup gets a null module and the monitor query stays off too.
    if (!dpi.getDpiForWindow) {
        dpi.shcore.Reset(::LoadLibraryExW(L"shcore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32));
        dpi.getDpiForMonitor = LookUp<GetDpiForMonitorFunction>(dpi.shcore.Get(), "GetDpiForMonitor");
    }
}

void FinalizeDpiFunctions() {
    // The pointer is cleared before the library it points into is unloaded, so a later
    // GetWindowDpi falls back instead of calling unloaded code.
    dpi.getDpiForMonitor = nullptr;
    dpi.shcore.Reset();
}

int SystemDpi() noexcept {
    return dpi.systemDpi;
}

int GetWindowDpi(HWND window) noexcept {
    if (dpi.getDpiForWindow) {
        // A result of 0 means the window is not valid; the system DPI then answers, without a try
        // at the monitor.
        const UINT value = dpi.getDpiForWindow(window);
        if (value > 0)
            return static_cast<int>(value);
    } else if (dpi.getDpiForMonitor) {
        UINT x = 0;
        UINT y = 0;
        HMONITOR monitor = ::MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST);
        if (SUCCEEDED(dpi.getDpiForMonitor(monitor, MonitorEffectiveDpi, &x, &y)) && y > 0)
            return static_cast<int>(y);
    }
    return dpi.systemDpi;
}

int GetSystemMetricForDpi(int index, int dpiValue) noexcept {
    if (dpi.getSystemMetricsForDpi)
        return dpi.getSystemMetricsForDpi(index, static_cast<UINT>(dpiValue));
    const int value = ::GetSystemMetrics(index);
    // The plain metric is at the system DPI, so it is scaled from there: 17 pixels at a system DPI
    // of 96 become MulDiv(17, 144, 96) = 26 at 144.
    return dpiValue == dpi.systemDpi ? value : ::MulDiv(value, dpiValue, dpi.systemDpi);
}

void AdjustWindowRectForDpi(RECT &rect, DWORD style, DWORD extendedStyle, int dpiValue) noexcept {
    if (dpi.adjustWindowRectExForDpi)
        dpi.adjustWindowRectExForDpi(&rect, style, FALSE, extendedStyle, static_cast<UINT>(dpiValue));
    else
        ::AdjustWindowRectEx(&rect, style, FALSE, extendedStyle);
}

} // namespace Tessera::Win32
