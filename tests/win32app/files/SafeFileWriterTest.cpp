/*
 * Runs WriteFileSafely on real files in a temporary folder and judges it by what is left on disk:
 * the bytes, the names in the folder, attributes, times and access list. Two fault tables each
 * make one chosen call of one file system step fail. The first table covers the road that writes a
 * temporary file and replaces the target with it, the second the road that writes into the target
 * itself, which InPlaceFileSystem forces. Other tests look at what a replacement could lose, such
 * as a hidden flag, a second hard-linked name or an owner-only access list.
 */
#include "win32app/support/FaultyFileSystem.h"
#include "win32app/support/TempFolder.h"

#include "app/win32/files/SafeFileWriter.h"

#include <sddl.h>

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace Korvelin::App {
namespace {

using Testing::FaultyFileSystem;
using Testing::FileBytes;
using Testing::FileStep;
using Testing::PutFile;
using Testing::TempFolder;

const std::string OldContent = "old content\r\nsecond line\r\n";
// Two pieces, so that the "second write" rows have a second Write to fail after the first has
// succeeded. The file must end up holding them joined, with nothing in between.
const std::array<std::string, 2> NewPieces = {"new content, ", "in two pieces\n"};

struct Fault {
    const char *name;
    FileStep step;
    // Counted from 1 among the calls of the same step: Write with 2 lets the first write through
    // and fails the next. The fault-free run further down passes 0, which matches no call.
    int occurrence;
    DWORD error;
};

// Every step of the temporary-file road; each failure must leave the old file.
constexpr Fault TempFileFaults[] = {
    {.name = "create temp", .step = FileStep::Open, .occurrence = 1, .error = ERROR_DISK_FULL},
    {.name = "first write", .step = FileStep::Write, .occurrence = 1, .error = ERROR_DISK_FULL},
    {.name = "second write", .step = FileStep::Write, .occurrence = 2, .error = ERROR_HANDLE_DISK_FULL},
    {.name = "flush", .step = FileStep::Flush, .occurrence = 1, .error = ERROR_WRITE_FAULT},
    {.name = "close", .step = FileStep::Close, .occurrence = 1, .error = ERROR_WRITE_FAULT},
    {.name = "replace", .step = FileStep::Replace, .occurrence = 1, .error = ERROR_ACCESS_DENIED},
};

TEST(SafeFileWriter, FailureAtAnyStepLeavesTheOriginalAndReportsTheError) {
    for (const Fault &fault : TempFileFaults) {
        SCOPED_TRACE(fault.name);
        // Folder and file system are made anew for each row, so call counts start over and no
        // leftover of one fault can affect the next.
        TempFolder folder;
        const std::wstring path = folder.File(L"doc.txt");
        PutFile(path, OldContent);
        FaultyFileSystem files;
        files.FailAt(fault.step, fault.occurrence, fault.error);

        const FileWriteResult result = WriteFileSafely(files, path, NewPieces);

        // The one row that ends in success. Only the first Open fails, so the later Open of the
        // target itself goes through and the new bytes arrive.
        if (fault.step == FileStep::Open) {
            // Without a temporary file the writer takes the in-place road (checked on its own below).
            EXPECT_TRUE(result.written);
            EXPECT_EQ(FileBytes(path), NewPieces[0] + NewPieces[1]);
            continue;
        }
        EXPECT_FALSE(result.written);
        // The caller must get the code of the step that failed, not one left behind by the cleanup
        // after it: the "second write" row expects ERROR_HANDLE_DISK_FULL although the temporary
        // file is still to be removed.
        EXPECT_EQ(result.error, fault.error);
        EXPECT_EQ(FileBytes(path), OldContent);
        EXPECT_EQ(folder.Names(), std::vector<std::wstring>{L"doc.txt"}) << "the temporary file is removed";
    }
}

TEST(SafeFileWriter, WritesANewFileAndReplacesAnOldOneKeepingItsAttributes) {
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
    // Just fresh.txt and hidden.txt; a temporary file left by either write would make it three.
    EXPECT_EQ(folder.Names().size(), 2u);
}

TEST(SafeFileWriter, ARefusedReplaceFallsBackToAnAtomicRenameOnlyWhereThatIsSafe) {
    TempFolder folder;
    const std::wstring path = folder.File(L"doc.txt");
    PutFile(path, OldContent);
    FaultyFileSystem files;
    // A renamed file brings its own attributes along, so the hidden flag survives this road only
    // if the writer carries it over to the new file.
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_HIDDEN);
    // The error code decides the outcome: with this one the write must still succeed, whereas
    // ERROR_ACCESS_DENIED from the same step, in the first fault table, must fail it and leave the
    // old text.
    files.FailAt(FileStep::Replace, 1, ERROR_UNABLE_TO_MOVE_REPLACEMENT);
    ASSERT_TRUE(WriteFileSafely(files, path, NewPieces).written);
    EXPECT_EQ(FileBytes(path), NewPieces[0] + NewPieces[1]);
    EXPECT_NE(GetFileAttributesW(path.c_str()) & FILE_ATTRIBUTE_HIDDEN, 0u);
    EXPECT_EQ(folder.Names().size(), 1u);
}

TEST(SafeFileWriter, KeepsTheTimesWhenAsked) {
    TempFolder folder;
    const std::wstring path = folder.File(L"doc.txt");
    PutFile(path, OldContent);
    HANDLE file = CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    FILETIME old{};
    // The high half advances once in 2^32 units of 100 ns, about 429 seconds, so a file stamped
    // with the present time cannot match it by chance. The low half stays 0 and is compared as
    // well, which makes the match exact.
    old.dwHighDateTime = 0x01D00000; // a day in 2014
    SetFileTime(file, &old, &old, &old);
    CloseHandle(file);

    ASSERT_TRUE(WriteFileSafely(SystemFileSystem(), path, NewPieces, {.keepTimes = true}).written);
    WIN32_FILE_ATTRIBUTE_DATA data{};
    ASSERT_TRUE(GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data));
    EXPECT_EQ(data.ftLastWriteTime.dwHighDateTime, old.dwHighDateTime);
    EXPECT_EQ(data.ftLastWriteTime.dwLowDateTime, old.dwLowDateTime);
}

