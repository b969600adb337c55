/*
 * Puts new content into a file by writing a temporary file beside it, which takes the target's
 * name only after it has been written, flushed and closed. A file with several hard links, or one
 * beside which no temporary file can be made, is written in place behind a compared backup copy.
 * Facts about the target are read before anything changes and are used to put back its access,
 * attributes and, on request, times. The overloads for pieces wrap them in a ContentSource and end
 * in the one that does the work.
 */
#include "app/win32/files/SafeFileWriter.h"

#include "app/win32/base/LongPaths.h"
#include "base/handles/FileHandle.h"

#include <algorithm>
#include <vector>

namespace Korvelin::App {

using Tessera::Win32::FileHandle;

namespace {

// WriteFile takes a 32-bit count; large pieces go in chunks of this size.
constexpr DWORD WriteChunk = 64u << 20;
constexpr int TempNameAttempts = 16;
constexpr DWORD CompareChunk = 1u << 20;

// The target as it was before the write. It is read up front because a replacement brings its own
// times, attributes and access.
struct FileFacts {
    bool exists = false;
    DWORD attributes = 0;
    DWORD links = 1;
    FILETIME created{};
    FILETIME accessed{};
    FILETIME written{};
    std::vector<BYTE> security; // owner, group and DACL, self-relative; empty when unreadable
};

constexpr SECURITY_INFORMATION AccessParts =
    OWNER_SECURITY_INFORMATION | GROUP_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION;

// The first call passes no buffer and only reports the size needed; the second fills a buffer of
// that size. An empty result makes RestoreSecurity leave the new file's access alone.
std::vector<BYTE> ReadSecurity(const std::wstring &path) {
    DWORD needed = 0;
    GetFileSecurityW(path.c_str(), AccessParts, nullptr, 0, &needed);
    if (needed == 0)
        return {};
    std::vector<BYTE> security(needed);
    if (!GetFileSecurityW(path.c_str(), AccessParts, security.data(), needed, &needed))
        return {};
    return security;
}

// Gives 1 when the file cannot be opened or queried, so such a file is handled as one with a
// single name.
DWORD LinkCount(const std::wstring &path) {
    const FileHandle file(CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE |
                                      FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    BY_HANDLE_FILE_INFORMATION information{};
    if (!file || !GetFileInformationByHandle(file.Get(), &information))
        return 1;
    return information.nNumberOfLinks;
}

// A folder counts as not existing, and the other fields then keep their defaults.
FileFacts ReadFacts(const std::wstring &path) {
    FileFacts facts;
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data) &&
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        facts.exists = true;
        facts.attributes = data.dwFileAttributes;
        facts.created = data.ftCreationTime;
        facts.accessed = data.ftLastAccessTime;
        facts.written = data.ftLastWriteTime;
        facts.links = LinkCount(path);
        facts.security = ReadSecurity(path);
    }
    return facts;
}

// The attributes a replaced file keeps; where the system's replace does not
// carry them over they are put back.
constexpr DWORD KeptAttributes =
    FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

void RestoreAttributes(const std::wstring &path, const FileFacts &facts) {
    const DWORD now = GetFileAttributesW(path.c_str());
    if (now == INVALID_FILE_ATTRIBUTES || (now & KeptAttributes) == (facts.attributes & KeptAttributes))
        return;
    // Only the kept bits come from the original; the others stay as they are now. With 0x20
    // (archive) now and 0x21 (archive, read-only) before, the result is 0x20 | 0x01 = 0x21.
    SetFileAttributesW(path.c_str(), (now & ~KeptAttributes) | (facts.attributes & KeptAttributes));
}

// The new file gets the original's access: who may read, write and run it
// (under Wine this carries the file's mode). The owner is put back where the
// system lets this user set it.
void RestoreSecurity(const std::wstring &path, const FileFacts &facts) {
    if (facts.security.empty())
        return;
    auto *descriptor = const_cast<BYTE *>(facts.security.data());
    // One refused part, usually the owner, fails the whole call, so the second try sets the access
    // list alone. If that fails too, the write still counts as done.
    if (!SetFileSecurityW(path.c_str(), AccessParts, descriptor))
        SetFileSecurityW(path.c_str(), DACL_SECURITY_INFORMATION, descriptor);
}

void RestoreTimes(const std::wstring &path, const FileFacts &facts) {
    const FileHandle file(CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file)
        SetFileTime(file.Get(), &facts.created, &facts.accessed, &facts.written);
}

// A failed result must carry an error code: ERROR_SUCCESS, left when no system call set a reason,
// becomes ERROR_WRITE_FAULT.
FileWriteResult Failure(DWORD error) {
    return FileWriteResult{.written = false, .error = error != ERROR_SUCCESS ? error : ERROR_WRITE_FAULT};
}

// Writes every piece, then flushes.
bool WriteAll(FileSystem &files, HANDLE file, const ContentSource &content) {
    bool written = true;
    // Handed to the content source, which calls it for each chunk. A chunk of 150 MiB goes out as
    // 64, 64 and 22 MiB. After a failed write, later chunks write nothing and return false, so a
    // source that ignores the result does no harm.
    const ContentWrite write = [&](std::string_view chunk) {
        std::size_t done = 0;
        while (written && done < chunk.size()) {
            const DWORD count = static_cast<DWORD>(std::min<std::size_t>(chunk.size() - done, WriteChunk));
            written = files.Write(file, chunk.data() + done, count);
            done += count;
        }
        return written;
    };
    if (!content(write) || !written) {
        // The source gave up although every write succeeded, so no system call has left a reason;
        // one is set here for the caller's GetLastError. After a failed write the system's own
        // error stays.
        if (written)
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return false;
    }
    // The data is forced to the disk before the caller renames the file, so that the name does not
    // move to content still waiting in the cache.
    return files.Flush(file);
}

// A new file beside the target that nobody else uses.
HANDLE CreateTempBeside(FileSystem &files, const std::wstring &target, std::wstring &tempPath, DWORD &error) {
    const std::wstring_view folder = FolderPart(target);
    const std::wstring_view name = FileNamePart(target);
    error = ERROR_SUCCESS;
    for (int attempt = 0; attempt < TempNameAttempts; ++attempt) {
        wchar_t stamp[32];
        // The name joins the process id and the low 20 bits of the tick count in hex. Process
        // 0x1a2c at tick 0x5abcde gives notes.txt.~1a2cabcde.tmp for notes.txt, and the next
        // attempt ends in abcdf.
        swprintf(stamp, 32, L".~%lx%lx.tmp", GetCurrentProcessId(), (GetTickCount() + attempt) & 0xFFFFFu);
        tempPath = JoinPath(folder, name) + stamp;
        // CREATE_NEW fails on a name that exists instead of overwriting that file, and sharing 0
        // keeps other programs out until the handle is closed.
        HANDLE file = files.Open(ExtendedPath(tempPath), GENERIC_WRITE, 0, CREATE_NEW, FILE_ATTRIBUTE_NORMAL);
        if (file != INVALID_HANDLE_VALUE)
            return file;
        error = GetLastError();
        // Only a name already taken is worth another attempt. Another error, such as a folder that
        // refuses new files, would come back each time.
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS)
            break;
    }
    if (error == ERROR_SUCCESS)
        error = ERROR_FILE_EXISTS;
    tempPath.clear();
    return INVALID_HANDLE_VALUE;
}

