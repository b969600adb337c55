// The main window's menu bar drawn dark: the system asks the window to draw
// the bar (message 0x91) and each of its items (0x92), and the light line it
// leaves under the bar is painted over after non-client painting.
#pragma once

#include <windows.h>

namespace Korvelin::App {

inline constexpr UINT WM_DRAW_MENU_BAR = 0x0091;
inline constexpr UINT WM_DRAW_MENU_BAR_ITEM = 0x0092;

// Answers 0x91, 0x92, WM_NCPAINT and WM_NCACTIVATE in dark mode; false when
// the message is left to the default processing.
bool HandleDarkMenuBar(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT &result);

// Forgets the cached menu theme; the next item drawn opens it again.
void CloseMenuBarTheme();

} // namespace Korvelin::App
