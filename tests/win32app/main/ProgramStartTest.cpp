#include "win32app/support/DialogTesting.h"
#include "win32app/support/ShellLinks.h"
#include "win32app/support/TempFolder.h"

#include "app/core/settings/IniValues.h"
#include "app/resources/AppResourceIds.h"
#include "editor/messages/EditorMessages.h"
#include "win32/Tessera.h"
#include "win32/handles/GdiHandles.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace Korvelin::App {
namespace {

using Testing::FileBytes;
using Testing::PutFile;
using Testing::TempFolder;

constexpr DWORD WindowWaitMilliseconds = 30000;
constexpr DWORD PollMilliseconds = 100;

struct FoundWindow {
    DWORD processId;
    const wchar_t *className;
    HWND window;
};

BOOL CALLBACK FindProcessWindow(HWND window, LPARAM parameter) {
    auto &found = *reinterpret_cast<FoundWindow *>(parameter);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    wchar_t name[64]{};
    GetClassNameW(window, name, 64);
    // The main window's class gets a "U" when the process runs elevated.
    if (owner == found.processId && std::wstring_view(name).starts_with(found.className) && IsWindowVisible(window)) {
        found.window = window;
        return FALSE;
    }
    return TRUE;
}

HWND WaitForWindow(DWORD processId, const wchar_t *className) {
    for (DWORD waited = 0; waited < WindowWaitMilliseconds; waited += PollMilliseconds) {
        FoundWindow found{.processId = processId, .className = className, .window = nullptr};
        EnumWindows(FindProcessWindow, reinterpret_cast<LPARAM>(&found));
        if (found.window != nullptr)
            return found.window;
        Sleep(PollMilliseconds);
    }
    return nullptr;
}

// The number of tabs once it reaches the expected count (or what it is after the wait).
int WaitForTabCount(HWND window, int expected) {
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

std::wstring TitleOf(HWND window) {
    wchar_t title[512]{};
    GetWindowTextW(window, title, 512);
    return title;
}

// The window shows before a file is read; its title follows the read.
std::wstring WaitForTitleWith(HWND window, std::wstring_view part) {
    for (DWORD waited = 0; waited < WindowWaitMilliseconds && TitleOf(window).find(part) == std::wstring::npos;
         waited += PollMilliseconds)
        Sleep(PollMilliseconds);
    return TitleOf(window);
}

// The built program copied into a folder of its own with an empty ini beside
// it, so that it runs portable and touches nothing else.
class ProgramStartUp : public ::testing::Test {
protected:
    void SetUp() override {
        program = folder.File(L"Korvelin.exe");
        ASSERT_TRUE(CopyFileW(Testing::ProgramBeside().c_str(), program.c_str(), FALSE));
        PutFile(folder.File(L"Korvelin.ini"), "");
    }

    PROCESS_INFORMATION Start(const std::wstring &file) { return StartWith(L"\"" + file + L"\""); }

    PROCESS_INFORMATION StartWith(const std::wstring &arguments) {
        std::wstring commandLine = L"\"" + program + L"\" " + arguments;
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        PROCESS_INFORMATION started{};
        EXPECT_TRUE(CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                   folder.Path().c_str(), &startup, &started));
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
};

TEST_F(ProgramStartUp, OpensTheGivenFileAndSeedsAnEmptyIni) {
    const std::wstring file = folder.File(L"given.cpp");
    PutFile(file, "int main() { return 0; }\r\n");
    PROCESS_INFORMATION started = Start(file);
    HWND window = WaitForWindow(started.dwProcessId, L"Korvelin");
    ASSERT_NE(window, nullptr);
    EXPECT_NE(WaitForTitleWith(window, L"given.cpp").find(L"given.cpp"), std::wstring::npos);
    EXPECT_EQ(FileBytes(folder.File(L"Korvelin.ini")),
              std::string(reinterpret_cast<const char *>(IniSeed.data()), IniSeed.size()));
    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_TRUE(Ends(started));
    EXPECT_EQ(FileBytes(file), "int main() { return 0; }\r\n");
}

TEST_F(ProgramStartUp, AMissingFileIsOfferedAndNotCreatedWhenRefused) {
    const std::wstring file = folder.File(L"missing.txt");
    PROCESS_INFORMATION started = Start(file);
    HWND question = WaitForWindow(started.dwProcessId, L"#32770");
    ASSERT_NE(question, nullptr) << "the create-file question";
    PostMessageW(question, WM_COMMAND, MAKEWPARAM(IDNO, BN_CLICKED), 0);
    HWND window = WaitForWindow(started.dwProcessId, L"Korvelin");
    ASSERT_NE(window, nullptr);
    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_TRUE(Ends(started));
    EXPECT_EQ(GetFileAttributesW(file.c_str()), INVALID_FILE_ATTRIBUTES);
}

BOOL CALLBACK CollectChildText(HWND child, LPARAM texts) {
    wchar_t text[4096]{};
    SendMessageW(child, WM_GETTEXT, 4096, reinterpret_cast<LPARAM>(text));
    reinterpret_cast<std::vector<std::wstring> *>(texts)->push_back(text);
    return TRUE;
}

std::wstring StringIn(const std::wstring &module, UINT id) {
    const Tessera::Win32::ModuleHandle loaded(
        LoadLibraryExW(module.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE));
    const wchar_t *text = nullptr;
    const int length = loaded ? LoadStringW(loaded.Get(), id, reinterpret_cast<LPWSTR>(&text), 0) : 0;
    return length > 0 ? std::wstring(text, static_cast<std::size_t>(length)) : std::wstring();
}

// Chinese in the settings: start-up writes the carried library into the data
// folder and takes its texts from it, here the command-line help's.
TEST_F(ProgramStartUp, ChineseInTheSettingsTakesItsTextsFromTheWrittenLibrary) {
    TempFolder local;
    wchar_t saved[MAX_PATH + 1]{};
    const bool hadLocal = GetEnvironmentVariableW(L"LOCALAPPDATA", saved, MAX_PATH + 1) > 0;
    SetEnvironmentVariableW(L"LOCALAPPDATA", local.Path().c_str());
    PutFile(folder.File(L"Korvelin.ini"), "[Settings2]\r\nUILanguage=2052\r\n");
    PROCESS_INFORMATION started = StartWith(L"/?");
    const std::wstring written = Testing::WrittenChineseLibrary();
    SetEnvironmentVariableW(L"LOCALAPPDATA", hadLocal ? saved : nullptr);
    HWND box = WaitForWindow(started.dwProcessId, L"#32770");
    ASSERT_NE(box, nullptr);
    std::vector<std::wstring> texts;
    EnumChildWindows(box, CollectChildText, reinterpret_cast<LPARAM>(&texts));
    const std::wstring help = StringIn(written, IDS_CMDLINEHELP);
    EXPECT_FALSE(help.empty()) << "no library written";
    EXPECT_NE(help, StringIn(program, IDS_CMDLINEHELP)) << "the library's help is translated";
    EXPECT_NE(std::find(texts.begin(), texts.end(), help), texts.end());
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(Ends(started));
}

// The main window's title of an untitled document is made of the library's
// texts, not the program's English ones.
TEST_F(ProgramStartUp, ChineseInTheSettingsTitlesTheWindowFromTheWrittenLibrary) {
    TempFolder local;
    wchar_t saved[MAX_PATH + 1]{};
    const bool hadLocal = GetEnvironmentVariableW(L"LOCALAPPDATA", saved, MAX_PATH + 1) > 0;
    SetEnvironmentVariableW(L"LOCALAPPDATA", local.Path().c_str());
    PutFile(folder.File(L"Korvelin.ini"), "[Settings2]\r\nUILanguage=2052\r\n");
    PROCESS_INFORMATION started = StartWith(L"");
    const std::wstring written = Testing::WrittenChineseLibrary();
    SetEnvironmentVariableW(L"LOCALAPPDATA", hadLocal ? saved : nullptr);
    HWND window = WaitForWindow(started.dwProcessId, L"Korvelin");
    ASSERT_NE(window, nullptr);
    const std::wstring untitled = StringIn(written, IDS_UNTITLED);
    EXPECT_FALSE(untitled.empty()) << "no library written";
    EXPECT_NE(untitled, StringIn(program, IDS_UNTITLED)) << "the library's text is translated";
    EXPECT_TRUE(WaitForTitleWith(window, untitled).starts_with(untitled + L" - ")) << "the title is in English";
    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_TRUE(Ends(started));
}

} // namespace
} // namespace Korvelin::App

