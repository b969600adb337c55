/*
 * Runs a modal dialog that shows the default encoding behind a link and a set of check boxes bound
 * to settings. The link opens the encoding tree and writes its result to the settings straight
 * away, while the check boxes are handed to the shared settings-dialog ending as a store callback.
 * Both work on the process-wide settings, and storing the boxes also refreshes the flags that the
 * encoding table keeps.
 */
#include "app/win32/dialogs/encoding/EncodingDefaultsDialog.h"

#include "app/resources/EncodingDialogIds.h"
#include "app/win32/base/AppProcess.h"
#include "app/win32/dialogs/DialogSetup.h"
#include "app/win32/dialogs/SettingCheckBoxes.h"
#include "app/win32/dialogs/encoding/EncodingSelectDialog.h"
#include "app/win32/files/EncodingNames.h"

#include <commctrl.h>

namespace Korvelin::App {

namespace {

constexpr SettingCheckBox CheckBoxes[] = {
    {.control = IDC_SKIP_UNICODE_DETECTION, .setting = Setting::SkipUnicodeDetection},
    {.control = IDC_LOAD_ASCII_AS_UTF8, .setting = Setting::LoadASCIIasUTF8},
    {.control = IDC_LOAD_ANSI_AS_UTF8, .setting = Setting::LoadANSIasUTF8},
    {.control = IDC_LOAD_NFO_AS_OEM, .setting = Setting::LoadNFOasOEM},
    {.control = IDC_NO_ENCODING_TAGS, .setting = Setting::NoEncodingTags},
};

EncodingRowIndex DefaultRow() {
    return Process().DefaultEncodingRow();
}

void ShowDefaultName(HWND dialog) {
    SetDlgItemTextW(dialog, IDC_DEFAULT_ENCODING_NAME, EncodingShortNameText(DefaultRow()).c_str());
}

// The new default takes effect at once, before the dialog's own OK.
void ChooseDefaultEncoding(HWND dialog) {
    // The row goes in as the preselection and comes back as the choice; when the selection is
    // cancelled, neither the setting nor the shown name changes.
    EncodingRowIndex row = DefaultRow();
    if (!SelectEncoding(dialog, row, IDS_SELECT_DEFAULT_ENCODING))
        return;
    Process().settings.SetNumber(Setting::DefaultEncoding, EncodingSettingFromRow(row));
    ShowDefaultName(dialog);
}

void StoreCheckBoxes(HWND dialog) {
    AppProcess &process = Process();
    // The settings must be written first, because the two flags below are copied from them.
    StoreSettingCheckBoxes(dialog, CheckBoxes);
    // Which row stands for ANSI text follows these two at once, not at the next start.
    process.encodings.loadAsciiAsUtf8 = process.settings.Flag(Setting::LoadASCIIasUTF8);
    process.encodings.loadAnsiAsUtf8 = process.settings.Flag(Setting::LoadANSIasUTF8);
}

} // namespace

INT_PTR CALLBACK EncodingDefaultsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        ShowDefaultName(dialog);
        ShowSettingCheckBoxes(dialog, CheckBoxes);
        PrepareDialog(dialog, DialogKind::Centred);
        return TRUE;
    case WM_NOTIFY: {
        const auto *header = reinterpret_cast<const NMHDR *>(lParam);
        // NM_CLICK is the mouse and NM_RETURN the keyboard, so the link works either way.
        if (header->idFrom == IDC_DEFAULT_ENCODING_LINK && (header->code == NM_CLICK || header->code == NM_RETURN)) {
            ChooseDefaultEncoding(dialog);
            return TRUE;
        }
        return FALSE;
    }
    case WM_COMMAND:
        return EndSettingsDialog(dialog, wParam, StoreCheckBoxes);
    default:
        return FALSE;
    }
}

INT_PTR ShowEncodingDefaultsDialog(HWND owner) {
    // The link control is not among the classes the start-up registers.
    const INITCOMMONCONTROLSEX link{.dwSize = sizeof(INITCOMMONCONTROLSEX), .dwICC = ICC_LINK_CLASS};
    // This has to run before the dialog is created: a template that names an unregistered control
    // class cannot be instantiated.
    InitCommonControlsEx(&link);
    return DialogBoxWithMessageFont(Process().resourceInstance, IDD_ENCODING_DEFAULTS, owner,
                                    EncodingDefaultsDialogProc, 0);
}

} // namespace Korvelin::App
