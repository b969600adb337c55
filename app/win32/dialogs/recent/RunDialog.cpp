/*
 * Starts other programs from the editor, either from a typed command or from a chosen application
 * that gets the current file. Both ways end in StartProgram, which calls the replaceable starter
 * when one is set and the shell otherwise. In the Run dialog the text is split into a program and
 * its arguments, environment variables are expanded, and the program is started while the dialog
 * is still open. A command naming this program is instead noted in RunState, which RunRunDialog
 * reads once the dialog has closed.
 */
#include "app/win32/dialogs/recent/RunDialog.h"

#include "app/core/commandline/FirstArgument.h"
#include "app/core/files/SaveDecisions.h"
#include "app/resources/RecentDialogIds.h"
#include "app/resources/UiResourceIds.h"
#include "app/win32/base/ActiveDocument.h"
#include "app/win32/base/AppProcess.h"
#include "app/win32/base/LongPaths.h"
#include "app/win32/base/WideText.h"
#include "app/win32/dialogs/ButtonImage.h"
#include "app/win32/dialogs/DialogSetup.h"
#include "app/win32/dialogs/recent/FavoritesDialog.h"
#include "app/win32/files/DocumentFiles.h"
#include "app/win32/files/FileDialogRequest.h"
#include "app/win32/files/Shortcut.h"

#include <commdlg.h>
#include <shellapi.h>
#include <shlwapi.h>

#include <algorithm>
#include <utility>

