// Add to Favorites: asks for the name of a new shortcut to the current file
// in the favourites folder and makes it.
#pragma once

#include <windows.h>

#include <string>

namespace Korvelin::App {

// Runs the name dialog with the proposed name; true with the entered name on OK.
bool RunAddFavoriteDialog(HWND owner, std::wstring &name);

INT_PTR CALLBACK AddFavoriteDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The dialog, then the shortcut to target in folder, and the message that tells how it went.
void AddFileToFavorites(HWND owner, const std::wstring &folder, const std::wstring &target,
                        const std::wstring &proposedName);

} // namespace Korvelin::App
