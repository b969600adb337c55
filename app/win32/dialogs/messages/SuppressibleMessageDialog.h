// The message box the user may turn off: the message's icon and text, its
// Yes/No or OK/Cancel buttons, and a "don't show this message again" box that
// stores the message's key as suppressed when an answer is given with it checked.
#pragma once

#include "app/win32/base/MessageBoxes.h"

#include <windows.h>

namespace Korvelin::App {

// Shows the request; returns the button pressed, or 0 or less when the dialog could not be made.
int RunSuppressibleMessageDialog(HWND owner, const MessageRequest &request);

INT_PTR CALLBACK SuppressibleMessageDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

} // namespace Korvelin::App
