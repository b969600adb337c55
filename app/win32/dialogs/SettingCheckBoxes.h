// Settings dialogs: check boxes that each show one flag of [Settings], and the
// OK and Cancel buttons that store them or leave them.
#pragma once

#include "app/core/settings/SettingsSection.h"

#include <windows.h>

#include <span>

namespace Korvelin::App {

struct SettingCheckBox {
    int control;
    Setting setting;
};

void ShowSettingCheckBoxes(HWND dialog, std::span<const SettingCheckBox> boxes);
void StoreSettingCheckBoxes(HWND dialog, std::span<const SettingCheckBox> boxes);

// WM_COMMAND of a settings dialog: OK runs `store` and ends the dialog, Cancel
// ends it; FALSE for any other command.
INT_PTR EndSettingsDialog(HWND dialog, WPARAM wParam, void (*store)(HWND dialog));
// The same where `store` may refuse (false: a field holds no number and has
// the focus), which keeps the dialog open.
INT_PTR EndSettingsDialog(HWND dialog, WPARAM wParam, bool (*store)(HWND dialog));

} // namespace Korvelin::App
