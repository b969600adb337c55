/*
 * Writes a document's text to a new file of its own, for autosave and backups alike.
 * WriteDocumentCopy makes the name and picks the place: beside a named document first, then the
 * autosave folder, which is the one place for an untitled document. Each attempt goes through
 * WriteNew, and its result holds either a path or an error, so callers test the path for being
 * empty.
 */
#include "app/win32/files/BackupCopies.h"

#include "app/win32/base/ActiveDocument.h"
#include "app/win32/base/AppProcess.h"
#include "app/win32/base/KnownFolders.h"
#include "app/win32/base/LongPaths.h"
#include "app/win32/base/MainWindow.h"
#include "app/win32/base/WideText.h"
#include "app/win32/editview/EditView.h"
#include "app/win32/files/SafeFileWriter.h"
#include "win32/host/HostTextConversion.h"

#include <knownfolders.h>
#include <shlobj.h>

#include <span>

namespace Korvelin::App {

namespace {

std::string_view LineEnd(EolMode mode) {
    switch (mode) {
    case EolMode::Cr:
        return "\r";
    case EolMode::Lf:
        return "\n";
    default:
        return "\r\n";
    }
}

// A copy is made only as a new file; a name taken already counts as a failed creation.
CopyWritten WriteNew(FileSystem &files, const std::wstring &path, std::span<const std::string> pieces) {
    // Asked under the extended path, because a query for a path longer than MAX_PATH could fail
    // and make a taken name look free.
    if (GetFileAttributesW(ExtendedPath(path).c_str()) != INVALID_FILE_ATTRIBUTES)
        return CopyWritten{.path = {}, .error = ERROR_FILE_EXISTS};
    const FileWriteResult result = WriteFileSafely(files, path, pieces);
    if (!result.written)
        return CopyWritten{.path = {}, .error = result.error};
    return CopyWritten{.path = path, .error = ERROR_SUCCESS};
}

CopyTime LocalCopyTime() {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    // SYSTEMTIME counts months from 1, so January is passed on as 1.
    return CopyTime{.year = now.wYear,
                    .month = now.wMonth,
                    .day = now.wDay,
                    .hour = now.wHour,
                    .minute = now.wMinute,
                    .second = now.wSecond,
                    .milliseconds = now.wMilliseconds};
}

} // namespace

CopyWritten WriteDocumentCopy(FileSystem &files, const DocumentCopy &copy, CopyKind kind, const CopyTime &time,
                              DWORD processId, const std::wstring &autoSaveFolder) {
    const std::wstring name = ToWide(MakeCopyName(ToU16(copy.documentPath), time, processId, kind));
    if (!copy.documentPath.empty()) {
        const std::string pieces[] = {copy.text};
        CopyWritten beside = WriteNew(files, name, pieces);
        // Without an autosave folder the first failure is final and its error reaches the caller.
        // With one, the second attempt's result replaces it, error included.
        if (!beside.path.empty() || autoSaveFolder.empty())
            return beside;
        // Away from its document the copy needs to say where it came from, so a line made from the
        // document's path goes first. The path is encoded as ANSI or UTF-8 by the same flag that
        // describes the text, and the line ends as the document's lines do.
        const std::string header = CopyHeaderLine(copy.ansi ? Tessera::Win32::CodePageFromWide(0, copy.documentPath)
                                                            : Tessera::Win32::Utf8FromWide(copy.documentPath),
                                                  LineEnd(copy.eolMode));
        const std::string withHeader[] = {header, copy.text};
        return WriteNew(files, ToWide(CopyPathInFolder(ToU16(autoSaveFolder), ToU16(name))), withHeader);
    }
    if (autoSaveFolder.empty())
        return CopyWritten{.path = {}, .error = ERROR_PATH_NOT_FOUND};
    const std::string pieces[] = {copy.text};
    return WriteNew(files, ToWide(CopyPathInFolder(ToU16(autoSaveFolder), ToU16(name))), pieces);
}

std::wstring GetAutoSaveFolder() {
    static std::wstring folder = [] {
        const std::wstring local = KnownFolderPath(FOLDERID_LocalAppData);
        return ToWide(AutoSaveFolderPath(ToU16(local), ToU16(Process().moduleFolder)));
    }();
    // The path is worked out once per process, but the folder is looked for at each call, so one
    // deleted meanwhile is made again, missing parents included. If that fails, the later write
    // reports the error.
    if (GetFileAttributesW(folder.c_str()) == INVALID_FILE_ATTRIBUTES)
        SHCreateDirectoryExW(nullptr, folder.c_str(), nullptr);
    return folder;
}

CopyWritten SaveBackupCopy(FileSystem &files) {
    EditView &view = TheMainWindow().Edit();
    // An empty document also gives an empty path, but leaves lastError as it was, unlike a failed
    // write.
    if (view.Length() == 0)
        return {};
    const DocumentState &document = CurrentDocument();
    const DocumentCopy copy{.documentPath = document.path,
                            .text = view.Text(),
                            .eolMode = document.eolMode,
                            .ansi = document.encoding == EncodingRows::Ansi};
    const CopyWritten written =
        WriteDocumentCopy(files, copy, CopyKind::Backup, LocalCopyTime(), GetCurrentProcessId(), GetAutoSaveFolder());
    if (written.path.empty())
        Process().lastError = written.error;
    return written;
}

} // namespace Korvelin::App
