/*
 * Thin wrappers over system calls for the clock, colours, double-click time and Wine check, plus
 * the layer's start and end.
 */
#include "win32/platform/SystemServices.h"

#include "win32/platform/Dpi.h"

namespace Tessera::Win32 {

namespace {

HINSTANCE componentInstance = nullptr;

} // namespace

void InitializePlatform(HINSTANCE instance) noexcept {
    componentInstance = instance;
}

void FinalizePlatform() noexcept {
    FinalizeDpiFunctions();
}

// The frequency is fixed while the system runs and turns counter differences into time: at
// 10,000,000 ticks a second, a difference of 50,000 is 5 ms.
std::int64_t QueryTimerFrequency() noexcept {
    LARGE_INTEGER frequency{};
    ::QueryPerformanceFrequency(&frequency);
    return frequency.QuadPart;
}

std::int64_t QueryTimerCounter() noexcept {
    LARGE_INTEGER counter{};
    ::QueryPerformanceCounter(&counter);
    return counter.QuadPart;
}

Internal::RgbaColour SystemColour(int index) noexcept {
    return Internal::RgbaColour::FromRgb(::GetSysColor(index));
}

Internal::RgbaColour ButtonFaceColour() noexcept {
    return SystemColour(COLOR_BTNFACE);
}

int DoubleClickInterval() noexcept {
    return static_cast<int>(::GetDoubleClickTime());
}

// The export is looked up on the first call only; the static keeps the answer for later ones.
bool RunningUnderWine() noexcept {
    // Wine announces itself by an export of its ntdll; Windows has none.
    static const bool wine = ::GetProcAddress(::GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
    return wine;
}

} // namespace Tessera::Win32
