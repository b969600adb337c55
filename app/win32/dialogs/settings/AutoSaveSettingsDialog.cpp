/*
 * Edits the auto-save options and period, and can open the folder that holds the auto-saved files.
 * The option boxes share one number, split into bits on showing and joined again on OK, while the
 * period travels as text through a pair of conversion functions. OK is refused while the period
 * cannot be read, and then neither setting is changed.
 */
#include "app/core/settings/AutoSavePeriodText.h"
#include "app/resources/SettingsDialogIds.h"
#include "app/win32/base/AppProcess.h"
#include "app/win32/base/WideText.h"
#include "app/win32/dialogs/DialogControls.h"
#include "app/win32/dialogs/DialogItemText.h"
#include "app/win32/dialogs/DialogSetup.h"
#include "app/win32/dialogs/SettingCheckBoxes.h"
#include "app/win32/dialogs/settings/SettingsDialogs.h"
#include "app/win32/files/ContainingFolder.h"
#include "app/win32/files/saving/BackupCopies.h"

namespace Korvelin::App {

namespace {

constexpr int AutoSavePeriodLimit = 31;

// The check boxes of the "AutoSaveOption" bits.
struct AutoSaveOptionBox {
    int id;
    // A mask within AutoSaveOption, not a bit index.
    int bit;
};
constexpr AutoSaveOptionBox AutoSaveOptionBoxes[] = {
    {.id = IDC_AUTOSAVE_ENABLE, .bit = 0x01},      {.id = IDC_AUTOSAVE_ON_SUSPEND, .bit = 0x02},
    {.id = IDC_AUTOSAVE_ON_SHUTDOWN, .bit = 0x04}, {.id = IDC_AUTOSAVE_MANUAL_DELETE, .bit = 0x08},
    {.id = IDC_AUTOSAVE_OVERWRITE, .bit = 0x10},
};

void ShowAutoSaveSettings(HWND dialog) {
    const SettingsValues &settings = Process().settings;
    const int options = settings.Number(Setting::AutoSaveOption);
    for (const AutoSaveOptionBox &box : AutoSaveOptionBoxes)
        CheckBox(dialog, box.id, (options & box.bit) != 0);
    SendDlgItemMessageW(dialog, IDC_AUTOSAVE_PERIOD, EM_LIMITTEXT, AutoSavePeriodLimit, 0);
    // Settings hold plain ints while the period text works on an unsigned value; the store
    // function casts back the other way.
    const auto period = static_cast<std::uint32_t>(settings.Number(Setting::AutoSavePeriod));
    SetDlgItemTextW(dialog, IDC_AUTOSAVE_PERIOD, ToWide(AutoSavePeriodText(period)).c_str());
}

// False, with the focus on the period, when its text is no number.
bool StoreAutoSaveSettings(HWND dialog) {
    const auto period = AutoSavePeriodFromText(GetDialogItemUnits(dialog, IDC_AUTOSAVE_PERIOD));
    // Checked before anything is written, so a refused OK leaves the options as they were too.
    if (!period) {
        FocusControl(dialog, IDC_AUTOSAVE_PERIOD);
        return false;
    }
    // Starts from zero, so a bit without a box in the table is dropped. Enable (0x01) and
    // overwrite (0x10) alone give 0x11.
    int options = 0;
    for (const AutoSaveOptionBox &box : AutoSaveOptionBoxes) {
        if (IsBoxChecked(dialog, box.id))
            options |= box.bit;
    }
    SettingsValues &settings = Process().settings;
    settings.SetNumber(Setting::AutoSaveOption, options);
    settings.SetNumber(Setting::AutoSavePeriod, static_cast<int>(*period));
    return true;
}

} // namespace

INT_PTR CALLBACK AutoSaveSettingsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        ShowAutoSaveSettings(dialog);
        PrepareDialog(dialog, DialogKind::Centred);
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        // Handled apart from EndSettingsDialog: the dialog stays open and nothing is stored.
        case IDC_AUTOSAVE_OPEN_FOLDER:
            OpenContainingFolder(dialog, GetAutoSaveFolder(), false);
            return TRUE;
        default:
            return EndSettingsDialog(dialog, wParam, StoreAutoSaveSettings);
        }
    default:
        return FALSE;
    }
}

bool RunAutoSaveSettingsDialog(HWND owner) {
    return RunDialogForOk(IDD_AUTOSAVE_SETTINGS, owner, AutoSaveSettingsDialogProc);
}

} // namespace Korvelin::App