namespace Korvelin::App {

namespace {

// 259 characters, which with the closing null just fill the MAX_PATH buffer that CommandText reads
// into.
inline constexpr int CommandLimit = MAX_PATH - 1;

// Only the width changes: the edit and its text widen, the buttons keep to the right.
constexpr DWORD RunResizeRules[] = {
    IDC_RUN_GRIP | ResizeRule::MoveRight,   IDOK | ResizeRule::MoveRight,
    IDCANCEL | ResizeRule::MoveRight,       IDC_RUN_TEXT | ResizeRule::Widen | ResizeRule::Invalidate,
    IDC_RUN_BROWSE | ResizeRule::MoveRight, IDC_RUN_COMMAND | ResizeRule::Widen,
};

// An empty function here means the shell; StartProgram tests for that on each call.
ProgramStarter &Starter() {
    static ProgramStarter starter;
    return starter;
}

bool StartProgram(HWND owner, const ProgramStart &start) {
    if (Starter())
        return Starter()(owner, start);
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = start.mask;
    info.hwnd = owner;
    info.lpFile = start.file.c_str();
    // Empty strings go to the shell as null, meaning no parameters and the default directory. The
    // pointers borrow from start, which outlives the call.
    info.lpParameters = start.parameters.empty() ? nullptr : start.parameters.c_str();
    info.lpDirectory = start.directory.empty() ? nullptr : start.directory.c_str();
    info.nShow = SW_SHOWNORMAL;
    return ShellExecuteExW(&info) != FALSE;
}

// Environment variables expanded when the result fits a path buffer.
std::wstring Expanded(const std::wstring &text) {
    wchar_t expanded[MAX_PATH]{};
    // The returned length counts the closing null and may exceed the buffer: 260 still fits, while
    // 261 means the result was cut. Then, and on failure (0), the text is used unexpanded.
    const DWORD length = ExpandEnvironmentStringsW(text.c_str(), expanded, MAX_PATH);
    return length > 0 && length <= MAX_PATH ? std::wstring(expanded) : text;
}

struct SplitCommand {
    std::wstring file;
    std::wstring arguments;
};

SplitCommand Split(const std::wstring &text) {
    std::u16string first, rest;
    SplitFirstArgument(ToU16(text), first, &rest);
    return {ToWide(first), ToWide(rest)};
}

std::wstring CommandText(HWND dialog) {
    wchar_t text[MAX_PATH]{};
    GetDlgItemTextW(dialog, IDC_RUN_COMMAND, text, MAX_PATH);
    return text;
}

// Compares the whole text without regard to case, so korvelin.EXE matches, but a path ending in
// Korvelin.exe does not and goes to the shell like any other program.
bool NamesThisProgram(const std::wstring &file) {
    return CompareStringOrdinal(file.c_str(), -1, L"Korvelin", -1, TRUE) == CSTR_EQUAL ||
           CompareStringOrdinal(file.c_str(), -1, L"Korvelin.exe", -1, TRUE) == CSTR_EQUAL;
}

std::wstring CurrentFolder() {
    const std::wstring &path = CurrentDocument().path;
    return std::wstring(FolderPart(path));
}

// What the dialog leaves for after it has closed: a new instance of this program.
struct RunState {
    // Set only by Run, just before it closes the dialog with IDOK; false after IDOK means that the
    // command has already been started.
    bool startSelf = false;
    std::wstring selfArguments;
};

// Replaces only the program part of the command and keeps the arguments, in their expanded form.
// With notepad.exe a.txt typed, picking C:\My Tools\ed.exe gives "C:\My Tools\ed.exe" a.txt;
// cancelling leaves the text as it was.
void BrowseForProgram(HWND dialog) {
    const SplitCommand command = Split(CommandText(dialog));
    const std::wstring arguments = Expanded(command.arguments);
    const std::wstring file = Expanded(command.file);
    FileDialogRequest request;
    request.flags = FileDialogFlag::FiltersFromString;
    request.filterTextId = IDS_RUN_FILTER;
    // FOS_NODEREFERENCELINKS returns a picked shortcut itself rather than its target, and
    // FOS_NOCHANGEDIR keeps the process's current directory.
    request.options = FOS_NOCHANGEDIR | FOS_PATHMUSTEXIST | FOS_FILEMUSTEXIST | FOS_FORCEFILESYSTEM |
                      FOS_NODEREFERENCELINKS | FOS_DONTADDTORECENT;
    const std::wstring chosen = request.Show(dialog, {}, file, 0);
    if (!chosen.empty()) {
        std::wstring text = QuotedWhenBlank(chosen);
        if (!arguments.empty())
            text += L" " + arguments;
        SetDlgItemTextW(dialog, IDC_RUN_COMMAND, text.c_str());
    }
    // Moves the focus to the previous control in tab order; posted, so that it happens after this
    // click has been handled.
    PostMessageW(dialog, WM_NEXTDLGCTL, 1, FALSE);
}

void Run(HWND dialog) {
    const SplitCommand command = Split(CommandText(dialog));
    const std::wstring arguments = Expanded(command.arguments);
    // Tests the name as typed, before expansion, so a variable that expands to this program's name
    // takes the ordinary way below.
    if (NamesThisProgram(command.file)) {
        auto &state = *reinterpret_cast<RunState *>(GetWindowLongPtrW(dialog, DWLP_USER));
        state.startSelf = true;
        state.selfArguments = arguments;
        EndDialog(dialog, IDOK);
        return;
    }
    const ProgramStart start{.file = Expanded(command.file),
                             .parameters = arguments,
                             .directory = CurrentFolder(),
                             .mask = SEE_MASK_DOENVSUBST};
    // On failure the dialog stays open with the focus in the command, ready to be corrected.
    if (StartProgram(dialog, start))
        EndDialog(dialog, IDOK);
    else
        SetFocus(GetDlgItem(dialog, IDC_RUN_COMMAND));
}

void UpdateRunButton(HWND dialog) {
    EnableWindow(GetDlgItem(dialog, IDOK), !Split(CommandText(dialog)).file.empty());
}

} // namespace

ProgramStarter SetProgramStarter(ProgramStarter starter) {
    return std::exchange(Starter(), std::move(starter));
}

// C:\a b.txt becomes "C:\a b.txt", while C:\a.txt is returned unchanged. Quotes already in the
// text are not looked for, so pass a bare path.
std::wstring QuotedWhenBlank(const std::wstring &path) {
    return path.find_first_of(L" \t") == std::wstring::npos ? path : L"\"" + path + L"\"";
}

INT_PTR CALLBACK RunDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: {
        const auto *start = reinterpret_cast<const std::pair<RunState *, const std::wstring *> *>(lParam);
        // Only the state pointer is kept for Run; the initial text is needed just during this
        // message.
        SetWindowLongPtrW(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(start->first));
        InitResizableDialog(dialog, WindowKey::RunDlgSizeX, FixedDialogSize, RunResizeRules);
        const HWND edit = GetDlgItem(dialog, IDC_RUN_COMMAND);
        SendMessageW(edit, EM_LIMITTEXT, CommandLimit, 0);
        // EM_LIMITTEXT restrains typing but not text set by code, so the initial text is cut to
        // the same limit here.
        SetWindowTextW(edit, start->second->substr(0, CommandLimit).c_str());
        SHAutoComplete(edit, SHACF_FILESYSTEM);
        UpdateRunButton(dialog);
        SetButtonBitmapImage(dialog, IDC_RUN_BROWSE, Process().moduleInstance, IDB_BROWSE_16);
        PrepareDialog(dialog, DialogKind::Centred);
        return TRUE;
    }
    case WM_DESTROY:
        DestroyButtonImage(dialog, IDC_RUN_BROWSE);
        return FALSE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDC_RUN_COMMAND:
            if (HIWORD(wParam) == EN_CHANGE)
                UpdateRunButton(dialog);
            return TRUE;
        case IDC_RUN_BROWSE:
            BrowseForProgram(dialog);
            return TRUE;
        case IDOK:
            Run(dialog);
            return TRUE;
        case IDCANCEL:
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        default:
            return FALSE;
        }
    default:
        return FALSE;
    }
}

