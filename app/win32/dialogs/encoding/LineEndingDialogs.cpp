/*
 * Holds two modal dialogs that share a combo box of line-ending modes: one edits the defaults kept
 * in the settings, the other asks what to do with a loaded file. The question writes its answer
 * into the caller's report, whose address it keeps for as long as it runs. Its window is also
 * remembered in a file-wide variable, so that it can be ended from outside its own message loop.
 */
#include "app/win32/dialogs/encoding/LineEndingDialogs.h"

#include "app/core/files/LineEndings.h"
#include "app/core/ui/EditViewSetup.h"
#include "app/resources/EncodingDialogIds.h"
#include "app/win32/base/ActiveDocument.h"
#include "app/win32/base/AppProcess.h"
#include "app/win32/base/GroupedNumberText.h"
#include "app/win32/base/MessageBoxes.h"
#include "app/win32/base/WideText.h"
#include "app/win32/dialogs/DialogItemText.h"
#include "app/win32/dialogs/DialogSetup.h"
#include "app/win32/dialogs/SettingCheckBoxes.h"

#include <array>

namespace Korvelin::App {

namespace {

// The texts of the line-ending boxes in box order.
constexpr std::array<UINT, 3> EolTexts = {IDS_EOL_CRLF, IDS_EOL_LF, IDS_EOL_CR};

constexpr SettingCheckBox DefaultsCheckBoxes[] = {
    {.control = IDC_WARN_LINE_ENDINGS, .setting = Setting::WarnLineEndings},
    {.control = IDC_FIX_LINE_ENDINGS, .setting = Setting::FixLineEndings},
    {.control = IDC_FIX_TRAILING_BLANKS, .setting = Setting::FixTrailingBlanks},
};

constexpr SettingCheckBox QuestionCheckBoxes[] = {
    {.control = IDC_ALWAYS_WARN_LINE_ENDINGS, .setting = Setting::WarnLineEndings},
};

// The counts beside their labels: the template's "%s line(s)." with the grouped number.
struct CountText {
    int control;
    // A pointer to member lets one loop in InitQuestion fill all the counts from whichever report
    // it is given.
    std::int32_t FileIOStatus::*count;
};

constexpr CountText CountTexts[] = {
    {.control = IDC_CRLF_COUNT, .count = &FileIOStatus::crLfCount},
    {.control = IDC_CR_COUNT, .count = &FileIOStatus::crCount},
    {.control = IDC_LF_COUNT, .count = &FileIOStatus::lfCount},
};

// Set while a question is up. Its own WM_DESTROY or CloseInconsistentLineEndingsDialog clears it.
HWND OpenQuestion = nullptr;

void FillEolBox(HWND dialog, int selected) {
    HWND box = GetDlgItem(dialog, IDC_EOL_MODE);
    for (const UINT id : EolTexts)
        SendMessageW(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(LoadText(id).c_str()));
    // An index outside the list leaves nothing selected, which SelectedEolIndex then reads as 0.
    SendMessageW(box, CB_SETCURSEL, static_cast<WPARAM>(selected), 0);
    SendMessageW(box, CB_SETEXTENDEDUI, TRUE, 0);
}

int SelectedEolIndex(HWND dialog) {
    const auto index = static_cast<int>(SendDlgItemMessageW(dialog, IDC_EOL_MODE, CB_GETCURSEL, 0, 0));
    // CB_GETCURSEL gives -1 without a selection; that becomes 0, the CRLF entry.
    return index < 0 ? 0 : index;
}

void StoreLineEndingDefaults(HWND dialog) {
    // The setting holds the box index itself, so reordering EolTexts would change the meaning of
    // values already saved. The question dialog converts between index and mode instead.
    Process().settings.SetNumber(Setting::DefaultEOLMode, SelectedEolIndex(dialog));
    StoreSettingCheckBoxes(dialog, DefaultsCheckBoxes);
}

void InitQuestion(HWND dialog, FileIOStatus *report) {
    OpenQuestion = dialog;
    SetWindowLongPtrW(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(report));
    FillEolBox(dialog, EolComboIndex(report->eolMode));
    for (const CountText &count : CountTexts) {
        // The control's text from the template serves as the format and is then overwritten, so
        // this works once per dialog.
        const std::wstring format = ToWide(GetDialogItemUnits(dialog, count.control));
        // The count is signed: without the lower bound of 0, a count of -1 would turn into a huge
        // unsigned number.
        const std::wstring number = GroupedNumberText(static_cast<std::uint64_t>(std::max(0, report->*count.count)));
        SetDlgItemTextW(dialog, count.control, FormatMessageText(format, {number}).c_str());
    }
    ShowSettingCheckBoxes(dialog, QuestionCheckBoxes);
    if (report->noDefault) {
        // DM_SETDEFID only changes which button Enter presses; the focus has to be moved as well.
        SendMessageW(dialog, DM_SETDEFID, IDCANCEL, 0);
        SetFocus(GetDlgItem(dialog, IDCANCEL));
    }
    PrepareDialog(dialog, DialogKind::Centred);
}

} // namespace

INT_PTR CALLBACK LineEndingDefaultsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        FillEolBox(dialog, Process().settings.Number(Setting::DefaultEOLMode));
        ShowSettingCheckBoxes(dialog, DefaultsCheckBoxes);
        PrepareDialog(dialog, DialogKind::Centred);
        return TRUE;
    case WM_COMMAND:
        return EndSettingsDialog(dialog, wParam, StoreLineEndingDefaults);
    default:
        return FALSE;
    }
}

