/*
 * Prepares tree and list views in a fixed order: reading direction, extended styles, then theme.
 * Settings and dark-mode state are read from the process at the time of the call.
 */
#include "app/win32/dialogs/ListViewSetup.h"

#include "app/core/ui/ChildThemeParams.h"
#include "app/win32/base/AppProcess.h"
#include "app/win32/base/dark/DarkChildThemes.h"

#include <commctrl.h>
#include <uxtheme.h>

namespace Korvelin::App {

namespace {

void FollowInterfaceDirection(HWND view) {
    if (!Process().settings.Flag(Setting::WindowLayoutRTL))
        return;
    SetWindowLongPtrW(view, GWL_EXSTYLE, GetWindowLongPtrW(view, GWL_EXSTYLE) | WS_EX_LAYOUTRTL);
    // Setting the style bit repaints nothing by itself, so the whole view is invalidated to be
    // drawn mirrored.
    InvalidateRect(view, nullptr, TRUE);
}

// The colours and theme a view gets in dark mode: those of the switch to dark.
ChildThemeParams DarkViewLook() {
    return SwitchThemeParams(true, Process().darkModeFlags, 0, 0);
}

} // namespace

void PrepareTreeView(HWND tree) {
    FollowInterfaceDirection(tree);
    SendMessageW(tree, TVM_SETEXTENDEDSTYLE, TVS_EX_DOUBLEBUFFER, TVS_EX_DOUBLEBUFFER);
    if (!Process().DarkModeActive()) {
        SetWindowTheme(tree, L"Explorer", nullptr);
        return;
    }
    ThemeTreeView(tree, DarkViewLook());
}

void PrepareListView(HWND list) {
    FollowInterfaceDirection(list);
    // Sent as both mask and value, so these two bits are switched on and other extended styles
    // stay untouched.
    constexpr LPARAM Styles = LVS_EX_DOUBLEBUFFER | LVS_EX_LABELTIP;
    SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, Styles, Styles);
    if (Process().DarkModeActive())
        ThemeListView(list, DarkViewLook());
    LVCOLUMNW column{};
    column.mask = LVCF_FMT | LVCF_TEXT;
    column.fmt = LVCFMT_LEFT;
    column.pszText = const_cast<wchar_t *>(L"");
    // Each call inserts another column at index 0, so a list should be prepared once.
    SendMessageW(list, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
}

} // namespace Korvelin::App
