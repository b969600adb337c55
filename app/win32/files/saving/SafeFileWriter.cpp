#include "app/win32/files/saving/SafeFileWriter.h"

#include "app/core/files/SaveDecisions.h"
#include "app/win32/base/LongPaths.h"
#include "app/win32/files/saving/InPlaceWrite.h"
#include "app/win32/files/saving/OpenFileFacts.h"
#include "base/handles/FileHandle.h"
#include "base/handles/GdiHandles.h"
#include "base/text/Fnv1aHash.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <cwctype>
#include <optional>
#include <utility>
#include <vector>

namespace Korvelin::App {

using Tessera::Win32::FileHandle;
using Tessera::Win32::FileSearchHandle;

namespace {

// WriteFile takes a 32-bit count; large pieces go in chunks of this size.
constexpr DWORD WriteChunk = 64u << 20;
constexpr int UniqueNameAttempts = 16;
constexpr DWORD CopyChunk = 1u << 20;

// The files the writer makes are named after a file: "<name>.~<stamp><ending>",
// the stamp in hexadecimal digits. In the temporary folder, which holds the
// copies of files from every folder, the name is followed by a short hash of
// the file's full path: "<name>.<hash>.~<stamp><ending>".
constexpr std::wstring_view StampStart = L".~";
// A whole copy of a file's old content, or a new file before it takes its name.
constexpr std::wstring_view WholeEnding = L".tmp";
// A copy still being written: it holds nothing the file lacks, since the file
// is touched only once its copy is whole.
constexpr std::wstring_view IncompleteEnding = L".incomplete";

// Whether a file is there, and its times, to be given back after a write.
struct FileTimes {
    bool exists = false;
    FILETIME created{};
    FILETIME accessed{};
    FILETIME written{};
};

FileTimes ReadTimes(const std::wstring &path) {
    FileTimes times;
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data) &&
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        times.exists = true;
        times.created = data.ftCreationTime;
        times.accessed = data.ftLastAccessTime;
        times.written = data.ftLastWriteTime;
    }
    return times;
}

// Gives the file open as `file` its old times (`kept`) or a last-write time
// of now. A written file's time is set so, explicitly, because a file system
// may set the time of a write only when the handle closes, after the writer
// read it; a time set through the handle stays.
bool StampTimes(HANDLE file, const FileTimes *kept) {
    if (kept != nullptr)
        return SetFileTime(file, &kept->created, &kept->accessed, &kept->written) != FALSE;
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    return SetFileTime(file, nullptr, nullptr, &now) != FALSE;
}

// Gives the open file the last-write time given (a FILETIME's value).
void SetLastWriteTime(HANDLE file, std::uint64_t time) {
    FILETIME written{};
    written.dwLowDateTime = static_cast<DWORD>(time);
    written.dwHighDateTime = static_cast<DWORD>(time >> 32);
    SetFileTime(file, nullptr, nullptr, &written);
}

FileWriteResult Failure(DWORD error, FileWriteStep step = FileWriteStep::File) {
    return FileWriteResult{.written = false,
                           .error = error != ERROR_SUCCESS ? error : ERROR_WRITE_FAULT,
                           .failed = step,
                           .facts = {},
                           .keptCopy = {}};
}

// Writes every piece in turn from the file's start; `count` gets the bytes
// written. A failed write's reason is kept from the moment it failed: the
// source may call the system again before it gives up.
bool WriteAll(FileSystem &files, HANDLE file, const ContentSource &content, std::uint64_t &count) {
    bool written = true;
    DWORD writeError = ERROR_SUCCESS;
    count = 0;
    const ContentWrite write = [&](std::string_view chunk) {
        std::size_t done = 0;
        while (written && done < chunk.size()) {
            const DWORD part = static_cast<DWORD>(std::min<std::size_t>(chunk.size() - done, WriteChunk));
            written = files.Write(file, chunk.data() + done, part, count);
            if (!written)
                writeError = GetLastError();
            done += part;
            count += written ? part : 0;
        }
        return written;
    };
    if (!content(write) || !written) {
        SetLastError(written ? ERROR_NOT_ENOUGH_MEMORY : writeError);
        return false;
    }
    return true;
}

