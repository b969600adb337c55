// Mouse gestures through the test host: clicks, multi-clicks, drags in each
// selection shape, margin clicks, hotspots, dwell and focus.
#include <gtest/gtest.h>

#include <string>

#include "document/TextDocument.h"
#include "document/lexing/FoldLevel.h"
#include "tests/editor/CppFolding.h"
#include "tests/editor/TestHost.h"
#include "tests/editor/ViewedEditor.h"

namespace Tessera::Internal::Testing {
namespace {

using namespace Tessera;

// The test view: text starts at x 1 (left text margin), columns are 8
// pixels wide, lines 10 high. A point in the left part of a cell: the
// nearest insertion position and the character under it are both the
// cell's column.
PointD Cell(int column, int line, double leftMargins = 0) {
    return PointD{leftMargins + 1 + 8.0 * column + 2, 10.0 * line + 5};
}

// "caret anchor" of the main range, or every range for several.
std::string Selection(TestEditor &editor) {
    std::string text;
    const auto count = static_cast<std::size_t>(editor.Call(ECM_GET_SELECTIONS));
    for (std::size_t i = 0; i < count; i++) {
        if (!text.empty())
            text += ",";
        text += std::to_string(editor.Call(ECM_GET_SELECTION_N_CARET, i)) + "-" +
                std::to_string(editor.Call(ECM_GET_SELECTION_N_ANCHOR, i));
    }
    return text;
}

class MouseTest : public ::testing::Test {
protected:
    void Load(const char *text) { editor.CallText(ECM_INSERT_TEXT, 0, text); }
    TestEditor editor;
};

TEST_F(MouseTest, ClickPlacesTheCaretAndShiftClickExtends) {
    Load("alpha beta\ngamma delta\n");
    editor.Click(Cell(3, 0));
    EXPECT_EQ(Selection(editor), "3-3");
    EXPECT_FALSE(editor.capture);
    EXPECT_EQ(editor.timers.count(EditorCore::timerAutoScroll), 0u);
    editor.Click(Cell(2, 1), ECMOD_SHIFT);
    EXPECT_EQ(Selection(editor), "13-3");
    // A plain click collapses the selection again; past the line end the
    // caret stops at it.
    editor.Click(Cell(30, 0));
    EXPECT_EQ(Selection(editor), "10-10");
    // Below the last line the last line is meant.
    editor.Click(Cell(1, 15));
    EXPECT_EQ(Selection(editor), "23-23");
}

TEST_F(MouseTest, ClickPastTheLineEndGoesIntoVirtualSpaceOnlyWhenAllowed) {
    struct Case {
        int options;
        int modifiers;
        int virtualSpace;
    };
    const Case cases[] = {
        {0, 0, 0},
        {VIRTUAL_SPACE_USER_ACCESSIBLE, 0, 4},
        {VIRTUAL_SPACE_RECTANGULAR, 0, 0},
        {VIRTUAL_SPACE_RECTANGULAR, ECMOD_ALT, 4},
        {VIRTUAL_SPACE_USER_ACCESSIBLE, ECMOD_ALT, 0},
    };
    for (const Case &c : cases) {
        TestEditor fresh;
        fresh.CallText(ECM_INSERT_TEXT, 0, "abc\nabcdefgh\n");
        fresh.Call(ECM_SET_VIRTUAL_SPACE_OPTIONS, static_cast<std::uintptr_t>(c.options));
        fresh.Click(Cell(7, 0), c.modifiers);
        EXPECT_EQ(fresh.Call(ECM_GET_SELECTION_N_CARET, 0), 3) << c.options << " " << c.modifiers;
        EXPECT_EQ(fresh.Call(ECM_GET_SELECTION_N_CARET_VIRTUAL_SPACE, 0), c.virtualSpace)
            << c.options << " " << c.modifiers;
    }
}

TEST_F(MouseTest, DragExtendsAStreamSelectionWhileCaptured) {
    Load("alpha beta\ngamma delta\n");
    editor.Press(Cell(1, 0));
    EXPECT_TRUE(editor.capture);
    EXPECT_EQ(editor.timers.count(EditorCore::timerAutoScroll), 1u);
    editor.DragTo(Cell(4, 0));
    EXPECT_EQ(Selection(editor), "4-1");
    editor.DragTo(Cell(2, 1));
    EXPECT_EQ(Selection(editor), "13-1");
    // Dragging back before the anchor.
    editor.DragTo(Cell(0, 0));
    EXPECT_EQ(Selection(editor), "0-1");
    editor.Release(Cell(3, 1));
    EXPECT_EQ(Selection(editor), "14-1");
    EXPECT_FALSE(editor.capture);
    // The autoscroll tick repeats the last move only while captured.
    editor.timers[EditorCore::timerAutoScroll] = {100, 10};
    editor.HandleTimerTick(EditorCore::timerAutoScroll);
    EXPECT_EQ(editor.timers.count(EditorCore::timerAutoScroll), 0u);
    EXPECT_EQ(Selection(editor), "14-1");
}

TEST_F(MouseTest, SecondPressCountsAsDoubleClickOnlyWhenCloseAndSoon) {
    struct Case {
        double dx;
        double dy;
        unsigned int delay;
        bool doubleClick;
        unsigned int start = 5000;
    };
    const Case cases[] = {
        {3, 0, 100, true},
        {0, 3, 100, true},
        {4, 0, 100, false},
        {0, 4, 100, false},
        {0, 0, 499, true},
        {0, 0, 500, false},
        // The millisecond clock wraps between the presses, or just after
        // the first one's time plus the interval would.
        {0, 0, 100, true, 0xFFFFFFF0u},
        {0, 0, 5, true, 0xFFFFFFF0u},
        {0, 0, 600, false, 0xFFFFFFF0u},
    };
    for (const Case &c : cases) {
        TestEditor fresh;
        fresh.CallText(ECM_INSERT_TEXT, 0, "alpha beta gamma");
        // Nearest to position 7 from x 53 to 61.
        const PointD first{54, 5};
        fresh.Press(first, c.start, 0);
        fresh.Release(first);
        const PointD second{first.x + c.dx, first.y + c.dy};
        fresh.Press(second, c.start + c.delay, 0);
        fresh.Release(second);
        EXPECT_EQ(fresh.NotificationsOf(ECN_DOUBLE_CLICK).size(), c.doubleClick ? 1u : 0u) << c.dx << "," << c.dy;
        EXPECT_EQ(Selection(fresh), c.doubleClick ? "10-6" : "7-7") << c.dx << "," << c.dy;
    }
}

TEST_F(MouseTest, DoubleClickSelectsTheRunUnderThePoint) {
    struct Case {
        const char *text;
        int column;
        const char *selection;
    };
    const Case cases[] = {
        {"alpha beta gamma", 7, "10-6"},
        {"alpha beta gamma", 6, "10-6"},
        // A run of spaces is selected as such.
        {"ab    cd", 3, "6-2"},
        // Punctuation is its own run.
        {"f(x)->y", 4, "6-3"},
        // Past the line end: the last run before it.
        {"one two\nthree", 12, "7-4"},
        {"", 3, "0-0"},
    };
    for (const Case &c : cases) {
        TestEditor fresh;
        fresh.CallText(ECM_INSERT_TEXT, 0, c.text);
        fresh.Click(Cell(c.column, 0));
        fresh.ClickAgain(Cell(c.column, 0));
        EXPECT_EQ(Selection(fresh), c.selection) << c.text << " @" << c.column;
    }
}

TEST_F(MouseTest, MultiClicksCycleWordLineAndCaret) {
    Load("first line\nsecond word here\nthird\n");
    const PointD at = Cell(8, 1);
    editor.Click(at);
    editor.ClickAgain(at);
    EXPECT_EQ(Selection(editor), "22-18");
    const auto doubles = editor.NotificationsOf(ECN_DOUBLE_CLICK);
    ASSERT_EQ(doubles.size(), 1u);
    EXPECT_EQ(doubles[0].record.line, 1);
    EXPECT_EQ(doubles[0].record.position, 19);
    // The third click selects the whole line with its line end.
    editor.ClickAgain(at);
    EXPECT_EQ(Selection(editor), "28-11");
    editor.ClickAgain(at);
    EXPECT_EQ(Selection(editor), "19-19");
    // Only the first double click notifies.
    EXPECT_EQ(editor.NotificationsOf(ECN_DOUBLE_CLICK).size(), 1u);
}

TEST_F(MouseTest, DraggingAfterADoubleClickExtendsByWords) {
    Load("one two three four");
    editor.Click(Cell(5, 0));
    editor.Press(Cell(5, 0), editor.clock + 100, 0);
    EXPECT_EQ(Selection(editor), "7-4");
    editor.DragTo(Cell(15, 0));
    EXPECT_EQ(Selection(editor), "18-4");
    editor.DragTo(Cell(1, 0));
    EXPECT_EQ(Selection(editor), "0-7");
    editor.Release(Cell(1, 0));
    EXPECT_EQ(Selection(editor), "0-7");
}

TEST_F(MouseTest, AltDragMakesARectangle) {
    Load("abcdef\nab\nabcdef\n");
    editor.Press(Cell(1, 0), ECMOD_ALT);
    editor.DragTo(Cell(4, 2), ECMOD_ALT);
    editor.Release(Cell(4, 2), ECMOD_ALT);
    EXPECT_EQ(editor.Call(ECM_GET_SELECTION_MODE), 1);
    // The short middle line takes what it has of the columns.
    EXPECT_EQ(Selection(editor), "4-1,9-8,14-11");
    EXPECT_EQ(editor.Call(ECM_GET_RECT_SELECTION_CARET), 14);
    EXPECT_EQ(editor.Call(ECM_GET_RECT_SELECTION_ANCHOR), 1);
}

// The release is where the gesture ends even when the move before it was
// one of those skipped while captured.
TEST_F(MouseTest, ReleaseEndsARectangleAtTheReleasePoint) {
    Load("abcdef\nabcdef\nabcdef\n");
    editor.Press(Cell(1, 0), ECMOD_ALT);
    editor.DragTo(Cell(2, 1), ECMOD_ALT);
    editor.HandleMouseMove(Cell(4, 2), ECMOD_ALT); // skipped: every second move counts
    editor.Release(Cell(4, 2), ECMOD_ALT);
    EXPECT_EQ(Selection(editor), "4-1,11-8,18-15");
}

TEST_F(MouseTest, AltSwitchesAStreamDragToARectangleOnlyWhenEnabled) {
    for (const bool enabled : {false, true}) {
        TestEditor fresh;
        fresh.CallText(ECM_INSERT_TEXT, 0, "abcdef\nabcdef\n");
        fresh.options.altDragRectangle = enabled;
        fresh.Press(Cell(1, 0));
        fresh.DragTo(Cell(3, 1), ECMOD_ALT);
        fresh.Release(Cell(3, 1), ECMOD_ALT);
        EXPECT_EQ(Selection(fresh), enabled ? "3-1,10-8" : "10-1") << enabled;
    }
}

TEST_F(MouseTest, PressOnTheSelectionEitherDragsItOrPlacesTheCaret) {
    Load("alpha beta gamma");
    editor.Call(ECM_SET_SEL, 6, 10);
    // Released without moving: the caret goes to the press point.
    editor.Click(Cell(8, 0));
    EXPECT_EQ(Selection(editor), "8-8");
    EXPECT_TRUE(editor.draggedTexts.empty());

    editor.Call(ECM_SET_SEL, 6, 10);
    editor.Press(Cell(8, 0));
    EXPECT_EQ(editor.dragState, 1);
    // A move within the drag distance does nothing yet.
    editor.HandleMouseMove(PointD{Cell(8, 0).x + 2, Cell(8, 0).y + 2}, 0);
    EXPECT_TRUE(editor.draggedTexts.empty());
    editor.HandleMouseMove(Cell(14, 0), 0);
    ASSERT_EQ(editor.draggedTexts.size(), 1u);
    EXPECT_EQ(editor.draggedTexts[0], "beta");
    EXPECT_FALSE(editor.capture);
    EXPECT_EQ(Selection(editor), "10-6");

    // With dragging off the press starts a new selection.
    editor.options.dragDropEnabled = false;
    editor.Press(Cell(8, 0));
    EXPECT_EQ(editor.dragState, 0);
    EXPECT_EQ(Selection(editor), "8-8");
}

// While this window is the drop target of its own drag, the release drops
// the dragged text: moved, or copied with Ctrl.
TEST_F(MouseTest, ReleaseOfTheOwnDragDropsTheText) {
    struct Case {
        int modifiers;
        const char *text;
    };
    const Case cases[] = {{0, "alpha gamma beta "}, {ECMOD_CTRL, "alpha beta gamma beta "}};
    for (const Case &c : cases) {
        TestEditor fresh;
        fresh.CallText(ECM_INSERT_TEXT, 0, "alpha beta gamma ");
        fresh.Call(ECM_SET_SEL, 6, 11);
        fresh.Press(Cell(8, 0));
        fresh.HandleMouseMove(Cell(17, 0), 0);
        ASSERT_EQ(fresh.draggedTexts.size(), 1u);
        // The host's drag loop marks the drop into this window.
        fresh.dragState = EditorCore::dragOwnSelection;
        fresh.SetMouseCapture(true);
        fresh.Release(Cell(17, 0), c.modifiers);
        EXPECT_EQ(fresh.Text(), c.text) << c.modifiers;
        EXPECT_EQ(fresh.dragState, 0);
        EXPECT_TRUE(fresh.dragText.text.empty());
    }
}

TEST_F(MouseTest, CtrlClicksAddAndRemoveSelectionsWithMultipleSelection) {
    Load("alpha beta gamma");
    editor.Call(ECM_SET_MULTIPLE_SELECTION, 1);
    editor.Call(ECM_SET_SEL, 0, 5);
    editor.Press(Cell(6, 0), ECMOD_CTRL);
    editor.DragTo(Cell(10, 0), ECMOD_CTRL);
    editor.Release(Cell(10, 0), ECMOD_CTRL);
    EXPECT_EQ(Selection(editor), "5-0,10-6");
    // Ctrl+click on one of several removes it.
    editor.Click(Cell(2, 0), ECMOD_CTRL);
    EXPECT_EQ(Selection(editor), "10-6");
    EXPECT_FALSE(editor.capture);
}

TEST_F(MouseTest, MarginClicksSelectWholeLines) {
    constexpr int margins = 20;
    editor.Metrics().leftMargins = margins;
    Load("one\ntwo\nthree\nfour\n");
    const auto marginPoint = [](int line) { return PointD{5, 10.0 * line + 5}; };
    editor.Click(marginPoint(1));
    EXPECT_EQ(Selection(editor), "8-4");
    // Dragging down in the margin extends by whole lines.
    editor.Press(marginPoint(1));
    editor.DragTo(marginPoint(2));
    editor.Release(marginPoint(2));
    EXPECT_EQ(Selection(editor), "14-4");
    // Shift+click extends from the line first clicked, which stays whole.
    editor.Click(marginPoint(0), ECMOD_SHIFT);
    EXPECT_EQ(Selection(editor), "0-8");
    editor.Click(marginPoint(3), ECMOD_CTRL);
    EXPECT_EQ(Selection(editor), "19-0");
    // The text still starts after the margins.
    editor.Click(Cell(2, 2, margins));
    EXPECT_EQ(Selection(editor), "10-10");
    // Cursor over the margin and over the text.
    editor.HandleMouseMove(marginPoint(2), 0);
    EXPECT_EQ(editor.window.cursor, 7);
    editor.HandleMouseMove(Cell(1, 1, margins), 0);
    EXPECT_EQ(editor.window.cursor, 1);
}

// With wrapped lines a margin click selects a whole document line, or only
// the sub-line beside it when the margin option asks for that.
TEST(WrappedMarginTest, MarginClickSelectsTheLineOrTheSubLine) {
    for (const int marginOption : {0, 1}) {
        ViewedEditor editor;
        editor.Services().Settings().margins[0].width = 16;
        editor.Services().Settings().CalculateMarginWidths();
        editor.SetText("aaaa bbbb cccc dddd eeee ffff\nnext\n");
        editor.Resize(100, 200);
        editor.SetWrap(1);
        editor.WrapPending(EditorCore::wrapScopeAll);
        editor.options.marginOptions = marginOption;
        ASSERT_GT(editor.displayLines->LineHeight(0), 2);
        // The second sub-line of line 0, 15 pixels a line.
        editor.Click(PointD{5, 22});
        const auto caret = editor.Call(ECM_GET_CURRENT_POS);
        const auto anchor = editor.Call(ECM_GET_ANCHOR);
        // 82 pixels of text a sub-line: ten characters, "cccc dddd " second.
        EXPECT_EQ(anchor, marginOption == 0 ? 0 : 10) << marginOption;
        EXPECT_EQ(caret, marginOption == 0 ? 30 : 20) << marginOption;
    }
}

// Headers on lines 0 and 1; line 1's block is lines 2-3.
constexpr const char *marginFoldText = "int f() {\n"
                                       "    if (x) {\n"
                                       "        a();\n"
                                       "    }\n"
                                       "    return 0;\n"
                                       "}\n";

class MarginFoldTest : public ::testing::Test {
protected:
    void SetUp() override {
        editor.Metrics().leftMargins = margins;
        editor.Metrics().marginSensitive = true;
        editor.UseDocumentWithStyles();
        editor.CallText(ECM_INSERT_TEXT, 0, marginFoldText);
        ASSERT_TRUE(LexAndFoldCpp(editor));
        ASSERT_NE(editor.document->FoldLevelAt(1) & Internal::FoldLevelHeaderFlag, 0);
    }
    std::string Shown() {
        std::string shown;
        for (Line line = 0; line < editor.document->LineCount(); line++)
            shown.push_back(editor.displayLines->IsVisible(line) ? 'v' : '-');
        return shown;
    }
    static PointD MarginPoint(int displayLine) { return PointD{5, 10.0 * displayLine + 5}; }

