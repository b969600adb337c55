/*
 * Shows the recent-files list and hands the chosen path back through a string owned by the caller.
 * State on the heap, kept in DWLP_USER from WM_INITDIALOG to WM_DESTROY, holds that string's
 * address and the icon worker. Refill is the one place that rebuilds the list, and it inserts
 * entries in order so that an item's index is also its index in RecentFiles. The worker reads
 * items by index as well, so it is stopped before a rebuild and started after it. The remember
 * switch and the capacity are saved when the window is destroyed, whichever way it was closed.
 */
#include "app/win32/dialogs/recent/RecentFilesDialog.h"

#include "app/core/settings/SettingsSection.h"
#include "app/core/shell/RecentList.h"
#include "app/resources/RecentDialogIds.h"
#include "app/resources/UiResourceIds.h"
#include "app/win32/base/ActiveDocument.h"
#include "app/win32/base/AppProcess.h"
#include "app/win32/base/MessageBoxes.h"
#include "app/win32/base/WideText.h"
#include "app/win32/dialogs/DialogControls.h"
#include "app/win32/dialogs/DialogSetup.h"
#include "app/win32/dialogs/recent/RecentIconWorker.h"
#include "app/win32/dialogs/recent/RecentListView.h"
#include "app/win32/files/RecentFiles.h"

#include <commctrl.h>
#include <shellapi.h>
#include <shlobj.h>
#include <shlwapi.h>

#include <algorithm>
#include <memory>

namespace Korvelin::App {

namespace {

// The list takes the size change; what is below it moves down, the buttons and the link keep to the corner.
constexpr DWORD RecentFilesResizeRules[] = {
    IDC_RECENT_GRIP | ResizeRule::MoveRight | ResizeRule::MoveDown,
    IDOK | ResizeRule::MoveRight | ResizeRule::MoveDown,
    IDCANCEL | ResizeRule::MoveRight | ResizeRule::MoveDown,
    IDC_RECENT_LIST | ResizeRule::Widen | ResizeRule::Heighten | ResizeRule::AutoSizeListColumn,
    IDC_RECENT_CLEAR | ResizeRule::MoveRight | ResizeRule::MoveDown,
    IDC_RECENT_REMEMBER | ResizeRule::MoveDown,
    IDC_RECENT_MAX_LABEL | ResizeRule::MoveDown,
    IDC_RECENT_MAX | ResizeRule::MoveDown,
};

// Asks the list to refill itself from the recent-files list.
inline constexpr WPARAM RefillCommand = 110;

// What one open Open Recent File dialog holds: the caller's answer and its icon worker.
struct RecentDialogState {
    // Belongs to the caller and is written only when an existing file is chosen.
    std::wstring *chosen = nullptr;
    RecentIconWorker worker;
};

// Null once DestroyRecentState has cleared the slot.
RecentDialogState *StateOf(HWND dialog) {
    return reinterpret_cast<RecentDialogState *>(GetWindowLongPtrW(dialog, DWLP_USER));
}

HWND ListOf(HWND dialog) {
    return GetDlgItem(dialog, IDC_RECENT_LIST);
}

// Gives at most MAX_PATH - 1 characters, so a longer path comes back cut.
std::wstring ItemText(HWND list, int item) {
    wchar_t text[MAX_PATH]{};
    LVITEMW request{};
    request.iSubItem = 0;
    request.pszText = text;
    request.cchTextMax = MAX_PATH;
    SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&request));
    return text;
}

// Runs on the worker: the item's real icon, its link and share overlays, and
// the faded look of hidden files. Missing files and network paths are asked
// by name only, so that no disk or network is touched for them.
bool FetchRecentIcon(HWND list, int item, bool fadeHidden) {
    // False once the index is past the last item.
    if (item >= static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0)))
        return false;
    const std::wstring path = ItemText(list, item);
    SHFILEINFOW info{};
    LVITEMW update{};
    update.iItem = item;
    update.mask = LVIF_IMAGE;
    // A network path is given the value of a missing file without asking GetFileAttributesW, which
    // could wait a long time for an unreachable server.
    const DWORD attributes = PathIsUNCW(path.c_str()) ? INVALID_FILE_ATTRIBUTES : GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        // SHGFI_USEFILEATTRIBUTES makes the shell choose the icon from the name's extension
        // without opening the file. Folders come here too, and the item's overlay and fade state
        // stays unchanged because the mask holds only the image.
        SHGetFileInfoW(PathFindFileNameW(path.c_str()), FILE_ATTRIBUTE_NORMAL, &info, sizeof(info),
                       SHGFI_USEFILEATTRIBUTES | SHGFI_SYSICONINDEX | SHGFI_SMALLICON);
    } else {
        info.dwAttributes = SFGAO_LINK | SFGAO_SHARE;
        SHGetFileInfoW(path.c_str(), 0, &info, sizeof(info),
                       SHGFI_SYSICONINDEX | SHGFI_SMALLICON | SHGFI_ATTRIBUTES | SHGFI_ATTR_SPECIFIED);
        update.mask |= LVIF_STATE;
        update.state =
            ShellIconState((info.dwAttributes & SFGAO_LINK) != 0, (info.dwAttributes & SFGAO_SHARE) != 0,
                           fadeHidden && (attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) != 0);
        update.stateMask = ShellIconStateMask;
    }
    update.iImage = info.iIcon;
    SendMessageW(list, LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&update));
    return true;
}

