/*
 * Shows three modal dialogs that each edit one value owned by the caller. A Run function passes a
 * pointer to that value, or to a small state struct, as the dialog's creation parameter.
 * WM_INITDIALOG parks the pointer in DWLP_USER before filling the controls, and the OK branch
 * fetches it again to store the result. EndDialog's code then becomes the Run function's bool, so
 * the caller sees true only for OK.
 */
#include "app/win32/dialogs/lines/LinesDialogs.h"

#include "app/core/settings/SettingsDialogRules.h"
#include "app/resources/LinesDialogIds.h"
#include "app/win32/base/AppProcess.h"
#include "app/win32/dialogs/DialogControls.h"
#include "app/win32/dialogs/DialogSetup.h"
#include "commands/lines/SortLines.h"

namespace Korvelin::App {

namespace {

using namespace Commands;

// Modes run from 0 to 4 and double as offsets from IDC_ALIGN_LEFT, so the five radio ids must stay
// consecutive and in mode order. Mode 3, for example, is the button IDC_ALIGN_LEFT + 3.
constexpr int AlignModeCount = 5;

// The longest text Column Wrap's edit takes.
constexpr int ColumnWrapTextLimit = 15;

// The sort dialog's check boxes and the flag each stands for.
struct SortOptionBox {
    int id;
    std::uint32_t flag;
};

// Read in both directions: to tick the boxes at the start and to collect the flags on OK. A check
// box left out here would neither show its flag nor return it.
constexpr SortOptionBox SortOptionBoxes[] = {
    {.id = IDC_SORT_MERGE_DUPLICATES, .flag = SortFlag::MergeDuplicates},
    {.id = IDC_SORT_REMOVE_DUPLICATES, .flag = SortFlag::RemoveDuplicates},
    {.id = IDC_SORT_REMOVE_UNIQUE, .flag = SortFlag::RemoveUnique},
    {.id = IDC_SORT_CASE_INSENSITIVE, .flag = SortFlag::CaseInsensitive},
    {.id = IDC_SORT_LOGICAL, .flag = SortFlag::Logical},
    {.id = IDC_SORT_GROUP_BY_FILE_TYPE, .flag = SortFlag::GroupByFileType},
    {.id = IDC_SORT_COLUMN, .flag = SortFlag::ColumnSort},
};

// What the dialog edits, kept in its window data.
struct SortDialogState {
    // Points at the caller's own flags word, not a copy.
    std::uint32_t *flags;
    bool rectangular;
};

bool Checked(HWND dialog, int id) {
    return IsDlgButtonChecked(dialog, id) == BST_CHECKED;
}

void Enable(HWND dialog, int id, bool enable) {
    EnableWindow(GetDlgItem(dialog, id), enable ? TRUE : FALSE);
}

// The options mean nothing to a shuffle; merging means nothing while duplicates go.
void EnableSortOptions(HWND dialog, bool enable) {
    // The column box is left out because it depends on the selection being rectangular, not on the
    // chosen order.
    for (const int id : {IDC_SORT_REMOVE_DUPLICATES, IDC_SORT_REMOVE_UNIQUE, IDC_SORT_CASE_INSENSITIVE,
                         IDC_SORT_LOGICAL, IDC_SORT_GROUP_BY_FILE_TYPE})
        Enable(dialog, id, enable);
    // Goes by the tick of Remove Duplicates, which survives while that box is greyed, so leaving
    // Shuffle brings Merge back in the right state.
    Enable(dialog, IDC_SORT_MERGE_DUPLICATES, enable && !Checked(dialog, IDC_SORT_REMOVE_DUPLICATES));
}

void InitSortDialog(HWND dialog, SortDialogState &state) {
    std::uint32_t &flags = *state.flags;
    if (flags & SortFlag::Shuffle) {
        CheckRadioButton(dialog, IDC_SORT_DONT_SORT, IDC_SORT_SHUFFLE, IDC_SORT_SHUFFLE);
    } else {
        // Shuffle has already been ruled out, and DontSort wins over Descending. The masked
        // Descending bit is added to the id as a number, so the flag's value must equal the
        // distance from the Ascending button to the Descending one.
        const int order = (flags & SortFlag::DontSort)
                              ? IDC_SORT_DONT_SORT
                              : IDC_SORT_ASCENDING + static_cast<int>(flags & SortFlag::Descending);
        CheckRadioButton(dialog, IDC_SORT_DONT_SORT, IDC_SORT_SHUFFLE, order);
    }
    // The column bit follows the selection, whatever the caller passed in, and has to be settled
    // before the loop below ticks the boxes from the flags.
    if (state.rectangular)
        flags |= SortFlag::ColumnSort;
    else
        flags &= ~SortFlag::ColumnSort;
    for (const SortOptionBox &box : SortOptionBoxes)
        CheckDlgButton(dialog, box.id, (flags & box.flag) ? BST_CHECKED : BST_UNCHECKED);
    if (flags & SortFlag::Shuffle)
        EnableSortOptions(dialog, false);
    else
        Enable(dialog, IDC_SORT_MERGE_DUPLICATES, (flags & SortFlag::RemoveDuplicates) == 0);
    Enable(dialog, IDC_SORT_COLUMN, state.rectangular);
    PrepareDialog(dialog, DialogKind::Centred);
}

// Builds the word from zero, so a bit that has no control here is dropped. Ascending adds no bit.
// Greyed boxes still count when ticked: Shuffle with Logical ticked returns both flags.
std::uint32_t SortFlagsFromControls(HWND dialog) {
    std::uint32_t flags = 0;
    if (Checked(dialog, IDC_SORT_DONT_SORT))
        flags |= SortFlag::DontSort;
    if (Checked(dialog, IDC_SORT_DESCENDING))
        flags |= SortFlag::Descending;
    if (Checked(dialog, IDC_SORT_SHUFFLE))
        flags |= SortFlag::Shuffle;
    for (const SortOptionBox &box : SortOptionBoxes) {
        if (Checked(dialog, box.id))
            flags |= box.flag;
    }
    return flags;
}

} // namespace

INT_PTR CALLBACK AlignLinesDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: {
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        const int mode = *reinterpret_cast<int *>(lParam);
        // A mode outside 0-4 selects the first button: 7 becomes offset 0, while 4 stays 4.
        CheckRadioButton(dialog, IDC_ALIGN_LEFT, IDC_ALIGN_JUSTIFY_PARAGRAPHS,
                         IDC_ALIGN_LEFT + (mode >= 0 && mode < AlignModeCount ? mode : 0));
        PrepareDialog(dialog, DialogKind::Centred);
        return TRUE;
    }
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK: {
            int &mode = *reinterpret_cast<int *>(GetWindowLongPtrW(dialog, DWLP_USER));
            // If no button is checked, the caller's mode keeps its value.
            for (int index = 0; index < AlignModeCount; index++) {
                if (Checked(dialog, IDC_ALIGN_LEFT + index))
                    mode = index;
            }
            EndDialog(dialog, IDOK);
            return TRUE;
        }
        case IDCANCEL:
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        default:
            break;
        }
        break;
    default:
        break;
    }
    return FALSE;
}

