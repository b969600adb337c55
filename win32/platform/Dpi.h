// DPI queries that work on every Windows version from Vista on: the newer
// per-window and per-monitor functions are looked up at run time and each has
// a fallback for systems (and Wine) that lack it.
#pragma once

#include <windows.h>

namespace Tessera::Win32 {

inline constexpr int DefaultDpi = 96;

// Which functions InitializeDpiFunctions looks for: the newest the system has,
// or none of user32's DPI functions (how systems before Windows 10 behave).
enum class DpiFunctionLookup {
    Newest,
    WithoutUser32DpiFunctions
};

// Looks up the optional functions and measures the system DPI. Called once at
// start-up before any window is made; the queries below fall back to 96 DPI
// and the oldest functions until it has run.
void InitializeDpiFunctions(DpiFunctionLookup lookup = DpiFunctionLookup::Newest);

// Frees what InitializeDpiFunctions loaded.
void FinalizeDpiFunctions();

int SystemDpi() noexcept;

// The DPI of a window: its own DPI, else its monitor's effective DPI, else the
// system DPI.
int GetWindowDpi(HWND window) noexcept;

// A system metric at a DPI.
int GetSystemMetricForDpi(int index, int dpi) noexcept;

// Grows a client rectangle to the window rectangle of the style at a DPI.
void AdjustWindowRectForDpi(RECT &rect, DWORD style, DWORD extendedStyle, int dpi) noexcept;

} // namespace Tessera::Win32
