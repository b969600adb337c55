#include "win32app/support/FaultyFileSystem.h"
#include "win32app/support/TempFolder.h"

#include "app/core/files/FileWatchState.h"
#include "app/win32/files/FileIdentity.h"
#include "app/win32/files/saving/SafeFileWriter.h"
#include "base/handles/FileHandle.h"

#include <sddl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace Korvelin::App {
namespace {

using Testing::FaultyFileSystem;
using Testing::FileBytes;
using Testing::FileStep;
using Testing::PutFile;
using Testing::TempFolder;

const std::string OldContent = "old content\r\nsecond line\r\n";
const std::string LongerOldContent = OldContent + "third line\r\n";
const std::array<std::string, 2> NewPieces = {"new content, ", "in two pieces\n"};

struct Fault {
    const char *name;
    FileStep step;
    int occurrence;
    DWORD error;
    bool written = false; // the writer finds another way, and the save succeeds
    FileWriteStep failed = FileWriteStep::File;
    bool longer = false; // the file starts longer than the new content: the writer cuts it
};

std::wstring TemporaryFolder() {
    wchar_t temp[MAX_PATH + 1]{};
    GetTempPathW(MAX_PATH + 1, temp);
    return temp;
}

// The files of the temporary folder that are copies this process made of a
// file of that name (in any folder: the name is followed by more before the stamp).
std::vector<std::wstring> CopiesInTemporaryFolder(const std::wstring &name) {
    const std::wstring temp = TemporaryFolder();
    wchar_t stamp[32];
    swprintf(stamp, 32, L".*.~%lx*", GetCurrentProcessId());
    std::vector<std::wstring> copies;
    WIN32_FIND_DATAW found{};
    HANDLE search = FindFirstFileW((temp + name + stamp).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return copies;
    do
        copies.push_back(found.cFileName);
    while (FindNextFileW(search, &found));
    FindClose(search);
    return copies;
}

// Every step of writing over an existing file, in the order the writer takes
// them: open the file; copy its old content to the temporary folder (create,
// write, flush, close the copy, give it its whole name); open the copy again
// to compare the file with; give the file its new length (a write of its last
// byte, or a cut of a longer file); read the copy; write the content; flush
// and close the file. A copy the temporary folder does not take goes beside
// the file, and the save succeeds; any other failure leaves the old content.
// Nothing is left behind.
constexpr Fault ExistingFileFaults[] = {
    {.name = "open the file", .step = FileStep::Open, .occurrence = 1, .error = ERROR_SHARING_VIOLATION},
    {.name = "create the copy", .step = FileStep::Open, .occurrence = 2, .error = ERROR_ACCESS_DENIED, .written = true},
    {.name = "write the copy", .step = FileStep::Write, .occurrence = 1, .error = ERROR_DISK_FULL, .written = true},
    {.name = "flush the copy", .step = FileStep::Flush, .occurrence = 1, .error = ERROR_WRITE_FAULT, .written = true},
    {.name = "close the copy", .step = FileStep::Close, .occurrence = 1, .error = ERROR_WRITE_FAULT, .written = true},
    {.name = "name the copy", .step = FileStep::Move, .occurrence = 1, .error = ERROR_ACCESS_DENIED, .written = true},
    {.name = "open the copy to compare with",
     .step = FileStep::Open,
     .occurrence = 3,
     .error = ERROR_SHARING_VIOLATION,
     .failed = FileWriteStep::SafetyCopy},
    {.name = "cut the file",
     .step = FileStep::Truncate,
     .occurrence = 1,
     .error = ERROR_USER_MAPPED_FILE,
     .longer = true},
    {.name = "give the file its length", .step = FileStep::Write, .occurrence = 2, .error = ERROR_DISK_FULL},
    {.name = "read the copy", .step = FileStep::Read, .occurrence = 3, .error = ERROR_READ_FAULT},
    {.name = "write the content", .step = FileStep::Write, .occurrence = 3, .error = ERROR_HANDLE_DISK_FULL},
    {.name = "write the content into the cut file",
     .step = FileStep::Write,
     .occurrence = 2,
     .error = ERROR_HANDLE_DISK_FULL,
     .longer = true},
    {.name = "flush", .step = FileStep::Flush, .occurrence = 2, .error = ERROR_WRITE_FAULT},
    {.name = "close", .step = FileStep::Close, .occurrence = 3, .error = ERROR_WRITE_FAULT},
};

TEST(SafeFileWriter, FailureAtAnyStepLeavesTheOriginalAndReportsTheError) {
    for (const Fault &fault : ExistingFileFaults) {
        SCOPED_TRACE(fault.name);
        TempFolder folder;
        const std::wstring path = folder.File(L"doc.txt");
        const std::string old = fault.longer ? LongerOldContent : OldContent;
        PutFile(path, old);
        FaultyFileSystem files;
        files.FailAt(fault.step, fault.occurrence, fault.error);

        const FileWriteResult result = WriteFileSafely(files, path, NewPieces);

        EXPECT_EQ(result.written, fault.written);
        if (fault.written) {
            EXPECT_EQ(FileBytes(path), NewPieces[0] + NewPieces[1]);
        } else {
            EXPECT_EQ(result.error, fault.error);
            EXPECT_EQ(result.failed, fault.failed);
            EXPECT_EQ(FileBytes(path), old);
        }
        EXPECT_EQ(folder.Names(), std::vector<std::wstring>{L"doc.txt"});
        EXPECT_TRUE(CopiesInTemporaryFolder(L"doc.txt").empty()) << "the copy is removed";
    }
}

// A new file is written under a temporary name and then takes its own; where
// no file can be made beside it, it is written under its name. A failure
// leaves no file.
constexpr Fault NewFileFaults[] = {
    {.name = "create the temporary file",
     .step = FileStep::Open,
     .occurrence = 1,
     .error = ERROR_ACCESS_DENIED,
     .written = true},
    {.name = "create both", .step = FileStep::Open, .occurrence = 2, .error = ERROR_ACCESS_DENIED},
    {.name = "write", .step = FileStep::Write, .occurrence = 2, .error = ERROR_DISK_FULL},
    {.name = "flush", .step = FileStep::Flush, .occurrence = 1, .error = ERROR_WRITE_FAULT},
    {.name = "close", .step = FileStep::Close, .occurrence = 1, .error = ERROR_WRITE_FAULT},
    {.name = "take the name", .step = FileStep::Move, .occurrence = 1, .error = ERROR_ACCESS_DENIED},
};

TEST(SafeFileWriter, ANewFileIsWholeOrAbsent) {
    for (const Fault &fault : NewFileFaults) {
        SCOPED_TRACE(fault.name);
        TempFolder folder;
        const std::wstring path = folder.File(L"new.txt");
        FaultyFileSystem files;
        if (fault.step == FileStep::Open && fault.occurrence == 2)
            files.FailAt(FileStep::Open, 1, fault.error);
        files.FailAt(fault.step, fault.occurrence, fault.error);

        const FileWriteResult result = WriteFileSafely(files, path, NewPieces);

        EXPECT_EQ(result.written, fault.written);
        if (fault.written) {
            EXPECT_EQ(FileBytes(path), NewPieces[0] + NewPieces[1]);
            EXPECT_EQ(folder.Names(), std::vector<std::wstring>{L"new.txt"});
        } else {
            EXPECT_EQ(result.error, fault.error);
            EXPECT_TRUE(folder.Names().empty());
        }
    }
}

TEST(SafeFileWriter, WritesANewFileAndAnOldOneKeepingItsAttributes) {
    TempFolder folder;
    const std::wstring fresh = folder.File(L"fresh.txt");
    ASSERT_TRUE(WriteFileSafely(SystemFileSystem(), fresh, NewPieces).written);
    EXPECT_EQ(FileBytes(fresh), NewPieces[0] + NewPieces[1]);

    const std::wstring hidden = folder.File(L"hidden.txt");
    PutFile(hidden, OldContent);
    SetFileAttributesW(hidden.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE);
    ASSERT_TRUE(WriteFileSafely(SystemFileSystem(), hidden, NewPieces).written);
    EXPECT_EQ(FileBytes(hidden), NewPieces[0] + NewPieces[1]);
    EXPECT_NE(GetFileAttributesW(hidden.c_str()) & FILE_ATTRIBUTE_HIDDEN, 0u);
    EXPECT_EQ(folder.Names().size(), 2u);
}

constexpr FILETIME LongAgo{.dwLowDateTime = 0, .dwHighDateTime = 0x01D00000}; // a day in 2014

void SetTimes(const std::wstring &path, FILETIME time) {
    HANDLE file = CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    SetFileTime(file, &time, &time, &time);
    CloseHandle(file);
}

FILETIME LastWriteTime(const std::wstring &path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data);
    return data.ftLastWriteTime;
}

TEST(SafeFileWriter, KeepsTheTimesWhenAsked) {
    TempFolder folder;
    const std::wstring path = folder.File(L"doc.txt");
    PutFile(path, OldContent);
    SetTimes(path, LongAgo);

    ASSERT_TRUE(WriteFileSafely(SystemFileSystem(), path, NewPieces, {.keepTimes = true}).written);
    const FILETIME written = LastWriteTime(path);
    EXPECT_EQ(CompareFileTime(&written, &LongAgo), 0);
}

// Another program writes "OUT" into the file, appending or from its start,
// and gives the file its own last-write time.
constexpr FILETIME OtherProgramsTime{.dwLowDateTime = 0, .dwHighDateTime = 0x01C80000}; // a day in 2007

bool WriteAsAnotherProgram(const std::wstring &path, bool append) {
    const Tessera::Win32::FileHandle other(CreateFileW(path.c_str(), append ? FILE_APPEND_DATA : GENERIC_WRITE,
                                                       FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                                       FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD written = 0;
    return other && WriteFile(other.Get(), "OUT", 3, &written, nullptr) && written == 3 &&
           SetFileTime(other.Get(), nullptr, nullptr, &OtherProgramsTime);
}

// Passes every call to the system, and has another program write to the
// file being written over at one step: right after the writer's last write
// (before it sets the file's time), or as it flushes (after). That program
// appends or writes the same number of bytes, then sets its own time.
class OtherWriterFileSystem final : public FileSystem {
public:
    OtherWriterFileSystem(std::wstring path_, FileStep step_, bool append_)
        : path(std::move(path_)), step(step_), append(append_) {}

    HANDLE Open(const std::wstring &name, DWORD access, DWORD share, DWORD disposition, DWORD attributes,
                PSECURITY_DESCRIPTOR security) override {
        HANDLE opened = real.Open(name, access, share, disposition, attributes, security);
        // The writer opens the file it writes over for reading too; the copies are made new.
        if (disposition == OPEN_EXISTING && (access & GENERIC_WRITE) != 0 && target == INVALID_HANDLE_VALUE)
            target = opened;
        return opened;
    }
    bool Read(HANDLE file, void *bytes, DWORD count, DWORD &read) override {
        return real.Read(file, bytes, count, read);
    }
    bool Write(HANDLE file, const void *bytes, DWORD count, std::uint64_t at) override {
        const bool written = real.Write(file, bytes, count, at);
        // The content's one piece, from the file's start: the writer's last write to it.
        if (step == FileStep::Write && file == target && at == 0)
            WriteAsTheOtherProgram();
        return written;
    }
    bool Flush(HANDLE file) override {
        if (step == FileStep::Flush && file == target)
            WriteAsTheOtherProgram();
        return real.Flush(file);
    }
    bool Truncate(HANDLE file, std::uint64_t length) override { return real.Truncate(file, length); }
    bool Close(HANDLE file) override { return real.Close(file); }
    bool Move(const std::wstring &from, const std::wstring &to, DWORD flags) override {
        return real.Move(from, to, flags);
    }
    bool Remove(const std::wstring &name) override { return real.Remove(name); }

    bool wrote = false;

private:
    FileSystem &real = SystemFileSystem();
    std::wstring path;
    FileStep step;
    bool append;
    HANDLE target = INVALID_HANDLE_VALUE;

    void WriteAsTheOtherProgram() { wrote = WriteAsAnotherProgram(path, append); }
};

// Another program writes to the file while the writer finishes with it. The
// writer never sets a time over that write (nor puts the old times back over
// it), and it reports the change, not success: the file keeps the other
// program's bytes and time, and the result tells it as found. (It used to
// report success, and the bytes it wrote itself, so that only a later look
// at the file saw the change.)
TEST(SafeFileWriter, AnotherProgramsWriteMeanwhileIsNeverTakenForTheWritersOwn) {
    struct Case {
        const char *what;
        FileStep step;
        bool append;
        bool keepTimes = false;
        std::string left;
    };
    const std::string content = NewPieces[0] + NewPieces[1];
    const Case cases[] = {
        {.what = "appended after the last write", .step = FileStep::Write, .append = true, .left = content + "OUT"},
        {.what = "appended after the last write, times kept",
         .step = FileStep::Write,
         .append = true,
         .keepTimes = true,
         .left = content + "OUT"},
        {.what = "appended as it flushes", .step = FileStep::Flush, .append = true, .left = content + "OUT"},
        {.what = "the same size written as it flushes",
         .step = FileStep::Flush,
         .append = false,
         .left = "OUT" + content.substr(3)},
    };
    TempFolder folder;
    int round = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const std::wstring path = folder.File(L"shared" + std::to_wstring(++round) + L".txt");
        PutFile(path, OldContent);
        SetTimes(path, LongAgo);
        OtherWriterFileSystem files(path, c.step, c.append);
        const std::span<const std::string> pieces(&content, 1);
        const FileWriteResult result = WriteFileSafely(files, path, pieces, {.keepTimes = c.keepTimes});
        ASSERT_TRUE(files.wrote);
        EXPECT_FALSE(result.written);
        EXPECT_TRUE(result.changedOutside);
        EXPECT_EQ(FileBytes(path), c.left);
        const FILETIME now = LastWriteTime(path);
        EXPECT_EQ(CompareFileTime(&now, &OtherProgramsTime), 0) << "the other program's time stays";
        EXPECT_TRUE(SameFileState(FileFacts(path), result.facts)) << "the file as found";
    }
}

// The caller compared the file with the state it knew before the writer
// opened it; another program may write it after that, up to the moment the
// file is cut (the copy of its old content takes a while). Given that state,
// the writer compares once more through its own handle after the copy, and a
// file that differs is left as it is, with nothing made beside it: the result
// tells the file as found, for the caller to ask about. A file still in the
// state given is written.
TEST(SafeFileWriter, AFileChangedBeforeItIsCutIsLeftAsItIs) {
    struct Case {
        const char *what;
        FileStep step; // the other program writes once this call has gone through (none: it does not)
        int occurrence;
        bool append;
    };
    const Case cases[] = {
        {.what = "appended as the writer opens the file", .step = FileStep::Open, .occurrence = 1, .append = true},
        {.what = "appended while its copy is written", .step = FileStep::Write, .occurrence = 1, .append = true},
        {.what = "written over after its copy is whole", .step = FileStep::Move, .occurrence = 1, .append = false},
        {.what = "not written", .step = FileStep::Open, .occurrence = 0, .append = true},
    };
    TempFolder folder;
    int round = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const std::wstring name = L"doc" + std::to_wstring(++round) + L".txt";
        const std::wstring path = folder.File(name);
        PutFile(path, OldContent);
        SetTimes(path, LongAgo);
        const WatchedFileFacts known = FileFacts(path);
        FaultyFileSystem files;
        bool wrote = false;
        files.After(c.step, c.occurrence, [&] { wrote = WriteAsAnotherProgram(path, c.append); });

        const FileWriteResult result = WriteFileSafely(files, path, NewPieces, {.expected = &known});

        const bool changed = c.occurrence > 0;
        ASSERT_EQ(wrote, changed);
        EXPECT_EQ(result.written, !changed);
        EXPECT_EQ(result.changedOutside, changed);
        if (changed) {
            EXPECT_EQ(FileBytes(path), c.append ? OldContent + "OUT" : "OUT" + OldContent.substr(3));
            EXPECT_TRUE(SameFileState(FileFacts(path), result.facts)) << "the file as found";
        } else {
            EXPECT_EQ(FileBytes(path), NewPieces[0] + NewPieces[1]);
        }
        EXPECT_EQ(folder.Names().size(), static_cast<std::size_t>(round));
        EXPECT_TRUE(CopiesInTemporaryFolder(name).empty()) << "the copy is removed";
    }
}

// A write reports the file as it left it, read through the handle that
// wrote it before that closed: the time, size and identity the file keeps
// once the handle is closed (and a new file once it has taken its name).
TEST(SafeFileWriter, AWriteReportsTheFileAsItLeftIt) {
    struct Case {
        const char *what;
        bool existing;
        bool keepTimes;
    };
    const Case cases[] = {
        {.what = "a new file", .existing = false, .keepTimes = false},
        {.what = "an existing file", .existing = true, .keepTimes = false},
        {.what = "an existing file keeping its times", .existing = true, .keepTimes = true},
    };
    TempFolder folder;
    int round = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const std::wstring path = folder.File(L"doc" + std::to_wstring(++round) + L".txt");
        if (c.existing) {
            PutFile(path, OldContent);
            SetTimes(path, LongAgo);
        }
        const FileWriteResult result = WriteFileSafely(SystemFileSystem(), path, NewPieces, {.keepTimes = c.keepTimes});
        ASSERT_TRUE(result.written);
        WIN32_FILE_ATTRIBUTE_DATA data{};
        ASSERT_TRUE(GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data));
        EXPECT_TRUE(result.facts.readable);
        EXPECT_EQ(result.facts.lastWrite,
                  (ULONGLONG{data.ftLastWriteTime.dwHighDateTime} << 32) | data.ftLastWriteTime.dwLowDateTime);
        EXPECT_EQ(result.facts.size, (NewPieces[0] + NewPieces[1]).size());
        EXPECT_NE(result.facts.identity, FileIdentityBytes{});
        EXPECT_EQ(CompareFileTime(&data.ftLastWriteTime, &LongAgo) == 0, c.keepTimes);
    }
}

