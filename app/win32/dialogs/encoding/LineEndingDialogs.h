// The Line Endings dialog (the default mode of new files and the save
// options) and the question after loading a file whose lines end in more than
// one way.
#pragma once

#include "app/core/files/FileIOStatus.h"

#include <windows.h>

namespace Korvelin::App {

// Runs the Line Endings dialog over the owner; IDOK when its settings were stored.
INT_PTR ShowLineEndingDefaultsDialog(HWND owner);

INT_PTR CALLBACK LineEndingDefaultsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Asks whether to normalise the line endings the report counted. Yes sets the
// report's inconsistent flag and its chosen mode; both answers store the
// "always show" box. The report's noDefault makes No the default button.
INT_PTR AskInconsistentLineEndings(HWND owner, FileIOStatus &report);

INT_PTR CALLBACK InconsistentLineEndingsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Ends a question still open from an earlier load (as No) before the next file is reported.
void CloseInconsistentLineEndingsDialog();

} // namespace Korvelin::App
