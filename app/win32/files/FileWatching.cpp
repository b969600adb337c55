#include "app/win32/files/FileWatching.h"

#include "app/core/files/FileWatchState.h"
#include "app/core/files/SaveDecisions.h"
#include "app/win32/base/ActiveDocument.h"
#include "app/win32/base/AppProcess.h"
#include "app/win32/base/LongPaths.h"
#include "app/win32/base/MainWindow.h"
#include "app/win32/base/MessageBoxes.h"
#include "app/win32/editview/EditView.h"
#include "app/win32/files/FileIdentity.h"
#include "base/handles/GdiHandles.h"
#include "base/paths/FilePaths.h"

#include <optional>

namespace Korvelin::App {

namespace {

constexpr DWORD WatchedChanges = FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME |
                                 FILE_NOTIFY_CHANGE_ATTRIBUTES | FILE_NOTIFY_CHANGE_SIZE |
                                 FILE_NOTIFY_CHANGE_LAST_WRITE;

struct Watch {
    FileWatchState state;
    Tessera::Win32::ChangeNotificationHandle notification;
    UINT_PTR timer = 0;    // the thread timer's identifier; 0 when none runs
    bool checkDue = false; // the next tick compares the file whatever the notification says
    bool keyTyped = false; // a key was typed, at lastKey (GetTickCount)
    DWORD lastKey = 0;
};

Watch &TheWatch() {
    static Watch watch;
    return watch;
}

UINT CheckInterval() {
    return static_cast<UINT>(Process().settings2.Number(Setting2::FileCheckInterval));
}

// A question or another modal dialog is open (a dialog over the main window
// disables it): a change found now would ask behind it or over it.
bool ModalDialogOpen() {
    const HWND main = TheMainWindow().Handle();
    return MessageOpen() || (main != nullptr && IsWindow(main) && !IsWindowEnabled(main));
}

// The user is typing, and a change found now would be asked about: the
// question waits until typing pauses. (A file that is gone is asked about in
// any mode; its question ignores the keys typed up to it all the same.)
bool QuestionWouldInterruptTyping(const Watch &watch) {
    if (!watch.keyTyped || GetTickCount() - watch.lastKey >= TypingPause)
        return false;
    const FileWatchMode mode = FileWatchModeFromSetting(Process().settings.Number(Setting::FileWatchingMode));
    return ChangeReportAsks(mode, CurrentDocument().NeedsSave() || TheMainWindow().Edit().IsModified());
}

void KillWatchTimer(Watch &watch) {
    if (watch.timer != 0)
        KillTimer(nullptr, watch.timer);
    watch.timer = 0;
}

// Watching ended with a change: the main window reloads or asks before this returns.
void ReportChange(Watch &watch) {
    watch.notification.Reset();
    KillWatchTimer(watch);
    SendMessageW(TheMainWindow().Handle(), APPM_FILE_CHANGED, 0, 0);
}

void CALLBACK FileWatchTimerProc(HWND, UINT, UINT_PTR, DWORD) {
    Watch &watch = TheWatch();
    // Looked at again once the dialog closes or typing pauses: the
    // notification stays signalled, a pending change pending.
    if (ModalDialogOpen() || QuestionWouldInterruptTyping(watch))
        return;
    if (watch.checkDue) {
        watch.checkDue = false;
        watch.timer = SetTimer(nullptr, watch.timer, CheckInterval(), FileWatchTimerProc);
        CheckFileChanged();
        return;
    }
    const HANDLE notification = watch.notification.Get();
    const bool signalled = notification != nullptr && WaitForSingleObject(notification, 0) == WAIT_OBJECT_0;
    const auto quietTime = static_cast<std::uint32_t>(Process().settings2.Number(Setting2::AutoReloadTimeout));
    switch (watch.state.OnTick(GetTickCount(), quietTime, notification != nullptr, signalled)) {
    case FileWatchState::TickAction::Report:
        ReportChange(watch);
        break;
    case FileWatchState::TickAction::Check:
        CheckFileChanged();
        break;
    case FileWatchState::TickAction::Nothing:
        break;
    }
}

// Starts watching the current file from the given state of it; a due check looks at the file at the next tick.
void StartWatching(const std::optional<WatchedFileFacts> &accepted, bool checkSoon) {
    Watch &watch = TheWatch();
    const AppProcess &process = Process();
    DocumentState &document = CurrentDocument();
    const std::wstring &path = document.path;
    watch.notification.Reset();
    watch.checkDue = false;
    const FileWatchMode mode = FileWatchModeFromSetting(process.settings.Number(Setting::FileWatchingMode));
    const int options = process.settings.Number(Setting::FileWatchingOption);
    if (!accepted || !watch.state.Start(mode, options, !path.empty(), *accepted)) {
        watch.state.Stop();
        KillWatchTimer(watch);
        document.watchedFile.reset();
        return;
    }
    document.watchedFile = accepted;
    watch.checkDue = checkSoon;
    // Given the running timer's identifier the system replaces that timer: one watch timer at a time.
    watch.timer = SetTimer(nullptr, watch.timer, checkSoon ? USER_TIMER_MINIMUM : CheckInterval(), FileWatchTimerProc);
    if (watch.state.WantsFolderNotification()) {
        const std::wstring folder(FolderPart(path));
        const HANDLE notification = FindFirstChangeNotificationW(ExtendedPath(folder).c_str(), FALSE, WatchedChanges);
        if (notification != INVALID_HANDLE_VALUE)
            watch.notification.Reset(notification);
    }
}

} // namespace

void SetFileWatching(bool stop) {
    const std::wstring &path = CurrentDocument().path;
    StartWatching(stop || path.empty() ? std::nullopt : std::optional(FileFacts(path)), false);
}

void AcceptFileState(const WatchedFileFacts &asLeft) {
    DocumentState &document = CurrentDocument();
    if (document.path.empty()) {
        document.acceptedFile.reset();
        SetFileWatching(true);
        return;
    }
    // Where the handle could not tell, the file as it is now is the best there is.
    const WatchedFileFacts facts = asLeft.readable ? asLeft : FileFacts(document.path);
    document.acceptedFile = facts;
    // The folder notification starts only now: a write made since the handle
    // left the file (while the rest of the open or save was done) signals
    // nothing, so the file is compared once at the next tick.
    StartWatching(facts, true);
}

bool FileChangedSinceAccepted() {
    const DocumentState &document = CurrentDocument();
    if (document.path.empty())
        return false;
    const std::optional<WatchedFileFacts> &accepted = document.acceptedFile;
    return OverwriteNeedsConsent(FileFacts(document.path), accepted ? &*accepted : nullptr);
}

void WatchActivatedDocument() {
    const DocumentState &document = CurrentDocument();
    // A document watched before compares with what it accepted then; one that was not starts from now.
    if (document.watchedFile || document.path.empty())
        StartWatching(document.watchedFile, true);
    else
        SetFileWatching(false);
}

void CheckFileChanged() {
    Watch &watch = TheWatch();
    switch (watch.state.OnCheck(FileFacts(CurrentDocument().path), GetTickCount())) {
    case FileWatchState::CheckResult::Unchanged:
        // Another file of the folder changed: wait for the next notification.
        if (watch.notification)
            FindNextChangeNotification(watch.notification.Get());
        break;
    case FileWatchState::CheckResult::Pending:
        watch.notification.Reset();
        break;
    case FileWatchState::CheckResult::Report:
        ReportChange(watch);
        break;
    }
}

bool FileWatchingActive() {
    return TheWatch().state.Active();
}

void NoteTypedKey() {
    Watch &watch = TheWatch();
    watch.keyTyped = true;
    watch.lastKey = GetTickCount();
}

} // namespace Korvelin::App
