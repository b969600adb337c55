// A new document of the program itself starts from the same settings an
// opened file starts from: word wrap, Tab in indentation and the long-line
// column of [Settings], shown by the view and the toolbar's Word Wrap button.
#include "win32app/main/ProgramRunning.h"
#include "win32app/support/TempFolder.h"

#include "app/resources/CommandIds.h"
#include "editor/messages/EditorMessages.h"
#include "win32/Tessera.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <string>

namespace Korvelin::App::Testing {
namespace {

BOOL CALLBACK FindToolbar(HWND child, LPARAM found) {
    wchar_t name[64]{};
    GetClassNameW(child, name, 64);
    if (std::wstring_view(name) != TOOLBARCLASSNAMEW)
        return TRUE;
    *reinterpret_cast<HWND *>(found) = child;
    return FALSE;
}

struct DocumentSettings {
    bool wrapped;
    bool tabIndents;
    int edgeColumn;
    bool wrapButtonPressed;
    bool operator==(const DocumentSettings &) const = default;
};

DocumentSettings SettingsShown(HWND window) {
    HWND edit = FindWindowExW(window, nullptr, Tessera::WindowClassName, nullptr);
    HWND toolbar = nullptr;
    EnumChildWindows(window, FindToolbar, reinterpret_cast<LPARAM>(&toolbar));
    return {.wrapped = SendMessageW(edit, Tessera::ECM_GET_WRAP_MODE, 0, 0) != 0,
            .tabIndents = SendMessageW(edit, Tessera::ECM_GET_TAB_INDENTS, 0, 0) != 0,
            .edgeColumn = static_cast<int>(SendMessageW(edit, Tessera::ECM_GET_EDGE_COLUMN, 0, 0)),
            .wrapButtonPressed =
                toolbar != nullptr && SendMessageW(toolbar, TB_ISBUTTONCHECKED, CMD_TOOLBAR_WORD_WRAP, 0) != 0};
}

TEST_F(ProgramStartUp, ANewDocumentStartsFromTheSettingsAnOpenedFileStartsFrom) {
    struct Case {
        const char *what;
        const char *ini;
        DocumentSettings expected;
    };
    const Case cases[] = {
        {"the defaults", "", {.wrapped = true, .tabIndents = true, .edgeColumn = 80, .wrapButtonPressed = true}},
        {"each set the other way",
         "[Settings]\r\nWordWrap=0\r\nTabIndents=0\r\nLongLinesLimit=72\r\n",
         {.wrapped = false, .tabIndents = false, .edgeColumn = 72, .wrapButtonPressed = false}},
    };
    const std::wstring file = folder.File(L"opened.txt");
    PutFile(file, "text\r\n");
    for (const Case &c : cases) {
        PutFile(folder.File(L"Korvelin.ini"), c.ini);
        // Started with no file, then with one; File > New after each (beside
        // the file in a tab of its own).
        for (const bool withFile : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (withFile ? ", started with a file" : ", started without a file"));
            PROCESS_INFORMATION started = withFile ? Start(file) : StartWith(L"");
            HWND window = WaitForAnsweringMainWindow(started, withFile ? L"opened.txt" : L"");
            ASSERT_NE(window, nullptr);
            const auto expectShown = [&](const char *when) {
                SCOPED_TRACE(when);
                // Start-up may answer messages before it has made the first document.
                WaitUntil([&] { return SettingsShown(window) == c.expected; });
                const DocumentSettings shown = SettingsShown(window);
                EXPECT_EQ(shown.wrapped, c.expected.wrapped);
                EXPECT_EQ(shown.tabIndents, c.expected.tabIndents);
                EXPECT_EQ(shown.edgeColumn, c.expected.edgeColumn);
                EXPECT_EQ(shown.wrapButtonPressed, c.expected.wrapButtonPressed);
            };
            expectShown(withFile ? "the opened file" : "the first document");
            SendMessageW(window, WM_COMMAND, MAKEWPARAM(CMD_FILE_NEW, 0), 0);
            if (withFile)
                EXPECT_EQ(WaitForTabCount(window, 2), 2);
            expectShown("after File > New");
            PostMessageW(window, WM_CLOSE, 0, 0);
            EXPECT_TRUE(Ends(started)) << "nothing typed: nothing to ask";
        }
    }
}

} // namespace
} // namespace Korvelin::App::Testing