// The number of bytes the content gives, asked for once to count them; false
// (the last error set) when it could not be produced.
bool CountContent(const ContentSource &content, std::uint64_t &count) {
    count = 0;
    if (content([&](std::string_view chunk) {
            count += chunk.size();
            return true;
        }))
        return true;
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return false;
}

// Whether the open file is `count` bytes long: nothing but what this write put
// there, as far as its size tells.
bool HoldsOnly(FileSystem &files, HANDLE file, std::uint64_t count) {
    const WatchedFileFacts facts = files.Facts(file);
    return facts.readable && facts.size == count;
}

// Ends a write of `count` bytes to a new file: its time is set, it is
// flushed, and `facts` get the file as this write left it: the size written,
// and the time as set. The time is set only while the file holds the bytes of
// this write alone. False when the flush failed.
bool FinishWrite(FileSystem &files, HANDLE file, std::uint64_t count, WatchedFileFacts &facts) {
    facts = {};
    const bool alone = HoldsOnly(files, file, count);
    const bool stamped = alone && StampTimes(file, nullptr);
    const WatchedFileFacts asStamped = stamped ? files.Facts(file) : WatchedFileFacts{};
    if (!files.Flush(file))
        return false;
    // A time that could not be set is only known once the handle closes: the
    // facts stay unread, for the file as it then is.
    if (alone && !stamped)
        return true;
    facts = files.Facts(file);
    if (!facts.readable)
        return true;
    facts.size = count;
    if (asStamped.readable)
        facts.lastWrite = asStamped.lastWrite;
    return true;
}

bool RewindFile(HANDLE file) {
    return SetFilePointerEx(file, LARGE_INTEGER{}, nullptr, FILE_BEGIN) != FALSE;
}

// What reading a written file back found.
enum class ReadBack {
    Same,       // exactly the bytes of the content, and nothing after them
    Different,  // other bytes, fewer or more: another program wrote the file meanwhile
    Unreadable, // the file or the content could not be read; the last error tells why
};

// Reads the open file from its start through its own handle and compares it
// with the bytes the content gives, asked for a second time (the content is
// the same each time it is asked for).
ReadBack ReadBackContent(FileSystem &files, HANDLE file, const ContentSource &content) {
    if (!RewindFile(file))
        return ReadBack::Unreadable;
    std::vector<char> buffer(CopyChunk);
    DWORD held = 0;
    DWORD at = 0;
    bool same = true;
    bool unreadable = false;
    DWORD readError = ERROR_SUCCESS;
    // False at the end of the file or when it cannot be read.
    const auto moreBytes = [&] {
        if (at < held)
            return true;
        at = 0;
        if (!files.Read(file, buffer.data(), CopyChunk, held)) {
            held = 0;
            unreadable = true;
            readError = GetLastError();
        }
        return held > 0;
    };
    const ContentWrite compare = [&](std::string_view chunk) {
        while (same && !chunk.empty() && moreBytes()) {
            const DWORD part = static_cast<DWORD>(std::min<std::size_t>(chunk.size(), held - at));
            same = std::memcmp(chunk.data(), buffer.data() + at, part) == 0;
            chunk.remove_prefix(part);
            at += part;
        }
        same = same && chunk.empty();
        return same;
    };
    const bool produced = content(compare);
    if (unreadable) {
        SetLastError(readError != ERROR_SUCCESS ? readError : ERROR_READ_FAULT);
        return ReadBack::Unreadable;
    }
    if (!same)
        return ReadBack::Different;
    if (!produced) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return ReadBack::Unreadable;
    }
    const bool more = moreBytes();
    if (unreadable) {
        SetLastError(readError != ERROR_SUCCESS ? readError : ERROR_READ_FAULT);
        return ReadBack::Unreadable;
    }
    return more ? ReadBack::Different : ReadBack::Same;
}

