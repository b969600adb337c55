#include "win32app/main/ProgramRunning.h"
#include "win32app/support/ShellLinks.h"
#include "win32app/support/TempFolder.h"

#include "app/core/settings/IniValues.h"
#include "app/core/shell/HandOverBlock.h"
#include "app/resources/AppResourceIds.h"
#include "base/handles/GdiHandles.h"
#include "editor/messages/EditorMessages.h"
#include "win32/Tessera.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace Korvelin::App {
namespace {

using Testing::CollectChildText;
using Testing::FileBytes;
using Testing::FindMainWindowOfThread;
using Testing::PollMilliseconds;
using Testing::ProgramStartUp;
using Testing::PutClipboardText;
using Testing::PutFile;
using Testing::StartUpSwitches;
using Testing::StringIn;
using Testing::SwitchRun;
using Testing::TempFolder;
using Testing::TitleOf;
using Testing::WaitForAnsweringMainWindow;
using Testing::WaitForMainWindowWith;
using Testing::WaitForTabCount;
using Testing::WaitForTitleWith;
using Testing::WaitForWindow;
using Testing::WaitUntil;
using Testing::WindowOf;
using Testing::WindowWaitMilliseconds;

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
    // Names no other test's window shows: the windows are found by their titles among every process's.
    const std::wstring first = folder.File(L"plus first.txt");
    const std::wstring second = folder.File(L"plus second file.txt");
    PutFile(first, "one\r\n");
    PutFile(second, "two\r\n");
    PROCESS_INFORMATION started = StartWith(L"/ro + \"" + first + L"\" \"" + second + L"\"");
    EXPECT_TRUE(Ends(started)) << "the starting process only starts the others";
    for (const wchar_t *name : {L"plus first.txt", L"plus second file.txt"}) {
        HWND window = WaitForWindowShowing(name);
        ASSERT_NE(window, nullptr) << "no window shows " << std::string(name, name + wcslen(name));
        EXPECT_EQ(WaitForTabCount(window, 1), 1);
        HWND edit = FindWindowExW(window, nullptr, Tessera::WindowClassName, nullptr);
        ASSERT_NE(edit, nullptr);
        // The title can show the name a moment before the open has finished.
        bool readOnly = false;
        for (DWORD waited = 0; !readOnly && waited < WindowWaitMilliseconds; waited += PollMilliseconds) {
            readOnly = SendMessageW(edit, Tessera::ECM_GET_READ_ONLY, 0, 0) == 1;
            if (!readOnly)
                Sleep(PollMilliseconds);
        }
        EXPECT_TRUE(readOnly) << "each file opened read-only";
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
    HWND window = WaitForMainWindowWith(started.dwProcessId, L"made.txt");
    ASSERT_NE(window, nullptr);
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
    HWND window = WaitForMainWindowWith(running.dwProcessId, L"first.txt");
    ASSERT_NE(window, nullptr);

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

// A second start finds the running window by its file in another letter
// case and through another link to it; one in the tray comes back before it
// takes the file; a busy one (disabled, as under a modal dialog) makes the
// second start ask whether to open another window, and No ends it.
TEST_F(ProgramStartUp, ASecondStartFindsTheRunningWindowByItsFile) {
    const std::wstring file = folder.File(L"shown.txt");
    PutFile(file, "shown\r\n");
    PROCESS_INFORMATION running = StartWith(L"/i \"" + file + L"\"");
    HWND window = WaitForAnsweringMainWindow(running, L"shown.txt");
    ASSERT_NE(window, nullptr);
    const bool inTray = !IsWindowVisible(window);

    std::wstring upper = file;
    CharUpperBuffW(upper.data(), static_cast<DWORD>(upper.size()));
    PROCESS_INFORMATION again = Start(upper);
    EXPECT_TRUE(Ends(again)) << "handed over";
    if (inTray) {
        EXPECT_TRUE(IsWindowVisible(window)) << "back from the tray";
    }
    EXPECT_EQ(WaitForTabCount(window, 1), 1);

    // Another link is another name of the same file: the running window takes
    // it and shows the file's tab, never a second tab whose saves would undo the first's.
    const std::wstring link = folder.File(L"another name.txt");
    constexpr int tabs = 1;
    if (CreateHardLinkW(link.c_str(), file.c_str(), nullptr)) {
        PROCESS_INFORMATION linked = Start(link);
        EXPECT_TRUE(Ends(linked)) << "handed over through another link";
        EXPECT_EQ(WaitForTabCount(window, tabs), tabs);
        EXPECT_NE(WaitForTitleWith(window, L"shown.txt").find(L"shown.txt"), std::wstring::npos);
    }

    EnableWindow(window, FALSE);
    PROCESS_INFORMATION asking = Start(file);
    HWND question = WaitForWindow(asking.dwProcessId, L"#32770");
    EXPECT_NE(question, nullptr) << "the busy window's question";
    EXPECT_EQ(WindowOf(asking.dwProcessId, L"Korvelin"), nullptr) << "asked before any window of its own";
    if (question != nullptr)
        PostMessageW(question, WM_COMMAND, MAKEWPARAM(IDNO, BN_CLICKED), 0);
    EXPECT_TRUE(Ends(asking)) << "No: the second start ends";
    EnableWindow(window, TRUE);
    EXPECT_EQ(WaitForTabCount(window, tabs), tabs);

    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_TRUE(Ends(running));
}

// Blocks sent straight to a running program from another process of the
// same user: a block cut short, a string without its terminator and a block
// without a sender window are answered TRUE and change nothing; a well-formed
// one opens its file.
TEST_F(ProgramStartUp, ARunningProgramTakesOnlyAWellFormedBlockFromAnotherProcess) {
    const std::wstring shown = folder.File(L"shown.txt");
    const std::wstring handed = folder.File(L"handed.txt");
    PutFile(shown, "shown\r\n");
    PutFile(handed, "handed\r\n");
    PROCESS_INFORMATION running = Start(shown);
    HWND window = WaitForMainWindowWith(running.dwProcessId, L"shown.txt");
    ASSERT_NE(window, nullptr);
    const Tessera::Win32::OwnedWindowHandle sender(
        CreateWindowExW(0, L"Static", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr));
    ASSERT_NE(sender.Get(), nullptr);

    HandOverRequest request;
    request.hasFile = true;
    request.path.assign(handed.begin(), handed.end());
    const std::vector<std::uint8_t> good = EncodeHandOver(request);
    std::vector<std::uint8_t> withoutNul = good;
    withoutNul.resize(withoutNul.size() - 2);
    const auto send = [&](const std::vector<std::uint8_t> &block, HWND from, std::size_t size) {
        COPYDATASTRUCT data{.dwData = HandOverDataId,
                            .cbData = static_cast<DWORD>(std::min(size, block.size())),
                            .lpData = const_cast<std::uint8_t *>(block.data())};
        return SendMessageW(window, WM_COPYDATA, reinterpret_cast<WPARAM>(from), reinterpret_cast<LPARAM>(&data));
    };
    struct Case {
        const char *what;
        const std::vector<std::uint8_t> *block;
        HWND from;
        std::size_t size;
    } const refused[] = {
        {"47 bytes", &good, sender.Get(), HandOverHeaderSize - 1},
        {"a string without its terminator", &withoutNul, sender.Get(), SIZE_MAX},
        {"no sender window", &good, nullptr, SIZE_MAX},
    };
    for (const Case &c : refused) {
        EXPECT_EQ(send(*c.block, c.from, c.size), TRUE) << c.what;
        EXPECT_EQ(WaitForTabCount(window, 1), 1) << c.what;
    }
    EXPECT_NE(TitleOf(window).find(L"shown.txt"), std::wstring::npos);

    EXPECT_EQ(send(good, sender.Get(), SIZE_MAX), TRUE);
    EXPECT_EQ(WaitForTabCount(window, 2), 2);
    EXPECT_NE(WaitForTitleWith(window, L"handed.txt").find(L"handed.txt"), std::wstring::npos);
    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_TRUE(Ends(running));
}

} // namespace
} // namespace Korvelin::App

