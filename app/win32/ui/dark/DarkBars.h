// The dark look of the toolbar, the rebar and the status bar: the toolbar's
// custom draw, the rebar's background and the status bar's own painting.
// Each does nothing (and answers the default) while dark mode is off, so
// what was installed once keeps working across a switch to light.
#pragma once

#include <windows.h>

#include <commctrl.h>

namespace Korvelin::App {

// NM_CUSTOMDRAW of the toolbar; 0 when dark mode is off.
LRESULT DrawDarkToolbarItem(NMTBCUSTOMDRAW &draw);

// NM_CUSTOMDRAW of the rebar: in dark mode its pre-paint stage fills the
// background and skips the default; otherwise 0.
LRESULT DrawDarkRebar(const NMCUSTOMDRAW &draw);

// Subclasses the status bar with the double-buffered dark painter.
void InstallDarkStatusBar(HWND statusBar);

// Paints the status bar's background, part separators, texts and size grip.
void PaintDarkStatusBar(HWND statusBar, HDC dc);

} // namespace Korvelin::App
