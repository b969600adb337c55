// The File menu: new, open and save in their forms, reloads with an encoding,
// changes of encoding and line endings, read-only states, file properties and
// exit with save prompts.
#include "app/core/files/SaveDecisions.h"
#include "app/core/ui/EditViewSetup.h"
#include "app/core/ui/FileCommandRules.h"
#include "app/resources/CommandIds.h"
#include "app/resources/RecentDialogIds.h"
#include "app/resources/UiResourceIds.h"
#include "app/win32/base/ActiveDocument.h"
#include "app/win32/base/AppProcess.h"
#include "app/win32/base/MainWindow.h"
#include "app/win32/base/MessageBoxes.h"
#include "app/win32/base/WideText.h"
#include "app/win32/dialogs/encoding/EncodingDefaultsDialog.h"
#include "app/win32/dialogs/encoding/EncodingSelectDialog.h"
#include "app/win32/dialogs/encoding/LineEndingDialogs.h"
#include "app/win32/dialogs/recent/FavoritesAddDialog.h"
#include "app/win32/dialogs/recent/FavoritesDialog.h"
#include "app/win32/dialogs/recent/RecentFilesDialog.h"
#include "app/win32/dialogs/recent/RunDialog.h"
#include "app/win32/files/ContainingFolder.h"
#include "app/win32/files/DocumentFiles.h"
#include "app/win32/files/EncodingSwitch.h"
#include "app/win32/files/FavoritesFolder.h"
#include "app/win32/files/FileWatching.h"
#include "app/win32/files/StoredPaths.h"
#include "app/win32/files/saving/SafeFileWriter.h"
#include "app/win32/tabs/DocumentTabs.h"
#include "app/win32/ui/bars/Chrome.h"
#include "app/win32/ui/commands/CommandDispatch.h"
#include "app/win32/ui/menu/EncodingMenuItems.h"
#include "app/win32/ui/system/NewInstances.h"
#include "editor/messages/EditorMessages.h"
#include "editor/messages/TypedMessages.h"

#include <shellapi.h>

