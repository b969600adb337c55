#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "ViewedEditor.h"

namespace Tessera::Internal::Testing {
namespace {

// 400 x 200 client area: 13 whole lines of 15 pixels; text area 399 wide.
class ScrollingEditor : public ViewedEditor {
public:
    explicit ScrollingEditor(int lines, int lineLength = 10) {
        std::string text;
        for (int i = 0; i < lines; i++)
            text += std::string(static_cast<std::size_t>(lineLength), 'a' + i % 26) + (i + 1 < lines ? "\n" : "");
        SetText(text);
        Call(ECM_GOTO_POS, 0);
    }
    void ShiftTextByLines(Line lines) override {
        shifts.push_back(lines);
        ViewedEditor::ShiftTextByLines(lines);
    }
    std::vector<Line> shifts;
};

TEST(Scroll, TopLineLimitFollowsTheScrollPastEndMode) {
    struct Case {
        int mode;
        Line maxTop;
    };
    // 100 display lines, 13 on the page.
    const Case cases[] = {{0, 99}, {1, 87}, {2, 94}, {3, 92}, {4, 91}};
    for (const Case &c : cases) {
        ScrollingEditor editor(100);
        editor.Call(ECM_SET_SCROLL_PAST_END, static_cast<std::uintptr_t>(c.mode));
        EXPECT_EQ(editor.MaxTopLine().Value(), c.maxTop) << c.mode;
        editor.Call(ECM_SCROLL_TO_END);
        EXPECT_EQ(editor.topLine.Value(), c.maxTop) << c.mode;
        editor.Call(ECM_SET_FIRST_VISIBLE_LINE, 1000);
        EXPECT_EQ(editor.topLine.Value(), c.maxTop) << c.mode;
        editor.Call(ECM_SCROLL_TO_START);
        EXPECT_EQ(editor.topLine.Value(), 0);
    }
}

TEST(Scroll, ShortDocumentScrollsOnlyPastItsEndInModeZero) {
    ScrollingEditor editor(5);
    editor.Call(ECM_SET_FIRST_VISIBLE_LINE, 5);
    EXPECT_EQ(editor.topLine.Value(), 0);
    editor.Call(ECM_SET_SCROLL_PAST_END, 0);
    editor.Call(ECM_SET_FIRST_VISIBLE_LINE, 5);
    EXPECT_EQ(editor.topLine.Value(), 4);
}

TEST(Scroll, ModeAndWidthSettersClampOrIgnore) {
    ScrollingEditor editor(5);
    editor.Call(ECM_SET_SCROLL_PAST_END, 9);
    EXPECT_EQ(editor.scrollPastEndMode, 4);
    editor.Call(ECM_SET_SCROLL_PAST_END, static_cast<std::uintptr_t>(-1));
    EXPECT_EQ(editor.scrollPastEndMode, 0);
    editor.Call(ECM_SET_SCROLL_WIDTH, 0);
    EXPECT_EQ(editor.scrollWidth, 2000);
    editor.Call(ECM_SET_SCROLL_WIDTH, 700);
    EXPECT_EQ(editor.scrollWidth, 700);
    EXPECT_EQ(editor.Call(ECM_TEXT_HEIGHT), 15);
    EXPECT_EQ(editor.Call(ECM_TEXT_WIDTH, 0, reinterpret_cast<std::intptr_t>("abc")), 24);
}

TEST(Scroll, SmallScrollsShiftTheWindowLargerOnesRepaintIt) {
    ScrollingEditor editor(100);
    editor.Call(ECM_SET_FIRST_VISIBLE_LINE, 10);
    editor.Call(ECM_SET_FIRST_VISIBLE_LINE, 21);
    EXPECT_EQ(editor.shifts, (std::vector<Line>{-10}));
    editor.Call(ECM_LINE_SCROLL, 3, 2);
    EXPECT_EQ(editor.topLine.Value(), 23);
    EXPECT_EQ(editor.xOffset, 24); // three average characters
}

// Where the caret policies put the view when the caret goes to a column of
// a long line: x of a column is 1 + 8 x column, the text area's right edge 399.
TEST(Scroll, HorizontalCaretPolicies) {
    struct Case {
        double clientWidth;
        int policy;
        int slop;
        Position column;
        int xOffset;
    };
    const Case cases[] = {
        {400, caretPolicySlop | caretPolicyEven, 50, 49, 0},  // still inside
        {400, caretPolicySlop | caretPolicyEven, 50, 50, 50}, // one past: the slop
        {60, caretPolicySlop | caretPolicyEven, 50, 8, 27},   // half the width is less
        {400, caretPolicySlop | caretPolicyEven | caretPolicyJumps, 50, 50, 150},
        {400, caretPolicySlop | caretPolicyStrict | caretPolicyEven, 20, 48, 7}, // kept 20 from the edge
        {400, 0, 0, 50, 3},                                                      // just enough
        {400, 0, 0, 120, 563},                                                   // far: caret at the edge
    };
    for (const Case &c : cases) {
        ScrollingEditor editor(3, 300);
        editor.Resize(c.clientWidth, 200);
        editor.caretPolicies.xPolicy = c.policy;
        editor.caretPolicies.xSlop = c.slop;
        editor.Call(ECM_GOTO_POS, static_cast<std::uintptr_t>(c.column));
        EXPECT_EQ(editor.xOffset, c.xOffset) << "policy " << c.policy << " column " << c.column;
    }
}

TEST(Scroll, VerticalCaretPolicies) {
    struct Case {
        int policy;
        int slop;
        Line firstLine, secondLine;
        Line topAfterFirst, topAfterSecond;
    };
    const Case cases[] = {
        // One line below the page scrolls by one line.
        {caretPolicyEven, 0, 13, 0, 1, 0},
        // Slop, strict and even keep three lines between the caret and either edge.
        {caretPolicySlop | caretPolicyStrict | caretPolicyEven, 3, 13, 5, 4, 2},
        // Strict and even without slop centre the caret.
        {caretPolicyStrict | caretPolicyEven, 0, 40, 41, 34, 35},
        // Not even: the caret goes to the far edge.
        {0, 0, 40, 20, 40, 20},
    };
    for (const Case &c : cases) {
        ScrollingEditor editor(100);
        editor.caretPolicies.yPolicy = c.policy;
        editor.caretPolicies.ySlop = c.slop;
        editor.Call(ECM_GOTO_LINE, static_cast<std::uintptr_t>(c.firstLine));
        EXPECT_EQ(editor.topLine.Value(), c.topAfterFirst) << "policy " << c.policy;
        editor.Call(ECM_GOTO_LINE, static_cast<std::uintptr_t>(c.secondLine));
        EXPECT_EQ(editor.topLine.Value(), c.topAfterSecond) << "policy " << c.policy;
    }
}

// A range taller than the page shows the end given first; the caret's line
// must be on the page, not one row below it.
TEST(Scroll, RangeTallerThanThePageShowsTheFavouredEnd) {
    ScrollingEditor editor(100);
    const auto lineStart = [&](int line) { return static_cast<std::uintptr_t>(editor.document->StartOfLine(line)); };
    editor.Call(ECM_SCROLL_RANGE, lineStart(50), static_cast<std::intptr_t>(lineStart(10)));
    EXPECT_EQ(editor.topLine.Value(), 38);
    editor.Call(ECM_SCROLL_RANGE, lineStart(10), static_cast<std::intptr_t>(lineStart(50)));
    EXPECT_EQ(editor.topLine.Value(), 10);
    // A range that fits is shown whole.
    editor.Call(ECM_SCROLL_RANGE, lineStart(30), static_cast<std::intptr_t>(lineStart(25)));
    EXPECT_LE(editor.topLine.Value(), 25);
    EXPECT_GE(editor.topLine.Value() + 12, 30);
}

TEST(Scroll, LineScrollKeysCarryTheCaretAlong) {
    ScrollingEditor editor(100);
    editor.Call(ECM_LINE_SCROLL_DOWN);
    EXPECT_EQ(editor.topLine.Value(), 1);
    EXPECT_EQ(editor.document->LineOfPosition(editor.MainCaretPosition()), 1);
    editor.Call(ECM_GOTO_LINE, 13);
    const Line top = editor.topLine.Value();
    editor.Call(ECM_LINE_SCROLL_UP);
    EXPECT_EQ(editor.topLine.Value(), top - 1);
    EXPECT_EQ(editor.document->LineOfPosition(editor.MainCaretPosition()), top - 1 + 12);
}

TEST(Scroll, PointsAndPositionsConvertBothWays) {
    ScrollingEditor editor(30, 40);
    editor.Call(ECM_SET_FIRST_VISIBLE_LINE, 5);
    const Position position = editor.document->StartOfLine(7) + 3;
    const PointD point = editor.PointFromPosition(position, 0);
    EXPECT_EQ(point.x, 1 + 3 * 8);
    EXPECT_EQ(point.y, 2 * 15);
    EXPECT_EQ(editor.PositionFromPoint({point.x + 1, point.y + 7}, false, false), position);
    // Outside the text area there is no position when asked so.
    EXPECT_EQ(editor.PositionFromPoint({500, 10}, true, false), InvalidPosition);
    EXPECT_EQ(editor.PositionFromPoint({50, -3}, true, false), InvalidPosition);
    EXPECT_EQ(editor.PositionFromLineX(100, 0), editor.document->Length());
}

TEST(Scroll, ShowAndHideLinesAndFindContractedFolds) {
    ScrollingEditor editor(20);
    editor.Call(ECM_HIDE_LINES, 3, 5);
    EXPECT_EQ(editor.displayLines->DisplayLineCount().Value(), 17);
    editor.Call(ECM_SHOW_LINES, 3, 5);
    EXPECT_EQ(editor.displayLines->DisplayLineCount().Value(), 20);
    editor.document->SetFoldLevelOfLine(8, 0x400 | 0x2000);
    editor.document->SetFoldLevelOfLine(9, 0x401);
    EXPECT_EQ(editor.Call(ECM_CONTRACTED_FOLD_NEXT, 0), -1);
    editor.Call(ECM_FOLD_LINE, 8, 0);
    EXPECT_EQ(editor.Call(ECM_CONTRACTED_FOLD_NEXT, 0), 8);
    EXPECT_EQ(editor.Call(ECM_CONTRACTED_FOLD_NEXT, 9), -1);
}

} // namespace
} // namespace Tessera::Internal::Testing

