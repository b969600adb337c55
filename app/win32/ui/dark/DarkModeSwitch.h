// Switching the main window's chrome between light and dark once the dark
// flag changed: the title bar where the system allows it, the bars made anew
// in the new colours, the edit view's scroll bars, and a full repaint.
#pragma once

#include <windows.h>

namespace Korvelin::App {

// Call after the process's dark flag changed.
void ApplyDarkModeToChrome(HWND mainWindow);

// Dark or light title bar and dark-mode permission for one top-level window;
// nothing on systems without the undocumented dark-mode functions.
void SetWindowDarkMode(HWND window, bool on);

} // namespace Korvelin::App