// In a folder without the right to create files an existing file is still
// written (nothing is made beside it); a failure while writing in place puts
// the old content back from the copy in the temporary folder. A copy that the
// temporary folder does not take cannot go beside the file there: the file is
// then not touched.
constexpr Fault InPlaceFaults[] = {
    {.name = "copy for safety",
     .step = FileStep::Write,
     .occurrence = 1,
     .error = ERROR_DISK_FULL,
     .failed = FileWriteStep::SafetyCopy},
    {.name = "open target", .step = FileStep::Open, .occurrence = 1, .error = ERROR_SHARING_VIOLATION},
    {.name = "truncate", .step = FileStep::Truncate, .occurrence = 1, .error = ERROR_WRITE_FAULT, .longer = true},
    {.name = "write the last byte", .step = FileStep::Write, .occurrence = 2, .error = ERROR_DISK_FULL},
    {.name = "write the content", .step = FileStep::Write, .occurrence = 3, .error = ERROR_DISK_FULL},
    {.name = "flush", .step = FileStep::Flush, .occurrence = 2, .error = ERROR_WRITE_FAULT},
};

class InPlaceFileSystem final : public FileSystem {
public:
    InPlaceFileSystem(const std::wstring &folder_, const Fault &fault) : folder(folder_) {
        inner.FailAt(fault.step, fault.occurrence, fault.error);
    }
    HANDLE Open(const std::wstring &path, DWORD access, DWORD share, DWORD disposition, DWORD attributes,
                PSECURITY_DESCRIPTOR security) override {
        // Creating a file in the document's folder is always refused, as in a folder without create rights.
        if (disposition == CREATE_NEW && path.starts_with(folder)) {
            inner.Open(path, 0, 0, OPEN_EXISTING, 0, nullptr); // counted, never succeeds on a missing file
            SetLastError(ERROR_ACCESS_DENIED);
            return INVALID_HANDLE_VALUE;
        }
        return inner.Open(path, access, share, disposition, attributes, security);
    }
    bool Read(HANDLE f, void *b, DWORD c, DWORD &r) override { return inner.Read(f, b, c, r); }
    bool Write(HANDLE f, const void *b, DWORD c, std::uint64_t at) override { return inner.Write(f, b, c, at); }
    bool Flush(HANDLE f) override { return inner.Flush(f); }
    bool Truncate(HANDLE f, std::uint64_t length) override { return inner.Truncate(f, length); }
    bool Close(HANDLE f) override { return inner.Close(f); }
    bool Move(const std::wstring &f, const std::wstring &t, DWORD flags) override { return inner.Move(f, t, flags); }
    bool Remove(const std::wstring &p) override { return inner.Remove(p); }

private:
    std::wstring folder;
    FaultyFileSystem inner;
};

