/*
 * Lets the user choose how the program reacts when a file changes outside it: one of three modes
 * and three extra options. The settings pass through a FileChangeChoice in both directions, so the
 * dialog deals with plain fields and not with the stored form.
 */
#include "app/core/settings/SettingsDialogRules.h"
#include "app/resources/SettingsDialogIds.h"
#include "app/win32/base/AppProcess.h"
#include "app/win32/dialogs/DialogControls.h"
#include "app/win32/dialogs/DialogSetup.h"
#include "app/win32/dialogs/SettingCheckBoxes.h"
#include "app/win32/dialogs/settings/SettingsDialogs.h"

namespace Korvelin::App {

namespace {

// The mode buttons have consecutive ids from IDC_FILE_CHANGE_NONE to IDC_FILE_CHANGE_RELOAD; the
// offset is the mode.
constexpr int FileChangeModeCount = 3;

void ShowFileChangeChoice(HWND dialog) {
    const FileChangeChoice choice = FileChangeChoiceFromSettings(Process().settings);
    // A mode outside 0 to 2 shows as the first button; without this, the id sum could name a
    // control outside the group.
    const int mode = choice.mode >= 0 && choice.mode < FileChangeModeCount ? choice.mode : 0;
    CheckRadioButton(dialog, IDC_FILE_CHANGE_NONE, IDC_FILE_CHANGE_RELOAD, IDC_FILE_CHANGE_NONE + mode);
    CheckBox(dialog, IDC_FILE_CHANGE_CONTINUOUS, choice.monitorContinuously);
    CheckBox(dialog, IDC_FILE_CHANGE_KEEP_AT_END, choice.keepAtEnd);
    CheckBox(dialog, IDC_FILE_CHANGE_RESET, choice.resetOnNewFile);
}

void StoreFileChangeBoxes(HWND dialog) {
    FileChangeChoice choice{.monitorContinuously = IsBoxChecked(dialog, IDC_FILE_CHANGE_CONTINUOUS),
                            .keepAtEnd = IsBoxChecked(dialog, IDC_FILE_CHANGE_KEEP_AT_END),
                            .resetOnNewFile = IsBoxChecked(dialog, IDC_FILE_CHANGE_RESET)};
    // The checked button's offset becomes the mode: the third button gives 2. With none checked,
    // the mode keeps its initial value.
    for (int mode = 0; mode < FileChangeModeCount; ++mode) {
        if (IsBoxChecked(dialog, IDC_FILE_CHANGE_NONE + mode))
            choice.mode = mode;
    }
    StoreFileChangeChoice(Process().settings, choice);
}

} // namespace

INT_PTR CALLBACK FileChangeNotificationDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        ShowFileChangeChoice(dialog);
        PrepareDialog(dialog, DialogKind::Centred);
        return TRUE;
    case WM_COMMAND:
        return EndSettingsDialog(dialog, wParam, StoreFileChangeBoxes);
    default:
        return FALSE;
    }
}

bool RunFileChangeNotificationDialog(HWND owner) {
    return RunDialogForOk(IDD_FILE_CHANGE_NOTIFICATION, owner, FileChangeNotificationDialogProc);
}

} // namespace Korvelin::App
