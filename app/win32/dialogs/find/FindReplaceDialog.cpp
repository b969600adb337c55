/*
 * Runs the modeless Find and Replace dialogs, two templates served by one dialog procedure. The
 * search state belongs to the commands and is reached through DWLP_USER, while the host, the
 * current kind, the histories and the switching data sit in one static structure. Opening the kind
 * already shown refreshes it; opening the other kind saves the texts and offset, destroys the
 * window and creates the new one from them. An action copies the controls into the state, updates
 * the histories, may close the dialog, and only then runs the search. Histories are loaded on
 * first use and merged into the ini file at exit.
 */
#include "app/win32/dialogs/find/FindReplaceDialog.h"

#include "app/core/shell/RecentList.h"
#include "app/resources/CommandIds.h"
#include "app/resources/FindDialogIds.h"
#include "app/win32/base/AppProcess.h"
#include "app/win32/base/MessageBoxes.h"
#include "app/win32/base/WideText.h"
#include "app/win32/dialogs/DialogItemText.h"
#include "app/win32/dialogs/DialogSetup.h"
#include "app/win32/dialogs/WindowTransparency.h"
#include "app/win32/settings/IniFile.h"
#include "commands/find/ClipboardForDocument.h"
#include "commands/find/FindDialogChoices.h"
#include "commands/find/FindReplace.h"
#include "commands/find/SearchTextTransforms.h"
#include "commands/shell/CommandStringIds.h"
#include "win32/platform/Dpi.h"

#include <commctrl.h>
#include <shlwapi.h>

#include <array>
#include <optional>

namespace Korvelin::App {

using namespace Korvelin::Commands;

namespace {

// A text this long is searched but not remembered.
inline constexpr std::size_t HistoryTextLimit = 2048;

// The Find template lacks some of these buttons, so EnableFindButtons has to test each handle.
constexpr std::array<int, 6> ActionButtons = {
    IDOK, IDC_FIND_PREVIOUS, IDC_FIND_ALL, IDC_REPLACE_NEXT, IDC_FIND_SELECT_ALL, IDC_REPLACE_IN_SELECTION};

// Switch state: 1 after the dialog's own link, plus 2 when the main window
// replaces it by the other kind.
namespace SwitchState {
// The values combine as bits: a switch by the link gives 1 and then 3, and one begun in the main
// window gives 2. Initialise resets them to 0.
inline constexpr int ByLink = 1;
inline constexpr int ByMainWindow = 2;
} // namespace SwitchState

// What has to outlive a single dialog window. There is one set, which fits because only one of the
// two kinds is open at a time.
struct DialogGlobals {
    FindDialogHost *host = nullptr;
    // The kind now open. CreateFindReplaceDialog changes it only after the old dialog has saved
    // its texts, since that saving depends on the old value.
    bool replace = false;
    int switchState = 0;
    POINT switchOffset{};
    // Controls do not own a font set by WM_SETFONT, so it is kept here while the boxes use it.
    Tessera::Win32::FontHandle monospaced;
    RecentList findHistory;
    RecentList replaceHistory;
    bool historiesReady = false;
};

DialogGlobals &Globals() {
    static DialogGlobals globals;
    return globals;
}

// Needs the pointer that Initialise stores, so it must not be used on a dialog that has not been
// initialised.
FindState &StateOf(HWND dialog) {
    return *reinterpret_cast<FindState *>(GetWindowLongPtrW(dialog, DWLP_USER));
}

bool Checked(HWND dialog, int id) {
    return IsDlgButtonChecked(dialog, id) == BST_CHECKED;
}

void Check(HWND dialog, int id, bool on) {
    CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED);
}

bool SaveFindReplace() {
    return Process().settings.Flag(Setting::SaveFindReplace);
}

void PrepareHistories() {
    DialogGlobals &globals = Globals();
    // Opening a dialog again keeps the lists in memory, including entries that have not been saved
    // yet.
    if (globals.historiesReady)
        return;
    globals.findHistory.Init(RecentFindSection, HistoryCapacity, RecentListFlags::Quoted);
    globals.replaceHistory.Init(RecentReplaceSection, HistoryCapacity, RecentListFlags::Quoted);
    if (SaveFindReplace()) {
        const IniFile ini(Process().iniPath);
        globals.findHistory.Load(ini.ReadSection(ToWide(RecentFindSection)), nullptr);
        globals.replaceHistory.Load(ini.ReadSection(ToWide(RecentReplaceSection)), nullptr);
    }
    globals.historiesReady = true;
}

// The id and the procedure together identify the subclass, so setting and removing it must use the
// same value.
constexpr UINT_PTR FindComboEditSubclassId = 0x4B46;

// The edit control of a find or replace box: a paste takes the clipboard's
// text the way the box shows texts (the document's line ends, control
// characters as escapes), as one undoable replacement of the selection.
LRESULT CALLBACK FindComboEditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
    switch (message) {
    case WM_PASTE:
        if (IsClipboardFormatAvailable(CF_UNICODETEXT)) {
            if (const std::optional<ClipboardText> text =
                    GetClipboardTextForDocument(Globals().host->Shell(), ClipboardTextForm::Escaped))
                SendMessageW(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(ToWide(text->units).c_str()));
            // The message ends here even when no text could be fetched, so the edit control's own
            // paste never inserts unconverted Unicode text.
            return 0;
        }
        break;
    case WM_NCDESTROY:
        // A subclass must be removed before its window is gone, and this is the last message the
        // window gets.
        RemoveWindowSubclass(edit, FindComboEditProc, FindComboEditSubclassId);
        break;
    default:
        break;
    }
    return DefSubclassProc(edit, message, wParam, lParam);
}

