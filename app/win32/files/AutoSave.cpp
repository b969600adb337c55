/*
 * Puts the active document's text on disk without being asked and keeps account of the copies
 * made. A modification is counted and starts the main window's timer. AutoSaveDocument then asks
 * the document's counters whether a copy is due, writes the file itself or a copy, and reports the
 * write back to them. The timer flag and the file functions are shared by all documents, while
 * counters and recorded copies belong to whichever document is current at the call.
 */
#include "app/win32/files/AutoSave.h"

#include "app/core/files/SaveDecisions.h"
#include "app/win32/base/ActiveDocument.h"
#include "app/win32/base/AppProcess.h"
#include "app/win32/base/LongPaths.h"
#include "app/win32/base/MainWindow.h"
#include "app/win32/base/WideText.h"
#include "app/win32/editview/EditView.h"
#include "app/win32/files/DocumentFiles.h"
#include "app/win32/files/FileWatching.h"
#include "app/win32/files/saving/BackupCopies.h"

namespace Korvelin::App {

namespace {

// The periodic timer is the main window's; the counters and the recorded
// copies are each document's own (its state, kept by its tab).
struct AutoSaveState {
    // Holds SetTimer's result, so after a failed start it stays false and the next change tries
    // again.
    bool timerRunning = false;
    // Not owned; null stands for the system's file functions.
    FileSystem *files = nullptr;
};

AutoSaveState &State() {
    static AutoSaveState state;
    return state;
}

int Options() {
    return Process().settings.Number(Setting::AutoSaveOption);
}

FileSystem &Files() {
    FileSystem *files = State().files;
    return files != nullptr ? *files : SystemFileSystem();
}

void DeleteCopyFile(const std::u16string &path) {
    if ((Options() & AutoSaveOption::KeepFiles) == 0)
        Files().Remove(ExtendedPath(ToWide(path)));
}

} // namespace

bool AutoSaveDocument(AutoSaveMode mode) {
    EditView &view = TheMainWindow().Edit();
    DocumentState &document = CurrentDocument();
    DocumentAutoSave &record = document.autoSave;
    // Changing the encoding need not modify the text, so the counters are told of it separately.
    const bool reencoded = document.encoding != document.originalEncoding;
    if (!record.counters.CopyDue(mode, document.modified || view.IsModified(), reencoded))
        return false;
    if (view.Length() == 0)
        return false;
    // Other modes and untitled documents go straight to a copy. The overwrite asks no questions:
    // it declines a read-only file or one another program has changed, and the code below then
    // makes the copy.
    if (mode == AutoSaveMode::Periodic && !document.path.empty() && (Options() & AutoSaveOption::OverwriteFile) != 0) {
        // Through the safe writer: a failure leaves the file as it was and a copy is made instead.
        if (OverwriteDocumentFile(Files())) {
            record.counters.CopyWritten(false);
            SetFileWatching(false);
            return true;
        }
    }
    const DocumentCopy copy{.documentPath = document.path,
                            .text = EditViewText(view),
                            .eolMode = document.eolMode,
                            .ansi = document.encoding == EncodingRows::Ansi};
    const CopyWritten written = WriteDocumentCopy(Files(), copy, CopyKind::AutoSave, LocalCopyTime(),
                                                  GetCurrentProcessId(), GetAutoSaveFolder());
    // An empty path is the sign of failure. The counters are not told of a written copy in that
    // case.
    if (written.path.empty()) {
        Process().lastError = written.error;
        return false;
    }
    // Recording may push out an older copy and hand back its path. It is deleted only now, when
    // the newer copy is already on disk.
    if (IsRecordedMode(mode)) {
        if (std::optional<std::u16string> dropped = record.copies.Record(ToU16(written.path)))
            DeleteCopyFile(*dropped);
    }
    record.counters.CopyWritten(reencoded);
    return true;
}

void SetAutoSaveTimer(bool restart) {
    AutoSaveState &state = State();
    const HWND main = TheMainWindow().Handle();
    const std::uint32_t period = ClampAutoSavePeriod(Process().settings.Number(Setting::AutoSavePeriod));
    if ((Options() & AutoSaveOption::Periodic) != 0 && period != 0) {
        // SetTimer on a running timer's id starts its period anew. Without this test steady typing
        // would keep putting the next copy off.
        if (!state.timerRunning || restart)
            state.timerRunning = SetTimer(main, TIMER_AUTOSAVE, period, nullptr) != 0;
    } else if (state.timerRunning) {
        KillTimer(main, TIMER_AUTOSAVE);
        state.timerRunning = false;
    }
}

bool AutoSaveTimerRunning() {
    return State().timerRunning;
}

void NoteAutoSaveChange() {
    CurrentDocument().autoSave.counters.Changed();
    SetAutoSaveTimer(false);
}

void DeleteAutoSaveCopies(bool keepFiles) {
    AutoSaveState &state = State();
    DocumentAutoSave &record = CurrentDocument().autoSave;
    record.counters.Reset();
    if (state.timerRunning) {
        KillTimer(TheMainWindow().Handle(), TIMER_AUTOSAVE);
        state.timerRunning = false;
    }
    // The record is emptied whether or not the files go; a file is deleted only when both
    // keepFiles and the option allow it.
    for (const std::u16string &path : record.copies.TakeAll()) {
        if (!keepFiles)
            DeleteCopyFile(path);
    }
}

const RecordedCopies &AutoSaveRecordedCopies() {
    return CurrentDocument().autoSave.copies;
}

// The object must outlive its use here; passing the returned pointer back restores the earlier
// state.
FileSystem *SetAutoSaveFileSystem(FileSystem *files) {
    FileSystem *previous = State().files;
    State().files = files;
    return previous;
}

} // namespace Korvelin::App
