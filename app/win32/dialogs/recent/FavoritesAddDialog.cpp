/*
 * Asks for a shortcut's name, creates the shortcut and reports the outcome in a message. The
 * caller's string is both input and output: its address goes through the creation parameter into
 * DWLP_USER, fills the edit box at the start and receives the text on OK. The string must
 * therefore outlive the modal dialog, and cancelling leaves it unchanged.
 */
#include "app/win32/dialogs/recent/FavoritesAddDialog.h"

#include "app/resources/RecentDialogIds.h"
#include "app/win32/base/AppProcess.h"
#include "app/win32/base/MessageBoxes.h"
#include "app/win32/dialogs/DialogSetup.h"
#include "app/win32/files/FavoritesFolder.h"

namespace Korvelin::App {

namespace {

// Only the width changes: the name and its prompt widen, the buttons keep to the right.
constexpr DWORD ResizeRules[] = {
    IDC_FAVORITE_GRIP | ResizeRule::MoveRight, IDOK | ResizeRule::MoveRight,
    IDCANCEL | ResizeRule::MoveRight,          IDC_FAVORITE_PROMPT | ResizeRule::Widen | ResizeRule::Invalidate,
    IDC_FAVORITE_NAME | ResizeRule::Widen,
};

// One less than MAX_PATH, so that a full name and its terminating null fit the buffer in EditText:
// 259 characters in 260.
inline constexpr int NameLimit = MAX_PATH - 1;

std::wstring EditText(HWND dialog) {
    wchar_t text[MAX_PATH]{};
    GetDlgItemTextW(dialog, IDC_FAVORITE_NAME, text, MAX_PATH);
    return text;
}

} // namespace

INT_PTR CALLBACK AddFavoriteDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: {
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        InitResizableDialog(dialog, WindowKey::AddFavoritesDlgSizeX, FixedDialogSize, ResizeRules);
        const auto &name = *reinterpret_cast<const std::wstring *>(lParam);
        SendDlgItemMessageW(dialog, IDC_FAVORITE_NAME, EM_LIMITTEXT, NameLimit, 0);
        SetDlgItemTextW(dialog, IDC_FAVORITE_NAME, name.c_str());
        // Sets the starting state of OK; after this, EN_CHANGE keeps it enabled only while the box
        // has text.
        EnableWindow(GetDlgItem(dialog, IDOK), !name.empty());
        PrepareDialog(dialog, DialogKind::Centred);
        return TRUE;
    }
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDC_FAVORITE_NAME:
            // The edit box sends other notifications under the same id; only a text change can
            // alter whether OK is allowed.
            if (HIWORD(wParam) == EN_CHANGE)
                EnableWindow(GetDlgItem(dialog, IDOK), GetWindowTextLengthW(GetDlgItem(dialog, IDC_FAVORITE_NAME)) > 0);
            return TRUE;
        // The text is copied out before EndDialog, while the edit box still exists.
        case IDOK:
            *reinterpret_cast<std::wstring *>(GetWindowLongPtrW(dialog, DWLP_USER)) = EditText(dialog);
            EndDialog(dialog, IDOK);
            return TRUE;
        case IDCANCEL:
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        default:
            return FALSE;
        }
    default:
        return FALSE;
    }
}

bool RunAddFavoriteDialog(HWND owner, std::wstring &name) {
    return DialogBoxWithMessageFont(Process().resourceInstance, IDD_ADD_FAVORITE, owner, AddFavoriteDialogProc,
                                    reinterpret_cast<LPARAM>(&name)) == IDOK;
}

void AddFileToFavorites(HWND owner, const std::wstring &folder, const std::wstring &target,
                        const std::wstring &proposedName) {
    // The edit limit holds back typing but not text set by the program, so a long proposal is cut
    // here: 300 characters become 259.
    std::wstring name = proposedName.substr(0, NameLimit);
    if (!RunAddFavoriteDialog(owner, name))
        return;
    if (CreateFavoriteShortcut(folder, name, target))
        ShowMessage(MB_ICONINFORMATION, IDS_MSG_FAVORITE_CREATED);
    else
        ShowMessage(MB_ICONEXCLAMATION, IDS_MSG_FAVORITE_FAILED);
}

} // namespace Korvelin::App