namespace Korvelin::App {
namespace {

struct TitledWindow {
    std::wstring_view part;
    HWND window;
};

BOOL CALLBACK FindTitledWindow(HWND window, LPARAM parameter) {
    auto &found = *reinterpret_cast<TitledWindow *>(parameter);
    wchar_t name[64]{};
    GetClassNameW(window, name, 64);
    if (std::wstring_view(name).starts_with(L"Korvelin") && TitleOf(window).find(found.part) != std::wstring::npos) {
        found.window = window;
        return FALSE;
    }
    return TRUE;
}

// A main window of any process whose title names the file.
HWND WaitForWindowShowing(std::wstring_view part) {
    for (DWORD waited = 0; waited < WindowWaitMilliseconds; waited += PollMilliseconds) {
        TitledWindow found{.part = part, .window = nullptr};
        EnumWindows(FindTitledWindow, reinterpret_cast<LPARAM>(&found));
        if (found.window != nullptr)
            return found.window;
        Sleep(PollMilliseconds);
    }
    return nullptr;
}

TEST_F(ProgramStartUp, APlusOpensEveryFileInAProcessOfItsOwnAndReadOnlyAppliesToEach) {
    const std::wstring first = folder.File(L"first.txt");
    const std::wstring second = folder.File(L"second file.txt");
    PutFile(first, "one\r\n");
    PutFile(second, "two\r\n");
    PROCESS_INFORMATION started = StartWith(L"/ro + \"" + first + L"\" \"" + second + L"\"");
    EXPECT_TRUE(Ends(started)) << "the starting process only starts the others";
    for (const wchar_t *name : {L"first.txt", L"second file.txt"}) {
        HWND window = WaitForWindowShowing(name);
        ASSERT_NE(window, nullptr) << "no window shows " << std::string(name, name + wcslen(name));
        EXPECT_EQ(WaitForTabCount(window, 1), 1);
        HWND edit = FindWindowExW(window, nullptr, Tessera::WindowClassName, nullptr);
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(SendMessageW(edit, Tessera::ECM_GET_READ_ONLY, 0, 0), 1) << "each file opened read-only";
        DWORD processId = 0;
        GetWindowThreadProcessId(window, &processId);
        PROCESS_INFORMATION child{};
        child.hProcess = OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, processId);
        child.hThread = nullptr;
        PostMessageW(window, WM_CLOSE, 0, 0);
        EXPECT_TRUE(Ends(child));
    }
    EXPECT_EQ(FileBytes(first), "one\r\n");
    EXPECT_EQ(FileBytes(second), "two\r\n");
}

TEST_F(ProgramStartUp, AMissingFileWithQIsCreatedWithoutAsking) {
    const std::wstring file = folder.File(L"made.txt");
    PROCESS_INFORMATION started = StartWith(L"/q \"" + file + L"\"");
    HWND window = WaitForWindow(started.dwProcessId, L"Korvelin");
    ASSERT_NE(window, nullptr);
    WaitForTitleWith(window, L"made.txt");
    EXPECT_NE(GetFileAttributesW(file.c_str()), INVALID_FILE_ATTRIBUTES);
    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_TRUE(Ends(started));
}

TEST_F(ProgramStartUp, AShortcutOpensItsTarget) {
    const std::wstring target = folder.File(L"linked target.txt");
    PutFile(target, "target\r\n");
    const std::wstring link = folder.File(L"shortcut.lnk");
    {
        const Testing::ComForThread com;
        if (!Testing::MakeShortcut(link, target))
            GTEST_SKIP() << "this system cannot write shortcuts";
    }
    PROCESS_INFORMATION started = Start(link);
    HWND window = WaitForWindow(started.dwProcessId, L"Korvelin");
    ASSERT_NE(window, nullptr);
    EXPECT_NE(WaitForTitleWith(window, L"linked target.txt").find(L"linked target.txt"), std::wstring::npos);
    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_TRUE(Ends(started));
}

TEST_F(ProgramStartUp, ASecondStartHandsItsFileToTheRunningWindow) {
    const std::wstring first = folder.File(L"first.txt");
    const std::wstring second = folder.File(L"second.txt");
    PutFile(first, "one\r\n");
    PutFile(second, "two\r\n");
    PROCESS_INFORMATION running = Start(first);
    HWND window = WaitForWindow(running.dwProcessId, L"Korvelin");
    ASSERT_NE(window, nullptr);
    WaitForTitleWith(window, L"first.txt");

    // The same file again: the running window shows it already, so nothing opens twice.
    PROCESS_INFORMATION again = Start(first);
    EXPECT_TRUE(Ends(again)) << "the second start ends after the hand-over";
    EXPECT_EQ(WaitForTabCount(window, 1), 1);

    // Reusing the window for another file: it opens there in a tab of its own.
    PROCESS_INFORMATION reuse = StartWith(L"/r \"" + second + L"\"");
    EXPECT_TRUE(Ends(reuse));
    EXPECT_EQ(WaitForTabCount(window, 2), 2);
    EXPECT_NE(WaitForTitleWith(window, L"second.txt").find(L"second.txt"), std::wstring::npos);

    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_TRUE(Ends(running));
}

} // namespace
} // namespace Korvelin::App

