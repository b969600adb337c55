// Asking whether a window carries one of the program's subclasses, and its
// reference data: the common controls export the query by ordinal only.
#pragma once

#include <windows.h>

#include <commctrl.h>

namespace Korvelin::App {

// True when the window carries the subclass (procedure, id); *data receives its reference data.
bool FindWindowSubclass(HWND window, SUBCLASSPROC procedure, UINT_PTR id, DWORD_PTR *data);

} // namespace Korvelin::App
