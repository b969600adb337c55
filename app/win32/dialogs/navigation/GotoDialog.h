// The Go To dialog (Search > Goto Line): a line and a column, or a position
// in the document.
#pragma once

#include "commands/ComponentCaller.h"

#include <windows.h>

namespace Korvelin::App {

// Runs the dialog modally over `owner` on the edit view; true when the caret moved.
bool RunGotoDialog(HWND owner, Commands::ComponentCaller &view);

// The dialog procedure; lParam of WM_INITDIALOG is the edit view's ComponentCaller.
INT_PTR CALLBACK GotoDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

} // namespace Korvelin::App
