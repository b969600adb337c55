// The favourites folder: shortcuts to files, made by Add to Favorites and
// followed when a favourite is opened.
#pragma once

#include <string>

namespace Korvelin::App {

// "<folder>\<name>.lnk".
std::wstring FavoriteShortcutPath(const std::wstring &folder, const std::wstring &name);

// Writes a shortcut to target as "<folder>\<name>.lnk"; false when a file of
// that name is already there or the shortcut cannot be written. COM must be initialised.
bool CreateFavoriteShortcut(const std::wstring &folder, const std::wstring &name, const std::wstring &target);

// What a chosen favourite stands for: a shortcut's target, else the path itself.
std::wstring FavoriteTarget(const std::wstring &chosen);

} // namespace Korvelin::App
