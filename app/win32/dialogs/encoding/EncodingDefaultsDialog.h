// The Encoding dialog: the default encoding of new files and the switches of
// encoding detection.
#pragma once

#include <windows.h>

namespace Korvelin::App {

// Runs the dialog over the owner; IDOK when its settings were stored.
INT_PTR ShowEncodingDefaultsDialog(HWND owner);

INT_PTR CALLBACK EncodingDefaultsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

} // namespace Korvelin::App