    static constexpr int margins = 16;
    TestEditor editor;
};

TEST_F(MarginFoldTest, ClickOnAFoldHeaderTogglesItWhenFoldingAutomatically) {
    editor.Metrics().foldMargin = true;
    editor.automaticFold = 0x2;
    editor.Call(ECM_SET_SEL, 0, 0);
    editor.Click(MarginPoint(1));
    EXPECT_EQ(Shown(), "vv--vvv");
    EXPECT_FALSE(editor.displayLines->IsExpanded(1));
    // The click was the margin's: the selection did not change.
    EXPECT_EQ(Selection(editor), "0-0");
    EXPECT_TRUE(editor.NotificationsOf(ECN_MARGIN_CLICK).empty());
    // A line that is no header does nothing; display line 2 is now line 4.
    editor.Click(MarginPoint(2));
    EXPECT_EQ(Shown(), "vv--vvv");
    editor.Click(MarginPoint(1));
    EXPECT_EQ(Shown(), "vvvvvvv");
    // Shift and Ctrl together toggle every fold.
    editor.Click(MarginPoint(3), ECMOD_SHIFT | ECMOD_CTRL);
    EXPECT_EQ(Shown(), "v-----v");
}

TEST_F(MarginFoldTest, ClickIsNotifiedWhenNotFoldedAutomatically) {
    editor.Click(MarginPoint(2), ECMOD_SHIFT);
    const auto clicks = editor.NotificationsOf(ECN_MARGIN_CLICK);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].record.position, editor.document->StartOfLine(2));
    EXPECT_EQ(clicks[0].record.modifiers, ECMOD_SHIFT);
    EXPECT_EQ(clicks[0].record.margin, 0);
    EXPECT_EQ(Shown(), "vvvvvvv");
    EXPECT_FALSE(editor.capture);
}