namespace Tessera::Internal::Testing {
namespace {

// Moving between lines keeps the measured x: a control character is drawn
// as a wide blob, so the caret after it lands three characters in below.
TEST(Scroll, LineMovesKeepTheMeasuredX) {
    ViewedEditor editor;
    editor.SetText("\x01x\nabcdefghij");
    editor.Call(ECM_GOTO_POS, 0);
    editor.Call(ECM_CHAR_RIGHT);
    editor.Call(ECM_LINE_DOWN);
    EXPECT_EQ(editor.MainCaretPosition(), 3 + 3);
    editor.Call(ECM_LINE_UP);
    EXPECT_EQ(editor.MainCaretPosition(), 1);
}

} // namespace
} // namespace Tessera::Internal::Testing

namespace Tessera::Internal::Testing {
namespace {

TEST(Scroll, HugeLineScrollStopsAtTheLimits) {
    ViewedEditor editor;
    editor.SetText(std::string(2000, 'w') + "\nb\nc");
    const auto huge = static_cast<std::uintptr_t>(std::numeric_limits<std::intptr_t>::max());
    editor.Call(ECM_LINE_SCROLL, huge, static_cast<std::intptr_t>(huge));
    EXPECT_EQ(editor.topLine, editor.MaxTopLine());
    EXPECT_GT(editor.xOffset, 0);
    editor.Call(ECM_LINE_SCROLL, static_cast<std::uintptr_t>(std::numeric_limits<std::intptr_t>::min()),
                std::numeric_limits<std::intptr_t>::min());
    EXPECT_EQ(editor.topLine.Value(), 0);
    EXPECT_EQ(editor.xOffset, 0);
}

// Tabs of the widest width put the caret further along than any offset
// reaches: the view scrolls to the limit and stays there as the caret moves
// on, each end of a selection included.
TEST(Scroll, CaretBeyondTheOffsetLimitScrollsToTheLimit) {
    ViewedEditor editor;
    editor.SetText("\t\t\tx");
    editor.Call(ECM_SET_TAB_WIDTH, static_cast<std::uintptr_t>(std::numeric_limits<int>::max()));
    for (const Position position : {1, 2, 3}) {
        editor.Call(ECM_GOTO_POS, static_cast<std::uintptr_t>(position));
        EXPECT_EQ(editor.xOffset, EditorCore::largestHorizontalOffset) << position;
    }
    editor.Call(ECM_SET_SEL, 1, 3);
    EXPECT_EQ(editor.xOffset, EditorCore::largestHorizontalOffset);
    editor.Call(ECM_GOTO_POS, 0);
    EXPECT_EQ(editor.xOffset, 0);
}

} // namespace
} // namespace Tessera::Internal::Testing

