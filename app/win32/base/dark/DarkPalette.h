// The dark colours of the chrome and the GDI objects made from them, created
// on the first use and kept for the life of the process.
#pragma once

#include "base/handles/GdiHandles.h"

#include <windows.h>

namespace Korvelin::App {

namespace DarkColour {
inline constexpr COLORREF Background = 0x383838; // bars, menu bar, status bar
inline constexpr COLORREF Control = 0x434343;    // selected menu item, checked button
inline constexpr COLORREF Hot = 0x505050;        // hot menu item and toolbar button
inline constexpr COLORREF Band = 0x313030;       // dialog background, size grip
inline constexpr COLORREF Line = 0x606060;       // outlines and separators
inline constexpr COLORREF HotLine = 0xA0A0A0;    // outline of a hot toolbar button
inline constexpr COLORREF Text = 0xDEDEDE;
inline constexpr COLORREF DisabledText = 0x8A8A8A;
inline constexpr COLORREF Link = 0xD69C56;       // an enabled link in a dialog
inline constexpr COLORREF ButtonText = 0xC8C8C8; // toolbar button text
} // namespace DarkColour

// Bits of the process's dark-mode flags besides "active" that the chrome reads or sets.
namespace DarkModeBit {
inline constexpr DWORD Windows11 = 0x20;   // rounded toolbar highlights
inline constexpr DWORD PaletteMade = 0x40; // the palette below exists
} // namespace DarkModeBit

// Indexes of the brush table.
enum class DarkBrush {
    Background,
    Control,
    Hot,
    Band
};

struct DarkPalette {
    Tessera::Win32::BrushHandle brushes[4];
    Tessera::Win32::BrushHandle lineBrush;
    Tessera::Win32::PenHandle linePen;
    Tessera::Win32::PenHandle hotPen;

    HBRUSH Brush(DarkBrush which) const { return brushes[static_cast<int>(which)].Get(); }
};

// The palette, made on the first call.
const DarkPalette &TheDarkPalette();

// Whether the chrome is drawn dark now.
bool DarkChrome();

// Selects pen and brush, draws a rectangle with rounded corners and restores both.
void DrawRoundRect(HDC dc, const RECT &rect, HPEN pen, HBRUSH brush, int width, int height);

} // namespace Korvelin::App