bool RunRunDialog(HWND owner, const std::wstring &initialText) {
    RunState state;
    std::pair<RunState *, const std::wstring *> start{&state, &initialText};
    // The dialog is modal, so the pointers to these locals stay valid for as long as it runs.
    if (DialogBoxWithMessageFont(Process().resourceInstance, IDD_RUN, owner, RunDialogProc,
                                 reinterpret_cast<LPARAM>(&start)) != IDOK)
        return false;
    if (!state.startSelf)
        return true;
    // The dialog is gone before the new instance appears.
    return StartProgram(owner, ProgramStart{.file = Process().modulePath,
                                            .parameters = state.selfArguments,
                                            .directory = {},
                                            .mask = SEE_MASK_DOENVSUBST | SEE_MASK_NOZONECHECKS});
}

void RunCommandOnCurrentFile(HWND owner) {
    if (!SavedBeforeTools())
        return;
    // Read after the save step, so that a path given to the document there is the one used. A
    // document without a path opens the dialog with an empty command.
    const std::wstring &path = CurrentDocument().path;
    RunRunDialog(owner, path.empty() ? std::wstring() : QuotedWhenBlank(path));
}

void OpenCurrentFileWith(HWND owner) {
    if (!SavedBeforeTools())
        return;
    FolderListRequest request;
    request.folder = ToWide(Process().settings.Text(Setting::OpenWithDir));
    request.pickerTitle = IDS_OPEN_WITH_HINT;
    const bool chosen = RunFolderListDialog(owner, IDD_OPEN_WITH, request);
    // Done before the result is tested, so a folder changed in the dialog is remembered even when
    // no application was chosen; an unchanged one is not written again.
    if (ToU16(request.folder) != Process().settings.Text(Setting::OpenWithDir))
        Process().settings.SetText(Setting::OpenWithDir, ToU16(request.folder));
    if (!chosen)
        return;
    const std::wstring &path = CurrentDocument().path;
    std::wstring parameter;
    // A shortcut is replaced by its target, or kept as it is when it cannot be resolved. Without a
    // path the parameter stays empty and the application starts with no file.
    if (!path.empty())
        parameter = QuotedWhenBlank(ResolveShortcut(path).value_or(path));
    // With a mask of 0 the shell expands no variables, so a percent sign in a file name is passed
    // on literally.
    StartProgram(
        owner,
        ProgramStart{.file = request.parsingName, .parameters = parameter, .directory = CurrentFolder(), .mask = 0});
}

} // namespace Korvelin::App