TEST(SafeFileWriter, WritingInPlaceRestoresTheOriginalOnAnyFailure) {
    for (const Fault &fault : InPlaceFaults) {
        SCOPED_TRACE(fault.name);
        TempFolder folder;
        const std::wstring path = folder.File(L"doc.txt");
        const std::string old = fault.longer ? LongerOldContent : OldContent;
        PutFile(path, old);
        InPlaceFileSystem files(folder.Path(), fault);
        const FileWriteResult result = WriteFileSafely(files, path, NewPieces);
        EXPECT_FALSE(result.written);
        EXPECT_EQ(result.error, fault.error);
        EXPECT_EQ(result.failed, fault.failed);
        EXPECT_EQ(FileBytes(path), old);
        EXPECT_TRUE(CopiesInTemporaryFolder(L"doc.txt").empty());
    }
    TempFolder folder;
    const std::wstring path = folder.File(L"doc.txt");
    PutFile(path, OldContent);
    InPlaceFileSystem files(folder.Path(), Fault{.name = "none", .step = FileStep::Open, .occurrence = 0, .error = 0});
    ASSERT_TRUE(WriteFileSafely(files, path, NewPieces).written);
    EXPECT_EQ(FileBytes(path), NewPieces[0] + NewPieces[1]);
    EXPECT_TRUE(CopiesInTemporaryFolder(L"doc.txt").empty());
}