namespace Korvelin::App {
namespace {

TEST_F(StartUpSwitches, TitleGotoAndMatchEachShowTheirEffect) {
    PutFile(folder.File(L"lines.txt"), "one\r\ntwo\r\nthree needle\r\nfour\r\n");
    Run(L"/t \"Given Title\" " + Quoted(L"lines.txt"), [](const SwitchRun &run) {
        EXPECT_NE(WaitForTitleWith(run.window, L"Given Title").find(L"Given Title"), std::wstring::npos);
    });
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
    const LRESULT web = lexerWith(L"/h ");
    EXPECT_NE(chosen, text) << "/d: the Text File scheme instead of the file's";
    EXPECT_NE(xml, text);
    EXPECT_NE(web, text);
    EXPECT_NE(web, chosen) << "/h: Web Source Code instead of the file's";
    EXPECT_EQ(lexerWith(L"/s \"XML Document\" "), xml) << "/s names the scheme /x gives by id";
    EXPECT_EQ(lexerWith(L"/s \"Web Source Code\" "), web) << "/s names the scheme /h gives by id";
    EXPECT_EQ(lexerWith(L"/s \"XML Document\" /d "), text) << "a later /d drops the name";
}

// Without a file the encoding named by /e is the new document's: the
// clipboard's "\u00E9" pasted by /c takes one byte in an ANSI document and
// two in a UTF-8 one.
TEST_F(StartUpSwitches, AnEncodingWithoutAFileIsTheNewDocuments) {
    ASSERT_TRUE(PutClipboardText(L"\u00E9"));
    const auto lengthWith = [&](const std::wstring &switches) {
        LRESULT length = -1;
        Run(switches + L" /c", [&](const SwitchRun &run) { length = run.Ask(Tessera::ECM_GET_LENGTH); });
        return length;
    };
    EXPECT_EQ(lengthWith(L"/e utf-8") - lengthWith(L"/e ansi"), 1);
}

TEST_F(StartUpSwitches, WatchingForOneFileFollowsLAndL0) {
    // The settings ask before a reload; /l reloads without asking, /l0 does not watch.
    // The file is checked and a reload follows a change within a tenth of a
    // second, so that a reload not come after many times that never will.
    constexpr DWORD ReloadWithin = 100;
    constexpr DWORD NoReloadAfter = 30 * ReloadWithin;
    const std::string interval = std::to_string(ReloadWithin);
    PutFile(folder.File(L"Korvelin.ini"), "[Settings]\r\nFileWatchingMode=1\r\n[Settings2]\r\nFileCheckInterval=" +
                                              interval + "\r\nAutoReloadTimeout=" + interval + "\r\n");
    const std::wstring file = folder.File(L"watched.log");
    for (const bool reload : {true, false}) {
        SCOPED_TRACE(reload ? "/l" : "/l0");
        PutFile(file, "first\r\n");
        Run((reload ? L"/l " : L"/l0 ") + Quoted(L"watched.log"), [&](const SwitchRun &run) {
            DWORD processId = 0;
            GetWindowThreadProcessId(run.window, &processId);
            // The file changes once the start-up has run to the waiting for
            // input: the file read, the switch applied and the watch begun.
            const Tessera::Win32::KernelHandle process(
                OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, processId));
            ASSERT_TRUE(process);
            ASSERT_EQ(WaitForInputIdle(process.Get(), WindowWaitMilliseconds), 0u);
            PutFile(file, "first\r\nsecond line\r\n");
            const bool reloaded = WaitUntil([&] { return run.Ask(Tessera::ECM_GET_LENGTH) == 20; },
                                            reload ? WindowWaitMilliseconds : NoReloadAfter);
            EXPECT_EQ(reloaded, reload);
            EXPECT_EQ(WindowOf(processId, L"#32770"), nullptr) << "no question either way";
        });
    }
}

TEST_F(StartUpSwitches, TheClipboardGoesIntoTheNewWindowAndTheTrayHidesIt) {
    ASSERT_TRUE(PutClipboardText(L"from the clipboard"));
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
    EXPECT_EQ(WindowOf(started.dwProcessId, L"Korvelin"), nullptr) << "no main window";
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(Ends(started));
}

// Chinese in the settings: start-up writes the carried library into the data
// folder and takes its texts from it, here the command-line help's.
TEST_F(ProgramStartUp, ChineseInTheSettingsTakesItsTextsFromTheWrittenLibrary) {
    std::wstring written;
    PROCESS_INFORMATION started = StartInChinese(L"/?", written);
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
    std::wstring written;
    PROCESS_INFORMATION started = StartInChinese(L"", written);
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
