// The main message loop: accelerators, the modeless Find/Replace dialog, and
// slices of background work between messages.
#pragma once

#include <windows.h>

#include <functional>

namespace Korvelin::App {

// One slice of pending background work; the editing commands install it.
using BackgroundSlice = std::function<void()>;
void SetBackgroundSlice(BackgroundSlice slice);

// Runs until WM_QUIT; returns its wParam.
int RunMessageLoop(HWND mainWindow);

} // namespace Korvelin::App