void SubclassComboEdit(HWND box) {
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    if (!GetComboBoxInfo(box, &info) || !info.hwndItem)
        return;
    // The subclass goes on the edit control inside the combo box, because that is the window that
    // receives WM_PASTE.
    SetWindowSubclass(info.hwndItem, FindComboEditProc, FindComboEditSubclassId, 0);
    // Registered for the edit keys the shell adds (Ctrl+Backspace), without its suggestions.
    SHAutoComplete(info.hwndItem, SHACF_AUTOAPPEND_FORCE_OFF | SHACF_AUTOSUGGEST_FORCE_OFF);
}

void FillList(HWND box, const RecentList &history) {
    // This empties the edit field along with the list, so callers set the text again after
    // filling.
    SendMessageW(box, CB_RESETCONTENT, 0, 0);
    for (const std::u16string &entry : history.Entries())
        SendMessageW(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(ToWide(entry).c_str()));
}

// The box's list from the history, and its text: the given one, or with
// selectFirst the newest entry when the text is empty.
void FillFindCombo(HWND dialog, int id, const RecentList &history, const std::u16string &text, bool selectFirst) {
    HWND box = GetDlgItem(dialog, id);
    SubclassComboEdit(box);
    FillList(box, history);
    SendMessageW(box, CB_SETEXTENDEDUI, TRUE, 0);
    SetWindowTextW(box, ToWide(text).c_str());
    // The newest entry is the first in the list. Selecting it also puts it into the edit field.
    if (selectFirst && text.empty() && !history.Empty())
        SendMessageW(box, CB_SETCURSEL, 0, 0);
}

// Puts a searched text first in its history (unless it is too long) and
// keeps it in the box.
void Remember(HWND dialog, int id, RecentList &history, const std::u16string &text) {
    // A text of 2047 units is remembered and one of 2048 is not. An empty text, such as an empty
    // replacement, is never added.
    if (text.empty() || text.size() >= HistoryTextLimit)
        return;
    // The history gets the escaped form, while the box gets back the text exactly as it was
    // searched.
    history.Add(EscapeControlCharacters(text).text);
    HWND box = GetDlgItem(dialog, id);
    FillList(box, history);
    SetWindowTextW(box, ToWide(text).c_str());
}

void EnableFindButtons(HWND dialog, bool enable) {
    for (int id : ActionButtons) {
        if (HWND button = GetDlgItem(dialog, id))
            EnableWindow(button, enable);
    }
}

