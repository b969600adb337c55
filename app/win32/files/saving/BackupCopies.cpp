/*
 * Turns a document into a stream of chunks that the safe writer pulls, so the text is read from
 * the edit view only while the file is being written. SaveBackupCopy gathers the active document's
 * path, text source and line ending, WriteDocumentCopy picks the target, and WriteNew does the
 * writing. A source made from a view refers to that view, which must outlive it. The sources share
 * one static buffer, so two copies must not be streamed at the same time.
 */
#include "app/win32/files/saving/BackupCopies.h"

#include "app/win32/base/ActiveDocument.h"
#include "app/win32/base/AppProcess.h"
#include "app/win32/base/KnownFolders.h"
#include "app/win32/base/LongPaths.h"
#include "app/win32/base/MainWindow.h"
#include "app/win32/base/WideText.h"
#include "app/win32/editview/EditView.h"
#include "app/win32/files/saving/SafeFileWriter.h"
#include "editor/messages/TypedMessages.h"
#include "win32/host/HostTextConversion.h"

#include <knownfolders.h>
#include <shlobj.h>

#include <algorithm>
#include <memory>
#include <new>

namespace Korvelin::App {

namespace {

std::string_view LineEnd(EolMode mode) {
    switch (mode) {
    case EolMode::Cr:
        return "\r";
    case EolMode::Lf:
        return "\n";
    // Any value other than Cr and Lf ends the line with CRLF.
    default:
        return "\r\n";
    }
}

// The size of the ranges a copy reads from the component.
constexpr std::size_t CopyRange = 1u << 20;

// Returned by reference so that PrepareCopyBuffer can fill it; null until then.
std::unique_ptr<char[]> &CopyBuffer() {
    static std::unique_ptr<char[]> buffer;
    return buffer;
}

// A copy is always a new file; a name taken already counts as a failed
// creation. The header line, when given, comes before the text.
CopyWritten WriteNew(FileSystem &files, const std::wstring &path, std::string_view header, const ContentSource &text) {
    // A folder of that name has attributes too, so it also counts as taken.
    if (GetFileAttributesW(ExtendedPath(path).c_str()) != INVALID_FILE_ATTRIBUTES)
        return CopyWritten{.path = {}, .error = ERROR_FILE_EXISTS};
    // Each run of this source starts again with the header and then the whole text. A failed
    // header write ends the run before the text is asked for. Header and text are captured by
    // reference, so the source must not be kept beyond this call.
    const ContentSource content = [&](const ContentWrite &write) {
        return (header.empty() || write(header)) && text(write);
    };
    const FileWriteResult result = WriteFileSafely(files, path, content);
    if (!result.written)
        return CopyWritten{.path = {}, .error = result.error};
    return CopyWritten{.path = path, .error = ERROR_SUCCESS};
}

} // namespace

// Local time can repeat when the clock is set back; WriteNew refuses a copy whose name comes out
// the same as an existing one.
CopyTime LocalCopyTime() {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    return CopyTime{.year = now.wYear,
                    .month = now.wMonth,
                    .day = now.wDay,
                    .hour = now.wHour,
                    .minute = now.wMinute,
                    .second = now.wSecond,
                    .milliseconds = now.wMilliseconds};
}

bool PrepareCopyBuffer() {
    std::unique_ptr<char[]> &buffer = CopyBuffer();
    // A failed allocation leaves the pointer null, so the next call tries again.
    if (!buffer)
        buffer.reset(new (std::nothrow) char[CopyRange + 1]);
    return buffer != nullptr;
}

ContentSource EditViewText(const EditView &view) {
    return [&view](const ContentWrite &write) {
        if (!PrepareCopyBuffer())
            return false;
        char *buffer = CopyBuffer().get();
        const std::intptr_t length = view.Length();
        // With a length of 2,500,000 the ranges are 0 to 1,048,576, then to 2,097,152, then to
        // 2,500,000. They are cut by position alone, so a multi-byte character may be split
        // between two chunks.
        for (std::intptr_t start = 0; start < length;) {
            const std::intptr_t end = std::min<std::intptr_t>(length, start + static_cast<std::intptr_t>(CopyRange));
            Tessera::TextRangeRecord range{.start = start, .end = end, .text = buffer};
            const std::intptr_t got = Tessera::Ecm::GetTextRange(view, &range);
            // A short range fails the whole copy rather than leaving a gap in it. The chunk points
            // into the shared buffer and holds only until the next range is read.
            if (got != end - start || !write(std::string_view(buffer, static_cast<std::size_t>(got))))
                return false;
            start = end;
        }
        return true;
    };
}

CopyWritten WriteDocumentCopy(FileSystem &files, const DocumentCopy &copy, CopyKind kind, const CopyTime &time,
                              DWORD processId, const std::wstring &autoSaveFolder) {
    const std::wstring name = ToWide(MakeCopyName(ToU16(copy.documentPath), time, processId, kind));
    if (!copy.documentPath.empty()) {
        CopyWritten beside = WriteNew(files, name, {}, copy.text);
        // Without an autosave folder the first failure is the answer; otherwise the caller gets
        // the result of the second attempt alone.
        if (!beside.path.empty() || autoSaveFolder.empty())
            return beside;
        // The header is put in the same encoding as the text after it, so that the copy reads as
        // one encoding throughout.
        const std::string header = CopyHeaderLine(copy.ansi ? Tessera::Win32::CodePageFromWide(0, copy.documentPath)
                                                            : Tessera::Win32::Utf8FromWide(copy.documentPath),
                                                  LineEnd(copy.eolMode));
        return WriteNew(files, ToWide(CopyPathInFolder(ToU16(autoSaveFolder), ToU16(name))), header, copy.text);
    }
    if (autoSaveFolder.empty())
        return CopyWritten{.path = {}, .error = ERROR_PATH_NOT_FOUND};
    return WriteNew(files, ToWide(CopyPathInFolder(ToU16(autoSaveFolder), ToU16(name))), {}, copy.text);
}

std::wstring GetAutoSaveFolder() {
    static std::wstring folder = [] {
        const std::wstring local = KnownFolderPath(FOLDERID_LocalAppData);
        return ToWide(AutoSaveFolderPath(ToU16(local), ToU16(Process().moduleFolder)));
    }();
    // The path is worked out once, but its existence is checked on each call, so a folder deleted
    // while the program runs is made again. The path is returned even when creation fails.
    if (GetFileAttributesW(folder.c_str()) == INVALID_FILE_ATTRIBUTES)
        SHCreateDirectoryExW(nullptr, folder.c_str(), nullptr);
    return folder;
}

CopyWritten SaveBackupCopy(FileSystem &files) {
    EditView &view = TheMainWindow().Edit();
    // An empty path with ERROR_SUCCESS lets the caller tell "nothing to copy" from a failure.
    if (view.Length() == 0)
        return {};
    const DocumentState &document = CurrentDocument();
    const DocumentCopy copy{.documentPath = document.path,
                            .text = EditViewText(view),
                            .eolMode = document.eolMode,
                            .ansi = document.encoding == EncodingRows::Ansi};
    const CopyWritten written =
        WriteDocumentCopy(files, copy, CopyKind::Backup, LocalCopyTime(), GetCurrentProcessId(), GetAutoSaveFolder());
    if (written.path.empty())
        Process().lastError = written.error;
    return written;
}

} // namespace Korvelin::App
