// The program itself opens a file that gives its own tab settings, by the
// indentation detection or by a mode line, and saves what Tab and Untabify
// wrote with them.
#include "win32app/main/ProgramRunning.h"
#include "win32app/support/TempFolder.h"

#include "app/resources/CommandIds.h"
#include "editor/messages/EditorMessages.h"
#include "win32/Tessera.h"

#include <gtest/gtest.h>

#include <string>

namespace Korvelin::App::Testing {
namespace {

// Runs the program once per case on a file with known bytes, drives it by window messages, and
// compares the saved file byte for byte. One case types a Tab, the other untabifies the whole
// text. Save and close come after either edit, and the file is read once the process was waited
// for.
TEST_F(ProgramStartUp, TabAndUntabifySaveWithTheTabSettingsTheFileGives) {
    struct Case {
        const char *what;
        const char *ini;
        const wchar_t *name;
        const char *bytes;
        bool untabify; // else Ctrl+Home, End, Tab, "Z"
        const char *saved;
    };
    const Case cases[] = {
        {"detected indentation of four spaces", "", L"ind.txt", "a\r\n    b\r\n        c\r\n    d\r\n", false,
         "a   Z\r\n    b\r\n        c\r\n    d\r\n"},
        {"a mode line's width and spaces", "[Settings]\r\nDetectIndentation=0\r\n", L"a.txt",
         "-*- tab-width: 8; indent-tabs-mode: nil -*-\n\tx\n", true,
         "-*- tab-width: 8; indent-tabs-mode: nil -*-\n        x\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Written before the start, and anew for each case, so the second case's
        // DetectIndentation=0 is in place when its process begins.
        PutFile(folder.File(L"Korvelin.ini"), c.ini);
        const std::wstring file = folder.File(c.name);
        PutFile(file, c.bytes);
        PROCESS_INFORMATION started = Start(file);
        HWND window = WaitForAnsweringMainWindow(started, c.name);
        ASSERT_NE(window, nullptr);
        HWND edit = FindWindowExW(window, nullptr, Tessera::WindowClassName, nullptr);
        ASSERT_NE(edit, nullptr);
        const auto command = [window](int id) { SendMessageW(window, WM_COMMAND, MAKEWPARAM(id, 0), 0); };
        if (c.untabify) {
            // The conversion works on the selection; the one tab, at column 0 with width 8,
            // becomes eight spaces.
            command(CMD_EDIT_SELECT_ALL);
            command(CMD_EDIT_CONVERT_UNTABIFY_SELECTION);
        } else {
            SendMessageW(edit, Tessera::ECM_DOCUMENT_START, 0, 0);
            SendMessageW(edit, Tessera::ECM_LINE_END, 0, 0);
            // From column 1 with width 4, Tab adds three spaces up to column 4, giving "a   Z".
            SendMessageW(edit, Tessera::ECM_TAB, 0, 0);
            SendMessageW(edit, WM_CHAR, 'Z', 0);
        }
        command(CMD_FILE_SAVE);
        // Posted, not sent, so a question at closing could not block the test here.
        PostMessageW(window, WM_CLOSE, 0, 0);
        EXPECT_TRUE(Ends(started)) << "saved: nothing to ask at the end";
        EXPECT_EQ(FileBytes(file), c.saved);
    }
}

} // namespace
} // namespace Korvelin::App::Testing
