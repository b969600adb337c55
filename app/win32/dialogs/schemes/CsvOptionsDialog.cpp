/*
 * Edits the CSV options, packed in one 32-bit word, through radio buttons and check boxes. Opening
 * the dialog unpacks the caller's word into a CsvDialogChoice and shows it; OK reads the controls
 * back into a choice, packs it and writes it over the caller's word. The dialog holds only a
 * pointer to that word, so the word must outlive it, and Cancel leaves it untouched. The button
 * arrays are indexed by the enum values in both directions, so their order must match the enums.
 */
#include "app/win32/dialogs/schemes/CsvOptionsDialog.h"

#include "app/resources/CsvOptionsDialogIds.h"
#include "app/win32/dialogs/DialogControls.h"
#include "app/win32/dialogs/DialogItemText.h"
#include "app/win32/dialogs/DialogSetup.h"
#include "schemes/csv/CsvOptions.h"

#include <string>

namespace Korvelin::App {

namespace {

using Schemes::CsvDialogChoice;

// The radio buttons in the order of the choices they stand for.
constexpr int DelimiterButtons[] = {IDC_CSV_COMMA, IDC_CSV_SEMICOLON, IDC_CSV_TAB,
                                    IDC_CSV_SPACE, IDC_CSV_PIPE,      IDC_CSV_OTHER};
// Indexed by CsvDialogChoice::Qualifier, as the array above is by Delimiter: a new button goes
// where its enum value points.
constexpr int QualifierButtons[] = {IDC_CSV_DOUBLE_QUOTE, IDC_CSV_SINGLE_QUOTE, IDC_CSV_NO_QUALIFIER};

void EnableOtherText(HWND dialog) {
    EnableControl(dialog, IDC_CSV_OTHER_TEXT, IsBoxChecked(dialog, IDC_CSV_OTHER));
}

void ShowCsvChoice(HWND dialog, std::uint32_t options) {
    const CsvDialogChoice choice = Schemes::CsvChoiceFromOptions(options);
    // Clears the other buttons by id range, so the delimiter ids must be consecutive, with the
    // comma first and Other last.
    CheckRadioButton(dialog, IDC_CSV_COMMA, IDC_CSV_OTHER,
                     DelimiterButtons[static_cast<std::size_t>(choice.delimiter)]);
    if (choice.delimiter == CsvDialogChoice::Delimiter::Other) {
        const wchar_t other[] = {static_cast<wchar_t>(choice.otherCharacter), L'\0'};
        SetDlgItemTextW(dialog, IDC_CSV_OTHER_TEXT, other);
    }
    CheckRadioButton(dialog, IDC_CSV_DOUBLE_QUOTE, IDC_CSV_NO_QUALIFIER,
                     QualifierButtons[static_cast<std::size_t>(choice.qualifier)]);
    CheckBox(dialog, IDC_CSV_BACKSLASH_ESCAPE, choice.escapeWithBackslash);
    CheckBox(dialog, IDC_CSV_MERGE_DELIMITERS, choice.mergeDelimiters);
    // Comes after the radio buttons are set, because it reads whether Other is checked.
    EnableOtherText(dialog);
}

std::uint32_t CsvWordFromControls(HWND dialog) {
    // None stands when no button of a group is checked.
    CsvDialogChoice choice{.delimiter = CsvDialogChoice::Delimiter::None,
                           .qualifier = CsvDialogChoice::Qualifier::None,
                           .escapeWithBackslash = IsBoxChecked(dialog, IDC_CSV_BACKSLASH_ESCAPE),
                           .mergeDelimiters = IsBoxChecked(dialog, IDC_CSV_MERGE_DELIMITERS)};
    // The position of the checked button is its enum value: the semicolon, at index 1, gives
    // Delimiter(1).
    for (std::size_t i = 0; i < std::size(DelimiterButtons); ++i) {
        if (IsBoxChecked(dialog, DelimiterButtons[i]))
            choice.delimiter = static_cast<CsvDialogChoice::Delimiter>(i);
    }
    for (std::size_t i = 0; i < std::size(QualifierButtons); ++i) {
        if (IsBoxChecked(dialog, QualifierButtons[i]))
            choice.qualifier = static_cast<CsvDialogChoice::Qualifier>(i);
    }
    return Schemes::CsvOptionsFromChoice(choice, GetDialogItemUnits(dialog, IDC_CSV_OTHER_TEXT));
}

} // namespace

INT_PTR CALLBACK CsvOptionsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        ShowCsvChoice(dialog, *reinterpret_cast<const std::uint32_t *>(lParam));
        PrepareDialog(dialog, DialogKind::Centred);
        return TRUE;
    case WM_COMMAND: {
        const int id = LOWORD(wParam);
        // Any delimiter button may turn Other on or off, so the whole id range updates the text
        // field.
        if (id >= IDC_CSV_COMMA && id <= IDC_CSV_OTHER) {
            EnableOtherText(dialog);
            return TRUE;
        }
        // Without a qualifier the backslash escape is switched on as a suggestion: the box can
        // still be cleared, and picking a qualifier again does not clear it.
        if (id == IDC_CSV_NO_QUALIFIER) {
            CheckBox(dialog, IDC_CSV_BACKSLASH_ESCAPE, true);
            return TRUE;
        }
        if (id == IDOK) {
            auto &options = *reinterpret_cast<std::uint32_t *>(GetWindowLongPtrW(dialog, DWLP_USER));
            const std::uint32_t chosen = CsvWordFromControls(dialog);
            // Compared before the word is overwritten. OK without a change ends as IDCANCEL, so
            // the caller sees IDOK only when there is something new to apply.
            const bool changed = chosen != options;
            options = chosen;
            EndDialog(dialog, changed ? IDOK : IDCANCEL);
            return TRUE;
        }
        if (id == IDCANCEL) {
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        }
        return FALSE;
    }
    default:
        return FALSE;
    }
}

bool RunCsvOptionsDialog(HWND owner, std::uint32_t &options) {
    return RunDialogForOk(IDD_CSV_OPTIONS, owner, CsvOptionsDialogProc, reinterpret_cast<LPARAM>(&options));
}

} // namespace Korvelin::App