void UpdateOpenButton(HWND dialog) {
    EnableWindow(GetDlgItem(dialog, IDOK), SelectedListItem(ListOf(dialog)) >= 0);
}

void Refill(HWND dialog) {
    RecentDialogState &state = *StateOf(dialog);
    const HWND list = ListOf(dialog);
    // The worker must not fetch by index while the items are deleted and inserted again.
    state.worker.Stop();
    SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
    const int icon = GenericShellIcon(FILE_ATTRIBUTE_NORMAL);
    const RecentList &recent = RecentFiles();
    // Item i must stay entry i of the recent list: ChooseSelected uses the selected index to look
    // up and delete entries.
    for (int i = 0; i < recent.Count(); ++i) {
        // A local copy is enough, since the list view copies the text when the item is inserted.
        std::wstring text = ToWide(recent.At(i));
        LVITEMW item{};
        item.mask = LVIF_TEXT | LVIF_IMAGE;
        item.iItem = i;
        item.pszText = text.data();
        item.iImage = icon;
        SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    }
    FocusFirstListItem(list);
    SendMessageW(list, LVM_SETCOLUMNWIDTH, 0, LVSCW_AUTOSIZE_USEHEADER);
    // Read here and captured by value, so the worker needs neither the settings nor the dialog's
    // state.
    const bool fadeHidden = Process().settings2.Number(Setting2::NoFadeHidden) != 1;
    state.worker.Start(list, [fadeHidden](HWND target, int item) { return FetchRecentIcon(target, item, fadeHidden); });
    UpdateOpenButton(dialog);
}

void InitDialog(HWND dialog, std::wstring *chosen) {
    auto state = std::make_unique<RecentDialogState>();
    state->chosen = chosen;
    // The window now owns the state until DestroyRecentState takes it back. This must come before
    // Refill, which uses StateOf without a null check.
    SetWindowLongPtrW(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(state.release()));
    InitResizableDialog(dialog, WindowKey::FileMRUDlgSizeX, WindowKey::FileMRUDlgSizeY, RecentFilesResizeRules);
    const HWND list = ListOf(dialog);
    PrepareShellIconList(list);
    // With remembering off, nothing is loaded and the dialog shows the list as it already stands.
    if (Process().settings.RememberRecentFiles()) {
        CheckDlgButton(dialog, IDC_RECENT_REMEMBER, BST_CHECKED);
        LoadRecentFilesWhenRemembered();
    }
    Refill(dialog);
    // The box takes no more digits than the largest capacity has.
    ShowEditNumber(dialog, IDC_RECENT_MAX, RecentFiles().Capacity(),
                   static_cast<int>(DecimalText(MaximumRecentFiles).size()));
    PrepareDialog(dialog, DialogKind::Centred);
}

void ClearHistory(HWND dialog) {
    // Uses the stored setting, not the check box, whose new state is saved only when the dialog
    // closes.
    ClearRecentFiles(Process().settings.RememberRecentFiles());
    const std::wstring &current = CurrentDocument().path;
    // The file being edited goes straight back into the cleared history; a document without a path
    // has nothing to record.
    if (!current.empty())
        RecordRecentFile(current);
    Refill(dialog);
}

