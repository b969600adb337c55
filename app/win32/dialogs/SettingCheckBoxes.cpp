/*
 * Copies flags between the settings and the check boxes paired with them, and ends the dialog on
 * OK or Cancel. Settings change only when a store function runs.
 */
#include "app/win32/dialogs/SettingCheckBoxes.h"

#include "app/win32/base/AppProcess.h"

namespace Korvelin::App {

void ShowSettingCheckBoxes(HWND dialog, std::span<const SettingCheckBox> boxes) {
    for (const SettingCheckBox &box : boxes)
        CheckDlgButton(dialog, box.control, Process().settings.Flag(box.setting) ? BST_CHECKED : BST_UNCHECKED);
}

void StoreSettingCheckBoxes(HWND dialog, std::span<const SettingCheckBox> boxes) {
    // Any state other than BST_CHECKED, including indeterminate, is stored as false.
    for (const SettingCheckBox &box : boxes)
        Process().settings.SetFlag(box.setting, IsDlgButtonChecked(dialog, box.control) == BST_CHECKED);
}

INT_PTR EndSettingsDialog(HWND dialog, WPARAM wParam, void (*store)(HWND dialog)) {
    const int id = LOWORD(wParam);
    if (id != IDOK && id != IDCANCEL)
        return FALSE;
    if (id == IDOK)
        store(dialog);
    EndDialog(dialog, id);
    return TRUE;
}

INT_PTR EndSettingsDialog(HWND dialog, WPARAM wParam, bool (*store)(HWND dialog)) {
    const int id = LOWORD(wParam);
    if (id != IDOK && id != IDCANCEL)
        return FALSE;
    // Cancel short-circuits, so `store` runs for OK only. A refusal still returns TRUE because the
    // command was handled.
    if (id == IDCANCEL || store(dialog))
        EndDialog(dialog, id);
    return TRUE;
}

} // namespace Korvelin::App
