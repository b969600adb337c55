// File > Create Desktop Link: a shortcut on the user's desktop that opens the
// current file in a new window of the editor.
#pragma once

#include <optional>
#include <string>

namespace Korvelin::App {

// The shortcut for `file` in `folder`, named by the shell (with its prefix,
// made unique), starting the editor with "-n" and the file. Its path, or
// nothing when the name cannot be had or the shortcut cannot be saved.
std::optional<std::wstring> CreateShortcutToFile(const std::wstring &file, const std::wstring &folder);

// The same on the desktop; false when the desktop folder is unknown or the
// shortcut could not be made.
bool CreateDesktopShortcut(const std::wstring &file);

} // namespace Korvelin::App