// Where no temporary file can be made beside the target, the old content is
// copied elsewhere first; a failure while writing in place copies it back.
constexpr Fault InPlaceFaults[] = {
    {.name = "copy for safety", .step = FileStep::Copy, .occurrence = 1, .error = ERROR_DISK_FULL},
    {.name = "open target", .step = FileStep::Open, .occurrence = 2, .error = ERROR_SHARING_VIOLATION},
    {.name = "truncate", .step = FileStep::Truncate, .occurrence = 1, .error = ERROR_WRITE_FAULT},
    {.name = "first write", .step = FileStep::Write, .occurrence = 1, .error = ERROR_DISK_FULL},
    {.name = "second write", .step = FileStep::Write, .occurrence = 2, .error = ERROR_DISK_FULL},
    {.name = "flush", .step = FileStep::Flush, .occurrence = 1, .error = ERROR_WRITE_FAULT},
};

// Passes every step on to one FaultyFileSystem, so the fault of the row is counted there, and
// changes only the creation of the temporary file.
class InPlaceFileSystem final : public FileSystem {
public:
    explicit InPlaceFileSystem(const Fault &fault) { inner.FailAt(fault.step, fault.occurrence, fault.error); }
    // The refused creation still has to count as an Open. That makes it number 1 and the opening
    // of the target number 2, which is what the "open target" row relies on. The error is set
    // after the inner call because that call leaves its own error behind.
    HANDLE Open(const std::wstring &path, DWORD access, DWORD share, DWORD disposition, DWORD attributes) override {
        // Creating the temporary file is always refused, as in a folder without create rights.
        if (disposition == CREATE_NEW && path.find(L".~") != std::wstring::npos) {
            inner.Open(path, 0, 0, OPEN_EXISTING, 0); // counted, never succeeds on a missing file
            SetLastError(ERROR_ACCESS_DENIED);
            return INVALID_HANDLE_VALUE;
        }
        return inner.Open(path, access, share, disposition, attributes);
    }
    bool Write(HANDLE f, const void *b, DWORD c) override { return inner.Write(f, b, c); }
    bool Flush(HANDLE f) override { return inner.Flush(f); }
    bool Truncate(HANDLE f) override { return inner.Truncate(f); }
    bool Close(HANDLE f) override { return inner.Close(f); }
    bool Replace(const std::wstring &t, const std::wstring &r) override { return inner.Replace(t, r); }
    bool Move(const std::wstring &f, const std::wstring &t, DWORD flags) override { return inner.Move(f, t, flags); }
    bool Remove(const std::wstring &p) override { return inner.Remove(p); }
    bool Copy(const std::wstring &f, const std::wstring &t) override { return inner.Copy(f, t); }

private:
    FaultyFileSystem inner;
};