bool RunAlignLinesDialog(HWND owner, int &mode) {
    return DialogBoxWithMessageFont(Process().resourceInstance, IDD_ALIGN_LINES, owner, AlignLinesDialogProc,
                                    reinterpret_cast<LPARAM>(&mode)) == IDOK;
}

INT_PTR CALLBACK SortLinesDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        InitSortDialog(dialog, *reinterpret_cast<SortDialogState *>(lParam));
        return TRUE;
    case WM_COMMAND: {
        const int id = LOWORD(wParam);
        // The range test needs the order buttons' ids to be contiguous, with Don't Sort lowest and
        // Shuffle highest.
        if (id >= IDC_SORT_DONT_SORT && id <= IDC_SORT_SHUFFLE) {
            EnableSortOptions(dialog, id != IDC_SORT_SHUFFLE);
            return TRUE;
        }
        if (id == IDC_SORT_REMOVE_DUPLICATES) {
            // Greying Merge does not clear its tick, so both duplicate flags can be returned
            // together.
            Enable(dialog, IDC_SORT_MERGE_DUPLICATES, !Checked(dialog, IDC_SORT_REMOVE_DUPLICATES));
            return TRUE;
        }
        if (id == IDOK) {
            *reinterpret_cast<SortDialogState *>(GetWindowLongPtrW(dialog, DWLP_USER))->flags =
                SortFlagsFromControls(dialog);
            EndDialog(dialog, IDOK);
            return TRUE;
        }
        if (id == IDCANCEL) {
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        }
        break;
    }
    default:
        break;
    }
    return FALSE;
}

bool RunSortLinesDialog(HWND owner, std::uint32_t &flags, bool rectangular) {
    // The state may live on the stack because the modal call returns only after the dialog has
    // ended.
    SortDialogState state{&flags, rectangular};
    return DialogBoxWithMessageFont(Process().resourceInstance, IDD_SORT_LINES, owner, SortLinesDialogProc,
                                    reinterpret_cast<LPARAM>(&state)) == IDOK;
}

INT_PTR CALLBACK ColumnWrapDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        // The caller's column is shown as it is; clamping happens only when OK stores the number.
        ShowEditNumber(dialog, IDC_COLUMN_WRAP_BOUNDARY, *reinterpret_cast<int *>(lParam), ColumnWrapTextLimit);
        PrepareDialog(dialog, DialogKind::Centred);
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK: {
            const auto number = ReadEditNumber(dialog, IDC_COLUMN_WRAP_BOUNDARY);
            if (!number)
                return TRUE;
            *reinterpret_cast<int *>(GetWindowLongPtrW(dialog, DWLP_USER)) = ClampColumnWrap(*number);
            EndDialog(dialog, IDOK);
            return TRUE;
        }
        case IDCANCEL:
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        default:
            break;
        }
        break;
    default:
        break;
    }
    return FALSE;
}

bool RunColumnWrapDialog(HWND owner, int &column) {
    return DialogBoxWithMessageFont(Process().resourceInstance, IDD_COLUMN_WRAP, owner, ColumnWrapDialogProc,
                                    reinterpret_cast<LPARAM>(&column)) == IDOK;
}

} // namespace Korvelin::App
