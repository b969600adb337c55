// Showing the folder that holds a file in the shell, with the file selected
// when asked; a file that is gone shows its folder instead.
#pragma once

#include <windows.h>

#include <string>

namespace Korvelin::App {

enum class FolderShow {
    Nothing,      // no existing folder to show
    Open,         // the folder is opened
    SelectItem,   // the folder is opened with the item selected
    SelectFolder, // the folder's parent is opened with the folder selected
};

struct ContainingFolderPlan {
    FolderShow how = FolderShow::Nothing;
    std::wstring folder;
    std::wstring item; // SelectItem only
};

// What showing the path's folder does, from what exists on the disk now.
ContainingFolderPlan PlanContainingFolder(const std::wstring &path, bool select);

// Carries the plan out through the shell.
void OpenContainingFolder(HWND owner, const std::wstring &path, bool select);

} // namespace Korvelin::App