namespace Korvelin::App {
namespace {

// What a start-up switch did, seen from outside the process: the main
// window, its edit view and the messages that answer with plain numbers.
struct SwitchRun {
    HWND window = nullptr;
    HWND edit = nullptr;
    LRESULT Ask(UINT message, WPARAM wParam = 0) const { return SendMessageW(edit, message, wParam, 0); }
    LRESULT Caret() const { return Ask(Tessera::ECM_GET_CURRENT_POS); }
};

BOOL CALLBACK FindMainWindowOfThread(HWND window, LPARAM found) {
    wchar_t name[64]{};
    GetClassNameW(window, name, 64);
    if (std::wstring_view(name).starts_with(L"Korvelin"))
        *reinterpret_cast<HWND *>(found) = window;
    return TRUE;
}

void PutClipboardText(const std::wstring &text) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes);
    std::memcpy(GlobalLock(block), text.c_str(), bytes);
    GlobalUnlock(block);
    SetClipboardData(CF_UNICODETEXT, block);
    CloseClipboard();
}

bool WaitUntil(const std::function<bool()> &done, DWORD milliseconds = WindowWaitMilliseconds) {
    for (DWORD waited = 0; waited < milliseconds; waited += PollMilliseconds) {
        if (done())
            return true;
        Sleep(PollMilliseconds);
    }
    return done();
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
        // The window shows before the file is read and the switches are applied.
        WaitUntil([&] { return SendMessageW(run.window, WM_NULL, 0, 0) == 0 && run.Ask(Tessera::ECM_GET_LENGTH) > 0; },
                  3000);
        check(run);
        PostMessageW(run.window, WM_CLOSE, 0, 0);
        // A document the switches changed (the clipboard's text) asks to be saved: No.
        if (WaitForSingleObject(started.hProcess, 2000) != WAIT_OBJECT_0) {
            if (HWND question = WaitForWindow(started.dwProcessId, L"#32770"))
                PostMessageW(question, WM_COMMAND, MAKEWPARAM(IDNO, BN_CLICKED), 0);
        }
        EXPECT_TRUE(Ends(started));
    }
    std::wstring Quoted(const wchar_t *name) { return L"\"" + folder.File(name) + L"\""; }
};