TEST_F(MouseTest, HotspotTextNotifiesPressAndReleaseAndShowsTheHand) {
    editor.UseDocumentWithStyles();
    Load("see http://x.org now");
    constexpr int hotspot = 5;
    editor.Metrics().hotspotStyle = hotspot;
    editor.Call(ECM_START_STYLING, 4);
    editor.Call(ECM_FILL_STYLES, 12, hotspot);
    editor.HandleMouseMove(Cell(6, 0), 0);
    EXPECT_EQ(editor.window.cursor, 8);
    EXPECT_EQ(editor.hotspotStart, 4);
    EXPECT_EQ(editor.hotspotEnd, 16);
    editor.HandleMouseMove(Cell(1, 0), 0);
    EXPECT_EQ(editor.window.cursor, 1);
    EXPECT_EQ(editor.hotspotStart, editor.hotspotEnd);

    editor.Press(Cell(6, 0), ECMOD_CTRL | ECMOD_ALT);
    const auto clicks = editor.NotificationsOf(ECN_HOTSPOT_CLICK);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].record.position, 6);
    EXPECT_EQ(clicks[0].record.modifiers, ECMOD_CTRL | ECMOD_ALT);
    editor.Release(Cell(7, 0), ECMOD_CTRL | ECMOD_ALT);
    const auto releases = editor.NotificationsOf(ECN_HOTSPOT_RELEASE_CLICK);
    ASSERT_EQ(releases.size(), 1u);
    EXPECT_EQ(releases[0].record.position, 7);
    EXPECT_EQ(releases[0].record.modifiers, ECMOD_CTRL);
    // A double click on hotspot text tells that too.
    editor.ClickAgain(Cell(7, 0));
    EXPECT_EQ(editor.NotificationsOf(ECN_HOTSPOT_DOUBLE_CLICK).size(), 1u);
    // Neither the double click nor a press elsewhere is a hotspot click.
    editor.Click(Cell(18, 0));
    EXPECT_EQ(editor.NotificationsOf(ECN_HOTSPOT_CLICK).size(), 1u);
}

