/*
 * Gives a list view the shell's shared icon lists, and supplies the icon index, state bits,
 * selection and focus used with it.
 */
#include "app/win32/dialogs/recent/RecentListView.h"

#include "app/win32/dialogs/ListViewSetup.h"

#include <commctrl.h>
#include <shellapi.h>

namespace Korvelin::App {

void PrepareShellIconList(HWND list) {
    PrepareListView(list);
    SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    SHFILEINFOW info{};
    const auto small = SHGetFileInfoW(L"C:\\", 0, &info, sizeof(info), SHGFI_SYSICONINDEX | SHGFI_SMALLICON);
    const auto large = SHGetFileInfoW(L"C:\\", 0, &info, sizeof(info), SHGFI_SYSICONINDEX);
    SendMessageW(list, LVM_SETIMAGELIST, LVSIL_SMALL, static_cast<LPARAM>(small));
    SendMessageW(list, LVM_SETIMAGELIST, LVSIL_NORMAL, static_cast<LPARAM>(large));
}

int GenericShellIcon(DWORD attributes) {
    SHFILEINFOW info{};
    // The name need not exist: with SHGFI_USEFILEATTRIBUTES the shell goes by the attributes
    // passed in.
    SHGetFileInfoW(L"Icon", attributes, &info, sizeof(info),
                   SHGFI_USEFILEATTRIBUTES | SHGFI_SYSICONINDEX | SHGFI_SMALLICON);
    return info.iIcon;
}

// Overlay 2 is the shortcut arrow and 1 the sharing mark, stored from bit 8 up: link and faded
// together give 0x200 | 0x4 = 0x204.
UINT ShellIconState(bool link, bool share, bool faded) {
    UINT state = 0;
    if (link)
        state |= INDEXTOOVERLAYMASK(2);
    if (share)
        state |= INDEXTOOVERLAYMASK(1);
    if (faded)
        state |= LVIS_CUT;
    return state;
}

// Searches from before the first item; -1 when nothing is selected.
int SelectedListItem(HWND list) {
    return static_cast<int>(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

void FocusFirstListItem(HWND list) {
    LVITEMW focus{};
    focus.state = LVIS_FOCUSED;
    // The mask limits the change to the focus, so the item does not become selected.
    focus.stateMask = LVIS_FOCUSED;
    SendMessageW(list, LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&focus));
}

} // namespace Korvelin::App
