// The Align Lines and Sort Lines dialogs opened through their command
// handlers on the main window's edit view: the controls they start with,
// what they enable, and the text the chosen command leaves.
#include "EditCommandFixture.h"

#include "app/resources/CommandIds.h"
#include "app/resources/LinesDialogIds.h"
#include "commands/shell/CommandStringIds.h"
#include "app/win32/ui/commands/LineCommands.h"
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
