// The Open button's drop-down: the recent files as a pop-up menu with their
// small shell icons; choosing one sends its CMD_RECENT_FILE_FIRST + index.
#pragma once

#include <windows.h>

namespace Korvelin::App {

// At most this many entries are shown.
inline constexpr int RecentFilesMenuEntries = 32;

// Shows the menu under the button (screen coordinates); false when the list is empty.
bool ShowRecentFilesMenu(HWND owner, const RECT &button);

// The icon bitmaps are made again at the next menu (colours, theme or DPI changed).
void MarkRecentMenuIconsStale();

} // namespace Korvelin::App
