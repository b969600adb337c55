#include "app/win32/files/DocumentFiles.h"

#include "app/core/encoding/EncodingLookup.h"
#include "app/core/files/FileWatchState.h"
#include "app/core/files/SaveDecisions.h"
#include "app/resources/AppResourceIds.h"
#include "app/resources/CommandIds.h"
#include "app/win32/base/AppProcess.h"
#include "app/win32/base/GroupedNumberText.h"
#include "app/win32/base/LongPaths.h"
#include "app/win32/base/MainWindow.h"
#include "app/win32/base/MessageBoxes.h"
#include "app/win32/base/WideText.h"
#include "app/win32/editview/EditView.h"
#include "app/win32/editview/EditViewCaller.h"
#include "app/win32/files/AutoSave.h"
#include "app/win32/files/FileDialogRequest.h"
#include "app/win32/files/FileIdentity.h"
#include "app/win32/files/FileReader.h"
#include "app/win32/files/FileWatching.h"
#include "app/win32/files/RecentFiles.h"
#include "app/win32/files/ShellRecentHelper.h"
#include "app/win32/files/Shortcut.h"
#include "app/win32/files/TextDetectorWin32.h"
#include "app/win32/files/saving/DocumentWriter.h"
#include "app/win32/files/saving/OpenFileFacts.h"
#include "app/win32/files/saving/SafeFileWriter.h"
#include "app/win32/settings/SettingsStore.h"
#include "app/win32/tabs/DocumentTabs.h"
#include "base/handles/FileHandle.h"
#include "base/handles/ShellMemory.h"
#include "commands/lines/StripLines.h"
#include "editor/messages/TypedMessages.h"
#include "schemes/ini/StyleSets.h"

#include <algorithm>
#include <commdlg.h>
#include <memory>
#include <new>
#include <optional>
#include <shlobj.h>
#include <shlwapi.h>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Korvelin::App {

using namespace Tessera;

