// Switching the main window's chrome between light and dark once the dark
// flag changed: the title bar where the system allows it, the bars made anew
// in the new colours, the edit view's scroll bars, and a full repaint.
#pragma once

#include "app/win32/base/dark/DarkWindowMode.h"

#include <windows.h>

namespace Korvelin::App {

// Call after the process's dark flag changed.
void ApplyDarkModeToChrome(HWND mainWindow);

} // namespace Korvelin::App