void SetComboFont(HWND dialog) {
    DialogGlobals &globals = Globals();
    const FindState &state = StateOf(dialog);
    // The dialog's own font is the fallback, both when the option is off and when no monospaced
    // font could be created.
    HFONT font = reinterpret_cast<HFONT>(SendMessageW(dialog, WM_GETFONT, 0, 0));
    globals.monospaced.Reset();
    if (state.dialogOptions & FindDialogOption::MonospacedFont) {
        globals.monospaced = globals.host->CreateMonospacedFont(Tessera::Win32::GetWindowDpi(dialog));
        if (globals.monospaced)
            font = globals.monospaced.Get();
    }
    // The Find dialog has no replace box, so a null handle is skipped.
    for (int id : {IDC_FIND_TEXT, IDC_REPLACE_TEXT}) {
        if (HWND box = GetDlgItem(dialog, id))
            SendMessageW(box, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    }
}

// The initial text into the find box; whether the selection was taken.
bool TakeInitialText(HWND dialog, bool atOpening) {
    FindState &state = StateOf(dialog);
    const InitialFindText initial = TakeInitialFindText(state, Globals().host->Shell(), atOpening);
    SetDlgItemTextW(dialog, IDC_FIND_TEXT, ToWide(initial.text).c_str());
    return initial.selectionTaken;
}

void FocusBox(HWND dialog, bool replaceBox) {
    const int id = replaceBox && GetDlgItem(dialog, IDC_REPLACE_TEXT) ? IDC_REPLACE_TEXT : IDC_FIND_TEXT;
    // Posted so that the focus moves after the current message is finished. The final TRUE says
    // that wParam is a window handle and not a direction.
    PostMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dialog, id)), TRUE);
}

