// The Align Lines, Sort Lines and Column Wrap dialogs opened through their command
// handlers on the main window's edit view: the controls they start with,
// what they enable, and the text the chosen command leaves.
#include "win32app/support/EditCommandFixture.h"

#include "app/resources/CommandIds.h"
#include "app/resources/LinesDialogIds.h"
#include "app/win32/base/ActiveDocument.h"
#include "app/win32/ui/commands/edit/LineCommands.h"
#include "commands/shell/CommandStringIds.h"
#include "editor/messages/EditorMessages.h"

#include <gtest/gtest.h>

#include <string>

namespace Korvelin::App {
namespace {

using namespace Tessera;
using namespace Testing;

class LinesDialogsTest : public EditCommandFixture {
protected:
    void SetUp() override {
        if (!resources.Loaded())
            GTEST_SKIP() << "Korvelin.exe is not beside the tests";
        OpenWindow(L"KorvelinLinesDialogsMain");
    }
    static bool Checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }
    static bool Enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }
    static void Click(HWND dialog, int id) { SendDlgItemMessageW(dialog, id, BM_CLICK, 0, 0); }
};

// The mode chosen is kept for the next use; Cancel changes nothing.
TEST_F(LinesDialogsTest, AlignLinesKeepsItsModeBetweenUses) {
    Load("a b\nccc dd\n");
    bool leftCheckedFirst = false;
    DialogDriver driver([&](HWND dialog) {
        leftCheckedFirst = Checked(dialog, IDC_ALIGN_LEFT);
        Click(dialog, IDC_ALIGN_RIGHT);
        Press(dialog, IDOK);
    });
    AlignLinesCommand(window, CMD_EDIT_LINES_ALIGN_LINES, 0);
    EXPECT_TRUE(DialogDriver::Done());
    EXPECT_TRUE(leftCheckedFirst);
    EXPECT_EQ(Text(), "   a b\nccc dd\n");

    Load("ab\nabcdef\n");
    bool rightCheckedAgain = false;
    DialogDriver cancel([&](HWND dialog) {
        rightCheckedAgain = Checked(dialog, IDC_ALIGN_RIGHT);
        Press(dialog, IDCANCEL);
    });
    AlignLinesCommand(window, CMD_EDIT_LINES_ALIGN_LINES, 0);
    EXPECT_TRUE(DialogDriver::Done());
    EXPECT_TRUE(rightCheckedAgain);
    EXPECT_EQ(Text(), "ab\nabcdef\n");
}

// Removing duplicates disables merging; shuffling disables the options; the
// column sort is offered only for a rectangle; the flags come back as chosen.
TEST_F(LinesDialogsTest, SortLinesEnablesItsOptionsByTheChoices) {
    Load("b\na\nb\nc\n");
    bool ascending = false, columnEnabled = true, mergeAfterRemove = true, optionsAfterShuffle = true,
         optionsAfterAscending = false;
    DialogDriver driver([&](HWND dialog) {
        ascending = Checked(dialog, IDC_SORT_ASCENDING);
        columnEnabled = Enabled(dialog, IDC_SORT_COLUMN);
        Click(dialog, IDC_SORT_REMOVE_DUPLICATES);
        mergeAfterRemove = Enabled(dialog, IDC_SORT_MERGE_DUPLICATES);
        Click(dialog, IDC_SORT_SHUFFLE);
        optionsAfterShuffle = Enabled(dialog, IDC_SORT_LOGICAL) || Enabled(dialog, IDC_SORT_REMOVE_UNIQUE);
        Click(dialog, IDC_SORT_DESCENDING);
        optionsAfterAscending = Enabled(dialog, IDC_SORT_LOGICAL);
        Press(dialog, IDOK);
    });
    SortLinesCommand(window, CMD_EDIT_LINES_SORT_LINES, 0);
    EXPECT_TRUE(DialogDriver::Done());
    EXPECT_TRUE(ascending);
    EXPECT_FALSE(columnEnabled);
    EXPECT_FALSE(mergeAfterRemove);
    EXPECT_FALSE(optionsAfterShuffle);
    EXPECT_TRUE(optionsAfterAscending);
    EXPECT_EQ(Text(), "c\na\n"); // descending, every duplicated line removed

    // The next use starts from those flags, and a rectangle offers the column sort.
    Load("xb\nya\nzc");
    Edit().Call(ECM_SET_RECT_SELECTION_ANCHOR, 1);
    Edit().Call(ECM_SET_RECT_SELECTION_CARET, 3 + 3 + 2);
    bool descendingKept = false, removeKept = false, columnChecked = false;
    DialogDriver again([&](HWND dialog) {
        descendingKept = Checked(dialog, IDC_SORT_DESCENDING);
        removeKept = Checked(dialog, IDC_SORT_REMOVE_DUPLICATES);
        columnChecked = Checked(dialog, IDC_SORT_COLUMN) && Enabled(dialog, IDC_SORT_COLUMN);
        Click(dialog, IDC_SORT_ASCENDING);
        Click(dialog, IDC_SORT_REMOVE_DUPLICATES);
        Press(dialog, IDOK);
    });
    SortLinesCommand(window, CMD_EDIT_LINES_SORT_LINES, 0);
    EXPECT_TRUE(DialogDriver::Done());
    EXPECT_TRUE(descendingKept);
    EXPECT_TRUE(removeKept);
    EXPECT_TRUE(columnChecked);
    EXPECT_EQ(Text(), "ya\nxb\nzc");
}