namespace Korvelin::App {

using namespace Tessera;

namespace {

bool HasPath() {
    return !CurrentDocument().path.empty();
}

// The current file read again as the request asks.
void Reopen(OpenRequest request) {
    // The path is filled in here, so callers set only the flags and reading options; a path they
    // put in the request would be overwritten.
    request.path = CurrentDocument().path;
    OpenFile(request);
}

void FileNew(HWND, int, LPARAM) {
    OpenFile(OpenFlag::NewDocument, L"");
}
void FileOpen(HWND, int, LPARAM) {
    OpenFile(0, L"");
}
void FileCloseTab(HWND, int, LPARAM) {
    TheMainWindow().Tabs().CloseActive();
}

void FileSave(HWND, int command, LPARAM) {
    // Each command starts from Always and adds to it: plain Save passes Always alone, Save As adds
    // NewName, Save Copy adds NewName and Copy, and Save with Original Time adds KeepTime. The
    // toolbar ids need their own tests because they reach this handler unchanged.
    std::uint32_t flags = SaveFlag::Always;
    if (command == CMD_FILE_SAVE_AS || command == CMD_TOOLBAR_SAVE_AS)
        flags |= SaveFlag::NewName;
    else if (command == CMD_FILE_SAVE_COPY || command == CMD_TOOLBAR_SAVE_COPY)
        flags |= SaveFlag::NewName | SaveFlag::Copy;
    else if (command == CMD_FILE_SAVE_WITH_ORIGINAL_TIME)
        flags |= SaveFlag::KeepTime;
    SaveFile(flags);
}

void FileReadOnlyMode(HWND, int, LPARAM) {
    DocumentState &document = CurrentDocument();
    document.readOnlyMode = !document.readOnlyMode;
    SendSetReadOnly(ViewCaller(), document.readOnlyMode);
    RefreshTitle();
}

// Flips the read-only attribute on disk, then reads it back and sets the document's state from
// what the file really has, so a failed change cannot leave the document believing it worked.
void FileReadOnlyFile(HWND, int, LPARAM) {
    if (!HasPath())
        return;
    DocumentState &document = CurrentDocument();
    const wchar_t *path = document.path.c_str();
    DWORD attributes = GetFileAttributesW(path);
    bool failed = attributes == INVALID_FILE_ATTRIBUTES;
    if (!failed) {
        // Only the read-only bit changes and the other attributes are written back as read. The
        // direction comes from the document's remembered state: with readOnlyAttribute true and
        // attributes 0x21 on disk, the mask leaves 0x20.
        attributes =
            document.readOnlyAttribute ? attributes & ~FILE_ATTRIBUTE_READONLY : attributes | FILE_ATTRIBUTE_READONLY;
        failed = !SetFileAttributesW(path, attributes);
    }
    if (failed)
        ShowMessage(MB_ICONWARNING, IDS_MSG_ATTRIBUTES_ERROR, {document.path});
    // Read again after success and failure alike. If this read fails, the file counts as writable.
    attributes = GetFileAttributesW(path);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
        document.readOnlyAttribute = true;
    } else {
        document.readOnlyAttribute = false;
        // With the attribute gone, read-only mode is lifted too, so the text can be edited at
        // once; setting the attribute does not switch the mode on here.
        if (document.readOnlyMode) {
            document.readOnlyMode = false;
            SendSetReadOnly(ViewCaller(), false);
        }
    }
    RefreshTitle();
}

void FileRevert(HWND, int, LPARAM) {
    if (!HasPath())
        return;
    if (CurrentDocument().NeedsSave() && ShowMessage(MB_OKCANCEL | MB_ICONWARNING, IDS_MSG_REVERT) != IDOK)
        return;
    // The current encoding goes along as a hint, whereas the reload commands that name an encoding
    // set forcedEncoding.
    Reopen({.flags = OpenFlag::InPlace | OpenFlag::Existing, .encodingHint = CurrentDocument().encoding});
}

void FileReloadAs(HWND, int command, LPARAM) {
    if (!HasPath())
        return;
    // UTF-8 is the starting value, so CMD_FILE_RELOAD_AS_UTF8 needs no branch; a further command
    // routed here without one would also read as UTF-8.
    EncodingRowIndex row = EncodingRows::Utf8;
    if (command == CMD_FILE_RELOAD_AS_ANSI)
        row = EncodingRows::Ansi;
    else if (command == CMD_FILE_RELOAD_AS_OEM)
        row = EncodingRows::Oem;
    else if (command == CMD_FILE_RELOAD_DEFAULT_ENCODING)
        row = DefaultEncodingReloadRow(Process().DefaultEncodingRow());
    Reopen({.flags = OpenFlag::Existing, .forcedEncoding = row});
}

void FileReloadNoFileVariables(HWND, int, LPARAM) {
    if (!HasPath())
        return;
    Reopen({.flags = OpenFlag::Existing, .readFileVariables = true});
}

// Asks for the source encoding and reads the file again in it.
void FileReloadWithEncoding(HWND window, int, LPARAM) {
    if (!HasPath())
        return;
    // row carries the dialog's preselection in and the chosen encoding out. The question about
    // unsaved changes comes before the dialog, so a refusal there ends the command without a
    // choice of encoding.
    EncodingRowIndex row = ReloadPresetRow(CurrentDocument().encoding);
    if (CurrentDocument().NeedsSave() && ShowMessage(MB_OKCANCEL | MB_ICONWARNING, IDS_MSG_RECODE_RELOAD) != IDOK)
        return;
    if (!SelectEncoding(window, row, IDS_SELECT_RELOAD_ENCODING))
        return;
    Reopen({.flags = OpenFlag::InPlace | OpenFlag::Existing, .forcedEncoding = row});
}

// Gives the open document another encoding without reading the file again; shared by the fixed
// menu entries and the selection dialog. When ChangeEncoding returns false, the document's rows,
// the toolbar and the title stay untouched.
void ChangeDocumentEncoding(EncodingRowIndex row) {
    DocumentState &document = CurrentDocument();
    if (!ChangeEncoding(TheMainWindow().Edit(), document.encoding, row, false, document.path.empty()))
        return;
    const bool empty = Ecm::GetLength(ViewCaller()) == 0;
    // Both rows are worked out from the old pair before either is stored; assigning
    // document.encoding first would feed the new row in as the old current one. An empty text and
    // a missing path are passed along because they take part in that choice.
    const EncodingRowPair after =
        RowsAfterEncodingChange({document.encoding, document.originalEncoding}, row, empty, document.path.empty());
    document.encoding = after.current;
    document.originalEncoding = after.original;
    TheChrome().status.dirty |= StatusDirty::Encoding;
    RefreshToolbar();
    RefreshStatus();
    RefreshTitle();
}

void FileEncoding(HWND, int command, LPARAM) {
    ChangeDocumentEncoding(EncodingRowOfCommand(command));
}

void FileEncodingMore(HWND window, int, LPARAM) {
    EncodingRowIndex row = CurrentDocument().encoding;
    if (SelectEncoding(window, row, IDS_SELECT_CURRENT_ENCODING))
        ChangeDocumentEncoding(row);
}

void FileEncodingDefault(HWND window, int, LPARAM) {
    ShowEncodingDefaultsDialog(window);
}

void FileLineEndingDefault(HWND window, int, LPARAM) {
    ShowLineEndingDefaultsDialog(window);
}

void FileLineEndings(HWND, int command, LPARAM) {
    // Whatever is neither the LF nor the CR command becomes CR+LF, so a new line ending command
    // needs a branch of its own.
    ApplyDocumentLineEnding(command == CMD_FILE_EOL_UNIX_MACOS_LF    ? EolMode::Lf
                            : command == CMD_FILE_EOL_CLASSIC_MAC_CR ? EolMode::Cr
                                                                     : EolMode::CrLf);
}

// Hands a file or folder to the shell with a verb. The result is not returned; without
// SEE_MASK_FLAG_NO_UI the system shows its own error message on failure.
void ShellOnFile(const wchar_t *verb, const std::wstring &file, const std::wstring &parameters = {}) {
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof(info);
    // The properties verb comes from the shell's context menu handlers, not from the registry's
    // verbs, so ShellExecuteExW finds it only with SEE_MASK_INVOKEIDLIST. The null test comes
    // first because a string view cannot be built from a null pointer.
    info.fMask = verb != nullptr && std::wstring_view(verb) == L"properties" ? SEE_MASK_INVOKEIDLIST : 0;
    info.hwnd = TheMainWindow().Handle();
    info.lpVerb = verb;
    info.lpFile = file.c_str();
    info.lpParameters = parameters.empty() ? nullptr : parameters.c_str();
    info.nShow = SW_SHOWNORMAL;
    ShellExecuteExW(&info);
}

void FileProperties(HWND, int, LPARAM) {
    if (HasPath())
        ShellOnFile(L"properties", CurrentDocument().path);
}

void FileOpenContainingFolder(HWND, int, LPARAM) {
    if (HasPath())
        OpenContainingFolder(TheMainWindow().Handle(), CurrentDocument().path, true);
}

void FileManageFavorites(HWND, int, LPARAM) {
    const std::u16string &folder = Process().settings.Text(Setting::Favorites);
    if (!folder.empty())
        ShellOnFile(L"open", ToWide(folder));
}

// The file gets the current time (a missing one is made anew, empty; a
// read-only one keeps its time, without a word); the watch then takes the
// new time as the file's own, not as a change from outside.
void FileUpdateTime(HWND, int, LPARAM) {
    if (!HasPath())
        return;
    // The new time is the program's own: a file the document held stays held (a later save asks nothing),
    // and the watcher takes it as its new state rather than as an outside change.
    const bool held = !FileChangedSinceAccepted();
    // held has to be taken before this call: the new time would otherwise show up as a change to
    // the file. The accepted state is replaced only when the file was unchanged before and the
    // touch succeeded, so an earlier outside change is not hidden.
    const FileWriteResult touched = TouchFile(CurrentDocument().path);
    if (held && touched.error == ERROR_SUCCESS)
        AcceptFileState(touched.facts);
    else
        SetFileWatching(false);
}

// Exit closes the window the way its close box does: every tab with unsaved
// changes is asked once, and a cancelled question keeps the program open.
void FileExit(HWND, int, LPARAM) {
    TheMainWindow().CloseAllDocuments();
}

std::wstring FavoritesFolder() {
    return ToWide(Process().settings.Text(Setting::Favorites));
}

// A chosen folder (or shortcut to one) is offered in the Open dialog; a file is opened.
void FileFavoritesOpen(HWND window, int, LPARAM) {
    FolderListRequest request;
    request.folder = FavoritesFolder();
    request.pickerTitle = IDS_FAVORITES_HINT;
    const bool chosen = RunFolderListDialog(window, IDD_FAVORITES, request);
    // The dialog can come back with another folder. It is stored even when nothing was chosen,
    // which is why this stands before the test of chosen.
    if (request.folder != FavoritesFolder())
        Process().settings.SetText(Setting::Favorites, ToU16(request.folder));
    if (!chosen)
        return;
    const std::wstring target = FavoriteTarget(request.parsingName);
    const DWORD attributes = GetFileAttributesW(target.c_str());
    // INVALID_FILE_ATTRIBUTES has all bits set, so the directory test alone would take an
    // unreachable target for a folder. With both tests, a target whose attributes cannot be read
    // is passed to OpenFile like a file.
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        std::wstring picked;
        if (ShowOpenFileDialog(picked, target.c_str()))
            OpenFile(0, picked.c_str());
        return;
    }
    OpenFile(0, target.c_str());
}

