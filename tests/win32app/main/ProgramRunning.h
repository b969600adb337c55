// Runs the built program in processes of its own and looks at them from
// outside: its windows, their titles and the edit view's numeric answers.
#pragma once

#include "win32app/support/ClipboardTexts.h"
#include "win32app/support/DialogTesting.h"
#include "win32app/support/TempFolder.h"

#include "base/handles/GdiHandles.h"
#include "editor/messages/EditorMessages.h"
#include "support/EventWaitBound.h"
#include "win32/Tessera.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Korvelin::App::Testing {

// How long a wait for the started program (its window, an answer, its end) may take before the test fails.
inline constexpr DWORD WindowWaitMilliseconds = Korvelin::Testing::EventWaitBoundMilliseconds;
// Short: every test starts the program several times and waits on it each time.
inline constexpr DWORD PollMilliseconds = 20;

struct FoundWindow {
    DWORD processId;
    const wchar_t *className;
    HWND window;
    bool hiddenToo = false; // else only a shown window counts
};

inline BOOL CALLBACK FindProcessWindow(HWND window, LPARAM parameter) {
    auto &found = *reinterpret_cast<FoundWindow *>(parameter);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    wchar_t name[64]{};
    GetClassNameW(window, name, 64);
    // The main window's class gets a "U" when the process runs elevated.
    if (owner == found.processId && std::wstring_view(name).starts_with(found.className) &&
        (found.hiddenToo || IsWindowVisible(window))) {
        found.window = window;
        return FALSE;
    }
    return TRUE;
}

// A top-level window of the process with the class, shown (or also hidden
// with hiddenToo); null when it has none now.
inline HWND WindowOf(DWORD processId, const wchar_t *className, bool hiddenToo = false) {
    FoundWindow found{.processId = processId, .className = className, .window = nullptr, .hiddenToo = hiddenToo};
    EnumWindows(FindProcessWindow, reinterpret_cast<LPARAM>(&found));
    return found.window;
}

inline HWND WaitForWindow(DWORD processId, const wchar_t *className) {
    for (DWORD waited = 0; waited < WindowWaitMilliseconds; waited += PollMilliseconds) {
        if (HWND window = WindowOf(processId, className))
            return window;
        Sleep(PollMilliseconds);
    }
    return nullptr;
}

// The number of tabs once it reaches the expected count (or what it is after the wait).
inline int WaitForTabCount(HWND window, int expected) {
    constexpr int TabStripId = 0xFB06;
    int count = 0;
    for (DWORD waited = 0; waited < WindowWaitMilliseconds; waited += PollMilliseconds) {
        count = static_cast<int>(SendMessageW(GetDlgItem(window, TabStripId), TCM_GETITEMCOUNT, 0, 0));
        if (count == expected)
            break;
        Sleep(PollMilliseconds);
    }
    return count;
}

inline std::wstring TitleOf(HWND window) {
    wchar_t title[512]{};
    GetWindowTextW(window, title, 512);
    return title;
}

// The window shows before a file is read; its title follows the read.
inline std::wstring WaitForTitleWith(HWND window, std::wstring_view part) {
    for (DWORD waited = 0; waited < WindowWaitMilliseconds && TitleOf(window).find(part) == std::wstring::npos;
         waited += PollMilliseconds)
        Sleep(PollMilliseconds);
    return TitleOf(window);
}

// The process's main window once its title holds titlePart; null when no
// main window showed in time.
inline HWND WaitForMainWindowWith(DWORD processId, std::wstring_view titlePart) {
    HWND window = WaitForWindow(processId, L"Korvelin");
    if (window != nullptr)
        WaitForTitleWith(window, titlePart);
    return window;
}

// The built program copied into a folder of its own with an empty ini beside
// it, so that it runs portable and touches nothing else.
class ProgramStartUp : public ::testing::Test {
protected:
    void SetUp() override {
        program = folder.File(L"Korvelin.exe");
        ASSERT_TRUE(CopyFileW(ProgramBeside().c_str(), program.c_str(), FALSE));
        PutFile(folder.File(L"Korvelin.ini"), "");
    }

    PROCESS_INFORMATION Start(const std::wstring &file) { return StartWith(L"\"" + file + L"\""); }

    // output: an inheritable handle that takes the process's standard output
    // and error (and those of what it starts); null leaves them as they are.
    PROCESS_INFORMATION StartWith(const std::wstring &arguments, HANDLE output = nullptr) {
        std::wstring commandLine = L"\"" + program + L"\" " + arguments;
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        if (output != nullptr) {
            startup.dwFlags = STARTF_USESTDHANDLES;
            startup.hStdOutput = output;
            startup.hStdError = output;
        }
        PROCESS_INFORMATION started{};
        const auto create = [&] {
            return CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, output != nullptr, 0, nullptr,
                                  folder.Path().c_str(), &startup, &started) != FALSE;
        };
        bool created = create();
        // The new process died while the system was still setting it up,
        // before any of the program's own code ran (seen once, under Wine on
        // a loaded machine: a crash there, and this error). It is started
        // once more, and said so; the program's own failures come after a
        // start that succeeded and are not retried.
        if (!created && GetLastError() == ERROR_INTERNAL_ERROR) {
            std::printf("the program's process died while it was being set up; started once more\n");
            created = create();
        }
        EXPECT_TRUE(created) << "error " << GetLastError();
        return started;
    }

    // Starts the program with "UILanguage" set to Simplified Chinese and a data
    // folder of its own, and returns where start-up wrote the carried library.
    PROCESS_INFORMATION StartInChinese(const std::wstring &arguments, std::wstring &writtenLibrary) {
        TempFolder &local = dataFolder.emplace();
        wchar_t saved[MAX_PATH + 1]{};
        const bool hadLocal = GetEnvironmentVariableW(L"LOCALAPPDATA", saved, MAX_PATH + 1) > 0;
        SetEnvironmentVariableW(L"LOCALAPPDATA", local.Path().c_str());
        PutFile(folder.File(L"Korvelin.ini"), "[Settings2]\r\nUILanguage=2052\r\n");
        PROCESS_INFORMATION started = StartWith(arguments);
        writtenLibrary = WrittenChineseLibrary();
        SetEnvironmentVariableW(L"LOCALAPPDATA", hadLocal ? saved : nullptr);
        return started;
    }

    static bool Ends(PROCESS_INFORMATION &started) {
        const bool ended = WaitForSingleObject(started.hProcess, WindowWaitMilliseconds) == WAIT_OBJECT_0;
        if (!ended)
            TerminateProcess(started.hProcess, 1);
        CloseHandle(started.hThread);
        CloseHandle(started.hProcess);
        return ended;
    }

    TempFolder folder;
    std::wstring program;
    std::optional<TempFolder> dataFolder; // kept until the started program is gone
};

