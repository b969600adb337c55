// File > Page Setup: the system's page set-up dialog on the program's own
// template, which adds the header, footer, colour mode and zoom choices.
#pragma once

#include <windows.h>

namespace Korvelin::App {

// Runs the dialog owned by `owner`; on OK keeps the chosen printer and the margins.
void RunPageSetup(HWND owner);

// The dialog's hook: fills the program's controls and stores their choices on
// OK. Always 0, so that the system's own processing goes on.
UINT_PTR CALLBACK PageSetupHookProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

} // namespace Korvelin::App
