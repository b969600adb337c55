// What the rarer start-up switches and the process's own ends do to a real
// process of the program: printing and ending, the paste board, the column
// modes of a position, the copy a crash leaves, the tray icon after the
// shell restarted and the About box's report.
#include "win32app/main/ProgramRunning.h"
#include "win32app/support/ClipboardTexts.h"
#include "win32app/support/TempFolder.h"

#include "app/core/shell/PasteBoardState.h"
#include "app/resources/AboutDialogIds.h"
#include "app/resources/CommandIds.h"
#include "base/handles/FileHandle.h"
#include "editor/messages/EditorMessages.h"

#include <gtest/gtest.h>

#include <shellapi.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace Korvelin::App::Testing {
namespace {

// Waits for the process to end, noting whether a dialog of it showed meanwhile.
struct Ending {
    bool ended = false;
    DWORD exitCode = STILL_ACTIVE;
    bool dialogShown = false;
};
Ending WatchUntilEnd(const PROCESS_INFORMATION &started) {
    Ending ending;
    for (DWORD waited = 0; waited < WindowWaitMilliseconds && !ending.ended; waited += PollMilliseconds) {
        ending.dialogShown = ending.dialogShown || WindowOf(started.dwProcessId, L"#32770", true) != nullptr;
        ending.ended = WaitForSingleObject(started.hProcess, PollMilliseconds) == WAIT_OBJECT_0;
    }
    GetExitCodeProcess(started.hProcess, &ending.exitCode);
    return ending;
}

std::vector<std::wstring> NamesStartingWith(const TempFolder &folder, std::wstring_view start) {
    std::vector<std::wstring> names;
    for (const std::wstring &name : folder.Names()) {
        if (name.starts_with(start))
            names.push_back(name);
    }
    return names;
}

// "/z name /p" prints on the default printer and ends; "/z name /pt printer"
// prints through the print dialog and ends. These machines have no printer:
// the default cannot be had, which ends the program at once without a word,
// while the dialog waits for its answer and Cancel ends the program too.
TEST_F(ProgramStartUp, PrintingFromTheCommandLineEndsTheProgram) {
    const std::wstring file = folder.File(L"printed.txt");
    PutFile(file, "to paper\r\n");
    const std::wstring quoted = L"\"" + file + L"\"";

    PROCESS_INFORMATION direct = StartWith(L"/z skipped /p " + quoted);
    const Ending directEnd = WatchUntilEnd(direct);
    EXPECT_TRUE(directEnd.ended) << "the default printer, then the end";
    EXPECT_EQ(directEnd.exitCode, 0u);
    EXPECT_FALSE(directEnd.dialogShown) << "no print dialog and no question";
    Ends(direct);

    PROCESS_INFORMATION asking = StartWith(L"/z skipped /pt \"Some Printer\" " + quoted);
    HWND dialog = WaitForWindow(asking.dwProcessId, L"#32770");
    ASSERT_NE(dialog, nullptr) << "the print dialog";
    HWND window = nullptr;
    EnumThreadWindows(asking.dwThreadId, FindMainWindowOfThread, reinterpret_cast<LPARAM>(&window));
    ASSERT_NE(window, nullptr);
    EXPECT_NE(TitleOf(window).find(L"printed.txt"), std::wstring::npos) << "the file was opened first";
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    const Ending askingEnd = WatchUntilEnd(asking);
    EXPECT_TRUE(askingEnd.ended) << "a cancelled dialog ends the program too";
    EXPECT_EQ(askingEnd.exitCode, 0u);
    Ends(asking);
    EXPECT_EQ(FileBytes(file), "to paper\r\n");
}

// The paste board appends what other programs copy, each copy on a line of
// its own (the same text twice, twice), but not what it copies itself.
TEST_F(StartUpSwitches, APasteBoardCollectsOtherProgramsCopiesButNotItsOwn) {
    Run(L"/b", [](const SwitchRun &run) {
        EXPECT_NE(TitleOf(run.window).find(L"Paste Board"), std::wstring::npos);
        const auto length = [&] { return run.Ask(Tessera::ECM_GET_LENGTH); };
        const std::wstring copied = L"copied elsewhere";
        ASSERT_TRUE(PutClipboardText(copied));
        ASSERT_TRUE(WaitUntil([&] { return length() > static_cast<LRESULT>(copied.size()); }));
        const LRESULT once = length();
        EXPECT_EQ(run.Ask(Tessera::ECM_GET_CHAR_AT, 0), 'c');
        EXPECT_EQ(run.Ask(Tessera::ECM_GET_CHAR_AT, once - 1), '\n') << "the copy ends its line";

        SendMessageW(run.window, WM_COMMAND, MAKEWPARAM(CMD_EDIT_SELECT_ALL, 0), 0);
        SendMessageW(run.window, WM_COMMAND, MAKEWPARAM(CMD_EDIT_COPY, 0), 0);
        EXPECT_TRUE(WaitUntil([&] {
            return ReadClipboardText().value_or(L"").size() == static_cast<std::size_t>(once);
        })) << "its own copy was made";
        // An own copy would be taken only once the quiet time is over: that
        // time is the behaviour, so it is let pass in full.
        Sleep(3 * PasteBoardState::QuietTime);
        EXPECT_EQ(length(), once) << "its own copy is not collected";

        // The next copy starts a line of its own after the line end of the last.
        const LRESULT lineEnd = once - static_cast<LRESULT>(copied.size());
        ASSERT_TRUE(PutClipboardText(copied));
        EXPECT_TRUE(WaitUntil([&] { return length() == 2 * once + lineEnd; }))
            << "the same text again, appended again: " << length();
    });
}

// The column of /g counts characters (flags 0) or bytes (flags 1); that of
// /G counts display columns with tabs as wide as its flags, at most 256.
// The line is "é\tx\ty" in UTF-8: é takes two bytes, and with tabs of 4 the
// "x" stands in display column 5, with tabs of 8 in column 9.
TEST_F(StartUpSwitches, ColumnsCountCharactersBytesOrDisplayColumnsOfTheGivenTabWidth) {
    PutFile(folder.File(L"columns.txt"), "\xEF\xBB\xBF\xC3\xA9\tx\ty\r\n");
    constexpr LRESULT AtTheTab = 2;
    constexpr LRESULT AtTheX = 3;
    struct Case {
        const wchar_t *switches;
        LRESULT caret;
        const char *what;
    } const cases[] = {
        {L"/g 1,3 ", AtTheX, "characters: after the é and the tab"},
        {L"/g 1,3,1 ", AtTheTab, "bytes: after the é's two bytes"},
        {L"/G 1,5,4 ", AtTheX, "tabs of 4"},
        {L"/G 1,5,8 ", AtTheTab, "column 5 lies inside a tab of 8"},
        {L"/G 1,9,8 ", AtTheX, "tabs of 8"},
        {L"/G 1,257,300 ", AtTheX, "tabs wider than 256 count as 256"},
    };
    for (const Case &c : cases) {
        Run(c.switches + Quoted(L"columns.txt"), [&](const SwitchRun &run) {
            EXPECT_TRUE(WaitUntil([&] { return run.Caret() == c.caret; }))
                << c.what << ": the caret is at " << run.Caret();
        });
    }
}

// A crash writes a copy of the current document before the process goes.
// The test crashes the program with a thread of its own that starts at
// address 0. The system's crash report goes to the null device.
TEST_F(ProgramStartUp, ACrashLeavesACopyOfTheDocument) {
    const std::wstring file = folder.File(L"crashed.txt");
    PutFile(file, "kept through a crash\r\n");
    SECURITY_ATTRIBUTES inherited{
        .nLength = sizeof(SECURITY_ATTRIBUTES), .lpSecurityDescriptor = nullptr, .bInheritHandle = TRUE};
    const Tessera::Win32::FileHandle nowhere(
        CreateFileW(L"NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(nowhere);
    PROCESS_INFORMATION started = StartWith(L"\"" + file + L"\"", nowhere.Get());
    HWND window = WaitForMainWindowWith(started.dwProcessId, L"crashed.txt");
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return SendMessageW(window, WM_NULL, 0, 0) == 0; }));
    ASSERT_TRUE(NamesStartingWith(folder, L"crashed.txt ").empty());