// Sets up a new dialog from the state and the switching data. The order matters: the find box must
// have its text before the find buttons are enabled by its length, and switchState is read for the
// texts, the close box and the position before it is cleared at the end.
void Initialise(HWND dialog, FindState &state) {
    DialogGlobals &globals = Globals();
    SetWindowLongPtrW(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(&state));
    static constexpr DWORD rules[] = {
        IDC_FIND_GRIP | ResizeRule::MoveRight,
        IDC_FIND_TEXT | ResizeRule::Widen,
        IDC_REPLACE_TEXT | ResizeRule::Widen,
        IDOK | ResizeRule::MoveRight,
        IDC_FIND_PREVIOUS | ResizeRule::MoveRight,
        IDC_FIND_ALL | ResizeRule::MoveRight,
        IDC_REPLACE_NEXT | ResizeRule::MoveRight,
        IDC_FIND_SELECT_ALL | ResizeRule::MoveRight,
        IDC_REPLACE_IN_SELECTION | ResizeRule::MoveRight,
        IDCANCEL | ResizeRule::MoveRight,
        IDC_FIND_CLEAR_HISTORY | ResizeRule::MoveRight,
        IDC_REPLACE_CLEAR_HISTORY | ResizeRule::MoveRight,
        IDC_FIND_SAVE_POSITION | ResizeRule::MoveRight,
        IDC_FIND_RESET_POSITION | ResizeRule::MoveRight,
    };
    InitResizableDialog(dialog, WindowKey::FindReplaceDlgSizeX, FixedDialogSize, rules);
    PrepareHistories();
    // A dialog that replaces the other kind keeps its texts; the selection is not taken again.
    const bool switched = (globals.switchState & SwitchState::ByMainWindow) != 0;
    const bool taken = switched ? false : TakeInitialText(dialog, true);
    // An empty find box offers the newest history entry.
    FillFindCombo(dialog, IDC_FIND_TEXT, globals.findHistory,
                  switched ? state.findText : GetDialogItemUnits(dialog, IDC_FIND_TEXT), true);
    // When the last replacement was deliberately empty, the box stays empty instead of offering
    // the newest history entry.
    if (globals.replace)
        FillFindCombo(dialog, IDC_REPLACE_TEXT, globals.replaceHistory, state.replaceText,
                      !(state.findOptions & FindOption::EmptyReplace));
    // With the selection already in the find box, the replacement is the next thing to type.
    FocusBox(dialog, globals.replace && taken);

    Check(dialog, IDC_FIND_MATCH_CASE, state.searchFlags & SearchFlag::MatchCase);
    Check(dialog, IDC_FIND_WHOLE_WORD, state.searchFlags & SearchFlag::WholeWord);
    Check(dialog, IDC_FIND_WORD_START, state.searchFlags & SearchFlag::WordStart);
    // A wildcard search may carry the regex flag too; it is shown as wildcard only, so the two
    // boxes are not both checked.
    Check(dialog, IDC_FIND_REGEX,
          (state.searchFlags & SearchFlag::Regex) && !(state.findOptions & FindOption::Wildcard));
    Check(dialog, IDC_FIND_DOT_NEWLINE, state.searchFlags & SearchFlag::DotAll);
    Check(dialog, IDC_FIND_TRANSFORM, state.findOptions & FindOption::TransformBackslashes);
    Check(dialog, IDC_FIND_WILDCARD, state.findOptions & FindOption::Wildcard);
    Check(dialog, IDC_FIND_NO_WRAP, state.findOptions & FindOption::NoWrap);
    const std::uint32_t ownClose = globals.replace ? FindOption::CloseReplace : FindOption::CloseFind;
    const std::uint32_t otherClose = globals.replace ? FindOption::CloseFind : FindOption::CloseReplace;
    // globals.replace already names the new kind here. After a switch, the other kind's flag is
    // therefore the one of the dialog just left, and the box carries over.
    Check(dialog, IDC_FIND_CLOSE_AFTER, state.findOptions & (globals.switchState ? otherClose : ownClose));
    Check(dialog, IDC_FIND_BOOST, state.dialogOptions & FindDialogOption::BoostRegex);
    Check(dialog, IDC_FIND_TRANSPARENT, state.dialogOptions & FindDialogOption::TransparentWhenInactive);
    Check(dialog, IDC_FIND_BOOKMARK, state.dialogOptions & FindDialogOption::BookmarkMatches);
    Check(dialog, IDC_FIND_MONOSPACED, state.dialogOptions & FindDialogOption::MonospacedFont);
    if (state.dialogOptions & FindDialogOption::MonospacedFont)
        SetComboFont(dialog);
    EnableFindButtons(dialog, GetWindowTextLengthW(GetDlgItem(dialog, IDC_FIND_TEXT)) > 0);

    PrepareDialog(dialog, DialogKind::Unplaced);
    const WindowValues &window = Process().window;
    // A switched dialog opens where the old one stood, ahead of any saved position. A saved offset
    // counts only when both coordinates are nonzero, since 0 stands for no saved position.
    if (globals.switchState != 0)
        PlaceWindowAtParentOffset(dialog, globals.switchOffset.x, globals.switchOffset.y);
    else if (window.Number(WindowKey::FindReplaceDlgPosX) != 0 && window.Number(WindowKey::FindReplaceDlgPosY) != 0)
        PlaceWindowAtParentOffset(dialog, window.Number(WindowKey::FindReplaceDlgPosX),
                                  window.Number(WindowKey::FindReplaceDlgPosY));
    else
        CenterWindowOnOwner(dialog, GetParent(dialog));
    globals.switchState = 0;
}

POINT OffsetFromOwner(HWND dialog) {
    RECT own{}, owner{};
    GetWindowRect(dialog, &own);
    GetWindowRect(GetParent(dialog), &owner);
    // Relative to the owner's top left corner, so a saved place follows the main window: a dialog
    // at 300, 200 over an owner at 100, 50 gives 200, 150.
    return POINT{own.left - owner.left, own.top - owner.top};
}

// The code of a button command that the dialog's accelerator table posted
// for a key (F3, Shift+F3, F4), as a menu accelerator's command carries it.
inline constexpr int PostedByKey = 1;

