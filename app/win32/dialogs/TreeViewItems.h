// Inserting a tree view item with its text, image and data, and reading an
// item's data back: what every tree of the program's dialogs does.
#pragma once

#include <commctrl.h>
#include <windows.h>

#include <string>

namespace Korvelin::App {

// Inserts the item under parent after `after`, the same image when selected,
// with the given state bits (e.g. TVIS_EXPANDED) set.
HTREEITEM InsertTreeItem(HWND tree, HTREEITEM parent, HTREEITEM after, const std::wstring &text, int image, LPARAM data,
                         UINT state = 0);

// The item's data; 0 for no item.
LPARAM TreeItemData(HWND tree, HTREEITEM item);

} // namespace Korvelin::App
