// The handlers of the navigation, bookmark and fold commands (the Search
// menu's Goto, selection and bookmark items, the View menu's fold items and
// the toolbar's Toggle Folds), in the dispatch table's form, and the entries
// the main window's notifications use: a click in the bookmark margin and
// the Alt+arrow fold keys.
#pragma once

#include <windows.h>

#include <cstdint>

namespace Korvelin::App {

// Goto Line: the Go To dialog.
void GotoLineCommand(HWND window, int command, LPARAM lParam);
// Select Word, Select Lines and Select Lines in Current Block.
void SelectionCommand(HWND window, int command, LPARAM lParam);
// Toggle Bookmark at the caret.
void ToggleBookmarkCommand(HWND window, int command, LPARAM lParam);
// Select All Bookmarks: every bookmarked line becomes a selection.
void SelectBookmarksCommand(HWND window, int command, LPARAM lParam);
// The fold items and the toolbar's Toggle Folds; nothing while code folding is not shown.
void FoldCommand(HWND window, int command, LPARAM lParam);
// Opens every fold of the edit view.
void ExpandAllFolds();
// Goto Block Start and End, Previous and Next (Sibling) Block.
void GotoBlockCommand(HWND window, int command, LPARAM lParam);

// A click in the bookmark margin at a position.
void ToggleBookmarkAt(std::intptr_t position);
// A key of the edit view: an arrow with Alt and without Shift, while code folding is shown.
void FoldNavigationKey(int key, int modifiers);

} // namespace Korvelin::App
