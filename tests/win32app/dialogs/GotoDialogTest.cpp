// The Go To dialog opened through its command handler on the main window's
// edit view: what it shows, which edit takes a correction, and where the
// caret lands.
#include "win32app/support/ProgramFixture.h"

#include "app/resources/CommandIds.h"
#include "app/resources/NavigationDialogIds.h"
#include "app/win32/base/ActiveDocument.h"
#include "app/win32/base/AppProcess.h"
#include "app/win32/base/MainWindow.h"
#include "app/win32/editview/EditView.h"
#include "app/win32/files/DocumentFiles.h"
#include "app/win32/main/StartUp.h"
#include "app/win32/ui/commands/search/NavigationCommands.h"
#include "editor/messages/EditorMessages.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace Korvelin::App {
namespace {

using namespace Tessera;
using namespace Testing;

constexpr int LineCount = 1234;

class GotoDialogTest : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        if (IsSkipped())
            return;
        main.emplace(L"KorvelinGotoDialogMain");
        window = main->Handle();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(OpenFile(OpenFlag::InPlace | OpenFlag::NewDocument, nullptr));
        // Line 3 starts with a tab; 1,234 lines in all.
        std::string text = "one\ntwo\n\tthree\n";
        for (int line = 4; line < LineCount; line++)
            text += "line\n";
        Edit().Call(ECM_SET_TAB_WIDTH, 4);
        Edit().Call(ECM_APPEND_TEXT, text.size(), reinterpret_cast<std::intptr_t>(text.data()));
        Edit().Call(ECM_GOTO_POS, 4); // line 2
    }

    void TearDown() override {
        if (main) {
            Edit().Call(ECM_SET_SAVE_POINT);
            CurrentDocument().modified = false;
            main.reset();
        }
        ProgramFixture::TearDown();
    }

    static EditView &Edit() { return TheMainWindow().Edit(); }
    static std::intptr_t Caret() { return Edit().Call(ECM_GET_CURRENT_POS); }

    static void Enter(HWND dialog, const wchar_t *line, const wchar_t *column) {
        SetDlgItemTextW(dialog, IDC_GOTO_LINE, line);
        SetDlgItemTextW(dialog, IDC_GOTO_COLUMN, column);
        Press(dialog, IDOK);
    }

    std::optional<Testing::TestMainWindow> main;
    HWND window = nullptr;
};

// A wrong line keeps the dialog open with the line edit focused, a wrong line
// with column 0 focuses the column edit; line 3, column 5 lands after the tab.
TEST_F(GotoDialogTest, CorrectionsKeepTheDialogOpenUntilTheLineIsValid) {
    const std::intptr_t length = Edit().Length();
    std::wstring lineShown, lineLabel, columnLabel;
    HWND focusAfterZero = nullptr, focusAfterColumnZero = nullptr;
    HWND lineEdit = nullptr, columnEdit = nullptr;
    bool openAfterZero = false;
    DialogDriver driver([&](HWND dialog) {
        lineEdit = GetDlgItem(dialog, IDC_GOTO_LINE);
        columnEdit = GetDlgItem(dialog, IDC_GOTO_COLUMN);
        lineShown = ItemText(dialog, IDC_GOTO_LINE);
        lineLabel = ItemText(dialog, IDC_GOTO_LINE_LABEL);
        columnLabel = ItemText(dialog, IDC_GOTO_COLUMN_LABEL);
        Enter(dialog, L"0", L"");
        openAfterZero = IsWindowVisible(dialog) != FALSE;
    });
    driver.Then([&](HWND dialog) {
        focusAfterZero = GetFocus();
        Enter(dialog, L"5000", L"0");
    });
    driver.Then([&](HWND dialog) {
        focusAfterColumnZero = GetFocus();
        Enter(dialog, L"3", L"5");
    });
    GotoLineCommand(window, CMD_SEARCH_GOTO_LINE, 0);
    EXPECT_TRUE(DialogDriver::Done());
    EXPECT_EQ(lineShown, L"2");
    EXPECT_EQ(lineLabel, L"&Line (empty or 1 - 1,234):");
    EXPECT_EQ(columnLabel, L"&Column (empty or 1 - " + std::to_wstring(length / 1000) + L"," +
                               std::to_wstring(length % 1000 + 1000).substr(1) + L"):");
    EXPECT_TRUE(openAfterZero);
    EXPECT_EQ(focusAfterZero, lineEdit);
    EXPECT_EQ(focusAfterColumnZero, columnEdit);
    EXPECT_EQ(Caret(), 9); // right after the tab of line 3
}

// Only a column: a position in the document; Cancel moves nothing.
TEST_F(GotoDialogTest, AColumnAloneIsAPositionAndCancelMovesNothing) {
    DialogDriver driver([](HWND dialog) { Enter(dialog, L"", L"10"); });
    GotoLineCommand(window, CMD_SEARCH_GOTO_LINE, 0);
    EXPECT_TRUE(DialogDriver::Done());
    EXPECT_EQ(Caret(), 9);
    Edit().Call(ECM_GOTO_POS, 2);
    DialogDriver cancel([](HWND dialog) {
        SetDlgItemTextW(dialog, IDC_GOTO_LINE, L"7");
        Press(dialog, IDCANCEL);
    });
    GotoLineCommand(window, CMD_SEARCH_GOTO_LINE, 0);
    EXPECT_TRUE(DialogDriver::Done());
    EXPECT_EQ(Caret(), 2);
}

} // namespace
} // namespace Korvelin::App
