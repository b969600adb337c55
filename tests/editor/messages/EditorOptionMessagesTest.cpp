// Editor option and status messages, and how the editor routes the view's
// message families: the arguments reach the view, the view's reply comes
// back, and the editor refreshes and does its own part of the work.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "document/TextDocument.h"
#include "editor/display/DisplayLines.h"
#include "tests/editor/TestHost.h"

namespace Tessera::Internal::Testing {
namespace {

// Message arguments travel in an unsigned word, so signed values are cast here. A value of -1
// becomes the word with all bits set, and the receiver gets -1 back by casting to the signed type
// of the same width.
std::uintptr_t Unsigned(std::intptr_t value) {
    return static_cast<std::uintptr_t>(value);
}

// Each row reads the option before setting it, so the default and the stored value are both
// checked. After the table, one editor serves for the defaults that are only read, the caret
// policies and the sticky toggle.
TEST(EditorOptionMessagesTest, OptionsRoundTripWithTheirDefaults) {
    struct Case {
        const char *name;
        unsigned int setter;
        unsigned int getter;
        std::intptr_t initial;
        std::intptr_t value;
        std::intptr_t expected;
    };
    // Rows whose last two numbers differ show how a value is normalised. Alt drag turns 5 into 1
    // and width tracking turns 2 into 1, so they are held as on or off. Caret sticky keeps 2 and
    // -1 but turns 3 into 0.
    const Case cases[] = {
        {"capture", ECM_SET_CAPTURE_ON_BUTTON_DOWN, ECM_GET_CAPTURE_ON_BUTTON_DOWN, 1, 0, 0},
        {"wheel outside", ECM_SET_WHEEL_OUTSIDE_WINDOW, ECM_GET_WHEEL_OUTSIDE_WINDOW, 1, 0, 0},
        {"alt drag", ECM_SET_ALT_DRAG_RECTANGLE, ECM_GET_ALT_DRAG_RECTANGLE, 0, 5, 1},
        {"drag drop", ECM_SET_DRAG_DROP, ECM_GET_DRAG_DROP, 1, 0, 0},
        {"margin options", ECM_SET_MARGIN_OPTIONS, ECM_GET_MARGIN_OPTIONS, 0, 3, 3},
        {"ime", ECM_SET_IME_INTERACTION, ECM_GET_IME_INTERACTION, 0, 7, 7},
        {"automatic fold", ECM_SET_AUTOMATIC_FOLD, ECM_GET_AUTOMATIC_FOLD, 0, 6, 6},
        {"idle styling", ECM_SET_IDLE_STYLING, ECM_GET_IDLE_STYLING, 0, 3, 3},
        {"width tracking", ECM_SET_SCROLL_WIDTH_TRACKING, ECM_GET_SCROLL_WIDTH_TRACKING, 0, 2, 1},
        {"hotspot one line", ECM_SET_HOTSPOT_ONE_LINE, ECM_GET_HOTSPOT_ONE_LINE, 1, 0, 0},
        {"dwell", ECM_SET_DWELL_TIME, ECM_GET_DWELL_TIME, 10000000, 500, 500},
        {"cursor", ECM_SET_CURSOR, ECM_GET_CURSOR, -1, 8, 8},
        {"x offset", ECM_SET_X_OFFSET, ECM_GET_X_OFFSET, 0, 30, 30},
        {"change history", ECM_SET_CHANGE_HISTORY, ECM_GET_CHANGE_HISTORY, 0, 3, 3},
        {"sticky", ECM_SET_CARET_STICKY, ECM_GET_CARET_STICKY, 0, 2, 2},
        {"sticky 3", ECM_SET_CARET_STICKY, ECM_GET_CARET_STICKY, 0, 3, 0},
        {"sticky -1", ECM_SET_CARET_STICKY, ECM_GET_CARET_STICKY, 0, -1, -1},
        {"draw option", ECM_SET_VIEW_DRAW_OPTION, ECM_GET_VIEW_DRAW_OPTION, 0, 1, 1},
    };
    for (const Case &c : cases) {
        // A new editor per row is needed because rows share options: the three sticky rows each
        // expect to find the initial 0, which an earlier row would have overwritten.
        TestEditor editor;
        EXPECT_EQ(editor.Call(c.getter), c.initial) << c.name;
        EXPECT_EQ(editor.Call(c.setter, Unsigned(c.value)), 0) << c.name;
        EXPECT_EQ(editor.Call(c.getter), c.expected) << c.name;
    }
    TestEditor editor;
    EXPECT_EQ(editor.Call(ECM_GET_SCROLL_PAST_END), 1);
    EXPECT_EQ(editor.Call(ECM_GET_SCROLL_WIDTH), 2000);
    EXPECT_EQ(editor.Call(ECM_GET_HORIZONTAL_SCROLL_BAR), 1);
    EXPECT_EQ(editor.Call(ECM_GET_VERTICAL_SCROLL_BAR), 1);
    EXPECT_EQ(editor.Call(ECM_GET_SCREEN_LINE_COUNT), 20);
    // Policy and slop arrive together, the policy as first argument and the slop as second. They
    // are checked in the editor's own fields, and the two axes must not overwrite each other.
    editor.Call(ECM_SET_X_CARET_POLICY, 0x15, 30);
    editor.Call(ECM_SET_Y_CARET_POLICY, 0x0D, 3);
    EXPECT_EQ(editor.caretPolicies.xPolicy, 0x15);
    EXPECT_EQ(editor.caretPolicies.xSlop, 30);
    EXPECT_EQ(editor.caretPolicies.yPolicy, 0x0D);
    EXPECT_EQ(editor.caretPolicies.ySlop, 3);
    // The toggle treats a nonzero value as on: from -1 it goes to 0, and from 0 to 1. It does not
    // return to the -1 it started from.
    editor.Call(ECM_SET_CARET_STICKY, Unsigned(-1));
    editor.Call(ECM_TOGGLE_CARET_STICKY);
    EXPECT_EQ(editor.Call(ECM_GET_CARET_STICKY), 0);
    editor.Call(ECM_TOGGLE_CARET_STICKY);
    EXPECT_EQ(editor.Call(ECM_GET_CARET_STICKY), 1);
}

// Setting these options must act at once as well as store a value: the dwell time also reloads the
// running countdown, and the cursor is passed on to the window.
TEST(EditorOptionMessagesTest, DwellAndCursorReachTheirUsers) {
    TestEditor editor;
    editor.Call(ECM_SET_DWELL_TIME, 300);
    EXPECT_EQ(editor.options.dwellCountdown, 300) << "a dwell already counting restarts";
    editor.Call(ECM_SET_CURSOR, 4);
    EXPECT_EQ(editor.window.cursor, 4) << "the override is shown";
    // -1 is also the option's default, so this takes the override away again and does not ask for
    // a cursor of that number.
    editor.Call(ECM_SET_CURSOR, Unsigned(-1));
    EXPECT_EQ(editor.window.cursor, 1) << "no override: the text cursor";
}

// Marks are created only if the option is turned on while nothing can be undone. On the empty
// document 1 creates them and 0 drops them; after an insertion, 3 creates none.
TEST(EditorOptionMessagesTest, ChangeHistoryStartsOnlyWithoutUndo) {
    TestEditor editor;
    editor.Call(ECM_SET_CHANGE_HISTORY, 1);
    EXPECT_TRUE(editor.document->Storage().HasChangeMarks());
    editor.Call(ECM_SET_CHANGE_HISTORY, 0);
    EXPECT_FALSE(editor.document->Storage().HasChangeMarks());
    // This leaves one action in the undo history, which is all that separates the next call from
    // the first one.
    editor.CallText(ECM_INSERT_TEXT, 0, "x");
    editor.Call(ECM_SET_CHANGE_HISTORY, 3);
    EXPECT_FALSE(editor.document->Storage().HasChangeMarks()) << "undo is possible";
    EXPECT_EQ(editor.Call(ECM_GET_CHANGE_HISTORY), 3) << "the option is stored as given";
}

// The change history's margin is redrawn for each change; while the window
// holds its redrawing back (a Replace All's batch), it is redrawn whole when
// that ends, and a change asks the system for nothing.
TEST(EditorOptionMessagesTest, AChangesMarginCostsNoInvalidationWhileRedrawIsSuspended) {
    // Overrides the editor's virtual query, so the test can switch suspension on without a real
    // batch of replacements.
    struct SuspendingEditor : TestEditor {
        bool suspended = false;
        bool RedrawSuspended() const override { return suspended; }
    };
    // Both states run through the same steps. The unsuspended pass proves that the insertion does
    // invalidate the margin, without which an empty list in the suspended pass would show nothing.
    for (const bool suspended : {false, true}) {
        SCOPED_TRACE(suspended ? "suspended" : "drawing");
        SuspendingEditor editor;
        // Gives the margins a width of 20, so that there is a margin area to redraw.
        editor.Metrics().leftMargins = 20;
        // Must come before the insertion: once there is something to undo, turning the option on
        // would create no change marks.
        editor.Call(ECM_SET_CHANGE_HISTORY, 3);
        editor.suspended = suspended;
        editor.wholeWindowInvalidated = true; // the text area's own repaint is not asked about
        // The margin, unlike the window, is marked as not yet invalidated, so an invalidation
        // recorded below can be put down to the margin.
        editor.wholeMarginInvalidated = false;
        // Drops what the setup itself has recorded, leaving only what the insertion asks for.
        editor.window.invalidations.clear();
        editor.CallText(ECM_INSERT_TEXT, 0, "x");
        EXPECT_EQ(editor.window.invalidations.empty(), suspended);
    }
}

// The getter answers the length without the terminating NUL, with or without a buffer. With no
// text set it answers 0 but still writes the NUL.
TEST(EditorOptionMessagesTest, DefaultFoldDisplayTextCopies) {
    TestEditor editor;
    char buffer[16];
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(editor.Call(ECM_GET_DEFAULT_FOLD_DISPLAY_TEXT, 0, Address(buffer)), 0);
    EXPECT_EQ(buffer[0], '\0');
    editor.CallText(ECM_SET_DEFAULT_FOLD_DISPLAY_TEXT, 0, "...");
    EXPECT_EQ(editor.Call(ECM_GET_DEFAULT_FOLD_DISPLAY_TEXT, 0, 0), 3);
    EXPECT_EQ(editor.Call(ECM_GET_DEFAULT_FOLD_DISPLAY_TEXT, 0, Address(buffer)), 3);
    // Five bytes are compared: three dots, the NUL and one '#' from the fill, which shows that
    // nothing is written past the NUL. The explicit length is needed because a plain literal would
    // end at the embedded NUL.
    EXPECT_EQ(std::string(buffer, 5), std::string("...\0#", 5));
}

// The selection runs from anchor 2 to caret 6, so the swap must give caret 2 and anchor 6. The
// covered text stays the same, yet a selection update still has to be queued.
TEST(EditorOptionMessagesTest, SwappingCaretAndAnchorAndChoosingCaretX) {
    TestEditor editor;
    editor.CallText(ECM_INSERT_TEXT, 0, "0123456789");
    editor.Call(ECM_SET_SEL, 2, 6);
    editor.Call(ECM_SWAP_MAIN_CARET_AND_ANCHOR);
    EXPECT_EQ(editor.Call(ECM_GET_CURRENT_POS), 2);
    EXPECT_EQ(editor.Call(ECM_GET_ANCHOR), 6);
    EXPECT_NE(editor.pendingUpdateFlags & static_cast<int>(UPDATE_SELECTION), 0);
    // The caret's document x, which counts from the text's start, not from the window's edge.
    editor.Call(ECM_SET_X_OFFSET, 16);
    // The view is now scrolled by 16. Had that offset been left in the remembered x, it would
    // differ from the document x of position 2.
    editor.Call(ECM_CHOOSE_CARET_X);
    EXPECT_EQ(editor.lastXChosen, editor.XOfPosition(VirtualPosition(2)));
}

TEST(EditorOptionMessagesTest, PointsOfPositionsAndFormatRangeWithoutARecord) {
    TestEditor editor;
    editor.CallText(ECM_INSERT_TEXT, 0, "ab\ncd\nef");
    EXPECT_EQ(editor.Call(ECM_POINT_X_FROM_POSITION, 0, -1), 0);
    EXPECT_EQ(editor.Call(ECM_POINT_Y_FROM_POSITION, 0, -1), 0);
    EXPECT_EQ(editor.Call(ECM_POINT_Y_FROM_POSITION, 0, 7), 20) << "third line, lines 10 high";
    // Positions 3 and 4 are neighbours on the second line. Taking the difference cancels the
    // margin and the line's start, which leaves the width of one character, 8.
    EXPECT_EQ(editor.Call(ECM_POINT_X_FROM_POSITION, 0, 4) - editor.Call(ECM_POINT_X_FROM_POSITION, 0, 3), 8);
    EXPECT_EQ(editor.Call(ECM_FORMAT_RANGE, 1, 0), 0);
    EXPECT_TRUE(editor.Metrics().viewMessages.empty()) << "a null record never reaches the view";
}

// ---- Routing of the view's families. ----

TEST(ViewMessageRoutingTest, ArgumentsReachTheViewAndTheResultComesBack) {
    TestEditor editor;
    editor.Metrics().scriptedReply.result = 0x336699;
    EXPECT_EQ(editor.Call(ECM_STYLE_GET_FORE, 12, 34), 0x336699);
    // An assertion that ends the test, because the next line indexes the first element.
    ASSERT_EQ(editor.Metrics().viewMessages.size(), 1u);
    const ViewMessage &sent = editor.Metrics().viewMessages[0];
    EXPECT_EQ(sent.number, ECM_STYLE_GET_FORE);
    EXPECT_EQ(sent.wParam, 12u);
    EXPECT_EQ(sent.lParam, 34);
    // The text view's printing settings go the same way.
    editor.Call(ECM_SET_PRINT_MAGNIFICATION, 5);
    EXPECT_EQ(editor.Metrics().viewMessages.back().number, ECM_SET_PRINT_MAGNIFICATION);
    // A view that does not answer gives 0.
    editor.Metrics().answersViewMessages = false;
    EXPECT_EQ(editor.Call(ECM_STYLE_GET_FORE, 12), 0);
}

// The refresh kind in the view's reply decides what the editor does. Every kind but none
// invalidates something, while only restyle, markers and colours also set the layout validity to
// 0. The others leave it at -1.
TEST(ViewMessageRoutingTest, RefreshKindsReachTheWindow) {
    struct Case {
        ViewRefresh refresh;
        bool invalidates;
        int layoutValidity;
    };
    const Case cases[] = {
        {ViewRefresh::none, false, -1},  {ViewRefresh::repaint, true, -1}, {ViewRefresh::restyle, true, 0},
        {ViewRefresh::markers, true, 0}, {ViewRefresh::colours, true, 0},  {ViewRefresh::margin, true, -1},
    };
    for (const Case &c : cases) {
        TestEditor editor;
        editor.window.invalidations.clear();
        // An area already marked as wholly invalidated may need no further request, so both flags
        // are cleared to make sure that the message's own refresh shows up.
        editor.wholeWindowInvalidated = false;
        editor.wholeMarginInvalidated = false;
        editor.Metrics().scriptedReply.refresh = c.refresh;
        // The message is the same for every row, so the differences in outcome can only come from
        // the scripted reply.
        editor.Call(ECM_MARKER_SET_FORE, 1, 2);
        EXPECT_EQ(!editor.window.invalidations.empty(), c.invalidates) << static_cast<int>(c.refresh);
        EXPECT_EQ(editor.Metrics().lastLayoutValidity, c.layoutValidity) << static_cast<int>(c.refresh);
    }
}

// The same zoom value is sent twice. Only the reply's changed flag differs, so the notification
// depends on the view's answer and not on the number passed in.
TEST(ViewMessageRoutingTest, ZoomNotifiesOnlyWhenItChanged) {
    TestEditor editor;
    editor.Metrics().scriptedReply = {.refresh = ViewRefresh::restyle, .changed = true};
    editor.Call(ECM_SET_ZOOM, 150);
    EXPECT_EQ(editor.NotificationsOf(ECN_ZOOM).size(), 1u);
    // An empty reply reports no change, so the count must stay at 1.
    editor.Metrics().scriptedReply = {};
    editor.Call(ECM_SET_ZOOM, 150);
    EXPECT_EQ(editor.NotificationsOf(ECN_ZOOM).size(), 1u);
}

// The caret x remembered for vertical moves counts from the text's start: a
// margin that grows or shrinks (the line numbers' once a file is open) moves
// the text and the caret together, so a move down keeps the caret's column.
TEST(ViewMessageRoutingTest, MarginWidthsLeaveTheRememberedCaretX) {
    TestEditor editor;
    editor.CallText(ECM_INSERT_TEXT, 0, "0123456789\n0123456789\n");
    editor.Call(ECM_CHAR_RIGHT);
    editor.Call(ECM_CHAR_RIGHT);
    // Two steps to the right put the caret at column 2 and store its x. That x must survive both
    // margin changes below.
    const int chosen = editor.lastXChosen;
    // The reply reports a margin growing from 4 to 40. An x counted from the window's edge would
    // have to move by 36 here.
    editor.Metrics().scriptedReply = {.refresh = ViewRefresh::restyle, .changed = true, .previous = 4, .stored = 40};
    editor.Call(ECM_SET_MARGIN_WIDTH, 0, 40);
    EXPECT_EQ(editor.lastXChosen, chosen);
    editor.Metrics().scriptedReply = {.refresh = ViewRefresh::restyle, .changed = true, .previous = 1, .stored = 6};
    editor.Call(ECM_SET_TEXT_MARGIN_LEFT, 6);
    EXPECT_EQ(editor.lastXChosen, chosen);
    editor.Metrics().scriptedReply = {};
    // The first line takes 11 bytes with its line end, so column 2 of the second line is 11 + 2 =
    // 13. An x that had shifted with the margins would land on another column.
    editor.Call(ECM_LINE_DOWN);
    EXPECT_EQ(editor.Call(ECM_GET_CURRENT_POS), 13) << "column 2 of the second line";
}

TEST(ViewMessageRoutingTest, WrapModeChangeResetsTheHorizontalOffset) {
    TestEditor editor;
    editor.Call(ECM_SET_X_OFFSET, 40);
    // Setting the offset may itself queue a horizontal scroll update. Clearing the flags ensures
    // that the one found below comes from the wrap change.
    editor.pendingUpdateFlags = 0;
    editor.Metrics().scriptedReply = {.refresh = ViewRefresh::restyle, .changed = true};
    editor.Call(ECM_SET_WRAP_MODE, 1);
    EXPECT_EQ(editor.Call(ECM_GET_X_OFFSET), 0);
    EXPECT_NE(editor.pendingUpdateFlags & static_cast<int>(UPDATE_HORIZONTAL_SCROLL), 0);
}

TEST(ViewMessageRoutingTest, AnnotationVisibilityChangesHeightsOnlyBetweenOffAndOn) {
    TestEditor editor;
    editor.CallText(ECM_INSERT_TEXT, 0, "a\nb\nc");
    editor.CallText(ECM_SET_ANNOTATION_TEXT, 1, "one\ntwo");
    const auto heightOf = [&](Line line) { return editor.displayLines->LineHeight(line); };
    // The annotation text is already set, but visibility is still off, so it adds no height yet.
    EXPECT_EQ(heightOf(1), 1);
    const struct {
        int previous;
        int visibility;
        Line height;
    } steps[] = {{0, 2, 3}, {2, 1, 3}, {1, 0, 1}};
    for (const auto &step : steps) {
        // The reply carries the old and the new visibility, from which the transition can be told.
        // The steps are chained, each starting from the value the one before it stored.
        editor.Metrics().scriptedReply = {
            .refresh = ViewRefresh::repaint, .changed = true, .previous = step.previous, .stored = step.visibility};
        editor.Call(ECM_SET_ANNOTATION_VISIBLE, Unsigned(step.visibility));
        EXPECT_EQ(heightOf(1), step.height) << step.previous << " to " << step.visibility;
        EXPECT_EQ(heightOf(0), 1);
    }
}

// An unsupported code page such as 1252 changes nothing and sends nothing. For 932 the
// notification carries the code page that was replaced, and the view's character representations
// are set up for the new one.
TEST(ViewMessageRoutingTest, CodePageChangesOnlyToSupportedOnes) {
    TestEditor editor;
    const MessageResult initial = editor.Call(ECM_GET_CODE_PAGE);
    editor.Call(ECM_SET_CODE_PAGE, 1252);
    EXPECT_EQ(editor.Call(ECM_GET_CODE_PAGE), initial);
    EXPECT_TRUE(editor.NotificationsOf(ECN_CODE_PAGE_CHANGED).empty());
    editor.Call(ECM_SET_CODE_PAGE, 932);
    EXPECT_EQ(editor.Call(ECM_GET_CODE_PAGE), 932);
    ASSERT_EQ(editor.NotificationsOf(ECN_CODE_PAGE_CHANGED).size(), 1u);
    EXPECT_EQ(editor.NotificationsOf(ECN_CODE_PAGE_CHANGED)[0].record.codePage, initial);
    ASSERT_FALSE(editor.Metrics().representationCodePages.empty());
    EXPECT_EQ(editor.Metrics().representationCodePages.back(), 932);
    editor.Call(ECM_SET_CODE_PAGE, 932);
    EXPECT_EQ(editor.NotificationsOf(ECN_CODE_PAGE_CHANGED).size(), 1u) << "the same code page: nothing";
    const void *table = nullptr;
    // The address of the pointer goes in the first argument, and the getter writes the table's
    // address through it. Starting from null is what lets the check below prove that something was
    // written.
    editor.Call(ECM_GET_CODE_PAGE, Unsigned(Address(&table)));
    EXPECT_NE(table, nullptr) << "the double-byte table is handed out";
}

// These messages carry a memory address, so from another thread the call must stop before the view
// could read or write through it. It answers 0 and sets the error status to 1.
TEST(ViewMessageRoutingTest, StyleTextsAreAddressesRefusedFromOtherThreads) {
    for (const unsigned int number : {ECM_STYLE_SET_INVISIBLE_TEXT, ECM_STYLE_GET_INVISIBLE_TEXT, ECM_STYLE_SET_FONT}) {
        // A new editor for each message, since an error status left by the previous one would
        // satisfy the check without a new refusal.
        TestEditor editor;
        editor.SetMessageOrigin(MessageOrigin::otherThread);
        char buffer[16] = {};
        EXPECT_EQ(editor.HandleMessageGuarded(number, 1, Address(buffer)), 0) << number;
        EXPECT_EQ(editor.errorStatus, 1) << number;
        EXPECT_TRUE(editor.Metrics().viewMessages.empty()) << number;
    }
}

TEST(ViewMessageRoutingTest, TabStopsOnlyForLinesOfTheText) {
    TestEditor editor;
    editor.CallText(ECM_INSERT_TEXT, 0, "a\nb");
    for (const std::intptr_t line : {std::intptr_t{-1}, std::intptr_t{2}, std::intptr_t{0x7FFFFFFF}}) {
        editor.Call(ECM_ADD_TAB_STOP, Unsigned(line), 40);
        EXPECT_TRUE(editor.Metrics().viewMessages.empty()) << line;
    }
    editor.Call(ECM_ADD_TAB_STOP, 1, 40);
    EXPECT_EQ(editor.Metrics().viewMessages.size(), 1u);
}

// These two settings are stored by the editor itself, so the view gets no message. The guide
// starts at 0 and repaints only when the column really changes.
TEST(ViewMessageRoutingTest, EditorKeepsTheGuideColumnAndFoldTextStyle) {
    TestEditor editor;
    editor.window.invalidations.clear();
    editor.wholeWindowInvalidated = false;
    editor.Call(ECM_SET_HIGHLIGHT_GUIDE, 0);
    EXPECT_TRUE(editor.window.invalidations.empty()) << "0 to 0 repaints nothing";
    editor.Call(ECM_SET_HIGHLIGHT_GUIDE, 4);
    EXPECT_EQ(editor.Call(ECM_GET_HIGHLIGHT_GUIDE), 4);
    EXPECT_FALSE(editor.window.invalidations.empty());
    editor.Call(ECM_SET_FOLD_DISPLAY_TEXT_STYLE, 2);
    EXPECT_EQ(editor.Call(ECM_GET_FOLD_DISPLAY_TEXT_STYLE), 2);
    EXPECT_TRUE(editor.Metrics().viewMessages.empty());
}

} // namespace
} // namespace Tessera::Internal::Testing
