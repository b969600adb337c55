// The Align Lines, Sort Lines and Column Wrap dialogs: each edits a word (the
// align mode, the sort flags, the wrap column) that the command then runs with.
#pragma once

#include <windows.h>

#include <cstdint>

namespace Korvelin::App {

// The mode word (0-4); true when the dialog ended with OK and the mode was stored.
bool RunAlignLinesDialog(HWND owner, int &mode);
INT_PTR CALLBACK AlignLinesDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The sort flags; rectangular: the selection is a rectangle (the column sort
// is then offered and chosen). True when the dialog ended with OK.
bool RunSortLinesDialog(HWND owner, std::uint32_t &flags, bool rectangular);
INT_PTR CALLBACK SortLinesDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The column shown at first and, on OK, the one accepted (clamped to 1-512).
// An edit without a number keeps the dialog open. True when it ended with OK.
bool RunColumnWrapDialog(HWND owner, int &column);
INT_PTR CALLBACK ColumnWrapDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

} // namespace Korvelin::App