    HANDLE thread = CreateRemoteThread(started.hProcess, nullptr, 0, nullptr, nullptr, 0, nullptr);
    ASSERT_NE(thread, nullptr);
    CloseHandle(thread);
    const Ending ending = WatchUntilEnd(started);
    EXPECT_TRUE(ending.ended) << "the crash ends the process";
    EXPECT_NE(ending.exitCode, 0u);
    Ends(started);

    const std::vector<std::wstring> copies = NamesStartingWith(folder, L"crashed.txt ");
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_NE(FileBytes(folder.File(copies.front())).find("kept through a crash"), std::string::npos);
    EXPECT_EQ(FileBytes(file), "kept through a crash\r\n") << "the file itself is not touched";
}

// After the shell restarted ("TaskbarCreated"), a window that lives in the
// tray puts its icon back. The icon's presence is read through the shell:
// changing its tip succeeds only while it is there.
TEST_F(ProgramStartUp, AWindowInTheTrayPutsItsIconBackWhenTheShellRestarts) {
    PutFile(folder.File(L"tray.txt"), "tray\r\n");
    PROCESS_INFORMATION started = StartWith(L"/i \"" + folder.File(L"tray.txt") + L"\"");
    HWND window = WaitForAnsweringMainWindow(started, L"tray.txt");
    ASSERT_NE(window, nullptr);
    NOTIFYICONDATAW icon{};
    icon.cbSize = sizeof(icon);
    icon.hWnd = window;
    icon.uID = 0;
    icon.uFlags = NIF_TIP;
    const auto iconThere = [&] { return Shell_NotifyIconW(NIM_MODIFY, &icon) != FALSE; };
    if (IsWindowVisible(window)) {
        PostMessageW(window, WM_CLOSE, 0, 0);
        Ends(started);
        GTEST_SKIP() << "no tray took the icon: the window was only minimised";
    }
    ASSERT_TRUE(iconThere());

    // The shell lost its icons when it restarted; then it says so.
    ASSERT_TRUE(Shell_NotifyIconW(NIM_DELETE, &icon));
    EXPECT_FALSE(iconThere());
    SendMessageW(window, RegisterWindowMessageW(L"TaskbarCreated"), 0, 0);
    EXPECT_TRUE(iconThere()) << "the hidden window's icon is back";
    EXPECT_FALSE(IsWindowVisible(window));

    // A shown window has no icon to put back.
    constexpr UINT TrayIconMessage = 0x8004;
    SendMessageW(window, TrayIconMessage, 0, WM_LBUTTONUP);
    ASSERT_TRUE(IsWindowVisible(window));
    EXPECT_FALSE(iconThere()) << "the icon went when the window came back";
    SendMessageW(window, RegisterWindowMessageW(L"TaskbarCreated"), 0, 0);
    EXPECT_FALSE(iconThere());
    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_TRUE(Ends(started));
}