// code: the command's notification code; a key of the accelerator table
// posts its button with PostedByKey, and the Shift of Shift+F3 chose the
// direction, not a selection to extend, which Shift does with a click.
void RunAction(HWND dialog, int action, int code) {
    DialogGlobals &globals = Globals();
    FindState &state = StateOf(dialog);
    const std::u16string findBox = GetDialogItemUnits(dialog, IDC_FIND_TEXT);
    const std::u16string replaceBox = globals.replace ? GetDialogItemUnits(dialog, IDC_REPLACE_TEXT) : std::u16string();
    FindDialogChoices choices{.replaceDialog = globals.replace,
                              .findBox = findBox,
                              .replaceBox = replaceBox,
                              .matchCase = Checked(dialog, IDC_FIND_MATCH_CASE),
                              .wholeWord = Checked(dialog, IDC_FIND_WHOLE_WORD),
                              .wordStart = Checked(dialog, IDC_FIND_WORD_START),
                              .regex = Checked(dialog, IDC_FIND_REGEX),
                              .dotMatchesNewline = Checked(dialog, IDC_FIND_DOT_NEWLINE),
                              .transformBackslashes = Checked(dialog, IDC_FIND_TRANSFORM),
                              .wildcard = Checked(dialog, IDC_FIND_WILDCARD),
                              .noWrap = Checked(dialog, IDC_FIND_NO_WRAP),
                              .closeAfter = Checked(dialog, IDC_FIND_CLOSE_AFTER)};
    const bool findNext = action == IDOK || action == IDACC_SELECT_TO_NEXT;
    // The last argument is false only for a forward search in the Replace dialog. An empty result
    // means the choices cannot be searched with, so the find buttons go off and nothing is
    // remembered.
    const std::optional<bool> close = TakeDialogChoices(state, choices, !globals.replace || !findNext);
    if (!close) {
        EnableFindButtons(dialog, false);
        return;
    }
    Remember(dialog, IDC_FIND_TEXT, globals.findHistory, findBox);
    if (globals.replace)
        Remember(dialog, IDC_REPLACE_TEXT, globals.replaceHistory, replaceBox);
    // Giving the focus again to the control that has it makes the dialog manager select its text,
    // ready to be typed over.
    if (HWND focused = GetFocus(); focused && IsChild(dialog, focused))
        SendMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(focused), TRUE);
    FindDialogHost &host = *globals.host;
    if (*close)
        DestroyWindow(dialog);
    CommandShell &shell = host.Shell();
    const bool shift = code != PostedByKey && GetKeyState(VK_SHIFT) < 0;
    switch (action) {
    case IDOK:
    case IDACC_SELECT_TO_NEXT:
        FindNext(state, shell, action == IDACC_SELECT_TO_NEXT || shift);
        break;
    case IDC_FIND_PREVIOUS:
    case IDACC_SELECT_TO_PREVIOUS:
        FindPrevious(state, shell, action == IDACC_SELECT_TO_PREVIOUS || shift);
        break;
    case IDC_FIND_ALL:
        host.MarkAll(state, false);
        break;
    case IDC_REPLACE_NEXT:
        ReplaceNext(state, shell);
        break;
    // One button id serves both templates: it replaces all in the Replace dialog and selects all
    // matches in the Find dialog. The kind is taken from the choices gathered before the dialog
    // could close.
    case IDC_FIND_SELECT_ALL:
        if (choices.replaceDialog) {
            // The search has to be prepared for replacing first; when that fails, the document is
            // not changed.
            if (state.Prepare(FindStatus::ForReplace, shell))
                ReplaceAllInDocument(state, shell);
        } else {
            host.MarkAll(state, true);
        }
        break;
    case IDC_REPLACE_IN_SELECTION:
        ReplaceAllInSelection(state, shell, ReplaceReport::Shown);
        break;
    default:
        break;
    }
}

void ClearHistory(HWND dialog, int boxId, RecentList &history) {
    // Read before the list is emptied, because CB_RESETCONTENT would take the typed text with it.
    const std::u16string text = GetDialogItemUnits(dialog, boxId);
    history.Clear();
    SendMessageW(GetDlgItem(dialog, boxId), CB_RESETCONTENT, 0, 0);
    // With saving off, the ini file keeps the entries it has and only the list in memory is
    // cleared.
    if (SaveFindReplace())
        IniFile(Process().iniPath).WriteSection(ToWide(history.Section()), {});
    SetDlgItemTextW(dialog, boxId, ToWide(text).c_str());
}