// Holds the whole file, and everything past its end, locked from the first
// look at it to the end of the writes: Windows then refuses other programs'
// writes to it (an append included), so that none lands between a check and
// the write or cut it guards. A file system without locks leaves it
// unlocked; the writer's checks still find every other write.
class WholeFileLock {
public:
    explicit WholeFileLock(HANDLE file_) : file(file_) {
        OVERLAPPED from{};
        locked = LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD, MAXDWORD, &from) !=
                 FALSE;
    }
    ~WholeFileLock() { Release(); }
    WholeFileLock(const WholeFileLock &) = delete;
    WholeFileLock &operator=(const WholeFileLock &) = delete;
    // Before the handle closes: a lock left to the close goes at a time the system does not tell.
    void Release() {
        OVERLAPPED from{};
        if (std::exchange(locked, false))
            UnlockFileEx(file, 0, MAXDWORD, MAXDWORD, &from);
    }

private:
    HANDLE file;
    bool locked = false;
};

// Copies the content of the open file `from`, read from its start through its
// own handle, into the open file `to` from its start, then flushes `to`;
// `copied` gets the bytes copied.
bool CopyContent(FileSystem &files, HANDLE from, HANDLE to, std::uint64_t &copied) {
    copied = 0;
    if (!RewindFile(from))
        return false;
    std::vector<char> buffer(CopyChunk);
    for (;;) {
        DWORD read = 0;
        if (!files.Read(from, buffer.data(), CopyChunk, read))
            return false;
        if (read == 0)
            return files.Flush(to);
        if (!files.Write(to, buffer.data(), read, copied))
            return false;
        copied += read;
    }
}

// A new file "<name>.~<stamp><ending>" in the folder, created with the
// security descriptor given (nullptr: the folder's default), whose stamp no
// file there uses with this ending nor with `laterEnding`, the ending it is to
// take. `stem` gets its path without the ending.
HANDLE CreateUniqueFile(FileSystem &files, std::wstring_view folder, std::wstring_view name, std::wstring_view ending,
                        std::wstring_view laterEnding, PSECURITY_DESCRIPTOR security, std::wstring &stem,
                        DWORD &error) {
    error = ERROR_SUCCESS;
    for (int attempt = 0; attempt < UniqueNameAttempts; ++attempt) {
        wchar_t stamp[32];
        swprintf(stamp, 32, L"%lx%lx", GetCurrentProcessId(), (GetTickCount() + attempt) & 0xFFFFFu);
        stem = JoinPath(folder, name) + std::wstring(StampStart) + stamp;
        if (!laterEnding.empty() &&
            GetFileAttributesW(ExtendedPath(stem + std::wstring(laterEnding)).c_str()) != INVALID_FILE_ATTRIBUTES)
            continue;
        HANDLE file = files.Open(ExtendedPath(stem + std::wstring(ending)), GENERIC_WRITE | FILE_READ_ATTRIBUTES, 0,
                                 CREATE_NEW, FILE_ATTRIBUTE_NORMAL, security);
        if (file != INVALID_HANDLE_VALUE)
            return file;
        error = GetLastError();
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS)
            break;
    }
    if (error == ERROR_SUCCESS)
        error = ERROR_FILE_EXISTS;
    stem.clear();
    return INVALID_HANDLE_VALUE;
}

// Whether a found name is "<name>.~<stamp>.incomplete" (names compared as the file system does).
bool IsIncompleteCopyOf(std::wstring_view found, std::wstring_view name) {
    const std::size_t fixed = name.size() + StampStart.size() + IncompleteEnding.size();
    if (found.size() <= fixed || !found.ends_with(IncompleteEnding) ||
        found.substr(name.size(), StampStart.size()) != StampStart ||
        CompareStringOrdinal(found.data(), static_cast<int>(name.size()), name.data(), static_cast<int>(name.size()),
                             TRUE) != CSTR_EQUAL)
        return false;
    const std::wstring_view stamp = found.substr(name.size() + StampStart.size(), found.size() - fixed);
    return std::all_of(stamp.begin(), stamp.end(), [](wchar_t unit) { return std::iswxdigit(unit) != 0; });
}

