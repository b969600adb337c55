/*
 * Edits how wrapped lines are indented, marked and broken, plus two options for sublines. A
 * WordWrapChoice carries the values both ways: the settings are turned into list positions and
 * flags for showing, and the controls are read back into the same form on OK. Storing also updates
 * the current document's word-wrap flag.
 */
#include "app/core/settings/SettingsDialogRules.h"
#include "app/resources/SettingsDialogIds.h"
#include "app/win32/base/ActiveDocument.h"
#include "app/win32/base/AppProcess.h"
#include "app/win32/dialogs/ChoiceCombo.h"
#include "app/win32/dialogs/DialogControls.h"
#include "app/win32/dialogs/DialogSetup.h"
#include "app/win32/dialogs/SettingCheckBoxes.h"
#include "app/win32/dialogs/settings/SettingsDialogs.h"

namespace Korvelin::App {

namespace {

void ShowWordWrapChoice(HWND dialog) {
    const WordWrapChoice choice = WordWrapChoiceFromSettings(Process().settings);
    // Pairs each combo box with its string resource of choices and the entry to select, so the
    // four are set up by one loop.
    const struct {
        int id;
        UINT list;
        int selected;
    } boxes[] = {
        {.id = IDC_WRAP_INDENT, .list = IDS_WRAP_INDENT_CHOICES, .selected = choice.indent},
        {.id = IDC_WRAP_SYMBOLS_BEFORE, .list = IDS_WRAP_SYMBOLS_BEFORE_CHOICES, .selected = choice.symbolsBefore},
        {.id = IDC_WRAP_SYMBOLS_AFTER, .list = IDS_WRAP_SYMBOLS_AFTER_CHOICES, .selected = choice.symbolsAfter},
        {.id = IDC_WRAP_MODE, .list = IDS_WRAP_MODE_CHOICES, .selected = choice.mode},
    };
    for (const auto &box : boxes) {
        FillChoiceCombo(dialog, box.id, box.list, box.selected);
        // With the extended interface the down arrow key opens the list instead of changing the
        // selection.
        SendDlgItemMessageW(dialog, box.id, CB_SETEXTENDEDUI, TRUE, 0);
    }
    CheckBox(dialog, IDC_WRAP_SELECT_SUBLINE, choice.selectSubLine);
    CheckBox(dialog, IDC_WRAP_HIGHLIGHT_SUBLINE, choice.highlightSubLine);
}

void StoreWordWrapBoxes(HWND dialog) {
    // Each combo value is a list position, so the order of the strings in the choice resources is
    // part of the settings' meaning.
    const WordWrapChoice choice{.indent = ChoiceComboSelection(dialog, IDC_WRAP_INDENT),
                                .symbolsBefore = ChoiceComboSelection(dialog, IDC_WRAP_SYMBOLS_BEFORE),
                                .symbolsAfter = ChoiceComboSelection(dialog, IDC_WRAP_SYMBOLS_AFTER),
                                .mode = ChoiceComboSelection(dialog, IDC_WRAP_MODE),
                                .selectSubLine = IsBoxChecked(dialog, IDC_WRAP_SELECT_SUBLINE),
                                .highlightSubLine = IsBoxChecked(dialog, IDC_WRAP_HIGHLIGHT_SUBLINE)};
    // The call stores the choice and returns the flag, which keeps the document in step with the
    // settings.
    CurrentDocument().settings.wordWrap = StoreWordWrapChoice(Process().settings, choice);
}

} // namespace

INT_PTR CALLBACK WordWrapSettingsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        ShowWordWrapChoice(dialog);
        PrepareDialog(dialog, DialogKind::Centred);
        return TRUE;
    case WM_COMMAND:
        // StoreWordWrapBoxes returns nothing: lists and boxes hold no free text that could be
        // refused, unlike the dialogs with typed numbers.
        return EndSettingsDialog(dialog, wParam, StoreWordWrapBoxes);
    default:
        return FALSE;
    }
}

bool RunWordWrapSettingsDialog(HWND owner) {
    return RunDialogForOk(IDD_WORD_WRAP_SETTINGS, owner, WordWrapSettingsDialogProc);
}

} // namespace Korvelin::App
