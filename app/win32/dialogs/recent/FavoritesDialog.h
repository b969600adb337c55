// The Favorites and Open With dialogs: one procedure listing the items of a
// folder of shortcuts, with a button to choose another folder.
#pragma once

#include "app/core/settings/WindowPosition.h"

#include <windows.h>

#include <string>

namespace Korvelin::App {

// What the caller asks of a folder-list dialog and what it gets back.
struct FolderListRequest {
    std::wstring folder;      // the listed folder; browsing replaces it
    UINT pickerTitle = 0;     // string id of the folder picker's title
    int resultKind = 0;       // 0 nothing chosen, 1 a folder, 2 a file
    std::wstring parsingName; // the chosen item's full path
    // Where the dialog remembers its size (Count: not remembered); set by RunFolderListDialog from the template.
    WindowKey widthKey = WindowKey::Count;
    WindowKey heightKey = WindowKey::Count;
};

namespace FolderListResult {
inline constexpr int Nothing = 0;
inline constexpr int Folder = 1;
inline constexpr int File = 2;
} // namespace FolderListResult

// Runs dialog IDD_FAVORITES or IDD_OPEN_WITH; true when an item was chosen.
bool RunFolderListDialog(HWND owner, UINT templateId, FolderListRequest &request);

INT_PTR CALLBACK FolderListDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Fills the list with the folder's file-system items, sorted as the shell
// sorts them; the item count, or -1 for an empty path (the list unchanged).
int FillFolderList(HWND list, const std::wstring &folder);

} // namespace Korvelin::App
