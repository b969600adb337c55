// The shell's recent-documents entries: each open and each save under a name
// asks for one entry of the file's path once its screen is painted, none when
// "ShellUseSystemMRU" is off; and the helper process that makes them under
// Wine adds only whole requests of full paths to regular files, read from
// the pipe its parent gave it.
#include "win32app/support/DialogTesting.h"
#include "win32app/support/ProgramFixture.h"
#include "win32app/support/RecentDialogDriving.h"
#include "win32app/support/TempFolder.h"

#include "support/EventWaitBound.h"

#include "app/core/files/SaveDecisions.h"
#include "app/win32/base/ActiveDocument.h"
#include "app/win32/base/AppProcess.h"
#include "app/win32/files/DocumentFiles.h"
#include "app/win32/files/ShellRecentHelper.h"
#include "base/handles/FileHandle.h"
#include "base/handles/GdiHandles.h"
#include "base/handles/ShellMemory.h"

#include <shlobj.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace Korvelin::App {
namespace {

using Tessera::Win32::KernelHandle;
using Testing::PutFile;

// Handles the thread's messages (the entries' timer among them) until the
// count of recorded paths reaches the given one or the wait ends.
void DispatchUntil(const std::vector<std::wstring> &recorded, std::size_t count, DWORD milliseconds) {
    const ULONGLONG end = GetTickCount64() + milliseconds;
    while (recorded.size() < count && GetTickCount64() < end) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        Sleep(5);
    }
}

class ShellRecentEntriesTest : public Testing::ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        if (IsSkipped())
            return;
        savedSetting = Process().settings2.Number(Setting2::ShellUseSystemMRU);
        savedDocumentPath = CurrentDocument().path;
        CurrentDocument().path.clear();
        previousRecorder = SetSystemRecentRecorder([this](const std::wstring &path) { recorded.push_back(path); });
    }
    void TearDown() override {
        if (!IsSkipped()) {
            SetSystemRecentRecorder(previousRecorder);
            CurrentDocument().path = savedDocumentPath;
            Process().settings2.SetNumber(Setting2::ShellUseSystemMRU, savedSetting);
        }
        ProgramFixture::TearDown();
    }

    std::wstring Existing(const std::wstring &name) const {
        const std::wstring path = folder.File(name);
        PutFile(path, "text\n");
        return path;
    }

    std::vector<std::wstring> recorded;

private:
    int savedSetting = 0;
    std::wstring savedDocumentPath;
    SystemRecentRecorder previousRecorder;
};

// Opens two files, shows the first again from its tab, saves the second
// under a new name and as a copy: with the setting on, one entry for each
// file opened and for the new name, in that order; with it off, none.
TEST_F(ShellRecentEntriesTest, EachOpenAndNamedSaveAsksForOneEntryOfItsPath) {
    struct Case {
        bool setting;
        std::size_t entries;
    };
    constexpr Case cases[] = {{.setting = true, .entries = 3}, {.setting = false, .entries = 0}};
    for (const Case &test : cases) {
        SCOPED_TRACE(test.setting ? "ShellUseSystemMRU=1" : "ShellUseSystemMRU=0");
        recorded.clear();
        Process().settings2.SetFlag(Setting2::ShellUseSystemMRU, test.setting);
        std::optional<Testing::TestMainWindow> main(std::in_place, L"KorvelinShellRecentMain");
        ASSERT_NE(main->Handle(), nullptr);
        const std::wstring first = Existing(L"first.txt");
        const std::wstring second = Existing(L"second.txt");
        const std::wstring renamed = folder.File(L"renamed.txt");
        const std::wstring copy = folder.File(L"copy.txt");
        std::wstring chosen = renamed;
        const FileDialogPresenter previous = SetFileDialogPresenter([&](bool, const std::wstring &) { return chosen; });

        ASSERT_TRUE(OpenFile(0, first.c_str()));
        ASSERT_TRUE(OpenFile(0, second.c_str()));
        ASSERT_TRUE(OpenFile(0, first.c_str())); // shown from its tab, not opened again
        ASSERT_TRUE(OpenFile(0, second.c_str()));
        ASSERT_TRUE(SaveFile(SaveFlag::Always | SaveFlag::NewName));
        chosen = copy;
        ASSERT_TRUE(SaveFile(SaveFlag::Always | SaveFlag::NewName | SaveFlag::Copy));
        SetFileDialogPresenter(previous);

        DispatchUntil(recorded, test.entries, Korvelin::Testing::EventWaitBoundMilliseconds);
        // Whatever was asked for more would come with the same timer.
        DispatchUntil(recorded, test.entries + 1, 300);
        const std::vector<std::wstring> expected =
            test.setting ? std::vector<std::wstring>{first, second, renamed} : std::vector<std::wstring>{};
        EXPECT_EQ(recorded, expected);
        main.reset();
    }
}