TEST_F(MouseTest, RestingMouseSendsDwellStartAndMovingEndsIt) {
    Load("alpha beta\ngamma\n");
    editor.options.dwellDelay = 500;
    editor.HandleMouseMove(Cell(2, 1), 0);
    ASSERT_EQ(editor.timers.count(EditorCore::timerDwell), 1u);
    EXPECT_EQ(editor.timers[EditorCore::timerDwell].period, 500);
    EXPECT_EQ(editor.timers[EditorCore::timerDwell].tolerance, 50);
    editor.HandleTimerTick(EditorCore::timerDwell);
    EXPECT_EQ(editor.timers.count(EditorCore::timerDwell), 0u);
    const auto starts = editor.NotificationsOf(ECN_DWELL_START);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].record.position, 13);
    EXPECT_EQ(starts[0].record.x, static_cast<int>(Cell(2, 1).x));
    EXPECT_EQ(starts[0].record.y, 15);
    // A move to the same point is no move.
    editor.HandleMouseMove(Cell(2, 1), 0);
    EXPECT_TRUE(editor.NotificationsOf(ECN_DWELL_END).empty());
    editor.HandleMouseMove(Cell(3, 1), 0);
    ASSERT_EQ(editor.NotificationsOf(ECN_DWELL_END).size(), 1u);
    // Resting over no text reports position -1.
    editor.HandleMouseMove(PointD{300, 150}, 0);
    editor.HandleTimerTick(EditorCore::timerDwell);
    ASSERT_EQ(editor.NotificationsOf(ECN_DWELL_START).size(), 2u);
    EXPECT_EQ(editor.NotificationsOf(ECN_DWELL_START)[1].record.position, -1);
    // After the mouse left the window no dwell starts.
    editor.HandleMouseLeave();
    EXPECT_EQ(editor.NotificationsOf(ECN_DWELL_END).size(), 2u);
    editor.HandleTimerTick(EditorCore::timerDwell);
    EXPECT_EQ(editor.NotificationsOf(ECN_DWELL_START).size(), 2u);
    // Dwell off: no timer at all.
    editor.options.dwellDelay = EditorOptions::dwellNever;
    editor.HandleMouseMove(Cell(1, 0), 0);
    EXPECT_EQ(editor.timers.count(EditorCore::timerDwell), 0u);
}