// Removes the incomplete copies named after `name` from the folder: left when
// the program ended while writing them, before the file was touched. One that
// another save is writing is open without sharing and stays.
void RemoveIncompleteCopies(FileSystem &files, std::wstring_view folder, std::wstring_view name) {
    const std::wstring pattern =
        JoinPath(folder, name) + std::wstring(StampStart) + L"*" + std::wstring(IncompleteEnding);
    WIN32_FIND_DATAW found{};
    const HANDLE first = FindFirstFileW(ExtendedPath(pattern).c_str(), &found);
    if (first == INVALID_HANDLE_VALUE)
        return;
    const FileSearchHandle search(first);
    do {
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 && IsIncompleteCopyOf(found.cFileName, name))
            files.Remove(ExtendedPath(JoinPath(folder, found.cFileName)));
    } while (FindNextFileW(search.Get(), &found));
}

// The folder for temporary files, or nothing (the last error then tells why, when the system said).
std::wstring TemporaryFolder() {
    SetLastError(ERROR_SUCCESS);
    std::wstring folder(MaxPathUnits, L'\0');
    const DWORD length = GetTempPathW(MaxPathUnits, folder.data());
    folder.resize(length < MaxPathUnits ? length : 0);
    return folder;
}

// The file's access list as a security descriptor to create another file
// with, so that the other file is no more open to others than this one;
// empty when it cannot be read.
std::vector<BYTE> AccessListOf(const std::wstring &path) {
    DWORD needed = 0;
    GetFileSecurityW(path.c_str(), DACL_SECURITY_INFORMATION, nullptr, 0, &needed);
    std::vector<BYTE> security(needed);
    BOOL present = FALSE;
    BOOL defaulted = FALSE;
    PACL acl = nullptr;
    if (needed == 0 || !GetFileSecurityW(path.c_str(), DACL_SECURITY_INFORMATION, security.data(), needed, &needed) ||
        !GetSecurityDescriptorDacl(security.data(), &present, &acl, &defaulted) || !present)
        return {};
    return security;
}

// The name the copies of the open file take in the temporary folder: its own
// name and a hash of its full path (as the file system names it, letters
// folded), so that files of one name in different folders, saved by two
// instances at once, neither share copies nor clear each other's.
std::wstring TemporaryCopyName(HANDLE file, const std::wstring &path) {
    std::wstring full = FinalPathOf(file);
    if (full.empty())
        full = path;
    const int length = static_cast<int>(full.size());
    std::wstring folded(full.size(), L'\0');
    if (LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, full.c_str(), length, folded.data(), length, nullptr,
                      nullptr, 0) != length)
        folded = full;
    wchar_t text[16];
    swprintf(text, 16, L".%08lx", static_cast<unsigned long>(Tessera::Internal::Fnv1aHash(std::wstring_view(folded))));
    return std::wstring(FileNamePart(path)) + text;
}

// A flushed copy of the file's content in the folder, named after `name`: it
// is written under a name marked incomplete and takes its own only once
// whole, so that a copy left by a program that ended midway is either whole
// or plainly of no use. Its path, or nothing with `error` set; `copied` gets
// its size.
std::wstring CopyInto(FileSystem &files, HANDLE from, std::wstring_view folder, std::wstring_view name,
                      PSECURITY_DESCRIPTOR security, DWORD &error, std::uint64_t &copied) {
    std::wstring stem;
    HANDLE file = CreateUniqueFile(files, folder, name, IncompleteEnding, WholeEnding, security, stem, error);
    if (file == INVALID_HANDLE_VALUE)
        return {};
    const std::wstring incomplete = ExtendedPath(stem + std::wstring(IncompleteEnding));
    const std::wstring copy = stem + std::wstring(WholeEnding);
    bool ok = CopyContent(files, from, file, copied);
    error = ok ? ERROR_SUCCESS : GetLastError();
    if (!files.Close(file) && ok) {
        ok = false;
        error = GetLastError();
    }
    if (ok && !files.Move(incomplete, ExtendedPath(copy), MOVEFILE_WRITE_THROUGH)) {
        ok = false;
        error = GetLastError();
    }
    if (ok)
        return copy;
    files.Remove(incomplete);
    return {};
}