TEST(SafeFileWriter, WritingInPlaceRestoresTheOriginalOnAnyFailure) {
    for (const Fault &fault : InPlaceFaults) {
        SCOPED_TRACE(fault.name);
        TempFolder folder;
        const std::wstring path = folder.File(L"doc.txt");
        PutFile(path, OldContent);
        InPlaceFileSystem files(fault);
        const FileWriteResult result = WriteFileSafely(files, path, NewPieces);
        EXPECT_FALSE(result.written);
        // Any nonzero error will do here, unlike the exact code asked for on the temporary-file
        // road.
        EXPECT_NE(result.error, static_cast<DWORD>(ERROR_SUCCESS));
        // For "second write" the target has by now been truncated and given the first piece, so
        // the old bytes can only come from the copy. For "copy for safety" the target must not
        // have been touched at all.
        EXPECT_EQ(FileBytes(path), OldContent);
    }
    TempFolder folder;
    const std::wstring path = folder.File(L"doc.txt");
    PutFile(path, OldContent);
    InPlaceFileSystem files(Fault{.name = "none", .step = FileStep::Open, .occurrence = 0, .error = 0});
    ASSERT_TRUE(WriteFileSafely(files, path, NewPieces).written);
    EXPECT_EQ(FileBytes(path), NewPieces[0] + NewPieces[1]);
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
    // Five bytes over the earlier 27, so a leftover tail of the first text would show.
    ASSERT_TRUE(WriteFileSafely(SystemFileSystem(), path, std::array<std::string, 1>{"again"}).written);
    EXPECT_EQ(FileBytes(L"\\\\?\\" + path), "again");
}

// The access list of a file as text (owner, group and DACL), empty when unreadable.
std::wstring AccessText(const std::wstring &path) {
    DWORD needed = 0;
    constexpr SECURITY_INFORMATION parts =
        OWNER_SECURITY_INFORMATION | GROUP_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION;
    // Meant to fail: with no buffer it only reports the size needed. If the file cannot be read,
    // needed stays 0 and the result is empty.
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
    // The SID that TokenUser yields points into this buffer, so the buffer must live until the SID
    // has been turned into text.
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
    // Replacing the file would leave this second name on the old content, so a linked file has to
    // be written in place.
    ASSERT_TRUE(CreateHardLinkW(other.c_str(), path.c_str(), nullptr));
    ASSERT_TRUE(WriteFileSafely(SystemFileSystem(), path, NewPieces).written);
    EXPECT_EQ(FileBytes(path), NewPieces[0] + NewPieces[1]);
    EXPECT_EQ(FileBytes(other), NewPieces[0] + NewPieces[1]) << "both names are still one file";

    // Failures on the linked file's road (in place) still leave both names with the old text.
    PutFile(path, OldContent);
    FaultyFileSystem files;
    files.FailAt(FileStep::Write, 1, ERROR_DISK_FULL);
    EXPECT_FALSE(WriteFileSafely(files, path, NewPieces).written);
    EXPECT_EQ(FileBytes(path), OldContent);
    EXPECT_EQ(FileBytes(other), OldContent);

    // Only the owner may use this one; a replaced file would otherwise get the folder's default access.
    const std::wstring own = folder.File(L"private.txt");
    PutFile(own, OldContent);
    const std::wstring user = UserSidText();
    ASSERT_FALSE(user.empty());
    PSECURITY_DESCRIPTOR ownerOnly = nullptr;
    // D:P is an access list that takes nothing from the parent folder, and its single entry allows
    // (A) full file access (FA) to the user's SID alone.
    ASSERT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorW((L"D:P(A;;FA;;;" + user + L")").c_str(),
                                                                     SDDL_REVISION_1, &ownerOnly, nullptr));
    ASSERT_TRUE(SetFileSecurityW(own.c_str(), DACL_SECURITY_INFORMATION, ownerOnly));
    LocalFree(ownerOnly);
    // Read back from the file instead of reusing the string above, so both sides of the comparison
    // are in the system's own wording and include owner and group.
    const std::wstring before = AccessText(own);
    ASSERT_FALSE(before.empty());
    ASSERT_TRUE(WriteFileSafely(SystemFileSystem(), own, NewPieces).written);
    EXPECT_EQ(AccessText(own), before);
}

} // namespace
} // namespace Korvelin::App