void OnLink(HWND dialog, int id) {
    DialogGlobals &globals = Globals();
    WindowValues &window = Process().window;
    switch (id) {
    case IDC_FIND_SWITCH:
        globals.switchState = SwitchState::ByLink;
        // Posted, so that this notification has returned before ShowFindReplaceDialog destroys the
        // dialog that is handling it. The command is the one for the opposite kind.
        PostMessageW(GetParent(dialog), WM_COMMAND,
                     MAKEWPARAM(globals.replace ? CMD_SEARCH_FIND : CMD_SEARCH_REPLACE, 1), 0);
        break;
    case IDC_FIND_HELP_BACKSLASH:
        ShowMessage(MB_ICONINFORMATION, IDS_HELP_BACKSLASH_TRANSFORMATIONS);
        break;
    case IDC_FIND_HELP_REGEX:
        ShowMessage(MB_ICONINFORMATION, IDS_HELP_REGEX_SYNTAX);
        break;
    case IDC_FIND_HELP_WILDCARD:
        ShowMessage(MB_ICONINFORMATION, IDS_HELP_WILDCARD_SEARCH);
        break;
    case IDC_FIND_CLEAR_HISTORY:
        ClearHistory(dialog, IDC_FIND_TEXT, globals.findHistory);
        break;
    case IDC_REPLACE_CLEAR_HISTORY:
        ClearHistory(dialog, IDC_REPLACE_TEXT, globals.replaceHistory);
        break;
    case IDC_FIND_SAVE_POSITION: {
        // Stored as an offset from the owner, the form in which Initialise reads it back.
        const POINT offset = OffsetFromOwner(dialog);
        window.SetNumber(WindowKey::FindReplaceDlgPosX, offset.x);
        window.SetNumber(WindowKey::FindReplaceDlgPosY, offset.y);
        break;
    }
    case IDC_FIND_RESET_POSITION:
        CenterWindowOnOwner(dialog, GetParent(dialog));
        // Zeros make Initialise centre the dialog the next time it opens.
        window.SetNumber(WindowKey::FindReplaceDlgPosX, 0);
        window.SetNumber(WindowKey::FindReplaceDlgPosY, 0);
        break;
    default:
        break;
    }
}