// Where neither the temporary folder nor the file's folder takes the copy,
// the file is not touched, and the result tells that the copy failed, with
// the temporary folder's reason.
TEST(SafeFileWriter, WithoutACopyOfTheOldContentTheFileIsNotTouched) {
    TempFolder folder;
    const std::wstring path = folder.File(L"doc.txt");
    PutFile(path, OldContent);
    FaultyFileSystem files;
    files.FailAt(FileStep::Open, 2, ERROR_DISK_FULL);     // the copy in the temporary folder
    files.FailAt(FileStep::Open, 3, ERROR_ACCESS_DENIED); // the copy beside the file
    const FileWriteResult result = WriteFileSafely(files, path, NewPieces);
    EXPECT_FALSE(result.written);
    EXPECT_EQ(result.error, static_cast<DWORD>(ERROR_DISK_FULL));
    EXPECT_EQ(result.failed, FileWriteStep::SafetyCopy);
    EXPECT_EQ(std::count(files.Calls().begin(), files.Calls().end(), FileStep::Truncate), 0);
    EXPECT_EQ(FileBytes(path), OldContent);
    EXPECT_EQ(folder.Names(), std::vector<std::wstring>{L"doc.txt"});
}

TEST(SafeFileWriter, LongPathsAreWrittenAndReplaced) {
    TempFolder folder;
    std::wstring deep = folder.Path();
    while (deep.size() < 300) {
        deep += L"\\" + std::wstring(60, L'd');
        CreateDirectoryW((L"\\\\?\\" + deep).c_str(), nullptr);
    }
    const std::wstring path = deep + L"\\long.txt";
    ASSERT_TRUE(WriteFileSafely(SystemFileSystem(), path, NewPieces).written);
    ASSERT_TRUE(WriteFileSafely(SystemFileSystem(), path, std::array<std::string, 1>{"again"}).written);
    EXPECT_EQ(FileBytes(L"\\\\?\\" + path), "again");
}

// The access list of a file as text (owner, group and DACL), empty when unreadable.
std::wstring AccessText(const std::wstring &path) {
    DWORD needed = 0;
    constexpr SECURITY_INFORMATION parts =
        OWNER_SECURITY_INFORMATION | GROUP_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION;
    GetFileSecurityW(path.c_str(), parts, nullptr, 0, &needed);
    std::vector<BYTE> security(needed);
    if (needed == 0 || !GetFileSecurityW(path.c_str(), parts, security.data(), needed, &needed))
        return {};
    LPWSTR text = nullptr;
    if (!ConvertSecurityDescriptorToStringSecurityDescriptorW(security.data(), SDDL_REVISION_1, parts, &text, nullptr))
        return {};
    std::wstring result(text);
    LocalFree(text);
    return result;
}