// The column starts at the document's long-line limit, then is the last one
// accepted; no number keeps the dialog open; out-of-range numbers are clamped.
TEST_F(LinesDialogsTest, ColumnWrapTakesItsColumnFromTheDocument) {
    CurrentDocument().columnWrapColumn = 0;
    CurrentDocument().settings.longLineLimit = 72;
    const auto edited = [](HWND dialog) {
        wchar_t text[32] = {};
        GetDlgItemTextW(dialog, IDC_COLUMN_WRAP_BOUNDARY, text, 32);
        return std::wstring(text);
    };
    Load("aaa bbb ccc ddd");
    std::wstring first;
    bool openWithoutNumber = false, focusOnEdit = false;
    DialogDriver driver([&](HWND dialog) {
        first = edited(dialog);
        SetDlgItemTextW(dialog, IDC_COLUMN_WRAP_BOUNDARY, L"");
        Press(dialog, IDOK);
        openWithoutNumber = IsWindow(dialog) && IsWindowVisible(dialog);
        focusOnEdit = GetFocus() == GetDlgItem(dialog, IDC_COLUMN_WRAP_BOUNDARY);
        SetDlgItemTextW(dialog, IDC_COLUMN_WRAP_BOUNDARY, L"10");
        Press(dialog, IDOK);
    });
    ColumnWrapCommand(window, CMD_EDIT_LINES_COLUMN_WRAP, 0);
    EXPECT_TRUE(DialogDriver::Done());
    EXPECT_EQ(first, L"72");
    EXPECT_TRUE(openWithoutNumber);
    EXPECT_TRUE(focusOnEdit);
    EXPECT_EQ(Text(), "aaa bbb\nccc ddd");

    struct Case {
        const wchar_t *typed;
        int pressed;
        const wchar_t *shownNext;
        const char *text; // after the command
    };
    const Case cases[] = {
        {.typed = L"1000", .pressed = IDOK, .shownNext = L"512", .text = "x y"},
        {.typed = L"0", .pressed = IDOK, .shownNext = L"1", .text = "x\ny"},
        {.typed = L"30", .pressed = IDCANCEL, .shownNext = L"1", .text = "x y"},
    };
    for (const Case &c : cases) {
        Load("x y");
        DialogDriver step([&](HWND dialog) {
            SetDlgItemTextW(dialog, IDC_COLUMN_WRAP_BOUNDARY, c.typed);
            Press(dialog, c.pressed);
        });
        ColumnWrapCommand(window, CMD_EDIT_LINES_COLUMN_WRAP, 0);
        EXPECT_TRUE(DialogDriver::Done());
        EXPECT_EQ(Text(), c.text) << c.typed;
        std::wstring shown;
        DialogDriver look([&](HWND dialog) {
            shown = edited(dialog);
            Press(dialog, IDCANCEL);
        });
        ColumnWrapCommand(window, CMD_EDIT_LINES_COLUMN_WRAP, 0);
        EXPECT_TRUE(DialogDriver::Done());
        EXPECT_EQ(shown, c.shownNext) << c.typed;
    }

    // A rectangle is refused after the dialog, with the text unchanged.
    Load("a b\nc d\n");
    Edit().Call(ECM_SET_RECT_SELECTION_ANCHOR, 0);
    Edit().Call(ECM_SET_RECT_SELECTION_CARET, 7);
    ScriptedMessages answers({IDOK});
    DialogDriver ok([](HWND dialog) { Press(dialog, IDOK); });
    ColumnWrapCommand(window, CMD_EDIT_LINES_COLUMN_WRAP, 0);
    EXPECT_TRUE(DialogDriver::Done());
    EXPECT_EQ(answers.AskedIds(), std::vector<UINT>{IDS_MSG_RECTANGULAR_SELECTION});
    EXPECT_EQ(Text(), "a b\nc d\n");
}

// The dispatcher's checks: a rectangle is refused where the table says so.
TEST_F(LinesDialogsTest, LineCommandsRefuseRectanglesWithAMessage) {
    Load("a  b\nc\n");
    Edit().Call(ECM_SET_RECT_SELECTION_ANCHOR, 0);
    Edit().Call(ECM_SET_RECT_SELECTION_CARET, 6);
    ScriptedMessages answers({IDOK});
    LineCommand(window, CMD_EDIT_SELECTION_COMPRESS_WHITESPACE, 0);
    EXPECT_EQ(answers.AskedIds(), std::vector<UINT>{IDS_MSG_RECTANGULAR_SELECTION});
    EXPECT_EQ(Text(), "a  b\nc\n");
    Edit().Call(ECM_SET_SEL, 0, 4);
    LineCommand(window, CMD_EDIT_SELECTION_COMPRESS_WHITESPACE, 0);
    EXPECT_EQ(Text(), "a b\nc\n");
}

} // namespace
} // namespace Korvelin::App