// A pipe filled with the given bytes and closed, as the helper reads it.
KernelHandle FilledPipe(const std::string &bytes) {
    HANDLE read = nullptr;
    HANDLE write = nullptr;
    if (!CreatePipe(&read, &write, nullptr, static_cast<DWORD>(bytes.size() + 1)))
        return KernelHandle();
    const KernelHandle writeEnd(write);
    DWORD written = 0;
    WriteFile(writeEnd.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    return KernelHandle(read);
}

std::string Header(std::uint32_t units) {
    std::string bytes(sizeof units, '\0');
    std::memcpy(bytes.data(), &units, sizeof units);
    return bytes;
}

TEST(ShellRecentHelper, TheChildAddsOnlyFullPathsOfExistingFilesFromWholeRequests) {
    const Testing::TempFolder folder;
    const std::wstring file = folder.File(L"entry.txt");
    const std::wstring other = folder.File(L"other file.txt");
    PutFile(file, "text\n");
    PutFile(other, "text\n");
    const std::string accepted = EncodeRecentEntryRequest(file) + EncodeRecentEntryRequest(other);
    const std::string skipped = EncodeRecentEntryRequest(L"entry.txt") + EncodeRecentEntryRequest(L"\\entry.txt") +
                                EncodeRecentEntryRequest(L"C:entry.txt") + EncodeRecentEntryRequest(folder.Path()) +
                                EncodeRecentEntryRequest(folder.File(L"missing.txt")) +
                                EncodeRecentEntryRequest(file + L"\n" + other) +
                                EncodeRecentEntryRequest(std::wstring(file).append(1, L'\0'));
    struct Case {
        const char *name;
        std::string bytes;
        RecentEntryServing serving;
        std::vector<std::wstring> added;
    };
    const std::vector<Case> cases = {
        {"full paths of files", accepted, RecentEntryServing::Ended, {file, other}},
        {"relative, drive-relative, folder, missing, two lines, a NUL: skipped",
         EncodeRecentEntryRequest(file) + skipped + EncodeRecentEntryRequest(other),
         RecentEntryServing::Ended,
         {file, other}},
        {"an empty request ends the reading",
         accepted + Header(0) + EncodeRecentEntryRequest(file),
         RecentEntryServing::Refused,
         {file, other}},
        {"a request beyond the longest path", Header(40000) + std::string(80000, 'a'), RecentEntryServing::Refused, {}},
        {"a request cut short", EncodeRecentEntryRequest(file).substr(0, 10), RecentEntryServing::Refused, {}},
        {"a header cut short", accepted + Header(5).substr(0, 2), RecentEntryServing::Refused, {file, other}},
        {"nothing", std::string(), RecentEntryServing::Ended, {}},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        const KernelHandle pipe = FilledPipe(test.bytes);
        ASSERT_TRUE(pipe);
        std::vector<std::wstring> added;
        EXPECT_EQ(ServeRecentEntryRequests(pipe.Get(), [&](const std::wstring &path) { added.push_back(path); }),
                  test.serving);
        EXPECT_EQ(added, test.added);
    }
}

// Only a path that names a regular file becomes an entry. The system reads
// device names into paths that look like files' ("C:\NUL", "con.txt" in any
// folder); opened, each names a device, and the shell's entry would point at it.
TEST(ShellRecentHelper, OnlyAPathNamingARegularFileIsAccepted) {
    const Testing::TempFolder folder;
    const std::wstring file = folder.File(L"entry.txt");
    PutFile(file, "text\n");
    // Another program may hold the file it just saved, sharing nothing.
    const std::wstring held = folder.File(L"held.txt");
    PutFile(held, "text\n");
    const Tessera::Win32::FileHandle holder(
        CreateFileW(held.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(holder);
    // A live pipe: whatever the system says of its name, it is no file.
    const std::wstring pipeName = L"\\\\.\\pipe\\korvelin-recent-" + std::to_wstring(GetCurrentProcessId());
    const KernelHandle pipe(
        CreateNamedPipeW(pipeName.c_str(), PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE, 4, 0, 0, 0, nullptr));
    ASSERT_NE(pipe.Get(), INVALID_HANDLE_VALUE);
    struct Case {
        std::wstring path;
        bool accepted;
    };
    const Case cases[] = {
        {.path = file, .accepted = true},
        {.path = held, .accepted = true},
        {.path = folder.Path(), .accepted = false},
        {.path = L"\\\\.\\CON", .accepted = false},
        {.path = L"\\\\.\\NUL", .accepted = false},
        {.path = L"\\\\.\\COM1", .accepted = false},
        {.path = L"\\\\.\\C:", .accepted = false},
        {.path = pipeName, .accepted = false},
        {.path = L"\\\\?\\C:\\NUL", .accepted = false},
        {.path = L"\\\\?\\GLOBALROOT\\Device\\Null", .accepted = false},
        // The parent sends paths without the prefix; none with it is taken.
        {.path = L"\\\\?\\" + file, .accepted = false},
        {.path = L"C:\\NUL", .accepted = false},
        {.path = L"C:\\COM1", .accepted = false},
        {.path = L"C:\\windows\\..\\aux", .accepted = false},
        {.path = folder.File(L"nul.txt"), .accepted = false},
        {.path = folder.File(L"CON.txt"), .accepted = false},
        {.path = folder.File(L"com1"), .accepted = false},
        {.path = folder.File(L"Lpt9.log"), .accepted = false},
        {.path = folder.File(L"nul .txt"), .accepted = false},
        {.path = folder.File(L"NUL."), .accepted = false},
        {.path = folder.File(L"CONIN$"), .accepted = false},
        // Named as a file would be, opened as a device: under Wine the root's
        // Unix device (a missing path elsewhere).
        {.path = L"Z:\\dev\\null", .accepted = false},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(std::string(test.path.begin(), test.path.end()));
        EXPECT_EQ(IsRecentEntryPath(test.path), test.accepted);
    }
}

// The program started as the helper: without a pipe it refuses; with one it
// makes the shell's entry for the path it is sent and ends with the pipe.
TEST(ShellRecentHelper, TheProgramAsTheHelperServesOnlyItsPipe) {
    const std::wstring program = Testing::ProgramBeside();
    if (GetFileAttributesW(program.c_str()) == INVALID_FILE_ATTRIBUTES)
        GTEST_SKIP() << "Korvelin.exe is not beside the tests";
    const auto run = [&](HANDLE input) -> DWORD {
        std::wstring commandLine = L"\"" + program + L"\" --shell-recent-child";
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = input;
        PROCESS_INFORMATION created{};
        if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, input != nullptr, CREATE_NO_WINDOW,
                            nullptr, nullptr, &startup, &created))
            return static_cast<DWORD>(-1);
        const KernelHandle process(created.hProcess);
        const KernelHandle thread(created.hThread);
        WaitForSingleObject(process.Get(), Korvelin::Testing::EventWaitBoundMilliseconds);
        DWORD code = 0;
        GetExitCodeProcess(process.Get(), &code);
        return code;
    };
    EXPECT_EQ(run(nullptr), 2u);

    const Testing::TempFolder folder;
    const std::wstring name = L"kv-helper-" + std::to_wstring(GetCurrentProcessId()) + L".txt";
    const std::wstring file = folder.File(name);
    PutFile(file, "text\n");
    PWSTR recentFolder = nullptr;
    ASSERT_EQ(SHGetKnownFolderPath(FOLDERID_Recent, 0, nullptr, &recentFolder), S_OK);
    const Tessera::Win32::TaskMemory<PWSTR> recentHeld(recentFolder);
    const std::wstring shortcut = std::wstring(recentFolder) + L"\\" + name + L".lnk";
    DeleteFileW(shortcut.c_str());

    HANDLE read = nullptr;
    HANDLE write = nullptr;
    ASSERT_TRUE(CreatePipe(&read, &write, nullptr, 0));
    const KernelHandle readEnd(read);
    KernelHandle writeEnd(write);
    ASSERT_TRUE(SetHandleInformation(readEnd.Get(), HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT));
    const std::string request = EncodeRecentEntryRequest(file);
    DWORD written = 0;
    ASSERT_TRUE(WriteFile(writeEnd.Get(), request.data(), static_cast<DWORD>(request.size()), &written, nullptr));
    writeEnd.Reset();
    EXPECT_EQ(run(readEnd.Get()), 0u);
    EXPECT_NE(GetFileAttributesW(shortcut.c_str()), INVALID_FILE_ATTRIBUTES) << "the shell's entry of the path";
    DeleteFileW(shortcut.c_str());
}

} // namespace
} // namespace Korvelin::App