namespace Tessera::Internal::Testing {
namespace {

// The x kept for vertical moves counts from where the text starts, whatever
// margin lies before the text and however far the view is scrolled sideways:
// each way of moving up or down from a column lands in the same column.
TEST(Scroll, VerticalMovesKeepTheColumnBesideAMarginAndScrolledSideways) {
    struct Step {
        unsigned int message;
        std::uintptr_t wParam = 0;
    };
    struct Case {
        const char *name;
        Position column;
        std::vector<Step> steps;
        Line line;
    };
    // A horizontal move sets the x as a key would.
    const Step left{ECM_CHAR_LEFT};
    const Step right{ECM_CHAR_RIGHT};
    const Line pageLines = 12;
    const Case cases[] = {
        {"chosen x, line down", 150, {{ECM_CHOOSE_CARET_X}, {ECM_LINE_DOWN}}, 2},
        {"chosen x, line up", 150, {{ECM_CHOOSE_CARET_X}, {ECM_LINE_UP}}, 0},
        {"chosen x, page down", 150, {{ECM_CHOOSE_CARET_X}, {ECM_PAGE_DOWN}}, 1 + pageLines},
        {"page down", 150, {left, right, {ECM_PAGE_DOWN}}, 1 + pageLines},
        {"page down to the bottom row", 150, {left, right, {ECM_STUTTERED_PAGE_DOWN}}, pageLines},
        {"scrolled away from the caret", 150, {left, right, {ECM_LINE_SCROLL_DOWN}, {ECM_LINE_SCROLL_DOWN}}, 2},
        {"scrolled away, not sideways", 5, {left, right, {ECM_LINE_SCROLL_DOWN}, {ECM_LINE_SCROLL_DOWN}}, 2},
        {"moved into the view", 150, {left, right, {ECM_SET_FIRST_VISIBLE_LINE, 20}, {ECM_MOVE_CARET_INSIDE_VIEW}}, 20},
    };
    for (const Case &c : cases) {
        ScrollingEditor editor(40, 300);
        // A margin as wide as five characters, as line numbers take.
        editor.Services().Settings().margins[0].width = 40;
        editor.Services().Settings().CalculateMarginWidths();
        editor.RestyleAndRedraw();
        ASSERT_EQ(editor.View().TextStart(), 41);
        ASSERT_EQ(editor.Call(ECM_GET_SCREEN_LINE_COUNT), pageLines + 1);
        editor.Call(ECM_GOTO_POS, static_cast<std::uintptr_t>(editor.document->StartOfLine(1) + c.column));
        EXPECT_EQ(editor.xOffset > 0, c.column > 40) << c.name;
        for (const Step &step : c.steps)
            editor.Call(step.message, step.wParam);
        const Position caret = editor.MainCaretPosition();
        const Line line = editor.document->LineOfPosition(caret);
        EXPECT_EQ(line, c.line) << c.name;
        EXPECT_EQ(caret - editor.document->StartOfLine(line), c.column) << c.name;
    }
}

} // namespace
} // namespace Tessera::Internal::Testing
