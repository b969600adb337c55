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

// A script whose third line holds a string of over a million characters.
TEST_F(ProgramStartUp, AnUnwrappedLineTooLongToMeasureAtOnceCanBeScrolledToItsEnd) {
    PutFile(folder.File(L"Korvelin.ini"), "[Settings]\r\nWordWrap=0\r\n");
    const std::string line = "var data=\"" + std::string(1050000, 'A') + "\";";
    ASSERT_EQ(line.size(), 1050012u);
    PutFile(folder.File(L"long.js"),
            "// one long line\r\n\"use strict\";\r\n" + line + "\r\nconsole.log(data.length);\r\n");
    PROCESS_INFORMATION started = Start(folder.File(L"long.js"));
    HWND window = WaitForWindow(started.dwProcessId, L"Korvelin");
    ASSERT_NE(window, nullptr);
    HWND edit = FindWindowExW(window, nullptr, Tessera::WindowClassName, nullptr);
    ASSERT_NE(edit, nullptr);
    const auto ask = [&](UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
        return SendMessageW(edit, message, wParam, lParam);
    };
    ASSERT_TRUE(WaitUntil([&] { return ask(Tessera::ECM_GET_LINE_COUNT) == 5; }));
    ask(Tessera::ECM_GOTO_LINE, 2);
    const LRESULT lineStart = ask(Tessera::ECM_POSITION_FROM_LINE, 2);
    // The first column shown once the thumb is dragged to the far right, on
    // the long line's row, a pixel inside the text.
    const auto columnAtFarRight = [&] {
        SendMessageW(edit, WM_HSCROLL, SB_RIGHT, 0);
        const LRESULT x = ask(Tessera::ECM_POINT_X_FROM_POSITION, 0, lineStart) + ask(Tessera::ECM_GET_X_OFFSET) + 1;
        const LRESULT y = ask(Tessera::ECM_POINT_Y_FROM_POSITION, 0, lineStart) + 1;
        const LRESULT shown = ask(Tessera::ECM_POSITION_FROM_POINT, static_cast<WPARAM>(x), y);
        return shown - lineStart;
    };
    // Idle time measures the line in steps; the scroll range follows.
    const LRESULT lineLength = static_cast<LRESULT>(line.size());
    EXPECT_TRUE(WaitUntil([&] { return columnAtFarRight() > lineLength - 1000; }, 60000))
        << "far right shows column " << columnAtFarRight() << " of " << lineLength;
    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_TRUE(Ends(started));
}

} // namespace
} // namespace Korvelin::App::Testing