INT_PTR ShowLineEndingDefaultsDialog(HWND owner) {
    return DialogBoxWithMessageFont(Process().resourceInstance, IDD_LINE_ENDING_DEFAULTS, owner,
                                    LineEndingDefaultsDialogProc, 0);
}

INT_PTR CALLBACK InconsistentLineEndingsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        InitQuestion(dialog, reinterpret_cast<FileIOStatus *>(lParam));
        // No focus of the system's choosing when No was made the default.
        return reinterpret_cast<FileIOStatus *>(lParam)->noDefault ? FALSE : TRUE;
    case WM_COMMAND: {
        const int id = LOWORD(wParam);
        if (id != IDOK && id != IDCANCEL)
            return FALSE;
        // The pointer was stored by InitQuestion and refers to the caller's report, which outlives
        // the modal call.
        auto *report = reinterpret_cast<FileIOStatus *>(GetWindowLongPtrW(dialog, DWLP_USER));
        if (id == IDOK && report) {
            // The report is changed only for Yes; after No it keeps the mode it came with.
            report->inconsistentLineEndings = true;
            report->eolMode = EolModeOfComboIndex(SelectedEolIndex(dialog));
        }
        StoreSettingCheckBoxes(dialog, QuestionCheckBoxes);
        EndDialog(dialog, id);
        return TRUE;
    }
    case WM_DESTROY:
        // The comparison keeps the late destruction of an earlier question from clearing the
        // handle of a newer one.
        if (OpenQuestion == dialog)
            OpenQuestion = nullptr;
        return FALSE;
    default:
        return FALSE;
    }
}

INT_PTR AskInconsistentLineEndings(HWND owner, FileIOStatus &report) {
    return DialogBoxWithMessageFont(Process().resourceInstance, IDD_INCONSISTENT_LINE_ENDINGS, owner,
                                    InconsistentLineEndingsDialogProc, reinterpret_cast<LPARAM>(&report));
}

void CloseInconsistentLineEndingsDialog() {
    // The message is sent, so the answer is handled before this returns. EndDialog only marks the
    // dialog as finished, though, and the window goes away when its own modal loop runs again, so
    // the handle is cleared here and not left to WM_DESTROY.
    if (OpenQuestion && IsWindow(OpenQuestion))
        SendMessageW(OpenQuestion, WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0);
    OpenQuestion = nullptr;
}

} // namespace Korvelin::App
