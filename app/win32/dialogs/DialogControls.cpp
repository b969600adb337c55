/*
 * Thin wrappers over the dialog manager's calls that give the dialogs one shared convention for
 * checks, focus, numbers and results.
 */
#include "app/win32/dialogs/DialogControls.h"

#include "app/win32/base/AppProcess.h"
#include "app/win32/dialogs/DialogSetup.h"

namespace Korvelin::App {

bool IsBoxChecked(HWND dialog, int id) {
    // The indeterminate state of a three-state box counts as not checked.
    return IsDlgButtonChecked(dialog, id) == BST_CHECKED;
}

void CheckBox(HWND dialog, int id, bool checked) {
    CheckDlgButton(dialog, id, checked ? BST_CHECKED : BST_UNCHECKED);
}

void EnableControl(HWND dialog, int id, bool enable) {
    EnableWindow(GetDlgItem(dialog, id), enable ? TRUE : FALSE);
}

void FocusControl(HWND dialog, int id) {
    // TRUE says that wParam is a window handle and not a direction.
    SendMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dialog, id)), TRUE);
}

std::optional<unsigned> ReadEditNumber(HWND dialog, int id) {
    BOOL read = FALSE;
    const UINT number = GetDlgItemInt(dialog, id, &read, FALSE);
    // The flag tells an entered 0 from an empty or unreadable edit, as the number is 0 in both
    // cases.
    if (!read) {
        FocusControl(dialog, id);
        return std::nullopt;
    }
    return number;
}

void ShowEditNumber(HWND dialog, int id, int value, int limit) {
    SendDlgItemMessageW(dialog, id, EM_LIMITTEXT, static_cast<WPARAM>(limit), 0);
    SetDlgItemInt(dialog, id, static_cast<UINT>(value), FALSE);
}

bool RunDialogForOk(UINT id, HWND owner, DLGPROC procedure, LPARAM parameter) {
    // A dialog that could not be created returns -1 and so counts as not OK.
    return DialogBoxWithMessageFont(Process().resourceInstance, id, owner, procedure, parameter) == IDOK;
}

} // namespace Korvelin::App
