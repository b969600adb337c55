#include "win32app/support/FaultyFileSystem.h"
#include "win32app/support/HostFileProgram.h"
#include "win32app/support/PassingFileSystem.h"
#include "win32app/support/SafetyCopies.h"
#include "win32app/support/TempFolder.h"

#include "app/core/files/FileWatchState.h"
#include "app/win32/files/FileIdentity.h"
#include "app/win32/files/saving/SafeFileWriter.h"
#include "base/handles/FileHandle.h"

#include <sddl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace Korvelin::App {
namespace {

using Testing::CopiesInTemporaryFolder;
using Testing::FaultyFileSystem;
using Testing::FileBytes;
using Testing::FileStep;
using Testing::HostFileProgram;
using Testing::PassingFileSystem;
using Testing::PutFile;
using Testing::TempFolder;
using Testing::TemporaryFolder;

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

// Every step of writing over an existing file, in the order the writer takes
// them: open the file; copy its old content to the temporary folder (create,
// write, flush, close the copy, give it its whole name); open the copy again
// to compare the file with; read the copy; check the file's bytes; write the
// content; for a longer file, read the copy's old end, check the file's, and
// cut it; flush and close the file. A copy the temporary folder does not
// take goes beside the file, and the save succeeds; any other failure leaves
// the old content. Nothing is left behind.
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
    {.name = "read the copy", .step = FileStep::Read, .occurrence = 3, .error = ERROR_READ_FAULT},
    {.name = "check the file's bytes", .step = FileStep::ReadAt, .occurrence = 1, .error = ERROR_READ_FAULT},
    {.name = "write the content", .step = FileStep::Write, .occurrence = 2, .error = ERROR_HANDLE_DISK_FULL},
    {.name = "write the content over a longer file",
     .step = FileStep::Write,
     .occurrence = 2,
     .error = ERROR_HANDLE_DISK_FULL,
     .longer = true},
    {.name = "read the copy's old end",
     .step = FileStep::Read,
     .occurrence = 4,
     .error = ERROR_READ_FAULT,
     .longer = true},
    {.name = "check the file's old end",
     .step = FileStep::ReadAt,
     .occurrence = 2,
     .error = ERROR_READ_FAULT,
     .longer = true},
    {.name = "cut the file",
     .step = FileStep::Truncate,
     .occurrence = 1,
     .error = ERROR_USER_MAPPED_FILE,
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
class OtherWriterFileSystem final : public PassingFileSystem {
public:
    OtherWriterFileSystem(std::wstring path_, FileStep step_, bool append_)
        : path(std::move(path_)), step(step_), append(append_) {}

    HANDLE Open(const std::wstring &name, DWORD access, DWORD share, DWORD disposition, DWORD attributes,
                PSECURITY_DESCRIPTOR security) override {
        HANDLE opened = PassingFileSystem::Open(name, access, share, disposition, attributes, security);
        // The writer opens the file it writes over for reading too; the copies are made new.
        if (disposition == OPEN_EXISTING && (access & GENERIC_WRITE) != 0 && target == INVALID_HANDLE_VALUE)
            target = opened;
        return opened;
    }
    bool Write(HANDLE file, const void *bytes, DWORD count, std::uint64_t at) override {
        const bool written = PassingFileSystem::Write(file, bytes, count, at);
        // The content's one piece, from the file's start: the writer's last write to it.
        if (step == FileStep::Write && file == target && at == 0)
            WriteAsTheOtherProgram();
        return written;
    }
    bool Flush(HANDLE file) override {
        if (step == FileStep::Flush && file == target)
            WriteAsTheOtherProgram();
        return PassingFileSystem::Flush(file);
    }

    bool wrote = false;

private:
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
// file is first written (the copy of its old content takes a while). Given that state,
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

// What another program does to the file, through a handle of its own (under
// Wine the writer's lock does not hold its writes back).
enum class OtherAct {
    Append,    // "OUT" at the end
    Overwrite, // "IN" over the first bytes
    Cut,       // the file cut to nothing
    Rewrite,   // the file cut and "THEIRS" written in its place
};

constexpr const char *OtherActNames[] = {"an append", "a write over the first bytes", "a cut to nothing", "a rewrite"};

bool ActAsAnotherProgram(const std::wstring &path, OtherAct act) {
    const bool append = act == OtherAct::Append;
    const Tessera::Win32::FileHandle other(CreateFileW(path.c_str(), append ? FILE_APPEND_DATA : GENERIC_WRITE,
                                                       FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                                       FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD written = 0;
    switch (act) {
    case OtherAct::Append:
        return other && WriteFile(other.Get(), "OUT", 3, &written, nullptr) && written == 3;
    case OtherAct::Overwrite:
        return other && WriteFile(other.Get(), "IN", 2, &written, nullptr) && written == 2;
    case OtherAct::Cut:
        return other && SetEndOfFile(other.Get());
    case OtherAct::Rewrite:
        return other && SetEndOfFile(other.Get()) && WriteFile(other.Get(), "THEIRS", 6, &written, nullptr) &&
               written == 6;
    }
    return false;
}

// The file the act leaves of one that held `before`.
std::string ActedOn(OtherAct act, const std::string &before) {
    switch (act) {
    case OtherAct::Append:
        return before + "OUT";
    case OtherAct::Overwrite:
        return "IN" + before.substr(std::min<std::size_t>(before.size(), 2));
    case OtherAct::Cut:
        return "";
    case OtherAct::Rewrite:
        break;
    }
    return "THEIRS";
}

// `count` bytes of numbered lines, the numbers starting at `first`.
std::string Lines(std::size_t count, int first) {
    std::string text;
    for (int line = first; text.size() < count; ++line)
        text += "line " + std::to_string(line) + " of a file written in place\r\n";
    text.resize(count);
    return text;
}

constexpr std::size_t Mebibyte = 1u << 20;

// The writer goes a mebibyte at a time: these files take several steps to
// write over, a longer text several to add past the old end, a shorter one
// several cuts of the old end.
struct LargeText {
    const char *what;
    std::string old;
    std::string before; // the new text is `before` and `after`, given as two pieces
    std::string after;
};

std::vector<LargeText> LargeTexts() {
    const std::string start = Lines(Mebibyte / 16, 0);
    const std::string middle = Lines(Mebibyte + Mebibyte / 5, 100000);
    const std::string end = Lines(Mebibyte, 200000);
    return {
        {.what = "grows by more than a step", .old = start + end, .before = start, .after = middle + end},
        {.what = "shrinks by more than a step", .old = start + middle + end, .before = start, .after = end},
    };
}

// Another program writes or cuts the file once each file-system call of a
// write over it has gone through, in turn, on files large enough to take
// the writer several steps, whose content grows or shrinks by more than one
// step (files written in one step meet every act at every call of a save in
// the program's own tests). A shorter content's write cut the file first,
// and an append after its last look was cut away and success reported; a
// longer one's gave the file its new end first, among appended bytes. Now
// each step is checked in the call right before it (a read at the place it
// covers), and a change found stays: the writer's steps before it are taken
// back, and the file is exactly as the other program left the old content,
// or the new one when it came after the last step. Where the other
// program's bytes came after an end the writer added or cut in more than
// one step, or among the writer's bytes, not all can be taken back: the
// copy of the old content is kept, and the result names it. Each check is
// shown to be the call right before the step it guards (a write landing
// between them is the one the writer's lock closes on Windows).
TEST(SafeFileWriter, AnotherProgramsChangeAtAnyStepOfAWriteIsKeptAndTheWritersStepsTakenBack) {
    constexpr const char *StepNames[] = {"open", "read",   "write",   "flush", "truncate", "close",
                                         "move", "remove", "read at", "look",  "look at"};
    TempFolder folder;
    int round = 0;
    for (const LargeText &text : LargeTexts()) {
        const std::array<std::string, 2> pieces = {text.before, text.after};
        const std::string content = text.before + text.after;
        const std::wstring counted = folder.File(L"counted" + std::to_wstring(++round) + L".txt");
        PutFile(counted, text.old);
        FaultyFileSystem counting;
        ASSERT_TRUE(WriteFileSafely(counting, counted, pieces).written) << text.what;
        ASSERT_EQ(FileBytes(counted), content);
        const std::vector<FileStep> calls = counting.Calls();
        int kept = 0;
        for (std::size_t at = 0; at < calls.size(); ++at) {
            const FileStep step = calls[at];
            const auto occurrence = static_cast<int>(std::count(calls.begin(), calls.begin() + at + 1, step));
            const std::string where = std::string(text.what) + ", after call " + std::to_string(at + 1) + " (" +
                                      StepNames[static_cast<int>(step)] + " " + std::to_string(occurrence) + ")";
            if (step == FileStep::ReadAt) {
                EXPECT_TRUE(at + 1 < calls.size() &&
                            (calls[at + 1] == FileStep::Write || calls[at + 1] == FileStep::Truncate))
                    << where << ": a check is the call right before the step it guards";
                continue;
            }
            for (const OtherAct act : {OtherAct::Append, OtherAct::Cut, OtherAct::Rewrite}) {
                SCOPED_TRACE(where + ", " + OtherActNames[static_cast<int>(act)]);
                const std::wstring name = L"acted" + std::to_wstring(++round) + L".txt";
                const std::wstring path = folder.File(name);
                PutFile(path, text.old);
                const WatchedFileFacts known = FileFacts(path);
                FaultyFileSystem files;
                bool acted = false;
                files.After(step, occurrence, [&] { acted = ActAsAnotherProgram(path, act); });

                const FileWriteResult result = WriteFileSafely(files, path, pieces, {.expected = &known});

                ASSERT_TRUE(acted);
                EXPECT_FALSE(result.written);
                EXPECT_TRUE(result.changedOutside);
                const std::string file = FileBytes(path);
                const bool asLeft = file == ActedOn(act, text.old) || file == ActedOn(act, content);
                if (result.keptCopy.empty()) {
                    EXPECT_TRUE(asLeft) << "the file is not as the other program left it (" << file.size() << " bytes)";
                    EXPECT_TRUE(CopiesInTemporaryFolder(name).empty()) << "the copy is removed";
                } else {
                    ++kept;
                    EXPECT_TRUE(!asLeft || act == OtherAct::Rewrite)
                        << "a copy kept where the writer's steps were all taken back";
                    EXPECT_TRUE(act == OtherAct::Append || act == OtherAct::Rewrite);
                    EXPECT_EQ(FileBytes(result.keptCopy), text.old) << "the copy holds the old content";
                    EXPECT_EQ(CopiesInTemporaryFolder(name).size(), 1u);
                    DeleteFileW(result.keptCopy.c_str());
                }
                DeleteFileW(path.c_str());
            }
        }
        EXPECT_GT(kept, 0) << text.what << ": some steps cannot be taken back";
    }
}

// Tries, through a handle of its own, to lock a byte at each of the places
// given while the writer works on the file: from its first look at the file
// to the end of its writes (the close of the copy it compares with, by
// which the lock is gone). Every try must fail.
class LockProbe final : public PassingFileSystem {
public:
    LockProbe(const std::wstring &path, std::vector<std::uint64_t> places_)
        : other(CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)),
          places(std::move(places_)) {}

    HANDLE Open(const std::wstring &path, DWORD access, DWORD share, DWORD disposition, DWORD attributes,
                PSECURITY_DESCRIPTOR security) override {
        Probe();
        HANDLE opened = PassingFileSystem::Open(path, access, share, disposition, attributes, security);
        if (disposition == OPEN_EXISTING && (access & GENERIC_WRITE) != 0 && target == INVALID_HANDLE_VALUE)
            target = opened;
        return opened;
    }
    bool Read(HANDLE f, void *b, DWORD c, DWORD &r) override {
        Probe();
        return PassingFileSystem::Read(f, b, c, r);
    }
    bool ReadAt(HANDLE f, void *b, DWORD c, std::uint64_t at, DWORD &r) override {
        Probe();
        return PassingFileSystem::ReadAt(f, b, c, at, r);
    }
    bool Write(HANDLE f, const void *b, DWORD c, std::uint64_t at) override {
        Probe();
        const bool written = PassingFileSystem::Write(f, b, c, at);
        if (f == target && act && std::exchange(acting, false))
            acted = act();
        return written;
    }
    bool Flush(HANDLE f) override {
        Probe();
        return PassingFileSystem::Flush(f);
    }
    bool Truncate(HANDLE f, std::uint64_t length) override {
        Probe();
        return PassingFileSystem::Truncate(f, length);
    }
    bool Close(HANDLE f) override {
        probing = false;
        return PassingFileSystem::Close(f);
    }
    WatchedFileFacts Facts(HANDLE f) override {
        probing = probing || (f == target && !probed);
        Probe();
        return PassingFileSystem::Facts(f);
    }
    WatchedFileFacts FactsAt(const std::wstring &path) override {
        Probe();
        return PassingFileSystem::FactsAt(path);
    }

    std::function<bool()> act; // another program's act after the writer's first write to the file
    bool acted = false;
    bool probed = false;
    std::vector<std::uint64_t> locked; // the places a try locked

private:
    Tessera::Win32::FileHandle other;
    std::vector<std::uint64_t> places;
    HANDLE target = INVALID_HANDLE_VALUE;
    bool probing = false;
    bool acting = true;

    void Probe() {
        if (!probing)
            return;
        probed = true;
        for (const std::uint64_t place : places) {
            OVERLAPPED at{};
            at.Offset = static_cast<DWORD>(place);
            at.OffsetHigh = static_cast<DWORD>(place >> 32);
            if (LockFileEx(other.Get(), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) {
                UnlockFileEx(other.Get(), 0, 1, 0, &at);
                locked.push_back(place);
            }
        }
    }
};

// Windows refuses other programs' writes to the file while the writer checks
// and writes it, so that none lands between a check and the step it guards:
// from the writer's first look at the file to the end of its writes, the
// whole file and everything past its end are locked, also while the writer
// takes its steps back after another program's change. (Nothing checked
// the lock: without it every test passed.)
TEST(SafeFileWriter, TheWholeFileAndPastItsEndAreLockedFromTheFirstLookToTheEndOfTheWrites) {
    struct Case {
        const char *what;
        std::string old;
        std::string content;
        bool append = false; // another program appends after the writer's first write, which it then takes back
    };
    const Case cases[] = {
        {.what = "text that grows", .old = OldContent, .content = LongerOldContent},
        {.what = "text that shrinks", .old = LongerOldContent, .content = OldContent},
        {.what = "text that shrinks, taken back", .old = LongerOldContent, .content = OldContent, .append = true},
        {.what = "in several steps", .old = Lines(3 * Mebibyte, 0), .content = Lines(Mebibyte, 1)},
    };
    TempFolder folder;
    int round = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const std::wstring path = folder.File(L"locked" + std::to_wstring(++round) + L".txt");
        PutFile(path, c.old);
        const std::uint64_t longer = std::max(c.old.size(), c.content.size());
        LockProbe files(path, {0, c.old.size() - 1, c.content.size() - 1, longer + 4096, std::uint64_t{1} << 40});
        if (c.append)
            files.act = [&] { return ActAsAnotherProgram(path, OtherAct::Append); };
        const FileWriteResult result = WriteFileSafely(files, path, std::span<const std::string>(&c.content, 1));
        EXPECT_TRUE(files.probed);
        EXPECT_TRUE(files.locked.empty()) << "another program locked the byte at " << files.locked.front();
        EXPECT_EQ(result.written, !c.append);
        EXPECT_EQ(FileBytes(path), c.append ? c.old + "OUT" : c.content);
        // Released once the writes are over.
        const Tessera::Win32::FileHandle after(CreateFileW(path.c_str(), GENERIC_READ,
                                                           FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                                           FILE_ATTRIBUTE_NORMAL, nullptr));
        OVERLAPPED start{};
        EXPECT_TRUE(LockFileEx(after.Get(), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &start));
    }
}

// A file another program put at the path while the writer wrote gets nothing
// of the writer's; the file written, no longer at its name (the other
// program may have kept it under another), gets its old content back. Where
// that fails, the copy of the old content stays, and the result names it.
// (A failed put-back used to be taken for a done one: the copy went.)
TEST(SafeFileWriter, AFileReplacedAtItsNameWhoseOldContentCannotGoBackKeepsItsCopy) {
    HostFileProgram other;
    if (!other.Ready())
        GTEST_SKIP() << "no program of the host system can act on the file";
    TempFolder folder;
    for (const bool putBackFails : {false, true}) {
        SCOPED_TRACE(putBackFails ? "the old content cannot go back" : "the old content goes back");
        const std::wstring name = putBackFails ? L"kept.txt" : L"restored.txt";
        const std::wstring path = folder.File(name);
        PutFile(path, OldContent);
        FaultyFileSystem files;
        bool renamed = false;
        // As the written file is flushed, before the writer looks at the path again.
        files.After(FileStep::Flush, 2,
                    [&] { renamed = other.Do(HostFileProgram::Act::RenameOver, path, "RENAMED\r\n"); });
        if (putBackFails)
            files.FailAt(FileStep::Open, 4, ERROR_SHARING_VIOLATION); // the copy, opened to put the old content back

        const FileWriteResult result = WriteFileSafely(files, path, NewPieces);

        ASSERT_TRUE(renamed);
        EXPECT_FALSE(result.written);
        EXPECT_TRUE(result.changedOutside);
        EXPECT_EQ(FileBytes(path), "RENAMED\r\n");
        const std::vector<std::wstring> copies = CopiesInTemporaryFolder(name);
        if (putBackFails) {
            ASSERT_EQ(copies.size(), 1u);
            EXPECT_EQ(result.keptCopy, TemporaryFolder() + copies[0]);
            EXPECT_EQ(FileBytes(result.keptCopy), OldContent);
            DeleteFileW(result.keptCopy.c_str());
        } else {
            EXPECT_TRUE(result.keptCopy.empty());
            EXPECT_TRUE(copies.empty());
        }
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
    {.name = "write the content", .step = FileStep::Write, .occurrence = 2, .error = ERROR_DISK_FULL},
    {.name = "write the content over a longer file",
     .step = FileStep::Write,
     .occurrence = 2,
     .error = ERROR_DISK_FULL,
     .longer = true},
    {.name = "cut", .step = FileStep::Truncate, .occurrence = 1, .error = ERROR_WRITE_FAULT, .longer = true},
    {.name = "flush", .step = FileStep::Flush, .occurrence = 2, .error = ERROR_WRITE_FAULT},
};

class InPlaceFileSystem final : public PassingFileSystem {
public:
    InPlaceFileSystem(const std::wstring &folder_, const Fault &fault) : PassingFileSystem(faults), folder(folder_) {
        faults.FailAt(fault.step, fault.occurrence, fault.error);
    }
    HANDLE Open(const std::wstring &path, DWORD access, DWORD share, DWORD disposition, DWORD attributes,
                PSECURITY_DESCRIPTOR security) override {
        // Creating a file in the document's folder is always refused, as in a folder without create rights.
        if (disposition == CREATE_NEW && path.starts_with(folder)) {
            faults.Open(path, 0, 0, OPEN_EXISTING, 0, nullptr); // counted, never succeeds on a missing file
            SetLastError(ERROR_ACCESS_DENIED);
            return INVALID_HANDLE_VALUE;
        }
        return faults.Open(path, access, share, disposition, attributes, security);
    }

private:
    FaultyFileSystem faults;
    std::wstring folder;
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
class ObservingFileSystem final : public PassingFileSystem {
public:
    ObservingFileSystem() : PassingFileSystem(inner) {}
    HANDLE Open(const std::wstring &path, DWORD access, DWORD share, DWORD disposition, DWORD attributes,
                PSECURITY_DESCRIPTOR security) override {
        HANDLE opened = inner.Open(path, access, share, disposition, attributes, security);
        // The writer opens the file it writes over for writing; the copies are made new.
        if (disposition == OPEN_EXISTING && (access & GENERIC_WRITE) != 0 && target == INVALID_HANDLE_VALUE)
            target = opened;
        return opened;
    }
    bool Write(HANDLE f, const void *b, DWORD c, std::uint64_t at) override {
        if (atFirstWrite)
            std::exchange(atFirstWrite, nullptr)();
        if (f == target && atFileChange)
            std::exchange(atFileChange, nullptr)();
        return inner.Write(f, b, c, at);
    }
    bool Truncate(HANDLE f, std::uint64_t length) override {
        if (atFileChange)
            std::exchange(atFileChange, nullptr)();
        return inner.Truncate(f, length);
    }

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
    files.FailAt(FileStep::Write, 2, ERROR_DISK_FULL);        // the write of the content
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