// The running user's SID as text.
std::wstring UserSidText() {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token))
        return {};
    DWORD needed = 0;
    GetTokenInformation(token, TokenUser, nullptr, 0, &needed);
    std::vector<BYTE> buffer(needed);
    std::wstring result;
    LPWSTR text = nullptr;
    if (needed != 0 && GetTokenInformation(token, TokenUser, buffer.data(), needed, &needed) &&
        ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER *>(buffer.data())->User.Sid, &text)) {
        result = text;
        LocalFree(text);
    }
    CloseHandle(token);
    return result;
}

TEST(SafeFileWriter, ASavedFileKeepsItsOtherNamesAndWhoMayUseIt) {
    TempFolder folder;
    const std::wstring path = folder.File(L"doc.txt");
    const std::wstring other = folder.File(L"other name.txt");
    PutFile(path, OldContent);
    ASSERT_TRUE(CreateHardLinkW(other.c_str(), path.c_str(), nullptr));
    ASSERT_TRUE(WriteFileSafely(SystemFileSystem(), path, NewPieces).written);
    EXPECT_EQ(FileBytes(path), NewPieces[0] + NewPieces[1]);
    EXPECT_EQ(FileBytes(other), NewPieces[0] + NewPieces[1]) << "both names are still one file";

    // Failures on the linked file's road (in place) still leave both names with the old text.
    PutFile(path, OldContent);
    FaultyFileSystem files;
    files.FailAt(FileStep::Write, 2, ERROR_DISK_FULL); // the file's first write, after its copy's
    EXPECT_FALSE(WriteFileSafely(files, path, NewPieces).written);
    EXPECT_EQ(FileBytes(path), OldContent);
    EXPECT_EQ(FileBytes(other), OldContent);

    // Only the owner may use this one; a replaced file would otherwise get the folder's default access.
    const std::wstring own = folder.File(L"private.txt");
    PutFile(own, OldContent);
    const std::wstring user = UserSidText();
    ASSERT_FALSE(user.empty());
    PSECURITY_DESCRIPTOR ownerOnly = nullptr;
    ASSERT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorW((L"D:P(A;;FA;;;" + user + L")").c_str(),
                                                                     SDDL_REVISION_1, &ownerOnly, nullptr));
    ASSERT_TRUE(SetFileSecurityW(own.c_str(), DACL_SECURITY_INFORMATION, ownerOnly));
    LocalFree(ownerOnly);
    const std::wstring before = AccessText(own);
    ASSERT_FALSE(before.empty());
    ASSERT_TRUE(WriteFileSafely(SystemFileSystem(), own, NewPieces).written);
    EXPECT_EQ(AccessText(own), before);
}

// What makes a file the same file: where it lives on its volume, its names,
// its attributes (the archive mark aside, which any write sets) and who may
// use it. (Wine gives the time of the last change as the creation time.)
struct FileIdentity {
    DWORD volume = 0;
    DWORD indexHigh = 0;
    DWORD indexLow = 0;
    DWORD links = 0;
    DWORD attributes = 0;
    std::wstring access;

    bool operator==(const FileIdentity &other) const {
        return volume == other.volume && indexHigh == other.indexHigh && indexLow == other.indexLow &&
               links == other.links && attributes == other.attributes && access == other.access;
    }
};

void PrintTo(const FileIdentity &identity, std::ostream *out) {
    *out << "file " << identity.volume << ":" << identity.indexHigh << ":" << identity.indexLow << ", "
         << identity.links << " names, attributes " << identity.attributes << ", access "
         << testing::PrintToString(identity.access);
}

FileIdentity IdentityOf(const std::wstring &path) {
    FileIdentity identity;
    HANDLE file =
        CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    BY_HANDLE_FILE_INFORMATION information{};
    if (file != INVALID_HANDLE_VALUE && GetFileInformationByHandle(file, &information)) {
        identity.volume = information.dwVolumeSerialNumber;
        identity.indexHigh = information.nFileIndexHigh;
        identity.indexLow = information.nFileIndexLow;
        identity.links = information.nNumberOfLinks;
        identity.attributes = information.dwFileAttributes & ~FILE_ATTRIBUTE_ARCHIVE;
    }
    if (file != INVALID_HANDLE_VALUE)
        CloseHandle(file);
    identity.access = AccessText(path);
    return identity;
}

void SetAccess(const std::wstring &path, const std::wstring &descriptor) {
    PSECURITY_DESCRIPTOR security = nullptr;
    ASSERT_TRUE(
        ConvertStringSecurityDescriptorToSecurityDescriptorW(descriptor.c_str(), SDDL_REVISION_1, &security, nullptr));
    ASSERT_TRUE(SetFileSecurityW(path.c_str(), DACL_SECURITY_INFORMATION, security));
    LocalFree(security);
}

// How a file is made before it is saved over.
enum class Preparation {
    Plain,
    OwnerOnly,  // only the user may use it (under Wine: a private file)
    OthersRead, // the user writes, everyone reads
    Hidden,
    SecondName,
};

struct IdentityCase {
    const char *name;
    Preparation preparation;
};

constexpr IdentityCase IdentityCases[] = {
    {.name = "one name, default access", .preparation = Preparation::Plain},
    {.name = "one name, only the user", .preparation = Preparation::OwnerOnly},
    {.name = "one name, read by everyone", .preparation = Preparation::OthersRead},
    {.name = "hidden", .preparation = Preparation::Hidden},
    {.name = "a second name", .preparation = Preparation::SecondName},
};