// A flushed copy of the content of the file open as `file`, read through that
// handle (the file written, whatever stands at its name by then), made
// before the file is touched. It goes to this user's temporary folder, where nobody else
// may read it and where a copy named after the file is found should the
// program end midway through the write. Where that folder cannot take it
// (missing, full, or on a volume too small), it goes beside the file, created
// with the file's own access list: a new file there would otherwise get the
// folder's access, which may open a private file's content to others. The
// incomplete copies of this file that a program which ended left in either
// place are removed first. Its path, or nothing with `error` set to why the
// temporary folder could not take it; `copied` gets its size.
std::wstring MakeSafetyCopy(FileSystem &files, const std::wstring &path, HANDLE file, DWORD &error,
                            std::uint64_t &copied) {
    const std::wstring_view folder = FolderPart(path);
    const std::wstring_view name = FileNamePart(path);
    RemoveIncompleteCopies(files, folder, name);
    const std::wstring temporary = TemporaryFolder();
    std::wstring copy;
    if (temporary.empty()) {
        error = GetLastError() != ERROR_SUCCESS ? GetLastError() : ERROR_PATH_NOT_FOUND;
    } else {
        const std::wstring temporaryName = TemporaryCopyName(file, path);
        RemoveIncompleteCopies(files, temporary, temporaryName);
        copy = CopyInto(files, file, temporary, temporaryName, nullptr, error, copied);
    }
    if (!copy.empty())
        return copy;
    std::vector<BYTE> access = AccessListOf(ExtendedPath(path));
    if (access.empty())
        return {};
    DWORD besideError = ERROR_SUCCESS;
    return CopyInto(files, file, folder, name, access.data(), besideError, copied);
}