void OnCommand(HWND dialog, int id, int code) {
    DialogGlobals &globals = Globals();
    FindState &state = StateOf(dialog);
    HWND owner = GetParent(dialog);
    switch (id) {
    case IDOK:
    case IDC_FIND_PREVIOUS:
    case IDC_FIND_ALL:
    case IDC_REPLACE_NEXT:
    case IDC_FIND_SELECT_ALL:
    case IDC_REPLACE_IN_SELECTION:
    case IDACC_SELECT_TO_NEXT:
    case IDACC_SELECT_TO_PREVIOUS:
        RunAction(dialog, id, code);
        break;
    case IDCANCEL:
        DestroyWindow(dialog);
        break;
    case IDC_FIND_TEXT:
    case IDC_REPLACE_TEXT:
        if (code == CBN_EDITCHANGE || code == CBN_SELCHANGE || code == CBN_CLOSEUP) {
            HWND box = GetDlgItem(dialog, IDC_FIND_TEXT);
            // On CBN_SELCHANGE the edit field does not show the new entry yet, so a selected entry
            // counts as text too. The find box decides even when the replace box has changed.
            EnableFindButtons(dialog, GetWindowTextLengthW(box) > 0 || SendMessageW(box, CB_GETCURSEL, 0, 0) >= 0);
        }
        break;
    case IDC_FIND_REGEX:
        // Regex excludes both backslash transformation and wildcards. Setting the other boxes from
        // code sends no click back, so these cases do not trigger each other.
        if (Checked(dialog, IDC_FIND_REGEX)) {
            Check(dialog, IDC_FIND_TRANSFORM, false);
            Check(dialog, IDC_FIND_WILDCARD, false);
        }
        break;
    case IDC_FIND_TRANSFORM:
        if (Checked(dialog, IDC_FIND_TRANSFORM))
            Check(dialog, IDC_FIND_REGEX, false);
        break;
    case IDC_FIND_WILDCARD:
        Check(dialog, IDC_FIND_REGEX, false);
        break;
    case IDC_FIND_BOOST:
    case IDC_FIND_TRANSPARENT:
    case IDC_FIND_MONOSPACED:
    case IDC_FIND_BOOKMARK: {
        // The option bit comes from the control id, so the four ids must follow each other in the
        // order of the FindDialogOption bits: an id two above IDC_FIND_BOOST gives 1 << 2, which
        // is 4. These options take effect at once, without waiting for a search.
        const std::uint32_t bit = 1u << (id - IDC_FIND_BOOST);
        state.dialogOptions = Checked(dialog, id) ? state.dialogOptions | bit : state.dialogOptions & ~bit;
        if (id == IDC_FIND_MONOSPACED)
            SetComboFont(dialog);
        break;
    }
    case IDC_FIND_SWITCH: // the main window replaces this dialog by the other kind
        // Arrives only as a command from ShowFindReplaceDialog; a click on the link with the same
        // id comes as WM_NOTIFY and goes to OnLink. The texts and the offset are saved here
        // because the window is destroyed right afterwards.
        globals.switchState |= SwitchState::ByMainWindow;
        globals.switchOffset = OffsetFromOwner(dialog);
        TakeFindBoxText(state, GetDialogItemUnits(dialog, IDC_FIND_TEXT));
        if (globals.replace)
            TakeReplaceBoxText(state, GetDialogItemUnits(dialog, IDC_REPLACE_TEXT));
        break;
    case IDACC_FIND:
        PostMessageW(owner, WM_COMMAND, MAKEWPARAM(CMD_SEARCH_FIND, 1), 0);
        break;
    case IDACC_REPLACE:
        PostMessageW(owner, WM_COMMAND, MAKEWPARAM(CMD_SEARCH_REPLACE, 1), 0);
        break;
    case IDACC_FIND_NEXT:
        // Goes through the button's command, marked as coming from a key, so RunAction does not
        // take a held Shift for extending the selection.
        PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, PostedByKey), 0);
        break;
    case IDACC_FIND_PREVIOUS:
        PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_FIND_PREVIOUS, PostedByKey), 0);
        break;
    case IDACC_REPLACE_NEXT:
        if (globals.replace)
            PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_REPLACE_NEXT, PostedByKey), 0);
        break;
    case IDACC_SAVE_FIND_TEXT:
        // Sent and not posted, because the next line shows the find text that this command leaves
        // in the state.
        SendMessageW(owner, WM_COMMAND, MAKEWPARAM(CMD_SEARCH_SAVE_FIND_TEXT, 1), 0);
        SetDlgItemTextW(dialog, IDC_FIND_TEXT, ToWide(state.findText).c_str());
        Check(dialog, IDC_FIND_REGEX, false);
        Check(dialog, IDC_FIND_TRANSFORM, false);
        SendMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dialog, IDC_FIND_TEXT)), TRUE);
        break;
    default:
        break;
    }
}