// What a start-up switch did, seen from outside the process: the main
// window, its edit view and the messages that answer with plain numbers.
struct SwitchRun {
    HWND window = nullptr;
    HWND edit = nullptr;
    LRESULT Ask(UINT message, WPARAM wParam = 0) const { return SendMessageW(edit, message, wParam, 0); }
    LRESULT Caret() const { return Ask(Tessera::ECM_GET_CURRENT_POS); }
};

inline BOOL CALLBACK FindMainWindowOfThread(HWND window, LPARAM found) {
    wchar_t name[64]{};
    GetClassNameW(window, name, 64);
    if (std::wstring_view(name).starts_with(L"Korvelin"))
        *reinterpret_cast<HWND *>(found) = window;
    return TRUE;
}

inline bool WaitUntil(const std::function<bool()> &done, DWORD milliseconds = WindowWaitMilliseconds) {
    for (DWORD waited = 0; waited < milliseconds; waited += PollMilliseconds) {
        if (done())
            return true;
        Sleep(PollMilliseconds);
    }
    return done();
}

// The main window of the process's first thread once its title names the
// file and it answers messages; null if that does not happen in time.
inline HWND WaitForAnsweringMainWindow(const PROCESS_INFORMATION &started, std::wstring_view titlePart) {
    HWND window = nullptr;
    WaitUntil([&] {
        window = nullptr;
        EnumThreadWindows(started.dwThreadId, FindMainWindowOfThread, reinterpret_cast<LPARAM>(&window));
        return window != nullptr && TitleOf(window).find(titlePart) != std::wstring::npos &&
               SendMessageW(window, WM_NULL, 0, 0) == 0;
    });
    return window;
}

// Adds the text of each child window to a std::vector<std::wstring> (a
// message box's text and buttons, say).
inline BOOL CALLBACK CollectChildText(HWND child, LPARAM texts) {
    wchar_t text[4096]{};
    SendMessageW(child, WM_GETTEXT, 4096, reinterpret_cast<LPARAM>(text));
    reinterpret_cast<std::vector<std::wstring> *>(texts)->push_back(text);
    return TRUE;
}

// The string of the id in a module's resources (the program or a language library).
inline std::wstring StringIn(const std::wstring &module, UINT id) {
    const Tessera::Win32::ModuleHandle loaded(
        LoadLibraryExW(module.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE));
    const wchar_t *text = nullptr;
    const int length = loaded ? LoadStringW(loaded.Get(), id, reinterpret_cast<LPWSTR>(&text), 0) : 0;
    return length > 0 ? std::wstring(text, static_cast<std::size_t>(length)) : std::wstring();
}

class StartUpSwitches : public ProgramStartUp {
protected:
    // Starts the program with the switches, lets check look at it, and closes it.
    void Run(const std::wstring &arguments, const std::function<void(const SwitchRun &)> &check) {
        PROCESS_INFORMATION started = StartWith(arguments);
        SwitchRun run;
        run.window = WaitForWindow(started.dwProcessId, L"Korvelin");
        ASSERT_NE(run.window, nullptr) << std::string(arguments.begin(), arguments.end());
        run.edit = FindWindowExW(run.window, nullptr, Tessera::WindowClassName, nullptr);
        ASSERT_NE(run.edit, nullptr);
        // The window shows before the file is read and the switches are applied:
        // they are once start-up has run to the waiting for input.
        EXPECT_EQ(WaitForInputIdle(started.hProcess, WindowWaitMilliseconds), 0U);
        check(run);
        PostMessageW(run.window, WM_CLOSE, 0, 0);
        // A document the switches changed (the clipboard's text) asks to be saved: No.
        for (DWORD waited = 0; waited < WindowWaitMilliseconds; waited += PollMilliseconds) {
            if (WaitForSingleObject(started.hProcess, PollMilliseconds) == WAIT_OBJECT_0)
                break;
            if (HWND question = WindowOf(started.dwProcessId, L"#32770"))
                PostMessageW(question, WM_COMMAND, MAKEWPARAM(IDNO, BN_CLICKED), 0);
        }
        EXPECT_TRUE(Ends(started));
    }
    std::wstring Quoted(const wchar_t *name) { return L"\"" + folder.File(name) + L"\""; }
};

} // namespace Korvelin::App::Testing