// Puts the copied content back into the open file, in place: written over
// it from its start, and the file then given the copy's length where it has
// another (a write whose cut failed needs none).
bool RestoreFromCopy(FileSystem &files, HANDLE file, const std::wstring &copy) {
    HANDLE source = files.Open(copy, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING,
                               FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (source == INVALID_HANDLE_VALUE)
        return false;
    std::uint64_t copied = 0;
    const bool ok = CopyContent(files, source, file, copied) &&
                    (HoldsOnly(files, file, copied) || (files.Truncate(file, copied) && files.Flush(file)));
    files.Close(source);
    return ok;
}

// The same, through a handle opened again, once the writer's own handle is
// closed; only while the path still names the file written (`identity`).
bool RestoreAtPath(FileSystem &files, const std::wstring &target, const FileIdentityBytes &identity,
                   const std::wstring &copy) {
    HANDLE file = files.Open(target, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    const bool ok = SameFile(IdentityOfOpenFile(file).value_or(FileIdentityBytes{}), identity) &&
                    RestoreFromCopy(files, file, copy);
    return files.Close(file) && ok;
}

// The file at the path, when it is no longer the file open as `own`: another
// program put another file at its name (a rename over it, as many programs
// save), or removed it (then not readable).
std::optional<WatchedFileFacts> ReplacedAtPath(FileSystem &files, const std::wstring &path,
                                               const WatchedFileFacts &own) {
    const WatchedFileFacts found = files.FactsAt(path);
    if (found.readable && SameFile(found.identity, own.identity))
        return std::nullopt;
    return found;
}

// `keptCopy`: the copy of the old content, where the writer could not take
// back all it did (empty: it did).
FileWriteResult ChangedOutside(const WatchedFileFacts &found, std::wstring keptCopy = {}) {
    return FileWriteResult{.written = false, .changedOutside = true, .facts = found, .keptCopy = std::move(keptCopy)};
}

// How the end of a write over an existing file went.
enum class Ending {
    Written,
    Failed,        // the flush or the read-back failed; the last error tells why
    WrittenInside, // another program wrote, cut or rewrote the file meanwhile
    Replaced,      // the path no longer names the file written
};

// Ends a write of `count` bytes over the existing file open as `file` (`own`:
// as the writer found it before it wrote). The time is set (kept or now) only
// while the file holds the bytes of this write alone, never over another
// program's write; the file is flushed; then it is read back whole and
// compared with the content, so that another program's write or cut after
// the writer's last step shows (an append shows already in the size: it went
// past the content's end); its time and size are read once more, so that a
// write after the time was set shows; and last the path must still name it.
// `facts` get the file as this write left it: the size written and the time
// as set (unread when the time could not be set: the file system tells it
// once the handle closes).
Ending FinishOverExisting(FileSystem &files, HANDLE file, const std::wstring &path, const ContentSource &content,
                          std::uint64_t count, const FileTimes *kept, const WatchedFileFacts &own,
                          WatchedFileFacts &facts) {
    facts = {};
    if (!HoldsOnly(files, file, count))
        return Ending::WrittenInside;
    const bool stamped = StampTimes(file, kept);
    const WatchedFileFacts asStamped = stamped ? files.Facts(file) : WatchedFileFacts{};
    if (!files.Flush(file))
        return Ending::Failed;
    switch (ReadBackContent(files, file, content)) {
    case ReadBack::Unreadable:
        return Ending::Failed;
    case ReadBack::Different:
        return Ending::WrittenInside;
    case ReadBack::Same:
        break;
    }
    const WatchedFileFacts now = files.Facts(file);
    if (now.readable && (now.size != count || (asStamped.readable && now.lastWrite != asStamped.lastWrite)))
        return Ending::WrittenInside;
    if (ReplacedAtPath(files, path, own))
        return Ending::Replaced;
    if (asStamped.readable) {
        facts = asStamped;
        facts.size = count;
    }
    return Ending::Written;
}

// An existing file gets its new content in place: it stays the same file, with
// its owner, group, access list (under Wine: its mode), other names, streams
// and attributes. Its old content is copied first and the copy is removed
// only once the new content is written, flushed and read back; a failure puts
// the old content back, and where even that fails the copy keeps it.
// Another program may write the file, or put another at its name, at any
// moment of the save. The write then reports the change rather than success,
// and the file holds what that program left, with nothing of the writer's
// mixed in:
// - before the file is touched, it is compared with the state expected (the
//   caller's own comparison came before the open and the copy, which take a
//   while) and with its copy, and the path must still name it; otherwise it
//   is left as it is;
// - nothing of it is covered or cut before it is checked: the system call
//   right before each write or cut reads the bytes it is to cover or cut,
//   and where the file's end is concerned that end (WriteInPlace). A change
//   found so stays, and the writer's steps before it are taken back: the
//   file is as the other program left the old one;
// - a change after the writer's last step (the last block written, the last
//   cut made) shows when the file is read back: the file is as the other
//   program left the new content;
// - a file no longer at its name when the writing ends gets its old content
//   back (the other program may have kept it under another name);
// - once the handle is closed, the file at the path must be as this write
//   left it.
// Where a step of the writer's cannot be taken back (the other program's
// bytes came after an end the writer added in more than one step or cut
// back in more than one step, or among the writer's own bytes; the old
// content could not be put back into a file replaced at its name), the copy
// of the old content stays, and the result names it.
// From the first look at the file to the end of the writes, Windows refuses
// other programs' writes: a lock over the whole file and past its end. What
// only that lock closes is a write landing between a check and the step it
// guards, two system calls in a row: a write over bytes about to be covered,
// and a write, cut or append at an end about to be cut or added to; the same
// before each step that takes the writer's back. A program that ignores the
// lock (one of the host system under Wine) may have such a write covered or
// cut; at any other moment its write is found and kept.
FileWriteResult WriteOverExisting(FileSystem &files, const std::wstring &path, const ContentSource &content,
                                  const FileTimes *keptTimes, const WatchedFileFacts *expected) {
    std::uint64_t length = 0;
    if (!CountContent(content, length))
        return Failure(GetLastError());
    const std::wstring target = ExtendedPath(path);
    // Held to the end, for reading too: the copy and the read-back go through
    // it, to the file written whatever stands at its name by then. It shares
    // writing as well as reading: a file another program keeps open for
    // writing (a log, say) can still be saved.
    HANDLE file = files.Open(target, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return Failure(GetLastError());
    DWORD error = ERROR_SUCCESS;
    std::uint64_t copiedSize = 0;
    const std::wstring copy = MakeSafetyCopy(files, path, file, error, copiedSize);
    if (copy.empty()) {
        files.Close(file);
        return Failure(error, FileWriteStep::SafetyCopy);
    }
    const std::wstring copyTarget = ExtendedPath(copy);
    // The old content, compared with the file's bytes before each step of the write covers or cuts them.
    const HANDLE copied = files.Open(copyTarget, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING,
                                     FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (copied == INVALID_HANDLE_VALUE) {
        error = GetLastError();
        files.Close(file);
        files.Remove(copyTarget);
        return Failure(error, FileWriteStep::SafetyCopy);
    }
    WholeFileLock lock(file);
    // Closes the file as the write leaves it; the copy goes unless it still holds the only old content.
    const auto leave = [&](bool keepCopy) {
        lock.Release();
        files.Close(copied);
        const bool closed = files.Close(file);
        if (!keepCopy)
            files.Remove(copyTarget);
        return closed;
    };
    const WatchedFileFacts own = files.Facts(file);
    std::optional<WatchedFileFacts> changed = ReplacedAtPath(files, path, own);
    // Changed since the copy was made, or since the caller last knew it.
    if (!changed && (own.size != copiedSize || (expected != nullptr && OverwriteNeedsConsent(own, expected))))
        changed = own;
    if (changed) {
        leave(false);
        return ChangedOutside(*changed);
    }
    const InPlaceResult writing = WriteInPlace(files, file, copied, own.size, content, length);
    WatchedFileFacts facts;
    const Ending ending = writing.outcome == InPlaceOutcome::Written
                              ? FinishOverExisting(files, file, path, content, length, keptTimes, own, facts)
                          : writing.outcome == InPlaceOutcome::ChangedOutside ? Ending::WrittenInside
                                                                              : Ending::Failed;
    const bool touched = writing.outcome == InPlaceOutcome::Written || writing.touched;
    switch (ending) {
    case Ending::Failed: {
        error = GetLastError();
        const bool keep = touched && !RestoreFromCopy(files, file, copyTarget);
        // The old content back, with its time: the file is as the caller knew it.
        if (touched && !keep && own.readable)
            SetLastWriteTime(file, own.lastWrite);
        leave(keep);
        FileWriteResult failed = Failure(error);
        failed.keptCopy = keep ? copy : std::wstring();
        return failed;
    }
    case Ending::WrittenInside:
        leave(!writing.takenBack);
        return ChangedOutside(FactsOfFileAt(path), writing.takenBack ? std::wstring() : copy);
    case Ending::Replaced: {
        const bool restored = RestoreFromCopy(files, file, copyTarget);
        leave(!restored);
        return ChangedOutside(FactsOfFileAt(path), restored ? std::wstring() : copy);
    }
    case Ending::Written:
        break;
    }
    if (!leave(true)) {
        error = GetLastError();
        const bool restored = RestoreAtPath(files, target, own.identity, copyTarget);
        if (restored)
            files.Remove(copyTarget);
        FileWriteResult failed = Failure(error);
        failed.keptCopy = restored ? std::wstring() : copy;
        return failed;
    }
    files.Remove(copyTarget);
    // The last look, with the handle closed: the path names the file written, as this write left it.
    const WatchedFileFacts after = FactsOfFileAt(path);
    const bool asLeft = facts.readable
                            ? SameFileState(after, facts)
                            : after.readable && SameFile(after.identity, own.identity) && after.size == length;
    if (!asLeft)
        return ChangedOutside(after);
    return FileWriteResult{.written = true, .facts = facts, .keptCopy = {}};
}

// A new file is written under a temporary name beside it and then takes its
// name, so that nobody sees it half written; where no file can be made beside
// it, it is written under its name and removed again on failure.
FileWriteResult WriteNewFile(FileSystem &files, const std::wstring &path, const ContentSource &content) {
    const std::wstring target = ExtendedPath(path);
    std::wstring stem;
    DWORD error = ERROR_SUCCESS;
    HANDLE file = CreateUniqueFile(files, FolderPart(path), FileNamePart(path), WholeEnding, {}, nullptr, stem, error);
    const bool direct = file == INVALID_HANDLE_VALUE;
    const std::wstring written = direct ? target : ExtendedPath(stem + std::wstring(WholeEnding));
    if (direct) {
        file = files.Open(target, GENERIC_WRITE | FILE_READ_ATTRIBUTES, FILE_SHARE_READ, CREATE_NEW,
                          FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            return Failure(GetLastError());
    }
    std::uint64_t count = 0;
    // Taking its name leaves the file's time and identity as they are.
    WatchedFileFacts facts;
    bool ok = WriteAll(files, file, content, count) && FinishWrite(files, file, count, facts);
    error = ok ? ERROR_SUCCESS : GetLastError();
    if (!files.Close(file) && ok) {
        ok = false;
        error = GetLastError();
    }
    if (ok && !direct) {
        ok = files.Move(written, target, MOVEFILE_WRITE_THROUGH);
        if (!ok)
            error = GetLastError();
    }
    if (!ok) {
        files.Remove(written);
        return Failure(error);
    }
    return FileWriteResult{.written = true, .facts = facts, .keptCopy = {}};
}

} // namespace

ContentSource FixedContent(std::string text) {
    return [text = std::move(text)](const ContentWrite &write) { return write(text); };
}

FileWriteResult WriteFileSafely(FileSystem &files, const std::wstring &path, std::span<const std::string> pieces,
                                FileWriteOptions options) {
    const std::vector<std::string_view> views(pieces.begin(), pieces.end());
    return WriteFileSafely(files, path, std::span<const std::string_view>(views), options);
}

FileWriteResult WriteFileSafely(FileSystem &files, const std::wstring &path, std::span<const std::string_view> pieces,
                                FileWriteOptions options) {
    const ContentSource content = [pieces](const ContentWrite &write) {
        return std::all_of(pieces.begin(), pieces.end(), [&](std::string_view piece) { return write(piece); });
    };
    return WriteFileSafely(files, path, content, options);
}

FileWriteResult WriteFileSafely(FileSystem &files, const std::wstring &path, const ContentSource &content,
                                FileWriteOptions options) {
    const FileTimes times = ReadTimes(ExtendedPath(path));
    if (!times.exists)
        return WriteNewFile(files, path, content);
    return WriteOverExisting(files, path, content, options.keepTimes ? &times : nullptr, options.expected);
}

FileWriteResult TouchFile(const std::wstring &path) {
    // Opened as a write would open it: an attribute-only open would change the time of a read-only file too.
    const FileHandle file(CreateFileW(ExtendedPath(path).c_str(), GENERIC_READ | GENERIC_WRITE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                      nullptr));
    if (!file)
        return Failure(GetLastError());
    // Where the system lets the open through all the same (Wine run by the superuser), the attribute refuses it.
    BY_HANDLE_FILE_INFORMATION information{};
    if (GetFileInformationByHandle(file.Get(), &information) &&
        (information.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0)
        return Failure(ERROR_ACCESS_DENIED);
    if (!StampTimes(file.Get(), nullptr))
        return Failure(GetLastError());
    return FileWriteResult{.written = false, .facts = FactsOfOpenFile(file.Get()), .keptCopy = {}};
}

} // namespace Korvelin::App