INT_PTR CALLBACK FindReplaceDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        Initialise(dialog, *reinterpret_cast<FindState *>(lParam));
        // FALSE leaves the focus to the request posted by FocusBox.
        return FALSE;
    case WM_COMMAND:
        OnCommand(dialog, LOWORD(wParam), HIWORD(wParam));
        return TRUE;
    case WM_NOTIFY: {
        const auto *header = reinterpret_cast<const NMHDR *>(lParam);
        if (header->code == NM_CLICK || header->code == NM_RETURN)
            OnLink(dialog, static_cast<int>(header->idFrom));
        return TRUE;
    }
    case WM_ACTIVATE: {
        // A percentage: the settings keep it within 0-100.
        const int level = Process().settings2.Number(Setting2::FindReplaceOpacityLevel);
        const bool inactive = LOWORD(wParam) == WA_INACTIVE;
        // The options are read only when the dialog turns inactive; activating it makes it opaque
        // whatever they say.
        SetWindowTransparency(
            dialog, inactive && (StateOf(dialog).dialogOptions & FindDialogOption::TransparentWhenInactive), level);
        return FALSE;
    }
    case WM_DPICHANGED:
        // The monospaced font is created for one DPI, so it is made anew after a change.
        SetComboFont(dialog);
        return FALSE;
    case APPM_FIND_DIALOG_REFRESH: {
        const bool taken = TakeInitialText(dialog, false);
        Check(dialog, IDC_FIND_TRANSFORM, StateOf(dialog).findOptions & FindOption::TransformBackslashes);
        FocusBox(dialog, Globals().replace && taken);
        return TRUE;
    }
    case WM_DESTROY:
        Globals().monospaced.Reset();
        // Cleared only when it names this window, so that ShowFindReplaceDialog never sees a
        // destroyed dialog as open.
        if (Process().findDialog == dialog)
            Process().findDialog = nullptr;
        return FALSE;
    default:
        return FALSE;
    }
}

HWND CreateFindReplaceDialog(HWND owner, bool replace) {
    // Set before the window exists, because Initialise runs inside the creation call and reads it.
    Globals().replace = replace;
    HINSTANCE module = Process().resourceInstance;
    const DialogTemplate dialogTemplate = LoadDialogTemplate(replace ? IDD_REPLACE : IDD_FIND, module);
    if (!dialogTemplate)
        return nullptr;
    // The dialog gets the one global find state, so what was chosen survives closing it and is
    // shared by both kinds.
    HWND dialog = CreateDialogIndirectParamW(module, static_cast<LPCDLGTEMPLATEW>(dialogTemplate.get()), owner,
                                             FindReplaceDialogProc, reinterpret_cast<LPARAM>(&GlobalFindState()));
    if (dialog)
        ShowWindow(dialog, SW_SHOW);
    return dialog;
}

} // namespace

void ShowFindReplaceDialog(HWND owner, bool replace, FindDialogHost &host) {
    DialogGlobals &globals = Globals();
    globals.host = &host;
    AppProcess &process = Process();
    if (HWND open = process.findDialog) {
        if (globals.replace == replace) {
            SetForegroundWindow(open);
            SendMessageW(open, APPM_FIND_DIALOG_REFRESH, 0, 0);
            return;
        }
        // Sent while the old dialog still has its controls and globals.replace still names its
        // kind. Its destruction then clears findDialog before the new window is stored there.
        SendMessageW(open, WM_COMMAND, MAKEWPARAM(IDC_FIND_SWITCH, 1), 0);
        DestroyWindow(open);
    }
    process.findDialog = CreateFindReplaceDialog(owner, replace);
}

void ReloadFindHistoriesFromIni() {
    DialogGlobals &globals = Globals();
    // Histories that were never loaded need no reload, as the first dialog reads the file anyway.
    // With saving off, the lists in memory are kept.
    if (!globals.historiesReady || !SaveFindReplace())
        return;
    // PrepareHistories does nothing while this is set; clearing it makes it initialise both lists
    // and load them again.
    globals.historiesReady = false;
    PrepareHistories();
}

void SaveFindHistoriesOnExit() {
    const DialogGlobals &globals = Globals();
    // When no dialog was opened there is nothing to add, and the file is left as it is.
    if (!globals.historiesReady || !SaveFindReplace())
        return;
    const IniFile ini(Process().iniPath);
    for (const RecentList *history : {&globals.findHistory, &globals.replaceHistory}) {
        // The section is read again just before writing and merged into a copy, so entries added
        // to the file since it was loaded are taken into account and the live list is not altered.
        RecentList merged = *history;
        merged.MergeWithFile(ini.ReadSection(ToWide(history->Section())), nullptr);
        ini.WriteSection(ToWide(history->Section()), merged.Save(nullptr));
    }
}

} // namespace Korvelin::App