TEST_F(StartUpSwitches, TitleGotoAndMatchEachShowTheirEffect) {
    PutFile(folder.File(L"lines.txt"), "one\r\ntwo\r\nthree needle\r\nfour\r\n");
    Run(L"/t \"Given Title\" " + Quoted(L"lines.txt"),
        [](const SwitchRun &run) { EXPECT_NE(WaitForTitleWith(run.window, L"Given Title").find(L"Given Title"), std::wstring::npos); });
    Run(L"/g 3,2 " + Quoted(L"lines.txt"), [](const SwitchRun &run) {
        EXPECT_TRUE(WaitUntil([&] { return run.Ask(Tessera::ECM_LINE_FROM_POSITION, run.Caret()) == 2; }));
        EXPECT_EQ(run.Ask(Tessera::ECM_GET_COLUMN, run.Caret()), 1);
    });
    Run(L"/m needle " + Quoted(L"lines.txt"), [](const SwitchRun &run) {
        EXPECT_TRUE(WaitUntil([&] { return run.Ask(Tessera::ECM_GET_SELECTION_END) == 22; }));
        EXPECT_EQ(run.Ask(Tessera::ECM_GET_SELECTION_START), 16);
    });
    // Line -1 is the document's end.
    Run(L"/g -1 " + Quoted(L"lines.txt"), [](const SwitchRun &run) {
        EXPECT_TRUE(WaitUntil([&] { return run.Caret() == run.Ask(Tessera::ECM_GET_LENGTH); }));
    });
}

TEST_F(StartUpSwitches, SchemesByNameAndById) {
    PutFile(folder.File(L"code.cpp"), "int main() { return 0; }\r\n");
    const auto lexerWith = [&](const std::wstring &switches) {
        LRESULT lexer = -1;
        Run(switches + Quoted(L"code.cpp"), [&](const SwitchRun &run) { lexer = run.Ask(Tessera::ECM_GET_LEXER_ID); });
        return lexer;
    };
    const LRESULT chosen = lexerWith(L"");
    const LRESULT text = lexerWith(L"/d ");
    const LRESULT xml = lexerWith(L"/x ");
    EXPECT_NE(chosen, text) << "/d: the Text File scheme instead of the file's";
    EXPECT_NE(xml, text);
    EXPECT_EQ(lexerWith(L"/s \"XML Document\" "), xml) << "/s names the scheme /x gives by id";
    EXPECT_EQ(lexerWith(L"/s \"XML Document\" /d "), text) << "a later /d drops the name";
}

