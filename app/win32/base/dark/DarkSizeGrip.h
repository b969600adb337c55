// The dark size grip of a resizable dialog (its "ScrollBar" control): the
// dialog's band colour with the status bar theme's gripper. It checks the
// dark flag on every message.
#pragma once

#include <windows.h>

namespace Korvelin::App {

void InstallDarkSizeGrip(HWND grip);

LRESULT CALLBACK DarkSizeGripSubclassProc(HWND grip, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                          DWORD_PTR data);

} // namespace Korvelin::App
