// The set-up the program's dialogs give their tree and list views: the
// interface's reading direction, double buffering, and in dark mode the dark
// colours and theme on the view and its tooltip.
#pragma once

#include <windows.h>

namespace Korvelin::App {

void PrepareTreeView(HWND tree);

// Also inserts the list's one column (left-aligned, without a title).
void PrepareListView(HWND list);

} // namespace Korvelin::App