// Reads both files in step. Different lengths show up as unequal read counts, and the loop ends
// when both read 0 bytes, so two empty files are the same. A file that cannot be opened or read
// makes the answer false.
bool SameContent(const std::wstring &left, const std::wstring &right) {
    const FileHandle a(CreateFileW(ExtendedPath(left).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                   nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    const FileHandle b(CreateFileW(ExtendedPath(right).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                   nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    bool same = a && b;
    std::vector<char> bufferA(CompareChunk);
    std::vector<char> bufferB(CompareChunk);
    while (same) {
        DWORD readA = 0;
        DWORD readB = 0;
        if (!ReadFile(a.Get(), bufferA.data(), CompareChunk, &readA, nullptr) ||
            !ReadFile(b.Get(), bufferB.data(), CompareChunk, &readB, nullptr) || readA != readB ||
            !std::equal(bufferA.begin(), bufferA.begin() + readA, bufferB.begin())) {
            same = false;
            break;
        }
        if (readA == 0)
            break;
    }
    return same;
}

// No temporary file can live beside the target: write in place, but only after
// a verified copy of the old content exists elsewhere.
FileWriteResult WriteInPlace(FileSystem &files, const std::wstring &path, const FileFacts &facts,
                             const ContentSource &content, DWORD tempError) {
    const std::wstring target = ExtendedPath(path);
    std::wstring backup;
    if (facts.exists) {
        wchar_t tempFolder[MAX_PATH + 1]{};
        wchar_t tempName[MAX_PATH + 1]{};
        // GetTempFileNameW with the number 0 creates the empty file itself, and the copy below
        // replaces it. The target is still untouched if this fails. For a linked file tempError is
        // ERROR_SUCCESS, which Failure turns into ERROR_WRITE_FAULT.
        if (GetTempPathW(MAX_PATH + 1, tempFolder) == 0 || GetTempFileNameW(tempFolder, L"kvb", 0, tempName) == 0)
            return Failure(tempError);
        backup = tempName;
        if (!files.Copy(target, backup) || !SameContent(target, backup)) {
            const DWORD error = GetLastError();
            files.Remove(backup);
            return Failure(tempError != ERROR_SUCCESS ? tempError : error);
        }
    }
    // An existing file is opened, not created anew, so its other names, access and attributes
    // stay. For a new file CREATE_NEW fails if another program has made one of that name since the
    // facts were read.
    HANDLE file = files.Open(target, GENERIC_WRITE, FILE_SHARE_READ, facts.exists ? OPEN_EXISTING : CREATE_NEW,
                             FILE_ATTRIBUTE_NORMAL);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        if (!backup.empty())
            files.Remove(backup);
        return Failure(error);
    }
    // The handle is fresh and its pointer at 0, so the truncation empties the file before the
    // first chunk.
    bool ok = files.Truncate(file) && WriteAll(files, file, content);
    // Taken before Close, which can change the last error; a failing Close is reported only when
    // the writing itself succeeded.
    DWORD error = ok ? ERROR_SUCCESS : GetLastError();
    if (!files.Close(file) && ok) {
        ok = false;
        error = GetLastError();
    }
    // The handle has to be closed by now: it does not share writing, so the copy back could not
    // open the target. An empty backup name means there was no old content, and the partly written
    // new file is removed.
    if (!ok) {
        if (backup.empty())
            files.Remove(target);
        else if (files.Copy(backup, target))
            files.Remove(backup);
        // When even the copy back fails, the old content stays in the backup file.
        return Failure(error);
    }
    if (!backup.empty())
        files.Remove(backup);
    return FileWriteResult{.written = true};
}

} // namespace

// The text is moved into the source, which therefore does not depend on the caller's string.
ContentSource FixedContent(std::string text) {
    return [text = std::move(text)](const ContentWrite &write) { return write(text); };
}

FileWriteResult WriteFileSafely(FileSystem &files, const std::wstring &path, std::span<const std::string> pieces,
                                FileWriteOptions options) {
    const std::vector<std::string_view> views(pieces.begin(), pieces.end());
    return WriteFileSafely(files, path, std::span<const std::string_view>(views), options);
}

FileWriteResult WriteFileSafely(FileSystem &files, const std::wstring &path,
                                std::span<const std::string_view> pieces, FileWriteOptions options) {
    // The walk stops at the first piece that write refuses. No pieces at all is a success and
    // gives an empty file.
    const ContentSource content = [pieces](const ContentWrite &write) {
        return std::all_of(pieces.begin(), pieces.end(), [&](std::string_view piece) { return write(piece); });
    };
    return WriteFileSafely(files, path, content, options);
}

FileWriteResult WriteFileSafely(FileSystem &files, const std::wstring &path, const ContentSource &content,
                                FileWriteOptions options) {
    const std::wstring target = ExtendedPath(path);
    const FileFacts facts = ReadFacts(target);

    std::wstring tempPath;
    DWORD error = ERROR_SUCCESS;
    // A file with several names is one file: replacing it would part this
    // name from the others, which would keep the old text. It is written in
    // place, after a verified copy of the old content.
    const bool linked = facts.exists && facts.links > 1;
    // For a linked file no attempt is made and error stays ERROR_SUCCESS.
    HANDLE temp = linked ? INVALID_HANDLE_VALUE : CreateTempBeside(files, path, tempPath, error);
    if (temp == INVALID_HANDLE_VALUE) {
        FileWriteResult result = WriteInPlace(files, path, facts, content, error);
        // A file written in place keeps its own access and attributes, so only the times may need
        // putting back.
        if (result.written && options.keepTimes && facts.exists)
            RestoreTimes(target, facts);
        return result;
    }
    const std::wstring tempTarget = ExtendedPath(tempPath);

    bool ok = WriteAll(files, temp, content);
    error = ok ? ERROR_SUCCESS : GetLastError();
    // The temporary file was opened without sharing, so it must be closed before it can be
    // renamed. A failed Close counts as a failed write, since the target is still untouched.
    if (!files.Close(temp) && ok) {
        ok = false;
        error = GetLastError();
    }
    if (ok) {
        if (facts.exists) {
            ok = files.Replace(target, tempTarget);
            if (!ok) {
                error = GetLastError();
                // Where replacing is not offered, an atomic rename still never
                // leaves the target half written; the attributes are put back after it.
                if (error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION &&
                    error != ERROR_UNABLE_TO_MOVE_REPLACEMENT_2) {
                    ok = files.Move(tempTarget, target, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
                    if (!ok)
                        error = GetLastError();
                }
            }
        } else {
            // Without the replace flag the move fails if a file has appeared under this name since
            // the facts were read, instead of overwriting it.
            ok = files.Move(tempTarget, target, MOVEFILE_WRITE_THROUGH);
            if (!ok)
                error = GetLastError();
        }
    }
    if (!ok) {
        files.Remove(tempTarget);
        return Failure(error);
    }
    if (facts.exists) {
        // After the plain move the file has the access and attributes it was created with as a
        // temporary file, so both are put back from the facts.
        RestoreSecurity(target, facts);
        RestoreAttributes(target, facts);
    }
    if (options.keepTimes && facts.exists)
        RestoreTimes(target, facts);
    return FileWriteResult{.written = true};
}

FileWriteResult TouchFile(const std::wstring &path) {
    const FileHandle file(CreateFileW(ExtendedPath(path).c_str(), FILE_WRITE_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                                      nullptr));
    if (!file)
        return Failure(GetLastError());
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    // The null arguments leave the creation and access times unchanged; only the last-write time
    // moves to now, and the content is not touched.
    const bool ok = SetFileTime(file.Get(), nullptr, nullptr, &now) != FALSE;
    const DWORD error = ok ? ERROR_SUCCESS : GetLastError();
    return ok ? FileWriteResult{.written = true} : Failure(error);
}

} // namespace Korvelin::App
