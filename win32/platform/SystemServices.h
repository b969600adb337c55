// Small system services of the platform layer: the high-resolution clock,
// system colours, the default UI font and the double-click interval, and the
// start-up and finalisation of the layer, and whether the system is Wine.
#pragma once

#include <windows.h>

#include "view/surface/RgbaColour.h"

#include <cstdint>

namespace Tessera::Win32 {

// Stores the module instance of the component.
void InitializePlatform(HINSTANCE instance) noexcept;
// Releases what the platform layer loaded.
void FinalizePlatform() noexcept;

std::int64_t QueryTimerFrequency() noexcept;
std::int64_t QueryTimerCounter() noexcept;

// A system colour as the component keeps colours: opaque 0xAABBGGRR.
Internal::RgbaColour SystemColour(int index) noexcept;
Internal::RgbaColour ButtonFaceColour() noexcept;

inline constexpr const char *DefaultFontName = "Segoe UI";
inline constexpr int DefaultFontSize = 9; // points

int DoubleClickInterval() noexcept; // milliseconds

// Whether the program runs under Wine rather than on Windows.
bool RunningUnderWine() noexcept;

} // namespace Tessera::Win32