// The About box of a running program shows the product line, hides the links
// whose address the build left empty (all of them by default) and copies a
// report of the program, the document's encoding, extension and scheme and
// the system.
TEST_F(ProgramStartUp, TheAboutBoxCopiesAReportOfTheProgramAndItsDocument) {
    const std::wstring file = folder.File(L"about.cpp");
    PutFile(file, "int main() { return 0; }\r\n");
    PROCESS_INFORMATION started = Start(file);
    HWND window = WaitForMainWindowWith(started.dwProcessId, L"about.cpp");
    ASSERT_NE(window, nullptr);
    PostMessageW(window, WM_COMMAND, MAKEWPARAM(CMD_HELP_ABOUT_KORVELIN, 0), 0);
    HWND about = WaitForWindow(started.dwProcessId, L"#32770");
    ASSERT_NE(about, nullptr);
    wchar_t product[128]{};
    GetDlgItemTextW(about, IDC_ABOUT_PRODUCT, product, 128);
    EXPECT_TRUE(std::wstring_view(product).starts_with(L"Korvelin ")) << "the product line";
    for (const int link : {IDC_ABOUT_MAKER_LINK, IDC_ABOUT_MAIL_LINK, IDC_ABOUT_EARLIER_LINK, IDC_ABOUT_HOME_LINK,
                           IDC_ABOUT_COMPONENT_LINK, IDC_ABOUT_MIRROR_LINK}) {
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(about, link))) << "link " << link << " has no address";
    }

    ASSERT_TRUE(PutClipboardText(L"before"));
    const DWORD before = GetClipboardSequenceNumber();
    PostMessageW(about, WM_COMMAND, MAKEWPARAM(IDC_ABOUT_COPY_VERSION, BN_CLICKED), 0);
    const std::optional<std::wstring> copied = WaitForNewClipboardText(before, L"before", WindowWaitMilliseconds);
    ASSERT_TRUE(copied.has_value()) << "the report came";
    std::wistringstream report(*copied);
    std::vector<std::wstring> lines;
    for (std::wstring line; std::getline(report, line, L'\n');)
        lines.push_back(line);
    // The build line, as the box shows it, breaks before the component's name.
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], product);
    EXPECT_TRUE(lines[1].starts_with(L"Compiled on ") && lines[1].ends_with(L",\r")) << "the build line";
    EXPECT_TRUE(lines[2].starts_with(L"Tessera ") && lines[2].ends_with(L"."));
    EXPECT_TRUE(lines[3].starts_with(L"Encoding: ") && !lines[3].starts_with(L"Encoding: ,") &&
                !lines[3].ends_with(L", "))
        << "the system's and the document's encodings";
    EXPECT_TRUE(lines[4].starts_with(L"Scheme: .cpp, ") && lines[4].size() > 14) << "the file's extension and scheme";
    EXPECT_TRUE(lines[5].starts_with(L"System: ") && lines[5].ends_with(L" x64")) << "this 64-bit test build's system";

    PostMessageW(about, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(about); }));
    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_TRUE(Ends(started));
}

} // namespace
} // namespace Korvelin::App::Testing