TEST_F(MouseTest, DraggingBelowTheWindowScrollsTheLineUnderTheMouseToTheBottom) {
    std::string text;
    for (int i = 0; i < 50; i++)
        text += "line " + std::to_string(i) + "\n";
    Load(text.c_str());
    editor.Press(Cell(1, 2));
    // 20 lines fit; y 255 is display line 25.
    editor.DragTo(PointD{10, 255});
    EXPECT_EQ(editor.topLine.Value(), 6);
    EXPECT_EQ(editor.Call(ECM_LINE_FROM_POSITION, static_cast<std::uintptr_t>(editor.Call(ECM_GET_CURRENT_POS))), 25);
    // Above the window the line under the mouse becomes the top line.
    editor.DragTo(PointD{10, -15});
    EXPECT_EQ(editor.topLine.Value(), 4);
    editor.Release(PointD{10, -15});
}

TEST_F(MouseTest, DropCaretScrollsToStayTwoLinesFromTheEdges) {
    std::string text;
    for (int i = 0; i < 60; i++)
        text += "line " + std::to_string(i) + "\n";
    Load(text.c_str());
    const auto lineStart = [&](int line) {
        return static_cast<Position>(editor.Call(ECM_POSITION_FROM_LINE, static_cast<std::uintptr_t>(line)));
    };
    // 20 lines show; line 30 ends up with two lines below it.
    editor.SetDropCaret(VirtualPosition(lineStart(30)));
    EXPECT_EQ(editor.dropCaret.position, lineStart(30));
    EXPECT_EQ(editor.topLine.Value(), 30 + 2 + 1 - 20);
    editor.SetDropCaret(VirtualPosition(lineStart(14)));
    EXPECT_EQ(editor.topLine.Value(), 12);
    // Hiding it leaves the view where it is and restarts the blink.
    editor.Call(ECM_SET_FOCUS, 1);
    editor.SetDropCaret(VirtualPosition(InvalidPosition));
    EXPECT_EQ(editor.topLine.Value(), 12);
    EXPECT_EQ(editor.timers.count(EditorCore::timerCaretBlink), 1u);
}

TEST_F(MouseTest, FocusMessageNotifiesAndRunsTheCaret) {
    editor.Call(ECM_SET_FOCUS, 1);
    EXPECT_TRUE(editor.hasFocus);
    EXPECT_EQ(editor.NotificationsOf(ECN_FOCUS_IN).size(), 1u);
    EXPECT_EQ(editor.timers.count(EditorCore::timerCaretBlink), 1u);
    editor.Call(ECM_SET_FOCUS, 0);
    EXPECT_FALSE(editor.hasFocus);
    EXPECT_EQ(editor.NotificationsOf(ECN_FOCUS_OUT).size(), 1u);
    EXPECT_EQ(editor.timers.count(EditorCore::timerCaretBlink), 0u);
}

} // namespace
} // namespace Tessera::Internal::Testing