void FileAddToFavorites(HWND window, int, LPARAM) {
    if (HasPath())
        AddFileToFavorites(window, FavoritesFolder(), CurrentDocument().path, FileDisplayName(CurrentDocument().path));
}

void FileRecentHistory(HWND window, int, LPARAM) {
    std::wstring chosen;
    if (RunRecentFilesDialog(window, chosen))
        OpenFile(0, chosen.c_str());
}

void ToolsOpenWith(HWND window, int, LPARAM) {
    OpenCurrentFileWith(window);
}

void ToolsRun(HWND window, int, LPARAM) {
    RunCommandOnCurrentFile(window);
}

// Toolbar buttons have ids of their own beside the menu's, so one handler often stands in several
// rows. Handlers that serve several commands, such as FileSave and FileReloadAs, tell them apart
// by the command argument, so a new row there may need a branch too.
constexpr CommandRoute Routes[] = {
    {CMD_FILE_NEW, FileNew},
    {CMD_TOOLBAR_NEW, FileNew},
    {CMD_FILE_NEW_WINDOW, NewWindowCommand},
    {CMD_TOOLBAR_NEW_WINDOW, NewWindowCommand},
    {CMD_FILE_CLOSE_TAB, FileCloseTab},
    {CMD_FILE_OPEN, FileOpen},
    {CMD_TOOLBAR_OPEN, FileOpen},
    {CMD_FILE_SAVE, FileSave},
    {CMD_TOOLBAR_SAVE, FileSave},
    {CMD_FILE_SAVE_AS, FileSave},
    {CMD_TOOLBAR_SAVE_AS, FileSave},
    {CMD_FILE_SAVE_COPY, FileSave},
    {CMD_TOOLBAR_SAVE_COPY, FileSave},
    {CMD_FILE_SAVE_WITH_ORIGINAL_TIME, FileSave},
    {CMD_FILE_MODE_READ_ONLY_FILE, FileReadOnlyFile},
    {CMD_FILE_MODE_READ_ONLY_MODE, FileReadOnlyMode},
    {CMD_FILE_REVERT, FileRevert},
    {CMD_FILE_RELOAD_AS_UTF8, FileReloadAs},
    {CMD_FILE_RELOAD_AS_ANSI, FileReloadAs},
    {CMD_FILE_RELOAD_AS_OEM, FileReloadAs},
    {CMD_FILE_RELOAD_DEFAULT_ENCODING, FileReloadAs},
    {CMD_FILE_RELOAD_WITH_ENCODING, FileReloadWithEncoding},
    {CMD_FILE_RELOAD_NO_FILE_VARIABLES, FileReloadNoFileVariables},
    {CMD_FILE_ENCODING_ANSI, FileEncoding},
    {CMD_FILE_ENCODING_UTF8, FileEncoding},
    {CMD_FILE_ENCODING_UTF8_BOM, FileEncoding},
    {CMD_FILE_ENCODING_UTF16LE_BOM, FileEncoding},
    {CMD_FILE_ENCODING_UTF16BE_BOM, FileEncoding},
    {CMD_FILE_ENCODING_MORE, FileEncodingMore},
    {CMD_FILE_ENCODING_DEFAULT, FileEncodingDefault},
    {CMD_FILE_EOL_WINDOWS_CRLF, FileLineEndings},
    {CMD_FILE_EOL_UNIX_MACOS_LF, FileLineEndings},
    {CMD_FILE_EOL_CLASSIC_MAC_CR, FileLineEndings},
    {CMD_FILE_EOL_DEFAULT, FileLineEndingDefault},
    {CMD_FILE_PROPERTIES, FileProperties},
    {CMD_FILE_OPEN_CONTAINING_FOLDER, FileOpenContainingFolder},
    {CMD_FILE_UPDATE_FILE_TIME, FileUpdateTime},
    {CMD_FILE_FAVORITES_OPEN, FileFavoritesOpen},
    {CMD_TOOLBAR_FAVORITES, FileFavoritesOpen},
    {CMD_FILE_FAVORITES_ADD_CURRENT_FILE, FileAddToFavorites},
    {CMD_TOOLBAR_ADD_TO_FAVORITES, FileAddToFavorites},
    {CMD_FILE_FAVORITES_MANAGE, FileManageFavorites},
    {CMD_FILE_RECENT_HISTORY, FileRecentHistory},
    // Tools > Open With and Run share their list and dialogs with the favourites.
    {CMD_TOOLS_OPEN_DOCUMENT_WITH, ToolsOpenWith},
    {CMD_TOOLS_RUN_COMMAND, ToolsRun},
    {CMD_FILE_EXIT, FileExit},
    {CMD_TOOLBAR_EXIT, FileExit},
    {CMD_SHIFT_ESCAPE_EXIT, FileExit},
};

} // namespace

// The span points into the static table, so it stays valid for the whole run.
std::span<const CommandRoute> FileCommandRoutes() {
    return Routes;
}

} // namespace Korvelin::App
