// A line too long to measure at once, in the program: with word wrap off,
// idle time measures the rest of it, so that the horizontal scroll range
// comes to cover the whole line and its end can be scrolled to.
#include "win32app/main/ProgramRunning.h"
#include "win32app/support/TempFolder.h"

#include "editor/messages/EditorMessages.h"

#include <gtest/gtest.h>

#include <string>

namespace Korvelin::App::Testing {
namespace {

// A script whose third line holds a string of over a million characters;
// its fifth, a short string of the same characters, rules their width. Only
// the short line is asked about: asking where a place of the long line is
// measures the line itself.
TEST_F(ProgramStartUp, AnUnwrappedLineTooLongToMeasureAtOnceCanBeScrolledToItsEnd) {
    PutFile(folder.File(L"Korvelin.ini"), "[Settings]\r\nWordWrap=0\r\n");
    constexpr int LongCharacters = 1050000;
    constexpr int RulerCharacters = 100;
    const std::string line = "var data=\"" + std::string(LongCharacters, 'A') + "\";";
    ASSERT_EQ(line.size(), 1050012u);
    PutFile(folder.File(L"long.js"), "// one long line\r\n\"use strict\";\r\n" + line +
                                         "\r\nconsole.log(data);\r\nvar ruler=\"" + std::string(RulerCharacters, 'A') +
                                         "\";\r\n");
    PROCESS_INFORMATION started = Start(folder.File(L"long.js"));
    HWND window = WaitForWindow(started.dwProcessId, L"Korvelin");
    ASSERT_NE(window, nullptr);
    HWND edit = FindWindowExW(window, nullptr, Tessera::WindowClassName, nullptr);
    ASSERT_NE(edit, nullptr);
    const auto ask = [&](UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
        return SendMessageW(edit, message, wParam, lParam);
    };
    ASSERT_TRUE(WaitUntil([&] { return ask(Tessera::ECM_GET_LINE_COUNT) == 6; }));
    ask(Tessera::ECM_GOTO_LINE, 2);
    const LRESULT rulerStart = ask(Tessera::ECM_POSITION_FROM_LINE, 4) + 11;
    const double characterWidth =
        static_cast<double>(ask(Tessera::ECM_POINT_X_FROM_POSITION, 0, rulerStart + RulerCharacters) -
                            ask(Tessera::ECM_POINT_X_FROM_POSITION, 0, rulerStart)) /
        RulerCharacters;
    ASSERT_GT(characterWidth, 0);
    const double lineWidth = LongCharacters * characterWidth;
    // Idle time measures the line in steps; the scroll width follows it.
    const auto scrollWidth = [&] { return static_cast<double>(ask(Tessera::ECM_GET_SCROLL_WIDTH)); };
    EXPECT_TRUE(WaitUntil([&] { return scrollWidth() >= lineWidth; }))
        << "the scroll width is " << scrollWidth() << " for a line " << lineWidth << " wide";
    // The thumb dragged to the far right shows the line's end: its first
    // column shown is the width of the window from the end.
    SendMessageW(edit, WM_HSCROLL, SB_RIGHT, 0);
    RECT client{};
    GetClientRect(edit, &client);
    const double firstColumnShown = static_cast<double>(ask(Tessera::ECM_GET_X_OFFSET)) / characterWidth;
    EXPECT_GT(firstColumnShown, LongCharacters - static_cast<double>(client.right) / characterWidth - 20);
    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_TRUE(Ends(started));
}

} // namespace
} // namespace Korvelin::App::Testing
