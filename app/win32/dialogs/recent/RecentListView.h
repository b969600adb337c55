// The list views of the recent-files and folder-list dialogs: one column with
// the system's shared file icons, the generic icons shown until the real ones
// arrive, and the overlay state of an item.
#pragma once

#include <windows.h>

#include <commctrl.h>

namespace Korvelin::App {

// One full-row column and the system's small and large image lists (shared: the list never destroys them).
void PrepareShellIconList(HWND list);

// The system icon of a generic file (FILE_ATTRIBUTE_NORMAL) or folder (FILE_ATTRIBUTE_DIRECTORY).
int GenericShellIcon(DWORD attributes);

// The state bits of an item: link and share overlays, and the faded look.
UINT ShellIconState(bool link, bool share, bool faded);
inline constexpr UINT ShellIconStateMask = LVIS_OVERLAYMASK | LVIS_CUT;

int SelectedListItem(HWND list);
void FocusFirstListItem(HWND list);

} // namespace Korvelin::App
