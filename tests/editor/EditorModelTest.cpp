// The editor model's defaults, layout budgets and undo-selection memory.
#include <gtest/gtest.h>

#include <limits>

#include "document/TextDocument.h"
#include "editor/model/UndoSelectionHistory.h"
#include "tests/editor/TestHost.h"

namespace Tessera::Internal::Testing {
namespace {

// Checks the state a new editor starts with, the arithmetic that turns a styling rate into layout
// budgets, and the store that ties selections to undo steps. Budgets and the history class are
// first tested on their own, then through an editor, where the history also hangs on the document.
// The store keeps selections from before and after a step apart, and a pending one moves into it
// only when committed.
TEST(EditorModelTest, Defaults) {
    TestEditor editor;
    EXPECT_EQ(editor.caretPeriod, 500);
    EXPECT_EQ(editor.braceStyle, 35);
    EXPECT_EQ(editor.hoverIndicatorPosition, -1);
    EXPECT_EQ(editor.wrapWidth, 0x7FFFFFF);
    EXPECT_EQ(editor.scrollWidth, 2000);
    EXPECT_EQ(editor.scrollPastEndMode, 1);
    EXPECT_EQ(editor.Call(ECM_GET_MOD_EVENT_MASK), 0x7FFFFF);
    EXPECT_EQ(editor.cursorOverride, -1);
    EXPECT_EQ(editor.displayLines->DocumentLineCount(), 1);
    // Masked, so other creation options may be set without failing this check.
    EXPECT_EQ(editor.document->CreationOptions() & TextDocument::optionNoStyles, TextDocument::optionNoStyles);
}

TEST(LayoutBudgetTest, FollowTheEstimateAndNeverOverflow) {
    struct Case {
        double secondsPerKilobyte;
        int processors;
        int step;
        int total;
    };
    // The uncapped totals equal a quarter second of work for each processor: 0.25 / 0.00015625 is
    // 1600 KB, or 1638400 bytes, and 0.25 / 0.01 is 25 KB. The step does not grow with processors,
    // as the first two rows show.
    const Case cases[] = {
        {0.00015625, 1, 12800, 1638400},
        {0.00015625, 4, 12800, 4 * 1638400},
        {0.01, 1, 4096, 25 * 1024},
        {1e-9, 1, 524288, 65536 * 1024},
        // 64 MB per processor on 64 processors does not fit 32 bits.
        {1e-9, 64, 524288, std::numeric_limits<int>::max()},
        {1e-9, 1 << 20, 524288, std::numeric_limits<int>::max()},
    };
    for (const Case &c : cases) {
        const LayoutBudgets budgets = ComputeLayoutBudgets(StylingRateEstimate(c.secondsPerKilobyte), c.processors);
        EXPECT_EQ(budgets.stepBudget, c.step) << c.secondsPerKilobyte << " x " << c.processors;
        EXPECT_EQ(budgets.totalBudget, c.total) << c.secondsPerKilobyte << " x " << c.processors;
    }
    TestEditor editor;
    EXPECT_EQ(editor.layoutStepBudget, 12800);
    // Only a lower bound, since the total grows with the processors of the machine running the
    // test.
    EXPECT_GE(editor.layoutTotalBudget, 1638400);
}

TEST(LayoutBudgetTest, IdleTimerFiresAfterItsSlice) {
    TestEditor editor;
    editor.ArmIdleTimer(0);
    EXPECT_TRUE(editor.IdleTimerExpired());
    editor.ArmIdleTimer(60000);
    EXPECT_FALSE(editor.IdleTimerExpired());
}

TEST(EditorModelTest, FoldTextAndBidirectionalMode) {
    TestEditor editor;
    EXPECT_EQ(editor.TextAfterFold(0, true), nullptr);
    editor.SetDefaultFoldDisplayText("...");
    EXPECT_EQ(editor.TextAfterFold(0, false), nullptr) << "style 0";
    // A style other than 0 is not enough: the text is also withheld until the second argument says
    // the header is collapsed.
    editor.foldDisplayTextStyle = 1;
    EXPECT_EQ(editor.TextAfterFold(0, false), nullptr) << "expanded header";
    EXPECT_STREQ(editor.TextAfterFold(0, true), "...");
    editor.SetDefaultFoldDisplayText("");
    EXPECT_EQ(editor.DefaultFoldDisplayText(), nullptr);
    editor.bidirectional = 2;
    EXPECT_TRUE(editor.BidiActive());
    // The mode field stays 2; the code page alone turns bidirectional layout off.
    editor.document->SetCodePage(932);
    EXPECT_FALSE(editor.BidiActive());
}

TEST(UndoSelectionHistoryTest, TruncateAndCommit) {
    SelectionSet selection;
    UndoSelectionHistory history;
    for (const int step : {3, 6, 7})
        history.RememberAfter(step, selection, 0);
    // Truncation needs an entry at exactly the given step, so 6 and 7 survive here. Once 5 is
    // filed, the same call removes 5, 6 and 7 and leaves 3.
    history.TruncateFrom(5);
    EXPECT_EQ(history.After().entries.size(), 3u) << "no entry 5: nothing removed";
    history.RememberAfter(5, selection, 0);
    history.TruncateFrom(5);
    ASSERT_EQ(history.After().entries.size(), 1u);
    EXPECT_EQ(history.After().entries.begin()->first, 3);

    selection.SetSingleRange(CaretRange(4, 2));
    // Pending at step 4, the selection is filed only by a commit at step 5, exactly one further.
    // Commits at 4 (no step made) and 6 (two made) file nothing, yet leave it pending for the last
    // one.
    history.SetPending(4, selection);
    history.CommitPending(4, 9);
    history.CommitPending(6, 9);
    EXPECT_TRUE(history.Before().entries.empty());
    history.CommitPending(5, 9);
    const RememberedSelection found = history.Find(5, false);
    EXPECT_EQ(found.text, selection.ToText());
    EXPECT_EQ(found.topLine, 9);
    EXPECT_TRUE(history.Find(8, true).text.empty());
}

TEST(UndoSelectionHistoryTest, OptionOffAndOnStartsEmpty) {
    TestEditor editor;
    editor.Call(ECM_SET_UNDO_SELECTION_HISTORY, 1);
    editor.CallText(ECM_INSERT_TEXT, 0, "abc");
    // Inserting text takes the plain exit; the next setter files the
    // selection reached after the step.
    editor.Call(ECM_SET_SAVE_POINT);
    ASSERT_NE(editor.undoSelectionHistory, nullptr);
    EXPECT_FALSE(editor.undoSelectionHistory->After().entries.empty());
    // Turning the option off must drop the history from both the editor and the document's shared
    // state.
    editor.Call(ECM_SET_UNDO_SELECTION_HISTORY, 0);
    EXPECT_EQ(editor.undoSelectionHistory, nullptr);
    EXPECT_EQ(editor.document->SharedModelState(), nullptr);
    editor.Call(ECM_SET_UNDO_SELECTION_HISTORY, 1);
    // Creates the history directly rather than waiting for an edit; the entry filed for "abc" must
    // not come back.
    editor.EnsureUndoSelectionHistory();
    ASSERT_NE(editor.undoSelectionHistory, nullptr);
    EXPECT_TRUE(editor.undoSelectionHistory->After().entries.empty());
}

} // namespace
} // namespace Tessera::Internal::Testing