// Without a file the encoding named by /e is the new document's: the
// clipboard's "\u00E9" pasted by /c takes one byte in an ANSI document and
// two in a UTF-8 one.
TEST_F(StartUpSwitches, AnEncodingWithoutAFileIsTheNewDocuments) {
    PutClipboardText(L"\u00E9");
    const auto lengthWith = [&](const std::wstring &switches) {
        LRESULT length = -1;
        Run(switches + L" /c", [&](const SwitchRun &run) { length = run.Ask(Tessera::ECM_GET_LENGTH); });
        return length;
    };
    EXPECT_EQ(lengthWith(L"/e utf-8") - lengthWith(L"/e ansi"), 1);
}

TEST_F(StartUpSwitches, WatchingForOneFileFollowsLAndL0) {
    // The settings ask before a reload; /l reloads without asking, /l0 does not watch.
    PutFile(folder.File(L"Korvelin.ini"), "[Settings]\r\nFileWatchingMode=1\r\n");
    const std::wstring file = folder.File(L"watched.log");
    for (const bool reload : {true, false}) {
        SCOPED_TRACE(reload ? "/l" : "/l0");
        PutFile(file, "first\r\n");
        Run((reload ? L"/l " : L"/l0 ") + Quoted(L"watched.log"), [&](const SwitchRun &run) {
            Sleep(500);
            PutFile(file, "first\r\nsecond line\r\n");
            const bool reloaded = WaitUntil([&] { return run.Ask(Tessera::ECM_GET_LENGTH) == 20; }, 8000);
            EXPECT_EQ(reloaded, reload);
            DWORD processId = 0;
            GetWindowThreadProcessId(run.window, &processId);
            FoundWindow question{.processId = processId, .className = L"#32770", .window = nullptr};
            EnumWindows(FindProcessWindow, reinterpret_cast<LPARAM>(&question));
            EXPECT_EQ(question.window, nullptr) << "no question either way";
        });
    }
}

TEST_F(StartUpSwitches, TheClipboardGoesIntoTheNewWindowAndTheTrayHidesIt) {
    PutClipboardText(L"from the clipboard");
    Run(L"/c", [](const SwitchRun &run) {
        EXPECT_TRUE(WaitUntil([&] { return run.Ask(Tessera::ECM_GET_LENGTH) >= 18; }));
        EXPECT_EQ(run.Ask(Tessera::ECM_GET_CHAR_AT, 0), 'f');
        EXPECT_EQ(run.Ask(Tessera::ECM_GET_CHAR_AT, 17), 'd');
    });

    PutFile(folder.File(L"tray.txt"), "tray\r\n");
    PROCESS_INFORMATION started = StartWith(L"/i " + Quoted(L"tray.txt"));
    HWND hidden = nullptr;
    WaitUntil([&] {
        hidden = nullptr;
        EnumThreadWindows(started.dwThreadId, FindMainWindowOfThread, reinterpret_cast<LPARAM>(&hidden));
        return hidden != nullptr && TitleOf(hidden).find(L"tray.txt") != std::wstring::npos;
    });
    ASSERT_NE(hidden, nullptr);
    // Without a tray to hold its icon the window is only minimised, never stranded.
    EXPECT_TRUE(!IsWindowVisible(hidden) || IsIconic(hidden)) << "in the tray";
    constexpr UINT TrayIconMessage = 0x8004;
    SendMessageW(hidden, TrayIconMessage, 0, WM_LBUTTONUP);
    EXPECT_TRUE(IsWindowVisible(hidden)) << "a click on the icon brings it back";
    PostMessageW(hidden, WM_CLOSE, 0, 0);
    EXPECT_TRUE(Ends(started));
}

TEST_F(StartUpSwitches, HelpShowsOnlyItsBox) {
    PROCESS_INFORMATION started = StartWith(L"/? /t Title");
    HWND box = WaitForWindow(started.dwProcessId, L"#32770");
    ASSERT_NE(box, nullptr);
    FoundWindow main{.processId = started.dwProcessId, .className = L"Korvelin", .window = nullptr};
    EnumWindows(FindProcessWindow, reinterpret_cast<LPARAM>(&main));
    EXPECT_EQ(main.window, nullptr) << "no main window";
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(Ends(started));
}

} // namespace
} // namespace Korvelin::App
