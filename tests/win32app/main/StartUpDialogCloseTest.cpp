// A close that reaches the program while start-up shows a dialog or a
// question (WM_CLOSE posted to every top-level window of the process, as
// taskkill without /f, a log-off or an installer does) ends the program and
// the processes it started, as a close does once the program runs.
#include "win32app/main/ProgramRunning.h"
#include "win32app/support/TempFolder.h"

#include <gtest/gtest.h>

#include <tlhelp32.h>

#include <optional>
#include <string>
#include <vector>

namespace Korvelin::App::Testing {
namespace {

BOOL CALLBACK PostCloseToProcessWindow(HWND window, LPARAM processId) {
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == static_cast<DWORD>(processId))
        PostMessageW(window, WM_CLOSE, 0, 0);
    return TRUE;
}

// What taskkill without /f does: WM_CLOSE to each top-level window of the process, shown or not.
void CloseLikeTaskkill(DWORD processId) {
    EnumWindows(PostCloseToProcessWindow, static_cast<LPARAM>(processId));
}

ULONGLONG CreationTime(HANDLE process) {
    FILETIME created{};
    FILETIME exited{};
    FILETIME kernel{};
    FILETIME user{};
    if (!GetProcessTimes(process, &created, &exited, &kernel, &user))
        return 0;
    return (ULONGLONG{created.dwHighDateTime} << 32) | created.dwLowDateTime;
}

// The processes the given one started that still run, opened to wait for
// and end. A process names its parent by an id, which the system gives to
// a new process once the old one has gone: a process whose parent ended
// long ago (a service, the desktop's process) names whatever now has that
// id. Only those started after the parent are its children.
std::vector<HANDLE> ChildProcesses(HANDLE parent, DWORD parentId) {
    std::vector<HANDLE> children;
    const ULONGLONG parentCreated = CreationTime(parent);
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE || parentCreated == 0)
        return children;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof(entry);
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry)) {
        if (entry.th32ParentProcessID != parentId || entry.th32ProcessID == parentId)
            continue;
        HANDLE child = OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE,
                                   entry.th32ProcessID);
        if (child == nullptr)
            continue;
        if (CreationTime(child) >= parentCreated)
            children.push_back(child);
        else
            CloseHandle(child);
    }
    CloseHandle(snapshot);
    return children;
}

// True when the process ends within the wait; else it is ended here.
bool EndsByItself(HANDLE process) {
    const bool ended = WaitForSingleObject(process, WindowWaitMilliseconds) == WAIT_OBJECT_0;
    if (!ended)
        TerminateProcess(process, 1);
    return ended;
}

TEST_F(ProgramStartUp, ACloseWhileStartUpShowsADialogEndsTheProgramAndItsChildren) {
    struct Case {
        const char *dialog;
        const wchar_t *name;
        std::optional<std::string> bytes; // none: the file does not exist
        const wchar_t *switches;
    };
    const Case cases[] = {
        {"inconsistent line endings", L"mix.txt", "a\r\nb\nc\n", L""},
        {"create the missing file?", L"missing.txt", std::nullopt, L""},
        {"switch the text to ANSI? (the /ansi switch)", L"utf8.txt", "caf\xC3\xA9\r\n", L"/ansi "},
        {"the text could not be converted", L"broken16.txt", std::string("\xFF\xFE\x00\xD8\x41\x00", 6), L""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.dialog);
        const std::wstring path = folder.File(c.name);
        if (c.bytes)
            PutFile(path, *c.bytes);
        PROCESS_INFORMATION started = StartWith(std::wstring(c.switches) + L"\"" + path + L"\"");
        ASSERT_NE(started.hProcess, nullptr);
        const HWND dialog = WaitForWindow(started.dwProcessId, L"#32770");
        EXPECT_NE(dialog, nullptr) << "start-up showed no dialog";
        const std::vector<HANDLE> children = ChildProcesses(started.hProcess, started.dwProcessId);

        CloseLikeTaskkill(started.dwProcessId);
        EXPECT_TRUE(EndsByItself(started.hProcess)) << "the process stayed after the close";
        for (HANDLE child : children) {
            EXPECT_TRUE(EndsByItself(child)) << "a process the program started stayed";
            CloseHandle(child);
        }
        CloseHandle(started.hThread);
        CloseHandle(started.hProcess);
        DeleteFileW(path.c_str());
    }
}

} // namespace
} // namespace Korvelin::App::Testing