// Saving puts the new content into the file itself: whatever the system keeps
// with the file (its mode and owner under Wine) stays as it was.
TEST(SafeFileWriter, ASavedFileStaysTheSameFile) {
    const std::wstring user = UserSidText();
    ASSERT_FALSE(user.empty());
    for (const IdentityCase &fixture : IdentityCases) {
        SCOPED_TRACE(fixture.name);
        TempFolder folder;
        const std::wstring path = folder.File(L"doc.txt");
        PutFile(path, OldContent);
        std::vector<std::wstring> names = {L"doc.txt"};
        switch (fixture.preparation) {
        case Preparation::Plain:
            break;
        case Preparation::OwnerOnly:
            SetAccess(path, L"D:P(A;;FA;;;" + user + L")");
            break;
        case Preparation::OthersRead:
            SetAccess(path, L"D:P(A;;FA;;;" + user + L")(A;;FR;;;WD)");
            break;
        case Preparation::Hidden:
            SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_HIDDEN);
            break;
        case Preparation::SecondName:
            ASSERT_TRUE(CreateHardLinkW(folder.File(L"other.txt").c_str(), path.c_str(), nullptr));
            names.push_back(L"other.txt");
            break;
        }
        const FileIdentity before = IdentityOf(path);
        ASSERT_FALSE(before.access.empty());

        ASSERT_TRUE(WriteFileSafely(SystemFileSystem(), path, NewPieces).written);

        EXPECT_EQ(FileBytes(path), NewPieces[0] + NewPieces[1]);
        EXPECT_EQ(IdentityOf(path), before);
        std::vector<std::wstring> after = folder.Names();
        std::sort(after.begin(), after.end());
        EXPECT_EQ(after, names) << "nothing is left beside the file";
        EXPECT_TRUE(CopiesInTemporaryFolder(L"doc.txt").empty()) << "the copy of the old content is removed";
    }
}

// Lets a test look around at two moments of a write: its first write (into
// the copy of an existing file's old content) and the first change of the file
// itself (a cut, or a write to it, once its copy is whole). Faults may be
// injected.
class ObservingFileSystem final : public FileSystem {
public:
    HANDLE Open(const std::wstring &path, DWORD access, DWORD share, DWORD disposition, DWORD attributes,
                PSECURITY_DESCRIPTOR security) override {
        HANDLE opened = inner.Open(path, access, share, disposition, attributes, security);
        // The writer opens the file it writes over for writing; the copies are made new.
        if (disposition == OPEN_EXISTING && (access & GENERIC_WRITE) != 0 && target == INVALID_HANDLE_VALUE)
            target = opened;
        return opened;
    }
    bool Read(HANDLE f, void *b, DWORD c, DWORD &r) override { return inner.Read(f, b, c, r); }
    bool Write(HANDLE f, const void *b, DWORD c, std::uint64_t at) override {
        if (atFirstWrite)
            std::exchange(atFirstWrite, nullptr)();
        if (f == target && atFileChange)
            std::exchange(atFileChange, nullptr)();
        return inner.Write(f, b, c, at);
    }
    bool Flush(HANDLE f) override { return inner.Flush(f); }
    bool Truncate(HANDLE f, std::uint64_t length) override {
        if (atFileChange)
            std::exchange(atFileChange, nullptr)();
        return inner.Truncate(f, length);
    }
    bool Close(HANDLE f) override { return inner.Close(f); }
    bool Move(const std::wstring &f, const std::wstring &t, DWORD flags) override { return inner.Move(f, t, flags); }
    bool Remove(const std::wstring &p) override { return inner.Remove(p); }

    FaultyFileSystem inner;
    std::function<void()> atFirstWrite;
    std::function<void()> atFileChange;

private:
    HANDLE target = INVALID_HANDLE_VALUE;
};

// Should the program end while the file is half written, its old content is
// in a copy named after it in the temporary folder; a failure that cannot put
// the old content back leaves that copy.
TEST(SafeFileWriter, TheOldContentIsSafeInACopyBeforeTheFileChanges) {
    {
        TempFolder folder;
        const std::wstring path = folder.File(L"doc.txt");
        PutFile(path, OldContent);
        ObservingFileSystem files;
        bool seen = false;
        std::vector<std::wstring> copies;
        std::string copyBytes;
        files.atFileChange = [&] {
            seen = true;
            copies = CopiesInTemporaryFolder(L"doc.txt");
            if (copies.size() == 1)
                copyBytes = FileBytes(TemporaryFolder() + copies[0]);
        };
        ASSERT_TRUE(WriteFileSafely(files, path, NewPieces).written);
        ASSERT_TRUE(seen) << "the file is written in place";
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(copyBytes, OldContent);
        EXPECT_TRUE(CopiesInTemporaryFolder(L"doc.txt").empty()) << "the copy goes after the save";
        EXPECT_EQ(folder.Names(), std::vector<std::wstring>{L"doc.txt"});
    }
    TempFolder folder;
    const std::wstring path = folder.File(L"doc.txt");
    PutFile(path, OldContent);
    FaultyFileSystem files;
    files.FailAt(FileStep::Write, 3, ERROR_DISK_FULL);        // the write of the content
    files.FailAt(FileStep::Open, 4, ERROR_SHARING_VIOLATION); // opening it again to put the old content back
    const FileWriteResult result = WriteFileSafely(files, path, NewPieces);
    EXPECT_FALSE(result.written);
    EXPECT_EQ(result.error, static_cast<DWORD>(ERROR_DISK_FULL));
    const std::vector<std::wstring> copies = CopiesInTemporaryFolder(L"doc.txt");
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(FileBytes(TemporaryFolder() + copies[0]), OldContent);
    DeleteFileW((TemporaryFolder() + copies[0]).c_str());
}

// A copy that the temporary folder does not take (full, or on a volume too
// small for it) goes beside the file, made with the file's own access list:
// it is no more open to others than the file.
TEST(SafeFileWriter, ACopyTheTemporaryFolderDoesNotTakeGoesBesideTheFileWithItsAccess) {
    const std::wstring user = UserSidText();
    ASSERT_FALSE(user.empty());
    const std::wstring accessLists[] = {L"D:P(A;;FA;;;" + user + L")", L"D:P(A;;FA;;;" + user + L")(A;;FR;;;WD)"};
    for (const std::wstring &accessList : accessLists) {
        SCOPED_TRACE(std::string(accessList.begin(), accessList.end()));
        TempFolder folder;
        const std::wstring path = folder.File(L"doc.txt");
        PutFile(path, OldContent);
        SetAccess(path, accessList);
        const std::wstring access = AccessText(path);
        ASSERT_FALSE(access.empty());
        ObservingFileSystem files;
        files.inner.FailAt(FileStep::Write, 1, ERROR_DISK_FULL); // the copy in the temporary folder
        std::vector<std::wstring> beside;
        std::string copyBytes;
        std::wstring copyAccess;
        files.atFileChange = [&] {
            for (const std::wstring &name : folder.Names())
                if (name != L"doc.txt")
                    beside.push_back(name);
            if (beside.size() == 1) {
                copyBytes = FileBytes(folder.File(beside[0]));
                copyAccess = AccessText(folder.File(beside[0]));
            }
        };

        const FileWriteResult result = WriteFileSafely(files, path, NewPieces);

        ASSERT_TRUE(result.written) << result.error;
        ASSERT_EQ(beside.size(), 1u);
        EXPECT_TRUE(beside[0].starts_with(L"doc.txt.~")) << "named after the file";
        EXPECT_EQ(copyBytes, OldContent);
        EXPECT_EQ(copyAccess, access);
        EXPECT_EQ(FileBytes(path), NewPieces[0] + NewPieces[1]);
        EXPECT_EQ(folder.Names(), std::vector<std::wstring>{L"doc.txt"}) << "the copy goes after the save";
        EXPECT_TRUE(CopiesInTemporaryFolder(L"doc.txt").empty());
    }
}

