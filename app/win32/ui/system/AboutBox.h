// The About box (dialog 100): the program's version and build, the project's
// links, and a button that copies a version report to the clipboard.
#pragma once

#include <windows.h>

#include <string>

namespace Korvelin::App {

// The About command as a dispatch handler.
void AboutCommand(HWND window, int command, LPARAM);

// The report the copy button puts on the clipboard.
std::wstring CurrentVersionReport(HWND dialog);

} // namespace Korvelin::App
