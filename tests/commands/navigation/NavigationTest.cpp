// Going to lines and columns, the Go To dialog's texts, Select Word and
// Select Lines, on the real editor core.
#include "commands/navigation/GotoLineColumn.h"
#include "commands/navigation/GotoRequest.h"
#include "commands/navigation/SelectLines.h"
#include "commands/navigation/SelectRangeAndScroll.h"
#include "commands/navigation/SelectWord.h"
#include "tests/commands/CoreEditorCaller.h"

#include <gtest/gtest.h>

namespace Korvelin::CommandsTest {
namespace {

using namespace Commands;
using namespace Tessera;

// Lines: "first", a tab and "ab", "third line", two characters of two and
// three bytes and 'x', and the empty last line.
constexpr const char *GotoText = "first\n\tab\nthird line\n\xC3\xA9\xE2\x82\xACx\n";
constexpr std::intptr_t Line3 = 10;
constexpr std::intptr_t Line4 = 21;
constexpr std::intptr_t Length = 28;

class NavigationTest : public ::testing::Test {
protected:
    void SetUp() override {
        view.SetText(GotoText);
        view.Call(ECM_SET_TAB_WIDTH, 4);
        ASSERT_EQ(view.Call(ECM_GET_LENGTH), Length);
    }
    CoreEditorCaller view;
};

TEST_F(NavigationTest, GotoLineColumnAddressesLinesAndColumnsFromOne) {
    struct Case {
        int line, column, mode;
        std::intptr_t expected;
    } const cases[] = {
        {0, 0, ColumnMode::DisplayColumns, 0}, // line 0 is line 1
        {1, 3, ColumnMode::DisplayColumns, 2},
        {2, 5, ColumnMode::DisplayColumns, 7}, // right after the tab of width 4
        {2, 3, ColumnMode::DisplayColumns, 6}, // inside the tab: before it
        {2, 6, ColumnMode::DisplayColumns, 8},
        {3, 0, ColumnMode::DisplayColumns, Line3},   // column 0: the line start
        {1, 100, ColumnMode::DisplayColumns, 5},     // past the line end: the end
        {5, 1, ColumnMode::DisplayColumns, Length},  // the empty last line
        {6, 1, ColumnMode::DisplayColumns, Length},  // past the last line: the document end
        {-1, 3, ColumnMode::DisplayColumns, Length}, // a negative line: the document end
        {-7, 0, ColumnMode::DisplayColumns, Length},
        {3, -4, ColumnMode::DisplayColumns, Line3 + 3}, // a negative column -n is character n
        {3, -1, ColumnMode::DisplayColumns, Line3},
        {3, -100, ColumnMode::DisplayColumns, Line3 + 10},
        {4, -3, ColumnMode::DisplayColumns, Line4 + 5}, // characters, not bytes
        {4, 3, ColumnMode::Characters, Line4 + 5},
        {4, 3, ColumnMode::DisplayColumns, Line4 + 5},
        {4, 4, ColumnMode::Bytes, Line4 + 2}, // inside the euro sign: before it
        {2, 3, 2 << 4, 7},                    // display columns with tab width 2
    };
    for (const Case &c : cases) {
        view.Call(ECM_SET_SEL, 1, 3);
        GotoLineColumn(view, c.line, c.column, c.mode);
        EXPECT_EQ(view.Caret(), c.expected) << c.line << ", " << c.column << " mode " << c.mode;
        EXPECT_EQ(view.Anchor(), c.expected) << c.line << ", " << c.column;
    }
}

// The target of a jump is unfolded; with anchor and caret on different lines
// both lines are made visible.
TEST_F(NavigationTest, AJumpUnfoldsWhatHidesItsTarget) {
    view.SetText("a\nb\nc\nd\ne\nf\n");
    view.SetFoldLevels({0x400, 0x401, 0x401, 0x400, 0x401, 0x401, 0x400},
                       {true, false, false, true, false, false, false});
    view.Call(ECM_FOLD_LINE, 0, 0);
    view.Call(ECM_FOLD_LINE, 3, 0);
    ASSERT_FALSE(view.Visible(2));
    ASSERT_FALSE(view.Visible(4));
    GotoLineColumn(view, 3, 1, ColumnMode::DisplayColumns);
    EXPECT_TRUE(view.Visible(2));
    EXPECT_EQ(view.Caret(), view.LineStart(2));
    EXPECT_FALSE(view.Visible(4));

    view.Call(ECM_FOLD_LINE, 0, 0);
    SelectRangeAndScroll(view, view.LineStart(1), view.LineStart(4) + 1);
    EXPECT_TRUE(view.Visible(1));
    EXPECT_TRUE(view.Visible(4));
    EXPECT_EQ(view.Anchor(), view.LineStart(1));
    EXPECT_EQ(view.Caret(), view.LineStart(4) + 1);
}

// What the Go To dialog's OK does with the texts of its two edits.
TEST_F(NavigationTest, TheGoToTextsMoveTheCaretOrNameTheEditToCorrect) {
    struct Case {
        const char16_t *line;
        const char16_t *column;
        GotoOutcome outcome;
        std::intptr_t caret; // when moved
    } const cases[] = {
        {u"2", u"5", GotoOutcome::Moved, 7},     // after the leading tab
        {u"2", u"", GotoOutcome::Moved, 6},      // an empty column is column 1
        {u"3", u"0", GotoOutcome::Moved, Line3}, // column 0: the line start
        {u" 4xyz", u"", GotoOutcome::Moved, Line4},
        {u"", u"10", GotoOutcome::Moved, 9}, // no line: before the tenth byte
        {u"", u"28", GotoOutcome::Moved, 27},
        {u"", u"23", GotoOutcome::Moved, Line4}, // before the character holding byte 23
        {u"0", u"", GotoOutcome::FixLine, 0},
        {u"6", u"", GotoOutcome::FixLine, 0},    // above the line count of 5
        {u"6", u"0", GotoOutcome::FixColumn, 0}, // ... with a column of 0 or less
        {u"6", u"-2", GotoOutcome::FixColumn, 0},
        {u"", u"", GotoOutcome::FixLine, 0},
        {u"x", u"", GotoOutcome::FixLine, 0},
        {u"", u"x", GotoOutcome::FixLine, 0},
        {u"", u"0", GotoOutcome::FixColumn, 0},
        {u"", u"29", GotoOutcome::FixColumn, 0}, // beyond the document
    };
    for (const Case &c : cases) {
        view.PutCaret(0);
        EXPECT_EQ(GotoFromTexts(view, c.line, c.column), c.outcome);
        EXPECT_EQ(view.Caret(), c.outcome == GotoOutcome::Moved ? c.caret : 0);
    }
}

TEST_F(NavigationTest, SelectWordTakesTheWordTheNextWordOrTheLine) {
    view.SetText("  alpha  beta\n   \nx\n");
    struct Case {
        std::intptr_t anchor, caret;
        std::intptr_t selectedAnchor, selectedCaret;
    } const cases[] = {
        {4, 4, 2, 7},     // inside a word
        {8, 8, 9, 13},    // on the blanks between two words: the following word
        {14, 14, 17, 17}, // a line of blanks: the empty text after its indentation
        {2, 7, 2, 13},    // a selection: the line after its indentation
        {13, 13, 9, 13},  // at the end of a word
    };
    for (const Case &c : cases) {
        view.Call(ECM_SET_SEL, static_cast<std::uintptr_t>(c.anchor), c.caret);
        SelectWord(view);
        EXPECT_EQ(view.Anchor(), c.selectedAnchor) << c.anchor << "-" << c.caret;
        EXPECT_EQ(view.Caret(), c.selectedCaret) << c.anchor << "-" << c.caret;
    }
}

TEST_F(NavigationTest, SelectLinesCoversWholeLinesAndKeepsTheCaretsEnd) {
    view.SetText("l0\nl1\nl2\nl3\nl4\n");
    // Without lines mode the selection reaches the start of the line after the last.
    view.Call(ECM_SET_SEL, 4, 7);
    SelectLines(view, false, false);
    EXPECT_EQ(view.Anchor(), 3);
    EXPECT_EQ(view.Caret(), 9);
    // The anchor below the caret: the caret stays at the top.
    view.Call(ECM_SET_SEL, 7, 4);
    SelectLines(view, false, false);
    EXPECT_EQ(view.Anchor(), 9);
    EXPECT_EQ(view.Caret(), 3);
    // Lines mode: only the selection mode changes.
    view.Call(ECM_SET_SEL, 4, 7);
    SelectLines(view, false, true);
    EXPECT_EQ(view.Call(ECM_GET_SELECTION_MODE), 2);
}

TEST_F(NavigationTest, SelectLinesInCurrentBlockTakesTheFoldBlock) {
    view.SetText("h0\nb1\nb2\nb3\nb4\nout\n");
    view.SetFoldLevels({0x400, 0x401, 0x401, 0x401, 0x401, 0x400, 0x400},
                       {true, false, false, false, false, false, false});
    struct Case {
        std::intptr_t anchor, caret;
        std::intptr_t selectedAnchor, selectedCaret;
    } const cases[] = {
        {3, 3, 15, 0},   // nearer the header: the caret at the header
        {12, 12, 0, 15}, // nearer the end: the caret at the end
        {6, 6, 0, 15},   // on a tie: the caret after the last line
        {12, 3, 15, 0},  // the anchor below the caret
    };
    for (const Case &c : cases) {
        view.Call(ECM_SET_SELECTION_MODE, 0);
        view.Call(ECM_SET_SEL, static_cast<std::uintptr_t>(c.anchor), c.caret);
        SelectLines(view, true, false);
        EXPECT_EQ(view.Anchor(), c.selectedAnchor) << c.anchor << "-" << c.caret;
        EXPECT_EQ(view.Caret(), c.selectedCaret) << c.anchor << "-" << c.caret;
    }
    // Outside every block: the whole document.
    view.PutCaret(16);
    SelectLines(view, true, false);
    EXPECT_EQ(view.Call(ECM_GET_SELECTION_START), 0);
    EXPECT_EQ(view.Call(ECM_GET_SELECTION_END), view.Call(ECM_GET_LENGTH));
}

} // namespace
} // namespace Korvelin::CommandsTest