void ChooseSelected(HWND dialog) {
    const HWND list = ListOf(dialog);
    const int index = SelectedListItem(list);
    if (index < 0)
        return;
    // The items are the list's entries in order; the entry also holds paths too long for an item's text.
    const RecentList &recent = RecentFiles();
    // Falls back to the item's own text if the recent list has become shorter than the index.
    std::wstring path = index < recent.Count() ? ToWide(recent.At(index)) : ItemText(list, index);
    // Removes one pair of surrounding quotes, so a quoted text of 10 characters keeps the 8
    // inside. The size check stops a lone quote from counting as both ends.
    if (path.size() >= 2 && path.front() == L'"' && path.back() == L'"')
        path = path.substr(1, path.size() - 2);
    // A missing file keeps the dialog open whatever the user answers; Yes also deletes the entry
    // and rebuilds the list, so that indices match again.
    if (!RecentFileExists(path)) {
        if (ShowMessage(MB_YESNO | MB_ICONWARNING, IDS_MSG_RECENT_FILE_GONE) == IDYES) {
            DeleteRecentFile(path, index);
            Refill(dialog);
        }
        UpdateOpenButton(dialog);
        return;
    }
    // Stored before the dialog ends, since the state is freed on WM_DESTROY.
    if (RecentDialogState *state = StateOf(dialog); state->chosen != nullptr)
        *state->chosen = path;
    EndDialog(dialog, IDOK);
}

// The remember switch and the capacity (held within its range, for the next list created) are kept.
void DestroyRecentState(HWND dialog) {
    // Takes ownership back from the window, so the state is freed when this function returns.
    std::unique_ptr<RecentDialogState> state(StateOf(dialog));
    SetWindowLongPtrW(dialog, DWLP_USER, 0);
    // Stopped while the list still exists, because the worker sends its messages to it.
    if (state)
        state->worker.Stop();
    BOOL read = FALSE;
    // An empty box or one without a valid number leaves read FALSE, and a capacity of 0 is stored
    // below.
    const UINT typed = GetDlgItemInt(dialog, IDC_RECENT_MAX, &read, FALSE);
    // Limited while still unsigned: a value such as 4000000000 would turn negative if it were cast
    // to int first, and would then pass the upper limit.
    const int capacity = static_cast<int>(std::min<UINT>(typed, MaximumRecentFiles));
    const bool remember = IsDlgButtonChecked(dialog, IDC_RECENT_REMEMBER) == BST_CHECKED;
    // Runs on Cancel as well as OK, because it belongs to the window's destruction and not to a
    // button.
    Process().settings.SetNumber(Setting::SaveRecentFiles, RecentFilesSetting(read ? capacity : 0, remember));
}

bool OnNotify(HWND dialog, const NMHDR &header) {
    if (header.idFrom == IDC_RECENT_LIST) {
        switch (header.code) {
        case LVN_ITEMCHANGED:
        case LVN_DELETEITEM:
            UpdateOpenButton(dialog);
            return true;
        case NM_DBLCLK:
            // No selection check is needed here: ChooseSelected returns at once when nothing is
            // selected.
            SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, 1), 0);
            return true;
        default:
            return false;
        }
    }
    // The link reports a mouse click and the Enter key with different codes, and both clear the
    // history.
    if (header.idFrom == IDC_RECENT_CLEAR && (header.code == NM_CLICK || header.code == NM_RETURN)) {
        ClearHistory(dialog);
        return true;
    }
    return false;
}

} // namespace

INT_PTR CALLBACK RecentFilesDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        InitDialog(dialog, reinterpret_cast<std::wstring *>(lParam));
        return TRUE;
    case WM_NOTIFY:
        return OnNotify(dialog, *reinterpret_cast<const NMHDR *>(lParam)) ? TRUE : FALSE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case RefillCommand:
            Refill(dialog);
            return TRUE;
        case IDOK:
            ChooseSelected(dialog);
            return TRUE;
        case IDCANCEL:
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        default:
            return FALSE;
        }
    case WM_DESTROY:
        DestroyRecentState(dialog);
        return FALSE;
    default:
        return FALSE;
    }
}

bool RunRecentFilesDialog(HWND owner, std::wstring &chosen) {
    // ICC_LINK_CLASS registers the link control used for clearing the history; the dialog could
    // not be created if a class in its template were unknown.
    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_LISTVIEW_CLASSES | ICC_LINK_CLASS};
    InitCommonControlsEx(&controls);
    // The address of the caller's string goes to InitDialog as the creation parameter, so the
    // string must live until the modal call returns. It is left unchanged unless the result is
    // true.
    return DialogBoxWithMessageFont(Process().resourceInstance, IDD_RECENT_FILES, owner, RecentFilesDialogProc,
                                    reinterpret_cast<LPARAM>(&chosen)) == IDOK;
}

} // namespace Korvelin::App
