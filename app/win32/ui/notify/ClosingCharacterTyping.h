// The characters typed into the edit view, seen before the view takes them: a
// closing character typed at the partner that typing inserted moves over it,
// and Backspace right after an opening character takes that partner with it.
#pragma once

#include <windows.h>

namespace Korvelin::App {

// Lets the main window's notification handler see each character typed into the view, and Backspace, first.
void WatchTypedClosingCharacters(HWND editView);

} // namespace Korvelin::App
