/*
 * Edits the long-line limit and the way long lines are marked. The limit shown is the current
 * document's, while the mode comes from the program settings; OK updates both places.
 */
#include "app/core/settings/SettingsDialogRules.h"
#include "app/resources/SettingsDialogIds.h"
#include "app/win32/base/ActiveDocument.h"
#include "app/win32/base/AppProcess.h"
#include "app/win32/dialogs/DialogControls.h"
#include "app/win32/dialogs/DialogSetup.h"
#include "app/win32/dialogs/SettingCheckBoxes.h"
#include "app/win32/dialogs/settings/SettingsDialogs.h"

namespace Korvelin::App {

namespace {

constexpr int LongLineTextLimit = 15;
constexpr int EdgeLineMode = 1;

// False, with the focus on the limit, when it holds no number.
bool StoreLongLineBoxes(HWND dialog) {
    const auto typed = ReadEditNumber(dialog, IDC_LONG_LINE_LIMIT);
    // Leaves before the assignment, so a field without a number changes neither the settings nor
    // the document.
    if (!typed)
        return false;
    // One call stores both choices and returns the limit for the document, so the document takes
    // that result and not the raw typed number.
    CurrentDocument().settings.longLineLimit =
        StoreLongLineChoice(Process().settings, *typed, IsBoxChecked(dialog, IDC_LONG_LINE_EDGE));
    return true;
}

} // namespace

INT_PTR CALLBACK LongLineSettingsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG: {
        ShowEditNumber(dialog, IDC_LONG_LINE_LIMIT, CurrentDocument().settings.longLineLimit, LongLineTextLimit);
        // Any stored mode other than 1 shows as the background button.
        const bool edge = Process().settings.Number(Setting::LongLineMode) == EdgeLineMode;
        CheckRadioButton(dialog, IDC_LONG_LINE_EDGE, IDC_LONG_LINE_BACKGROUND,
                         edge ? IDC_LONG_LINE_EDGE : IDC_LONG_LINE_BACKGROUND);
        PrepareDialog(dialog, DialogKind::Centred);
        return TRUE;
    }
    case WM_COMMAND:
        return EndSettingsDialog(dialog, wParam, StoreLongLineBoxes);
    default:
        return FALSE;
    }
}

bool RunLongLineSettingsDialog(HWND owner) {
    return RunDialogForOk(IDD_LONG_LINE_SETTINGS, owner, LongLineSettingsDialogProc);
}

} // namespace Korvelin::App
