/*
 * Asks for a line and a column and leaves the parsing and the caret move to
 * Commands::GotoFromTexts, whose outcome decides whether the dialog closes. The edit view travels
 * as the dialog's creation parameter into DWLP_USER, so ViewOf works only once WM_INITDIALOG has
 * stored it there. Only a Moved outcome ends the dialog with IDOK; the other two keep it open with
 * the focus on the field to correct.
 */
#include "app/win32/dialogs/navigation/GotoDialog.h"

#include "app/resources/NavigationDialogIds.h"
#include "app/win32/base/AppProcess.h"
#include "app/win32/base/GroupedNumberText.h"
#include "app/win32/dialogs/DialogItemText.h"
#include "app/win32/dialogs/DialogSetup.h"
#include "commands/navigation/GotoRequest.h"
#include "editor/messages/EditorMessages.h"
#include "editor/messages/TypedMessages.h"

#include <string>
#include <string_view>

namespace Korvelin::App {

namespace {

constexpr WPARAM NumberTextLimit = 20;
constexpr std::wstring_view NumberPlaceholder = L"%s";

Commands::ComponentCaller &ViewOf(HWND dialog) {
    return *reinterpret_cast<Commands::ComponentCaller *>(GetWindowLongPtrW(dialog, DWLP_USER));
}

// The label's own text with its "%s" replaced by the number, grouped by thousands.
void FillLabel(HWND dialog, int labelId, std::intptr_t number) {
    const HeapText label = GetDialogItemTextAlloc(dialog, labelId);
    if (!label)
        return;
    std::wstring text = label.Get();
    const std::size_t at = text.find(NumberPlaceholder);
    if (at == std::wstring::npos)
        return;
    // The placeholder is gone after this, so a second call would find nothing to replace and leave
    // the label as it is.
    text.replace(at, NumberPlaceholder.size(), GroupedNumberText(static_cast<std::uint64_t>(number)));
    SetDlgItemTextW(dialog, labelId, text.c_str());
}

void FocusItem(HWND dialog, int id) {
    // Posted, so the focus moves only after the current message has been handled. TRUE means that
    // wParam is a window handle, not a direction.
    PostMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dialog, id)), TRUE);
}

void InitGotoDialog(HWND dialog) {
    Commands::ComponentCaller &view = ViewOf(dialog);
    SendDlgItemMessageW(dialog, IDC_GOTO_LINE, EM_LIMITTEXT, NumberTextLimit, 0);
    SendDlgItemMessageW(dialog, IDC_GOTO_COLUMN, EM_LIMITTEXT, NumberTextLimit, 0);
    const std::intptr_t caretLine = Tessera::Ecm::LineFromPosition(view, Tessera::Ecm::GetCurrentPos(view));
    SetDlgItemTextW(dialog, IDC_GOTO_LINE, std::to_wstring(caretLine + 1).c_str());
    FillLabel(dialog, IDC_GOTO_LINE_LABEL, Tessera::Ecm::GetLineCount(view));
    // The limit beside the column is the length of the whole document, not of the caret's line.
    FillLabel(dialog, IDC_GOTO_COLUMN_LABEL, Tessera::Ecm::GetLength(view));
    PrepareDialog(dialog, DialogKind::Centred);
}

void AnswerOk(HWND dialog) {
    switch (Commands::GotoFromTexts(ViewOf(dialog), GetDialogItemUnits(dialog, IDC_GOTO_LINE),
                                    GetDialogItemUnits(dialog, IDC_GOTO_COLUMN))) {
    case Commands::GotoOutcome::Moved:
        EndDialog(dialog, IDOK);
        break;
    case Commands::GotoOutcome::FixLine:
        FocusItem(dialog, IDC_GOTO_LINE);
        break;
    case Commands::GotoOutcome::FixColumn:
        FocusItem(dialog, IDC_GOTO_COLUMN);
        break;
    }
}

} // namespace

INT_PTR CALLBACK GotoDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        // Must come before InitGotoDialog, which reads the view back through ViewOf.
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        InitGotoDialog(dialog);
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK:
            AnswerOk(dialog);
            return TRUE;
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

bool RunGotoDialog(HWND owner, Commands::ComponentCaller &view) {
    // Cancelling, or any other result that is not IDOK, counts as not moved.
    return DialogBoxWithMessageFont(Process().resourceInstance, IDD_GOTO, owner, GotoDialogProc,
                                    reinterpret_cast<LPARAM>(&view)) == IDOK;
}

} // namespace Korvelin::App
