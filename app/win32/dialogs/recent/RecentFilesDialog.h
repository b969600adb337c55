// Open Recent File: the recent-files list with icons, the remember switch, the
// list's capacity and Clear History; a chosen file that is gone is offered for
// removal instead of being returned.
#pragma once

#include <windows.h>

#include <string>

namespace Korvelin::App {

// Runs the dialog; true with the chosen path when the user picked an existing file.
bool RunRecentFilesDialog(HWND owner, std::wstring &chosen);

INT_PTR CALLBACK RecentFilesDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

} // namespace Korvelin::App
