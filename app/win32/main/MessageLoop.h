// The main message loop: accelerators, the modeless Find/Replace dialog,
// slices of background work between messages (app/win32/base/BackgroundWork.h),
// and the message for an edit the user's input could not make because the
// text would grow longer than a document holds.
#pragma once

#include <windows.h>

namespace Korvelin::App {

// Runs until WM_QUIT, or until the main window is gone and the queue served;
// returns the wParam of WM_QUIT (0 without one).
int RunMessageLoop(HWND mainWindow);

} // namespace Korvelin::App