// The temporary folder named by the environment, for the length of a scope.
class TemporaryFolderVariables {
public:
    explicit TemporaryFolderVariables(const std::wstring &folder) {
        for (std::size_t i = 0; i < std::size(Names); i++) {
            wchar_t value[MAX_PATH + 1]{};
            had[i] = GetEnvironmentVariableW(Names[i], value, MAX_PATH + 1) != 0;
            saved[i] = value;
            SetEnvironmentVariableW(Names[i], folder.c_str());
        }
    }
    ~TemporaryFolderVariables() {
        for (std::size_t i = 0; i < std::size(Names); i++)
            SetEnvironmentVariableW(Names[i], had[i] ? saved[i].c_str() : nullptr);
    }
    TemporaryFolderVariables(const TemporaryFolderVariables &) = delete;
    TemporaryFolderVariables &operator=(const TemporaryFolderVariables &) = delete;

private:
    static constexpr const wchar_t *Names[] = {L"TMP", L"TEMP"};
    bool had[std::size(Names)]{};
    std::wstring saved[std::size(Names)];
};

TEST(SafeFileWriter, AFileIsSavedWhenTheTemporaryFolderIsGone) {
    TempFolder folder;
    const std::wstring path = folder.File(L"doc.txt");
    PutFile(path, OldContent);
    FileWriteResult result;
    {
        const TemporaryFolderVariables moved(folder.File(L"gone"));
        ASSERT_EQ(TemporaryFolder(), folder.File(L"gone\\"));
        result = WriteFileSafely(SystemFileSystem(), path, NewPieces);
    }
    EXPECT_TRUE(result.written) << result.error;
    EXPECT_EQ(FileBytes(path), NewPieces[0] + NewPieces[1]);
    EXPECT_EQ(folder.Names(), std::vector<std::wstring>{L"doc.txt"});
}

// Should the program end while the copy is written, what is left is plainly
// incomplete: the copy takes its whole name only once it is written and flushed.
TEST(SafeFileWriter, ACopyIsNamedIncompleteUntilItIsWhole) {
    TempFolder folder;
    const std::wstring path = folder.File(L"doc.txt");
    PutFile(path, OldContent);
    ObservingFileSystem files;
    std::vector<std::wstring> whileWritten;
    std::vector<std::wstring> whenWhole;
    files.atFirstWrite = [&] { whileWritten = CopiesInTemporaryFolder(L"doc.txt"); };
    files.atFileChange = [&] { whenWhole = CopiesInTemporaryFolder(L"doc.txt"); };

    ASSERT_TRUE(WriteFileSafely(files, path, NewPieces).written);

    ASSERT_EQ(whileWritten.size(), 1u);
    EXPECT_TRUE(whileWritten[0].ends_with(L".incomplete"));
    ASSERT_EQ(whenWhole.size(), 1u);
    EXPECT_TRUE(whenWhole[0].ends_with(L".tmp"));
    EXPECT_TRUE(CopiesInTemporaryFolder(L"doc.txt").empty());
}

// The name a save gives the copies of the file in the temporary folder, up
// to their stamp, as seen while the file is written; empty when none was seen.
std::wstring TemporaryCopyName(const std::wstring &path) {
    ObservingFileSystem files;
    std::vector<std::wstring> copies;
    files.atFileChange = [&] { copies = CopiesInTemporaryFolder(path.substr(path.rfind(L'\\') + 1)); };
    if (!WriteFileSafely(files, path, NewPieces).written || copies.size() != 1)
        return {};
    return copies[0].substr(0, copies[0].rfind(L".~"));
}

enum class Place {
    Temporary, // the temporary folder
    Beside,    // beside the file
};

enum class Whose {
    ThisFile,
    SameNameElsewhere, // a file of the same name in another folder
    NameOnly,          // named after the file's name alone
};

struct LeftCopy {
    Place place;
    Whose whose;
    const wchar_t *stampAndEnding;
    bool heldOpen = false; // another save is writing it
    bool removed = false;
};

// Copies left by programs that ended (the stamps start with 0, which this process's never do).
constexpr LeftCopy LeftCopies[] = {
    {.place = Place::Temporary, .whose = Whose::ThisFile, .stampAndEnding = L".~0dead1.incomplete", .removed = true},
    // Whole: the old content of a file whose write was cut short.
    {.place = Place::Temporary, .whose = Whose::ThisFile, .stampAndEnding = L".~0dead2.tmp"},
    {.place = Place::Temporary, .whose = Whose::ThisFile, .stampAndEnding = L".~0dead3.incomplete", .heldOpen = true},
    {.place = Place::Temporary, .whose = Whose::ThisFile, .stampAndEnding = L".~notes.incomplete"}, // not a stamp
    {.place = Place::Temporary, .whose = Whose::SameNameElsewhere, .stampAndEnding = L".~0dead4.incomplete"},
    {.place = Place::Temporary, .whose = Whose::NameOnly, .stampAndEnding = L".~0dead5.incomplete"},
    {.place = Place::Beside, .whose = Whose::ThisFile, .stampAndEnding = L".~0dead6.incomplete", .removed = true},
    {.place = Place::Beside, .whose = Whose::ThisFile, .stampAndEnding = L".~0dead7.tmp"},
    {.place = Place::Beside, .whose = Whose::SameNameElsewhere, .stampAndEnding = L".~0dead8.incomplete"},
};