namespace {

FileSystem *&SaveFiles() {
    static FileSystem *files = nullptr;
    return files;
}

FileDialogPresenter &DialogPresenter() {
    static FileDialogPresenter presenter;
    return presenter;
}

int SettingNumber(Setting setting) {
    return Process().settings.Number(setting);
}

EncodingRowIndex DefaultEncodingRow() {
    return Process().DefaultEncodingRow();
}

EolMode DefaultEolMode() {
    return EolModeFromSetting(SettingNumber(Setting::DefaultEOLMode));
}

// A read or a write shows the busy cursor with its text: a large file takes seconds.
void Progress(UINT id, const std::wstring &path) {
    Ecm::SetCursor(ViewCaller(), ECCURSOR_WAIT);
    if (FileHooks().progress) {
        std::wstring format = LoadText(id);
        FileHooks().progress(FormatMessageText(format.empty() ? std::wstring(L"%s") : format, {path}));
    }
}

void EndProgress() {
    if (FileHooks().progress)
        FileHooks().progress(std::wstring());
    Ecm::SetCursor(ViewCaller(), ECCURSOR_NORMAL);
}

void PublishPath(MainWindow &main) {
    SetDlgItemTextW(main.Handle(), PathHolderControlId, CurrentDocument().path.c_str());
}

void SetDocumentCodePage(EditView &view, EncodingRowIndex row) {
    Ecm::SetCodePage(view, DocumentCodePage(row, Process().encodings));
}

void ResetToEmptyDocument(MainWindow &main, EncodingRowIndex row) {
    EditView &view = main.Edit();
    DocumentState &document = CurrentDocument();
    // The block starts from the settings' defaults (word wrap, tab indents,
    // long-line limit) as an opened file's does: only the text has nothing to add.
    document.settings.Parse({}, CurrentLoadSettings().fileVariables);
    document.columnWrapColumn = 0;
    SetDocumentCodePage(view, row);
    view.SetNewDocumentText({}, 1, SettingNumber(Setting::ChangeHistoryMarker),
                            Process().settings.UndoRemembersSelection());
    document.eolMode = DefaultEolMode();
    Ecm::SetEolMode(view, static_cast<int>(document.eolMode));
    document.encoding = row;
    document.originalEncoding = row;
    document.modified = false;
    document.readOnlyAttribute = false;
    document.readOnlyMode = false;
}

bool SamePath(const std::wstring &a, const std::wstring &b) {
    return !a.empty() && CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(),
                                              static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

// Whether the path names the document's own file: its name, another spelling
// of it or another name of the same file (a link).
bool IsDocumentFile(const std::wstring &path) {
    const std::wstring &own = CurrentDocument().path;
    if (own.empty())
        return false;
    if (SamePath(path, own))
        return true;
    const std::optional<FileIdentityBytes> identity = FileIdentity(own);
    return identity && FileIdentity(path) == identity;
}

// The tab whose document is the named file, under this name or another name
// of the same file (a hard link); -1 when none is.
int TabHoldingFile(const DocumentTabs &tabs, const std::wstring &path) {
    std::optional<FileIdentityBytes> identity;
    bool identityRead = false;
    for (int i = 0; i < tabs.Count(); ++i) {
        const std::wstring &held = i == tabs.Active() ? CurrentDocument().path : tabs.Record(i).state.path;
        if (held.empty())
            continue;
        if (SamePath(held, path))
            return i;
        if (!identityRead) {
            identity = FileIdentity(path);
            identityRead = true;
        }
        if (identity && FileIdentity(held) == identity)
            return i;
    }
    return -1;
}

// A file already open in a tab is shown in that tab rather than opened a
// second time: two documents of one file would overwrite each other's saves.
bool ShowTabHoldingFile(DocumentTabs &tabs, const std::wstring &path) {
    const int holder = TabHoldingFile(tabs, path);
    if (holder < 0)
        return false;
    if (holder != tabs.Active())
        tabs.SwitchTo(holder);
    return true;
}

std::wstring ResolvedTarget(const std::wstring &given) {
    std::wstring path = ResolvePath(given);
    if (std::optional<std::wstring> target = ResolveShortcut(path))
        path = *target;
    return path;
}

bool IsUntouchedEmpty(MainWindow &main) {
    const DocumentState &document = CurrentDocument();
    return document.path.empty() && !document.NeedsSave() && main.Edit().Length() == 0;
}

void RefreshAfterOpen(MainWindow &main) {
    DocumentTabs &tabs = main.Tabs();
    if (tabs.Count() > 0) {
        tabs.SaveState();
        tabs.UpdateLabels();
    }
    main.DocumentChanged();
}

SystemRecentRecorder &RecorderForSystemRecent() {
    static SystemRecentRecorder recorder;
    return recorder;
}

// The entry goes to the helper where one runs, else the shell makes it here.
void MakeSystemRecentEntry(const std::wstring &path) {
    if (SendToShellRecentHelper(path))
        return;
    const Tessera::Win32::ComApartment apartment(COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    SHAddToRecentDocs(SHARD_PATHW, path.c_str());
}

// The shell writes a shortcut into the user's Recent folder, which takes
// 0.1-0.2 s under load: a pool thread does it. Started with the open, that
// thread held up the painting of the opened file's first screen by as much
// again (measured under Wine), so it starts from a timer: the message loop
// serves timers only when nothing is left to paint.
void CALLBACK AddToSystemRecentInPool(PTP_CALLBACK_INSTANCE, void *context) {
    const std::unique_ptr<std::wstring> path(static_cast<std::wstring *>(context));
    MakeSystemRecentEntry(*path);
}

std::vector<std::wstring> &PathsForSystemRecent() {
    static std::vector<std::wstring> paths;
    return paths;
}

void CALLBACK AddPathsToSystemRecent(HWND, UINT, UINT_PTR timer, DWORD) {
    if (timer != 0)
        KillTimer(nullptr, timer);
    for (const std::wstring &path : std::exchange(PathsForSystemRecent(), {})) {
        if (RecorderForSystemRecent()) {
            RecorderForSystemRecent()(path);
            continue;
        }
        auto context = std::make_unique<std::wstring>(path);
        if (TrySubmitThreadpoolCallback(AddToSystemRecentInPool, context.get(), nullptr))
            context.release();
        else
            MakeSystemRecentEntry(path);
    }
}

bool SystemRecentInUse() {
    return Process().settings2.Flag(Setting2::ShellUseSystemMRU);
}

void AddToSystemRecent(const std::wstring &path) {
    if (!SystemRecentInUse())
        return;
    std::vector<std::wstring> &paths = PathsForSystemRecent();
    paths.push_back(path);
    // One timer serves every path added before it fires; without a timer the paths go at once.
    if (paths.size() == 1 && SetTimer(nullptr, 0, USER_TIMER_MINIMUM, AddPathsToSystemRecent) == 0)
        AddPathsToSystemRecent(nullptr, 0, 0, 0);
}

// Where the view stood before a reload, so that the reloaded text shows the same place.
struct ViewPosition {
    std::intptr_t anchor = 0;
    std::intptr_t caret = 0;
    std::intptr_t line = 0;
    std::intptr_t column = 0;
    std::intptr_t firstVisible = 0;
    std::intptr_t firstDocumentLine = 0;
    std::intptr_t xOffset = 0;
};

// A reload that moved the caret's line by at most this much restores the scroll position too.
constexpr std::intptr_t ReloadLineTolerance = 5;

ViewPosition RememberViewPosition(EditView &view) {
    ViewPosition position;
    position.anchor = Ecm::GetAnchor(view);
    position.caret = Ecm::GetCurrentPos(view);
    position.line = Ecm::LineFromPosition(view, position.caret);
    position.column = Ecm::GetColumn(view, position.caret, -1);
    position.firstVisible = Ecm::GetFirstVisibleLine(view);
    position.firstDocumentLine = Ecm::DocLineFromDisplayLine(view, position.firstVisible);
    position.xOffset = Ecm::GetXOffset(view);
    return position;
}

void RestoreViewPosition(EditView &view, const ViewPosition &position) {
    Ecm::SetSel(view, position.anchor, position.caret);
    const std::intptr_t line = Ecm::LineFromPosition(view, position.caret);
    if (line - position.line <= ReloadLineTolerance && position.line - line <= ReloadLineTolerance) {
        Ecm::EnsureVisible(view, position.firstDocumentLine);
        Ecm::LineScroll(view, 0, position.firstVisible - Ecm::GetFirstVisibleLine(view));
        Ecm::SetXOffset(view, position.xOffset);
        return;
    }
    const std::intptr_t lines = Ecm::GetLineCount(view);
    const std::intptr_t target = std::min(position.line, lines > 0 ? lines - 1 : 0);
    const std::intptr_t at = Ecm::FindColumn(view, target, position.column);
    Ecm::GotoPos(view, at);
}

// Message 50017: a file, or the text it gives, longer than a load takes.
void ShowTooLarge(const std::wstring &path, std::uint64_t size, std::uint64_t limit) {
    ShowMessage(MB_OK | MB_ICONWARNING, IDS_MSG_FILE_TOO_LARGE,
                {path, ByteSizeText(size), GroupedNumberText(size), ByteSizeText(limit), GroupedNumberText(limit)});
}

// What a load did to the current document.
enum class LoadOutcome {
    Loaded,
    // Nothing changed: the file could not be read or its text made (the
    // last error tells why), or it was too large (the status says so and
    // the message was shown).
    Failed,
    // The document could not take the whole text and was left empty.
    Emptied,
};

// Reads the file and places its text in the current document; `facts` get
// the file as the read found it. The window shows the text only when
// redrawHeld ends: the caller's scheme choice first sets the styles, so the
// scroll bars are laid out once, for them. Whatever the load cannot hold
// (memory to convert the text, room in the document) fails it: the document
// never holds part of a file.
LoadOutcome LoadIntoDocument(MainWindow &main, const OpenRequest &request, std::wstring &path, FileIOStatus &status,
                             std::optional<EditView::RedrawHold> &redrawHeld, WatchedFileFacts &facts) {
    AppProcess &process = Process();
    Progress(IDS_LOADING_FILE, path);
    FileReadResult read = MapOrReadWholeFile(path, MachineLoadLimit());
    process.lastError = read.error;
    LoadOutcome outcome = LoadOutcome::Failed;
    if (read.tooLarge) {
        status.tooLarge = true;
        ShowTooLarge(path, read.size, read.limit);
    } else if (read.read) {
        if (!read.finalPath.empty())
            path = read.finalPath;
        LoadSettings settings = CurrentLoadSettings(request);
        // A long single-byte text converts as the document takes it, not beside it.
        settings.convertInPieces = true;
        const Win32TextDetector detector;
        const std::u16string path16 = ToU16(path);
        // The document copies the text from the file's bytes where they are.
        std::optional<LoadedFile> decoded;
        try {
            decoded.emplace(DecodeFileInPlace(read.Bytes(), path16, settings, process.encodings, &detector));
        } catch (const std::bad_alloc &) {
        } catch (const std::length_error &) {
        }
        if (!decoded) {
            process.lastError = ERROR_NOT_ENOUGH_MEMORY;
        } else if (decoded->status.tooLarge) {
            status.tooLarge = true;
            ShowTooLarge(path, TextLength(*decoded), settings.textCeiling);
        } else if (decoded->converted) {
            const LoadedFile &file = *decoded;
            // A text made here no longer needs them: they go before the document's copy.
            if (!ReadsFileBytes(file))
                read.Release();
            status = file.status;
            EditView &view = main.Edit();
            Ecm::SetCodePage(view, file.documentCodePage);
            CurrentDocument().settings = file.variables;
            CurrentDocument().columnWrapColumn = 0;
            redrawHeld.emplace(view);
            const bool whole = view.SetNewDocumentText(
                TextLength(file), [&file](const EditView::TextPieceTaker &take) { return HandOverText(file, take); },
                file.status.lineCount, SettingNumber(Setting::ChangeHistoryMarker),
                Process().settings.UndoRemembersSelection());
            read.Release();
            Ecm::SetEolMode(view, static_cast<int>(status.eolMode));
            if (whole) {
                facts = read.facts;
                outcome = LoadOutcome::Loaded;
            } else {
                process.lastError = ERROR_NOT_ENOUGH_MEMORY;
                outcome = LoadOutcome::Emptied;
            }
        } else {
            process.lastError = ERROR_NO_UNICODE_TRANSLATION;
        }
    }
    CurrentDocument().readOnlyAttribute = HasReadOnlyAttribute(path);
    EndProgress();
    return outcome;
}

// Writes the current document; the file is touched only after every question was answered.
// Without a question, a lossy conversion is refused; once agreed to, it is not asked again.
enum class LossyQuestion {
    Ask,
    Refuse,
    Agreed
};

// With `expected`, an existing file found in another state is not written (ChangedOutside).
DocumentWriteResult WriteCurrentDocument(MainWindow &main, const std::wstring &path, std::uint32_t flags,
                                         FileSystem &files, LossyQuestion question = LossyQuestion::Ask,
                                         const WatchedFileFacts *expected = nullptr) {
    AppProcess &process = Process();
    EditView &view = main.Edit();
    DocumentState &document = CurrentDocument();
    if ((flags & WriterFlag::TouchOnly) != 0) {
        const FileWriteResult touched = TouchFile(path);
        DocumentWriteResult result;
        result.outcome = touched.written ? DocumentWriteOutcome::Written : DocumentWriteOutcome::WriteFailed;
        result.error = touched.error;
        result.facts = touched.facts;
        return result;
    }
    if (WriterAppliesFixUps(flags, document.readOnlyMode)) {
        if (SettingNumber(Setting::FixLineEndings) != 0)
            NormalizeLineEndings();
        if (SettingNumber(Setting::FixTrailingBlanks) != 0)
            Commands::StripTrailingBlanksOfDocument(ViewCaller());
    }
    Progress(IDS_SAVING_FILE, path);
    // Written from where the document keeps its text: no second copy of a large file.
    const std::array<std::string_view, 2> parts = view.TextParts();
    DocumentWriteRequest request{.path = path,
                                 .text = {},
                                 .parts = parts,
                                 .row = document.encoding,
                                 .keepTimes = (flags & SaveFlag::KeepTime) != 0,
                                 .expected = expected};
    const auto consent = [question] {
        return question == LossyQuestion::Agreed ||
               (question == LossyQuestion::Ask &&
                ShowSuppressibleMessage(MB_OKCANCEL | MB_ICONEXCLAMATION, L"MsgConv3", IDS_MSG_LOSSY_SAVE) == IDOK);
    };
    const DocumentWriteResult result = WriteDocumentText(files, request, process.encodings, consent);
    process.lastError = result.error;
    if (result.Written() && (flags & SaveFlag::Copy) == 0)
        Ecm::SetSavePoint(view);
    document.readOnlyAttribute = HasReadOnlyAttribute(path);
    EndProgress();
    return result;
}

FileSystem &SaveFileSystem() {
    return SaveFiles() != nullptr ? *SaveFiles() : SystemFileSystem();
}

// What the Open or Save As dialog gave: the path, and the scheme its chosen file type stands for (0: none).
struct DialogChoice {
    std::wstring path;
    int schemeId = 0;
};

DialogChoice RunFileDialog(bool save, const std::wstring &proposed, const wchar_t *initialFolder) {
    if (DialogPresenter())
        return DialogChoice{.path = DialogPresenter()(save, proposed)};
    FileDialogRequest request;
    request.flags = save ? FileDialogFlag::Save : FileDialogFlag::AllFilesFirst;
    request.options = save ? SaveDocumentDialogOptions : OpenDocumentDialogOptions;
    Schemes::FileDialogFilterList list;
    if (FileHooks().dialogFilters)
        list = FileHooks().dialogFilters(save);
    for (const Schemes::FileDialogFilterPair &pair : list.filters)
        request.AddFilter(ToWide(pair.name), ToWide(pair.patterns));
    if (list.filters.empty())
        request.AddFilters(LoadText(IDS_FILTER_ALL_FILES));
    DialogChoice choice;
    choice.path = request.Show(TheMainWindow().Handle(), initialFolder != nullptr ? initialFolder : L"", proposed, 0);
    const auto index = static_cast<std::size_t>(request.chosenIndex);
    if (!choice.path.empty() && index < list.schemeIds.size())
        choice.schemeId = list.schemeIds[index];
    return choice;
}

void ChooseSchemeAfterDialog(const DialogChoice &choice) {
    if (choice.schemeId != 0 && FileHooks().chooseSchemeById)
        FileHooks().chooseSchemeById(choice.schemeId);
    else if (FileHooks().chooseScheme)
        FileHooks().chooseScheme(choice.path);
}

// Writing over another program's change to the document's file would lose
// it: the user decides (No, the default, writes nothing). Where the save
// found the change only after writing part of the text and could not take all
// of that back, the question says where the file's old content is kept.
bool OverwriteAgreed(const std::wstring &path, const std::wstring &keptCopy = {}) {
    constexpr UINT Flags = MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2;
    return (keptCopy.empty() ? ShowMessage(Flags, IDS_MSG_OVERWRITE_CHANGED, {path})
                             : ShowMessage(Flags, IDS_MSG_OVERWRITE_CHANGED_COPY_KEPT, {path, keptCopy})) == IDYES;
}

// Writes the document over its own file (under its name or another name of
// it). The file must be as the document last read or wrote it, or as it was
// when the user last agreed to write over it (`agreed`, kept for the rest of
// the save): it is compared before the write and once more by the writer
// just before it touches the file, since another program may write it while
// the save is under way. Another program's write, cut or file put in its
// place while the writer writes is kept on disk as that program left it, and
// the writer reports it instead of success. Each way the change is asked about; Yes takes the file as then
// found for what the write may replace. Nothing when the user said No: the
// document keeps its text, unsaved.
std::optional<DocumentWriteResult> WriteOverOwnFile(MainWindow &main, const std::wstring &target, std::uint32_t flags,
                                                    std::optional<WatchedFileFacts> &agreed) {
    std::optional<WatchedFileFacts> expected = agreed ? agreed : CurrentDocument().acceptedFile;
    const WatchedFileFacts found = FileFacts(target);
    if (OverwriteNeedsConsent(found, expected ? &*expected : nullptr)) {
        if (!OverwriteAgreed(target))
            return std::nullopt;
        expected = agreed = found;
    }
    LossyQuestion question = LossyQuestion::Ask;
    for (;;) {
        DocumentWriteResult result =
            WriteCurrentDocument(main, target, flags, SaveFileSystem(), question, expected ? &*expected : nullptr);
        if (result.outcome != DocumentWriteOutcome::ChangedOutside)
            return result;
        if (!OverwriteAgreed(target, result.keptCopy))
            return std::nullopt;
        expected = agreed = result.facts;
        if (result.lossy)
            question = LossyQuestion::Agreed;
    }
}

// With "ResetFileWatching" a watching mode holds for one file only (the /l
// switch and a handed-over request set one): another file, a new document or
// a new name ends it.
void ResetWatchingModeForAnotherFile() {
    AppProcess &process = Process();
    if (process.settings.Flag(Setting::ResetFileWatching))
        process.settings.SetNumber(Setting::FileWatchingMode, static_cast<int>(FileWatchMode::None));
}

// The current document becomes an empty one of no file, in the encoding given.
// The copies autosave made of its text stay on disk.
void BecomeNewDocument(MainWindow &main, EncodingRowIndex row) {
    CurrentDocument().path.clear();
    PublishPath(main);
    ResetToEmptyDocument(main, row);
    DeleteAutoSaveCopies(true);
    ResetWatchingModeForAnotherFile();
    SetFileWatching(true);
    if (FileHooks().chooseScheme)
        FileHooks().chooseScheme(std::wstring());
    RefreshAfterOpen(main);
}

} // namespace

std::wstring UntitledName() {
    std::wstring text = LoadText(IDS_UNTITLED);
    return text.empty() ? std::wstring(L"Untitled") : text;
}

// Expands variables, resolves against the start-up folder, canonicalises and expands short names;
// a shortcut stays a shortcut here.
std::wstring ResolvePath(const std::wstring &given) {
    std::wstring path = ExpandedVariables(given);
    if (PathIsRelativeW(path.c_str()) && !Process().startDirectory.empty())
        path = JoinPath(Process().startDirectory, path);
    std::wstring full(MaxPathUnits, L'\0');
    wchar_t *namePart = nullptr;
    const DWORD fullLength = GetFullPathNameW(path.c_str(), MaxPathUnits, full.data(), &namePart);
    if (fullLength > 0 && fullLength < MaxPathUnits)
        path.assign(full.c_str());
    std::wstring longName(MaxPathUnits, L'\0');
    const DWORD longLength = GetLongPathNameW(ExtendedPath(path).c_str(), longName.data(), MaxPathUnits);
    if (longLength > 0 && longLength < MaxPathUnits) {
        std::wstring result(longName.c_str());
        if (result.starts_with(L"\\\\?\\UNC\\"))
            result = L"\\\\" + result.substr(8);
        else if (result.starts_with(L"\\\\?\\"))
            result = result.substr(4);
        path = result;
    }
    return path;
}

DocumentFileHooks &FileHooks() {
    static DocumentFileHooks hooks;
    return hooks;
}

SystemRecentRecorder SetSystemRecentRecorder(SystemRecentRecorder recorder) {
    return std::exchange(RecorderForSystemRecent(), std::move(recorder));
}

void PrepareSystemRecentEntries() {
    if (SystemRecentInUse())
        StartShellRecentHelper();
}

FileSystem *SetSaveFileSystem(FileSystem *files) {
    FileSystem *previous = SaveFiles();
    SaveFiles() = files;
    return previous;
}

FileDialogPresenter SetFileDialogPresenter(FileDialogPresenter presenter) {
    FileDialogPresenter previous = std::move(DialogPresenter());
    DialogPresenter() = std::move(presenter);
    return previous;
}

LoadSettings CurrentLoadSettings(const OpenRequest &request) {
    AppProcess &process = Process();
    const SettingsValues &settings = process.settings;
    LoadSettings load;
    load.forcedEncoding = request.forcedEncoding;
    load.encodingHint = request.encodingHint;
    load.defaultEncoding = DefaultEncodingRow();
    load.defaultEolSetting = settings.Number(Setting::DefaultEOLMode);
    load.loadNfoAsOem = settings.Flag(Setting::LoadNFOasOEM);
    load.nfoRow = process.nfoRow;
    load.skipUnicodeDetection = settings.Flag(Setting::SkipUnicodeDetection);
    load.detectIndentation = settings.Flag(Setting::DetectIndentation);
    load.fileVariables.noEncodingTags = !request.readFileVariables && settings.Flag(Setting::NoEncodingTags);
    load.fileVariables.noFileVariables =
        !request.readFileVariables && process.settings2.Flag(Setting2::NoFileVariables);
    load.fileVariables.tabIndents = settings.Flag(Setting::TabIndents);
    load.fileVariables.wordWrap = settings.Flag(Setting::WordWrap);
    load.fileVariables.longLinesLimit = settings.Number(Setting::LongLinesLimit);
    return load;
}

std::wstring GetDialogInitialFolder(const wchar_t *given) {
    if (given != nullptr && *given != L'\0')
        return given;
    if (!CurrentDocument().path.empty())
        return std::wstring(FolderPart(CurrentDocument().path));
    const std::u16string &configured = Process().settings2.Text(Setting2::DefaultDirectory);
    if (!configured.empty()) {
        std::wstring folder = ExpandedVariables(ToWide(configured));
        if (PathIsRelativeW(folder.c_str()))
            folder = JoinPath(Process().moduleFolder, folder);
        std::wstring full(MaxPathUnits, L'\0');
        const DWORD fullLength = GetFullPathNameW(folder.c_str(), MaxPathUnits, full.data(), nullptr);
        return fullLength > 0 && fullLength < MaxPathUnits ? std::wstring(full.c_str()) : folder;
    }
    if (!RecentFiles().Empty())
        return std::wstring(FolderPart(ToWide(RecentFiles().At(0))));
    return Process().startDirectory;
}

bool ShowOpenFileDialog(std::wstring &chosen, const wchar_t *initialFolder) {
    const std::wstring folder = GetDialogInitialFolder(initialFolder);
    chosen = RunFileDialog(false, std::wstring(), folder.c_str()).path;
    return !chosen.empty();
}

void NormalizeLineEndings() {
    EditView &view = TheMainWindow().Edit();
    const std::intptr_t lines = Ecm::GetLineCount(view);
    const std::intptr_t undoActions = Ecm::GetUndoActionCount(view);
    const std::intptr_t mode = Ecm::GetEolMode(view);
    if (!CanNormalizeLineEndings(lines, undoActions, view.Length(), mode == static_cast<int>(EolMode::CrLf)))
        return;
    Ecm::ConvertEols(view, mode);
    const std::intptr_t length = view.Length();
    // A position moved off the middle of a character or of a line end onto a boundary.
    const auto settled = [&](std::intptr_t position) {
        if (position <= 0 || position >= length)
            return position;
        return Ecm::PositionAfter(view, Ecm::PositionBefore(view, position));
    };
    const std::intptr_t caret = Ecm::GetCurrentPos(view);
    if (const std::intptr_t boundary = settled(caret); boundary != caret)
        Ecm::SetCurrentPos(view, boundary);
    const std::intptr_t anchor = Ecm::GetAnchor(view);
    if (const std::intptr_t boundary = settled(anchor); boundary != anchor)
        Ecm::SetAnchor(view, boundary);
}

bool OpenFile(std::uint32_t flags, const wchar_t *path) {
    return OpenFile(OpenRequest{.flags = flags, .path = path != nullptr ? std::wstring(path) : std::wstring()});
}

bool OpenFile(const OpenRequest &request) {
    MainWindow &main = TheMainWindow();
    AppProcess &process = Process();
    DocumentTabs &tabs = main.Tabs();
    EditView &view = main.Edit();
    const std::uint32_t flags = request.flags;
    std::wstring path = (flags & OpenFlag::NewDocument) == 0 ? request.path : std::wstring();
    const bool reload = !path.empty() && SamePath(path, CurrentDocument().path);
    ViewPosition position;
    const bool keepReadOnly = reload && CurrentDocument().readOnlyMode;
    if (reload)
        position = RememberViewPosition(view);

    // Only an open that may make a new tab can meet the file in another one.
    const bool mayMeetOpenTab = (flags & (OpenFlag::InPlace | OpenFlag::Existing)) == 0 && !reload;
    if (mayMeetOpenTab && !path.empty() && ShowTabHoldingFile(tabs, ResolvedTarget(path)))
        return true;

    int newTab = -1;
    if ((flags & OpenFlag::InPlace) == 0) {
        if (!SaveFile(SaveFlag::Prompt))
            return false;
        if (!request.reuseActiveTab && tabs.Count() > 0 && (flags & OpenFlag::Existing) == 0 && !reload &&
            !IsUntouchedEmpty(main)) {
            DocumentState initial;
            initial.scheme = CurrentDocument().scheme;
            initial.encoding = initial.originalEncoding = DefaultEncodingRow();
            initial.eolMode = DefaultEolMode();
            if (tabs.AddTab(initial))
                newTab = tabs.Active();
        }
    }
    const auto dropNewTab = [&] {
        if (newTab >= 0)
            tabs.CloseIfUnused(newTab);
    };

    DocumentState &document = CurrentDocument();
    if ((flags & OpenFlag::NewDocument) != 0) {
        // An encoding named on the command line without a file is the new document's.
        BecomeNewDocument(main, request.forcedEncoding >= 0 ? request.forcedEncoding : DefaultEncodingRow());
        return true;
    }

    DialogChoice chosenByDialog;
    if (path.empty()) {
        const std::wstring folder = GetDialogInitialFolder(nullptr);
        chosenByDialog = RunFileDialog(false, std::wstring(), folder.c_str());
        path = chosenByDialog.path;
        if (path.empty()) {
            dropNewTab();
            return false;
        }
    }
    path = ResolvedTarget(path);
    if (mayMeetOpenTab && TabHoldingFile(tabs, path) >= 0) {
        dropNewTab();
        ShowTabHoldingFile(tabs, path);
        return true;
    }

    FileIOStatus status;
    status.encodingRow = document.encoding;
    status.eolMode = document.eolMode;
    // The file as the handle that made or read it found it.
    WatchedFileFacts fileFacts;
    bool created = false;
    if ((flags & OpenFlag::Existing) == 0) {
        const DWORD attributes = GetFileAttributesW(ExtendedPath(path).c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
            const int answer = request.createWithoutAsking
                                   ? IDYES
                                   : ShowMessage(MB_YESNOCANCEL | MB_ICONWARNING, IDS_MSG_CREATE_FILE, {path});
            if (answer == IDCANCEL) {
                PostMessageW(main.Handle(), WM_COMMAND, MAKEWPARAM(CMD_FILE_EXIT, 1), 0);
                return false;
            }
            if (answer != IDYES) {
                dropNewTab();
                return false;
            }
            const Tessera::Win32::FileHandle file(
                CreateFileW(ExtendedPath(path).c_str(), GENERIC_WRITE | FILE_READ_ATTRIBUTES,
                            FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
            if (!file) {
                process.lastError = GetLastError();
                ShowMessage(MB_OK | MB_ICONWARNING | MessageWithSystemError, IDS_MSG_ERROR_LOADING, {path});
                dropNewTab();
                return false;
            }
            const EncodingRowIndex row = request.forcedEncoding >= 0 ? request.forcedEncoding : DefaultEncodingRow();
            ResetToEmptyDocument(main, row);
            status.encodingRow = row;
            status.eolMode = document.eolMode;
            fileFacts = FactsOfOpenFile(file.Get());
            created = true;
        }
    }
    std::optional<EditView::RedrawHold> redrawHeld;
    if (!created) {
        // The helper for the shell's entries starts before the file's bytes make the program large.
        if (SystemRecentInUse()) {
            StartShellRecentHelper();
            AwaitShellRecentHelperStart();
        }
        const LoadOutcome outcome = LoadIntoDocument(main, request, path, status, redrawHeld, fileFacts);
        if (outcome != LoadOutcome::Loaded) {
            redrawHeld.reset();
            // An emptied document must not stand for the file: a save would write the emptiness over it.
            if (outcome == LoadOutcome::Emptied)
                BecomeNewDocument(main, DefaultEncodingRow());
            if (!status.tooLarge)
                ShowMessage(MB_OK | MB_ICONWARNING | MessageWithSystemError, IDS_MSG_ERROR_LOADING, {path});
            dropNewTab();
            return false;
        }
        document.encoding = status.encodingRow;
        document.eolMode = status.eolMode;
    }

    document.path = path;
    PublishPath(main);
    document.modified = false;
    document.originalEncoding = document.encoding;
    document.readOnlyMode = false;
    Ecm::SetEolMode(view, static_cast<int>(document.eolMode));
    if (!reload) {
        chosenByDialog.path = path;
        ChooseSchemeAfterDialog(chosenByDialog);
    }
    if (FileHooks().tabSettingsRead)
        FileHooks().tabSettingsRead(status.binary);
    redrawHeld.reset();
    RecordRecentFile(path);
    AddToSystemRecent(path);
    // The copies were of the text a reload replaced; another file only leaves them on disk.
    DeleteAutoSaveCopies(!reload || request.keepAutoSaveCopies);
    if ((flags & OpenFlag::Existing) == 0)
        ResetWatchingModeForAnotherFile();
    AcceptFileState(fileFacts);
    if (FileHooks().fileUsed)
        FileHooks().fileUsed(path);
    if (status.binary || document.readOnlyAttribute || keepReadOnly || request.readOnly ||
        process.settings2.Flag(Setting2::ReadOnlyMode)) {
        document.readOnlyMode = true;
        Ecm::SetReadOnly(view, true);
    }
    if (reload)
        RestoreViewPosition(view, position);
    process.uiReady = true;
    RefreshAfterOpen(main);
    if (status.conversionError)
        ShowMessage(MB_OK | MB_ICONWARNING, IDS_MSG_CONVERSION_ERROR);
    if (FileHooks().opened)
        FileHooks().opened(status);
    return true;
}

bool SaveFile(std::uint32_t flags) {
    MainWindow &main = TheMainWindow();
    EditView &view = main.Edit();
    DocumentState &document = CurrentDocument();
    const bool named = !document.path.empty();
    std::string shortText;
    if (!named && view.Length() < static_cast<std::intptr_t>(BlankUntitledLimit))
        shortText = view.Text();
    const SaveState state{
        .named = named,
        .modified = document.modified || view.IsModified(),
        .encodingChanged = document.encoding != document.originalEncoding,
        .text = shortText,
    };
    if (!named)
        flags |= SaveFlag::Untitled;

    SaveStep step = FirstSaveStep(flags, state);
    if (step == SaveStep::NothingToSave) {
        DeleteAutoSaveCopies(false);
        return true;
    }
    if (step == SaveStep::Prompt) {
        const std::wstring name = named ? document.path : UntitledName();
        const int answer = ShowMessage(MB_YESNOCANCEL | MB_ICONQUESTION, IDS_MSG_SAVE_CHANGES, {name});
        if (answer == IDCANCEL)
            return false;
        if (answer == IDNO) {
            // The user discarded the changes: their copies go too.
            DeleteAutoSaveCopies(false);
            return true;
        }
        step = named && (flags & (SaveFlag::NewName | SaveFlag::Copy)) == 0 ? SaveStep::Write : SaveStep::Dialog;
    }

    std::wstring target = document.path;
    int chosenScheme = 0;
    // The file as this save left it.
    WatchedFileFacts written;
    // The state of the document's file the user agreed to write over another program's change in.
    std::optional<WatchedFileFacts> agreed;
    if (step == SaveStep::Write) {
        if (HasReadOnlyAttribute(target)) {
            document.readOnlyAttribute = true;
            main.UpdateTitle();
            if (ShowMessage(MB_YESNO | MB_ICONWARNING, IDS_MSG_READ_ONLY_SAVE_AS, {target}) != IDYES)
                return false;
            step = SaveStep::Dialog;
        } else {
            document.readOnlyAttribute = false;
            const std::optional<DocumentWriteResult> over = WriteOverOwnFile(main, target, flags, agreed);
            if (!over)
                return false;
            const DocumentWriteResult &result = *over;
            written = result.facts;
            if (!result.Written()) {
                if (result.outcome == DocumentWriteOutcome::WriteFailed ||
                    result.outcome == DocumentWriteOutcome::ConversionFailed)
                    ShowMessage(MB_OK | MB_ICONWARNING | MessageWithSystemError, SaveFailureMessageId(result),
                                {target});
                // The file is as it was; another name may still take the document.
                step = SaveStep::Dialog;
            }
        }
        flags |= SaveFlag::NewName;
    }
    if (step == SaveStep::Dialog) {
        const std::wstring folder = GetDialogInitialFolder(nullptr);
        const DialogChoice choice = RunFileDialog(true, document.path, folder.c_str());
        target = choice.path;
        chosenScheme = choice.schemeId;
        if (target.empty())
            return false;
        // Another name for the document's own file writes over it as a save does: the same question first.
        const bool ownFile = IsDocumentFile(target);
        const std::optional<DocumentWriteResult> over =
            ownFile ? WriteOverOwnFile(main, target, flags, agreed)
                    : std::optional(WriteCurrentDocument(main, target, flags, SaveFileSystem()));
        if (!over)
            return false;
        const DocumentWriteResult &result = *over;
        if (!result.Written()) {
            if (result.outcome == DocumentWriteOutcome::Refused)
                return false;
            main.UpdateTitle();
            ShowMessage(MB_OK | MB_ICONWARNING | MessageWithSystemError, SaveFailureMessageId(result),
                        {named ? document.path : target});
            return false;
        }
        written = result.facts;
        if ((flags & SaveFlag::Copy) != 0) {
            // A copy over the document's own file is what the document wrote there: not another program's change.
            if (ownFile)
                AcceptFileState(written);
            return true;
        }
        ResetWatchingModeForAnotherFile();
        const bool renamed = !SamePath(target, document.path);
        document.path = target;
        PublishPath(main);
        // A file type chosen in the dialog chooses its scheme; otherwise a new name may choose another.
        if (renamed || chosenScheme != 0)
            ChooseSchemeAfterDialog(DialogChoice{.path = target, .schemeId = chosenScheme});
    }
    if ((flags & SaveFlag::Copy) == 0) {
        document.modified = false;
        document.originalEncoding = document.encoding;
        // A save at shutdown keeps them: the session may still end before the file is complete.
        DeleteAutoSaveCopies((flags & SaveFlag::Shutdown) != 0);
    }
    if ((flags & SaveFlag::Copy) == 0)
        AddToSystemRecent(document.path);
    RecordRecentFile(document.path);
    // The file's new time, size and identity are the ones the document holds and watching starts from.
    AcceptFileState(written);
    if (FileHooks().fileUsed)
        FileHooks().fileUsed(document.path);
    // The user edited the program's own settings: they take effect now.
    const bool programIni = SamePath(document.path, Process().iniPath);
    if (programIni) {
        ReadSettings2FromIni(CommandLineChoices{});
        ReadSettingsFromIni(false);
        ReloadRecentFilesFromIni();
    }
    if (FileHooks().settingsFileSaved &&
        (programIni || SamePath(document.path, ToWide(Schemes::DarkThemeIniPath(ToU16(Process().iniPath))))))
        FileHooks().settingsFileSaved(!programIni);
    RefreshAfterOpen(main);
    return true;
}

bool SavedBeforeTools() {
    return !Process().settings.Flag(Setting::SaveBeforeRunningTools) || SaveFile(SaveFlag::Prompt);
}

bool OverwriteDocumentFile(FileSystem &files) {
    MainWindow &main = TheMainWindow();
    const std::wstring path = CurrentDocument().path;
    // Nobody is asked here: another program's change stays, and the caller keeps the text in a copy instead.
    if (path.empty() || HasReadOnlyAttribute(path) || FileChangedSinceAccepted())
        return false;
    // Nor when another program writes it while this write is under way.
    const std::optional<WatchedFileFacts> &accepted = CurrentDocument().acceptedFile;
    const DocumentWriteResult result = WriteCurrentDocument(main, path, WriterFlag::NoFixUps, files,
                                                            LossyQuestion::Refuse, accepted ? &*accepted : nullptr);
    if (!result.Written())
        return false;
    AcceptFileState(result.facts);
    return true;
}

} // namespace Korvelin::App
