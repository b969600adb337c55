/*
 * Runs three modal dialogs with two text fields each and passes the texts to the editing commands
 * on OK. A Run...Dialog function builds a request on its stack, and Run passes its address to the
 * dialog procedure, which stores it in DWLP_USER for later messages. StartTwoEditDialog does the
 * setup they share and must come before code that calls RequestOf. Two of the dialogs also fill
 * their fields from Kept() and update it on OK, while the tag dialog starts from a fixed text.
 */
#include "app/win32/dialogs/text/TextDialogs.h"

#include "app/resources/TextDialogIds.h"
#include "app/win32/base/AppProcess.h"
#include "app/win32/base/WideText.h"
#include "app/win32/dialogs/DialogItemText.h"
#include "app/win32/dialogs/DialogSetup.h"
#include "commands/text/EncloseSelection.h"
#include "commands/typing/MarkupTags.h"

#include <commctrl.h>

#include <string>

namespace Korvelin::App {

namespace {

// What the dialogs work on, handed in at WM_INITDIALOG.
struct TextDialogRequest {
    // Borrowed from the caller; the dialogs are modal, so it has to last until the Run...Dialog
    // function returns.
    Commands::CommandShell &shell;
    int schemeStringId = 0;
    HWND linkTarget = nullptr; // Modify Lines: the edit a placeholder link fills
};

// The texts kept while the program runs.
struct KeptTexts {
    // The first three fields belong to Modify Lines, the last two to Enclose Selection, so neither
    // dialog shows the other's texts.
    std::u16string prefix;
    std::u16string append;
    bool skipEmptyLines = false;
    std::u16string before;
    std::u16string after;
};

// One instance for the process: it starts with empty texts, and Cancel leaves it unchanged.
KeptTexts &Kept() {
    static KeptTexts texts;
    return texts;
}

// Pairs a link control's id with the text it inserts; a new link needs an entry here to have an
// effect.
struct PlaceholderLink {
    int id;
    const wchar_t *text;
};
constexpr PlaceholderLink PlaceholderLinks[] = {
    {IDC_LINK_LINE, L"$(L)"},         {IDC_LINK_ZERO_LINE, L"$(0L)"}, {IDC_LINK_NUMBER, L"$(N)"},
    {IDC_LINK_ZERO_NUMBER, L"$(0N)"}, {IDC_LINK_INDEX, L"$(I)"},      {IDC_LINK_ZERO_INDEX, L"$(0I)"},
};

// Growing the window widens the edits and moves the grip and the buttons along with the corner.
constexpr DWORD TwoEditRules[] = {
    IDC_TEXT_GRIP | ResizeRule::MoveRight | ResizeRule::MoveDown,
    IDC_TEXT_FIRST | ResizeRule::Widen,
    IDC_TEXT_SECOND | ResizeRule::Widen,
    IDOK | ResizeRule::MoveRight | ResizeRule::MoveDown,
    IDCANCEL | ResizeRule::MoveRight | ResizeRule::MoveDown,
};
constexpr DWORD ModifyLinesRules[] = {
    IDC_TEXT_GRIP | ResizeRule::MoveRight | ResizeRule::MoveDown,
    IDC_TEXT_FIRST | ResizeRule::Widen,
    IDC_TEXT_SECOND | ResizeRule::Widen,
    IDC_LABEL_LINE | ResizeRule::Widen,
    IDC_LABEL_NUMBER | ResizeRule::Widen,
    IDC_LABEL_INDEX | ResizeRule::Widen,
    IDC_SKIP_EMPTY_LINES | ResizeRule::Widen | ResizeRule::MoveDown,
    IDOK | ResizeRule::MoveRight | ResizeRule::MoveDown,
    IDCANCEL | ResizeRule::MoveRight | ResizeRule::MoveDown,
};

// Valid once StartTwoEditDialog has stored the pointer, and for as long as the modal call runs.
TextDialogRequest &RequestOf(HWND dialog) {
    return *reinterpret_cast<TextDialogRequest *>(GetWindowLongPtrW(dialog, DWLP_USER));
}

void SetItemText(HWND dialog, int id, const std::u16string &text) {
    SetDlgItemTextW(dialog, id, ToWide(text).c_str());
}

void StartTwoEditDialog(HWND dialog, LPARAM lParam, WindowKey widthKey, WindowKey heightKey,
                        std::span<const DWORD> rules) {
    // Stored first because setting texts or focus later can send notifications whose handlers read
    // the request.
    SetWindowLongPtrW(dialog, DWLP_USER, lParam);
    InitResizableDialog(dialog, widthKey, heightKey, rules);
    SubclassDialogEdit(dialog, IDC_TEXT_FIRST);
    SubclassDialogEdit(dialog, IDC_TEXT_SECOND);
}

// The placeholder's text replaces the target edit's whole content, undoably.
void InsertPlaceholder(HWND dialog, int linkId) {
    HWND target = RequestOf(dialog).linkTarget;
    // Null until one of the two edits has received the focus; a link then does nothing.
    if (!target)
        return;
    for (const PlaceholderLink &link : PlaceholderLinks) {
        if (link.id != linkId)
            continue;
        // The range 0 to -1 selects the whole text, so the next message replaces it instead of
        // inserting at the caret.
        SendMessageW(target, EM_SETSEL, 0, -1);
        SendMessageW(target, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(link.text));
        // Activating the link took the focus away; returning it lets the user go on typing in the
        // edit.
        SetFocus(target);
    }
}

INT_PTR CALLBACK ModifyLinesDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: {
        StartTwoEditDialog(dialog, lParam, WindowKey::ModifyLinesDlgSizeX, WindowKey::ModifyLinesDlgSizeY,
                           ModifyLinesRules);
        SetItemText(dialog, IDC_TEXT_FIRST, Kept().prefix);
        SetItemText(dialog, IDC_TEXT_SECOND, Kept().append);
        CheckDlgButton(dialog, IDC_SKIP_EMPTY_LINES, Kept().skipEmptyLines ? BST_CHECKED : BST_UNCHECKED);
        PrepareDialog(dialog, DialogKind::Centred);
        return TRUE;
    }
    case WM_NOTIFY: {
        const auto *header = reinterpret_cast<const NMHDR *>(lParam);
        // NM_CLICK is the mouse and NM_RETURN the Enter key. The sender is not checked here, as
        // InsertPlaceholder ignores ids that are not in its table.
        if (header->code == NM_CLICK || header->code == NM_RETURN)
            InsertPlaceholder(dialog, static_cast<int>(header->idFrom));
        break;
    }
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDC_TEXT_FIRST:
        case IDC_TEXT_SECOND:
            // Remembers the edit focused last, because by the time a link is activated the focus
            // has moved to the link. For this message lParam is the edit's window handle.
            if (HIWORD(wParam) == EN_SETFOCUS)
                RequestOf(dialog).linkTarget = reinterpret_cast<HWND>(lParam);
            break;
        case IDOK: {
            // The fields are read into the kept texts first and the command works from those, so
            // the next opening shows just what was applied.
            KeptTexts &kept = Kept();
            kept.prefix = GetDialogItemUnits(dialog, IDC_TEXT_FIRST);
            kept.append = GetDialogItemUnits(dialog, IDC_TEXT_SECOND);
            kept.skipEmptyLines = IsDlgButtonChecked(dialog, IDC_SKIP_EMPTY_LINES) == BST_CHECKED;
            Commands::ModifyLines(RequestOf(dialog).shell, kept.prefix, kept.append, kept.skipEmptyLines);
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

INT_PTR CALLBACK EncloseSelectionDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        StartTwoEditDialog(dialog, lParam, WindowKey::EncloseSelectionDlgSizeX, WindowKey::EncloseSelectionDlgSizeY,
                           TwoEditRules);
        SetItemText(dialog, IDC_TEXT_FIRST, Kept().before);
        SetItemText(dialog, IDC_TEXT_SECOND, Kept().after);
        PrepareDialog(dialog, DialogKind::Centred);
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK: {
            KeptTexts &kept = Kept();
            kept.before = GetDialogItemUnits(dialog, IDC_TEXT_FIRST);
            kept.after = GetDialogItemUnits(dialog, IDC_TEXT_SECOND);
            // Runs while the dialog is still open, since the request is reached through its
            // window.
            Commands::EncloseSelection(RequestOf(dialog).shell, kept.before, kept.after);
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

// The word "tag" of the first text, selected for typing over.
constexpr int TagWordStart = 1;
// Character positions in "<tag>": 1 lies after "<" and 4 before ">", so the selection covers the
// three letters and leaves the brackets.
constexpr int TagWordEnd = 4;

INT_PTR CALLBACK InsertTagDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: {
        StartTwoEditDialog(dialog, lParam, WindowKey::InsertTagDlgSizeX, WindowKey::InsertTagDlgSizeY, TwoEditRules);
        SetDlgItemTextW(dialog, IDC_TEXT_FIRST, L"<tag>");
        HWND opening = GetDlgItem(dialog, IDC_TEXT_FIRST);
        PrepareDialog(dialog, DialogKind::Centred);
        // Focus and selection come last, so the preparation above cannot disturb them.
        SetFocus(opening);
        SendMessageW(opening, EM_SETSEL, TagWordStart, TagWordEnd);
        return FALSE; // the focus is set
    }
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDC_TEXT_FIRST:
            // A change in the opening tag rewrites the second field and replaces what was typed
            // there. A closing tag edited by hand therefore lasts as long as the first field is
            // left alone.
            if (HIWORD(wParam) == EN_CHANGE)
                SetItemText(dialog, IDC_TEXT_SECOND,
                            Commands::ClosingTagFor(GetDialogItemUnits(dialog, IDC_TEXT_FIRST),
                                                    RequestOf(dialog).schemeStringId));
            break;
        case IDOK:
            // Both fields are taken as they stand, so a closing tag edited by hand is used. The
            // texts are not put into Kept().
            Commands::EncloseSelection(RequestOf(dialog).shell, GetDialogItemUnits(dialog, IDC_TEXT_FIRST),
                                       GetDialogItemUnits(dialog, IDC_TEXT_SECOND));
            EndDialog(dialog, IDOK);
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

void Run(UINT id, HWND owner, DLGPROC procedure, TextDialogRequest &request) {
    // Passing the address of a caller's local is sound because the call returns after the dialog
    // has closed.
    DialogBoxWithMessageFont(Process().resourceInstance, id, owner, procedure, reinterpret_cast<LPARAM>(&request));
}

} // namespace

void RunModifyLinesDialog(HWND owner, Commands::CommandShell &shell) {
    // The remaining members keep their defaults: scheme id 0 and no link target until an edit is
    // focused.
    TextDialogRequest request{shell};
    Run(IDD_MODIFY_LINES, owner, ModifyLinesDialogProc, request);
}

void RunEncloseSelectionDialog(HWND owner, Commands::CommandShell &shell) {
    TextDialogRequest request{shell};
    Run(IDD_ENCLOSE_SELECTION, owner, EncloseSelectionDialogProc, request);
}

void RunInsertTagDialog(HWND owner, Commands::CommandShell &shell, int schemeStringId) {
    // The scheme id is needed for ClosingTagFor, which runs when the opening tag changes.
    TextDialogRequest request{shell, schemeStringId};
    Run(IDD_INSERT_TAG, owner, InsertTagDialogProc, request);
}

} // namespace Korvelin::App