// A save removes the incomplete copies of its file that programs which ended
// left behind, in the temporary folder and beside the file (where a copy
// goes when that folder does not take it), even when its own copy goes to the
// temporary folder: they were made before the file was touched, so they hold
// nothing it lacks. A whole copy may hold the only old content and stays. In
// the temporary folder a copy's name tells which file it is of, so that no
// save removes the copies of a file of the same name in another folder.
TEST(SafeFileWriter, OnlyTheFilesOwnIncompleteCopiesAreRemovedWhereverTheyWereLeft) {
    TempFolder folder;
    TempFolder elsewhere;
    const std::wstring path = folder.File(L"doc.txt");
    const std::wstring otherPath = elsewhere.File(L"doc.txt");
    PutFile(path, OldContent);
    PutFile(otherPath, OldContent);
    const std::wstring name = TemporaryCopyName(path);
    const std::wstring otherName = TemporaryCopyName(otherPath);
    ASSERT_TRUE(name.starts_with(L"doc.txt")) << std::string(name.begin(), name.end());
    ASSERT_NE(name, otherName) << "the copies of two files of one name are told apart";

    const std::wstring temporary = TemporaryFolder();
    const auto leftPath = [&](const LeftCopy &left) -> std::wstring {
        if (left.place == Place::Beside)
            return (left.whose == Whose::ThisFile ? folder : elsewhere).File(L"doc.txt") + left.stampAndEnding;
        switch (left.whose) {
        case Whose::ThisFile:
            return temporary + name + left.stampAndEnding;
        case Whose::SameNameElsewhere:
            return temporary + otherName + left.stampAndEnding;
        case Whose::NameOnly:
            break;
        }
        return temporary + L"doc.txt" + left.stampAndEnding;
    };
    std::vector<Tessera::Win32::FileHandle> held;
    for (const LeftCopy &left : LeftCopies) {
        PutFile(leftPath(left), "part of an old content");
        if (left.heldOpen)
            held.emplace_back(CreateFileW(leftPath(left).c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                          FILE_ATTRIBUTE_NORMAL, nullptr));
    }

    const FileWriteResult result = WriteFileSafely(SystemFileSystem(), path, NewPieces);
    held.clear();

    EXPECT_TRUE(result.written);
    for (const LeftCopy &left : LeftCopies) {
        const std::wstring where = leftPath(left);
        SCOPED_TRACE(std::string(where.begin(), where.end()));
        EXPECT_EQ(GetFileAttributesW(where.c_str()) == INVALID_FILE_ATTRIBUTES, left.removed);
        DeleteFileW(where.c_str());
    }
}

// The file is opened sharing writing too: a file another program keeps open
// for writing is saved, and on a failure its old content is put back.
TEST(SafeFileWriter, AFileAnotherProgramHoldsOpenForWritingIsSaved) {
    for (const bool failing : {false, true}) {
        SCOPED_TRACE(failing ? "a failed write" : "a save");
        TempFolder folder;
        const std::wstring path = folder.File(L"log.txt");
        PutFile(path, OldContent);
        const Tessera::Win32::FileHandle other(CreateFileW(path.c_str(), GENERIC_WRITE,
                                                           FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                                           FILE_ATTRIBUTE_NORMAL, nullptr));
        ASSERT_TRUE(other);
        FaultyFileSystem files;
        if (failing)
            files.FailAt(FileStep::Write, 2, ERROR_DISK_FULL); // the file's first write, after its copy's

        const FileWriteResult result = WriteFileSafely(files, path, NewPieces);

        EXPECT_EQ(result.written, !failing) << result.error;
        EXPECT_EQ(FileBytes(path), failing ? OldContent : NewPieces[0] + NewPieces[1]);
        EXPECT_TRUE(CopiesInTemporaryFolder(L"log.txt").empty()) << "the copy is removed";
    }
}

// Touching gives the file the current time and writes nothing, so it reports
// nothing written; a missing file is made, empty. It opens the file as a
// write would: a read-only file, or one another program holds open without
// sharing writing, keeps its time (it used to be opened for its attributes
// only, which both allow). What it reports of the file is the file as touched.
TEST(SafeFileWriter, TouchingSetsTheTimeOfAWritableFileAndMakesAMissingOne) {
    struct Case {
        const char *what;
        const wchar_t *name;
        const char *content; // null: no file
        DWORD attributes = FILE_ATTRIBUTE_NORMAL;
        bool touched = true;
        const char *after = nullptr; // the content afterwards when it differs
        bool heldByAnother = false;  // another program holds it open for writing, without sharing that
    };
    const Case cases[] = {
        {.what = "a file", .name = L"old.txt", .content = "old"},
        {.what = "a missing file", .name = L"missing.txt", .content = nullptr, .after = ""},
        {.what = "a read-only file",
         .name = L"read-only.txt",
         .content = "kept",
         .attributes = FILE_ATTRIBUTE_READONLY,
         .touched = false},
        {.what = "a file held by another",
         .name = L"held.txt",
         .content = "held",
         .touched = false,
         .heldByAnother = true},
        {.what = "a missing folder", .name = L"no folder\\x.txt", .content = nullptr, .touched = false},
    };
    TempFolder folder;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const std::wstring path = folder.File(c.name);
        if (c.content != nullptr) {
            PutFile(path, c.content);
            SetTimes(path, LongAgo);
            SetFileAttributesW(path.c_str(), c.attributes);
        }
        Tessera::Win32::FileHandle other;
        if (c.heldByAnother)
            other = Tessera::Win32::FileHandle(
                CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
        const FileWriteResult touched = TouchFile(path);
        other.Close();
        EXPECT_FALSE(touched.written);
        EXPECT_EQ(touched.error == ERROR_SUCCESS, c.touched) << touched.error;
        const char *after = c.after != nullptr ? c.after : (c.content != nullptr ? c.content : "<missing>");
        EXPECT_EQ(FileBytes(path), after);
        if (c.content != nullptr) {
            const FILETIME written = LastWriteTime(path);
            EXPECT_EQ(CompareFileTime(&written, &LongAgo) > 0, c.touched);
        }
        if (c.touched) {
            const FILETIME written = LastWriteTime(path);
            EXPECT_TRUE(touched.facts.readable);
            EXPECT_EQ(touched.facts.lastWrite, (ULONGLONG{written.dwHighDateTime} << 32) | written.dwLowDateTime);
        }
        SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    }
}

} // namespace
} // namespace Korvelin::App
