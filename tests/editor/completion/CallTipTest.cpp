// The call tip: showing, placing, highlighting, following keys and clicks.
#include <gtest/gtest.h>

#include <string>

#include "editor/TestHost.h"

namespace Tessera::Internal {
namespace {

using Testing::TestEditor;

// An editor holding three short lines with the caret placed in them. The text goes in before the
// caret moves, so that the position exists by then. The first line covers positions 0 to 10, so
// the carets and call tip positions used with this fixture all lie on it.
struct CallTipFixture {
    explicit CallTipFixture(Position caret) {
        editor.CallText(ECM_INSERT_TEXT, 0, "first line\nsecond line\nthird line");
        editor.Call(ECM_GOTO_POS, static_cast<std::uintptr_t>(caret));
    }
    bool Active() { return editor.Call(ECM_CALL_TIP_ACTIVE) == 1; }
    TestEditor editor;
};

// The 10 passed when showing does not become the call tip's position: it takes the caret's, 3, and
// the set-position message then moves it to 8.
TEST(CallTipTest, ShowBelongsToTheCaretAndCancelHides) {
    CallTipFixture f(3);
    EXPECT_FALSE(f.Active());
    f.editor.CallText(ECM_CALL_TIP_SHOW, 10, "int max(int a, int b)");
    EXPECT_TRUE(f.Active());
    EXPECT_EQ(f.editor.Call(ECM_CALL_TIP_GET_POSITION), 3);
    EXPECT_EQ(f.editor.CallTip().Text(), "int max(int a, int b)");
    EXPECT_EQ(f.editor.callTipArea.top, 10.0) << "under the caret line";
    f.editor.Call(ECM_CALL_TIP_SET_POSITION, 8);
    EXPECT_EQ(f.editor.Call(ECM_CALL_TIP_GET_POSITION), 8);
    f.editor.Call(ECM_CALL_TIP_CANCEL);
    EXPECT_FALSE(f.Active());
}

// An end before the start is raised to the start: 5 to 2 becomes 5 to 5, an empty range, while the
// start keeps its value.
TEST(CallTipTest, HighlightRangeNeverRunsBackwards) {
    CallTipFixture f(0);
    f.editor.CallText(ECM_CALL_TIP_SHOW, 0, "f(a, b)");
    struct Case {
        int start;
        int end;
        int expectedEnd;
    };
    const Case cases[] = {{2, 3, 3}, {5, 2, 5}, {0, 0, 0}};
    for (const Case &c : cases) {
        f.editor.Call(ECM_CALL_TIP_SET_HIGHLIGHT, static_cast<std::uintptr_t>(c.start), c.end);
        EXPECT_EQ(f.editor.CallTip().highlightStart, c.start);
        EXPECT_EQ(f.editor.CallTip().highlightEnd, c.expectedEnd);
    }
    // Showing again resets the highlight.
    f.editor.Call(ECM_CALL_TIP_SET_HIGHLIGHT, 2, 4);
    f.editor.CallText(ECM_CALL_TIP_SHOW, 0, "g()");
    EXPECT_EQ(f.editor.CallTip().highlightEnd, 0);
}

// Placement 1 adds 24 by 20 pixels to the text size; 2 and 3 add 48 by 40, which makes the 32 by
// 10 text 80 by 50. Placement 2 stops 4 pixels short of the right and bottom edges of the 400 by
// 200 area, and placement 3 is centred, from 160, 75 to 240, 125.
TEST(CallTipTest, PlacementsWithinTheClientArea) {
    struct Case {
        int placement;
        RectangleD expected;
    };
    // "abcd" measures 32 pixels wide and one 10-pixel line high; the text
    // starts 1 pixel in.
    const Case cases[] = {
        {0, {1, 10, 1 + 32, 20}},
        {1, {1, 10, 1 + 32 + 24, 10 + 10 + 20}},
        {2, {400 - 4 - (32 + 48), 200 - 4 - (10 + 40), 396, 196}},
        {3, {(400 - 80) / 2.0, (200 - 50) / 2.0, (400 - 80) / 2.0 + 80, (200 - 50) / 2.0 + 50}},
    };
    for (const Case &c : cases) {
        CallTipFixture f(0);
        // One argument carries two values, the position times 4 plus the placement, so a placement
        // has to stay within 0 to 3.
        f.editor.CallText(ECM_SHOW_CALL_TIP_PLACED, static_cast<std::uintptr_t>(0 * 4 + c.placement), "abcd");
        EXPECT_EQ(f.editor.callTipArea, c.expected) << c.placement;
    }
}

TEST(CallTipTest, CallTipNearTheBottomGoesAboveTheLine) {
    TestEditor editor;
    std::string text;
    for (int line = 0; line < 19; line++)
        text += "line\n";
    editor.CallText(ECM_INSERT_TEXT, 0, text.c_str());
    editor.Call(ECM_GOTO_POS, static_cast<std::uintptr_t>(text.size()));
    editor.CallText(ECM_CALL_TIP_SHOW, text.size(), "tip");
    // Line 19 starts at 190; the 30-pixel call tip ends at the line's top.
    EXPECT_EQ(editor.callTipArea.top, 160.0);
    EXPECT_EQ(editor.callTipArea.bottom, 190.0);
}

// Deleting backwards keeps the call tip while the caret does not pass in front of its position:
// from 5 the caret goes to 4, still behind 3, but from 4 it goes to 3, in front of 4.
TEST(CallTipTest, KeyCommandsKeepOrCloseTheCallTip) {
    struct Case {
        unsigned int key;
        Position caret;
        Position callTipPosition;
        bool stays;
    };
    const Case cases[] = {
        {ECM_CHAR_LEFT, 5, 3, true},
        {ECM_CHAR_RIGHT, 5, 3, true},
        {ECM_CHAR_LEFT_EXTEND, 5, 3, true},
        {ECM_TOGGLE_OVERTYPE, 5, 3, true},
        {ECM_DELETE_BACK, 5, 3, true},
        {ECM_DELETE_BACK, 4, 4, false},
        {ECM_DELETE_BACK_NOT_LINE, 3, 5, false},
        {ECM_LINE_DOWN, 5, 3, false},
        {ECM_NEW_LINE, 5, 3, false},
    };
    for (const Case &c : cases) {
        CallTipFixture f(c.caret);
        f.editor.CallText(ECM_CALL_TIP_SHOW, 0, "tip");
        // Showing takes the caret's position, so the call tip's own one has to be set afterwards.
        f.editor.Call(ECM_CALL_TIP_SET_POSITION, static_cast<std::uintptr_t>(c.callTipPosition));
        f.editor.Call(c.key);
        EXPECT_EQ(f.Active(), c.stays) << c.key << " at " << c.caret;
    }
}

// The top byte of a colour becomes 0xFF whatever was sent, and the other three stay: 0x7F010203 is
// held as 0xFF010203.
TEST(CallTipTest, ColoursAreOpaqueAndClicksAreReported) {
    CallTipFixture f(0);
    f.editor.Call(ECM_CALL_TIP_SET_BACK, 0x123456);
    f.editor.Call(ECM_CALL_TIP_SET_FORE, 0x7F010203);
    f.editor.Call(ECM_CALL_TIP_SET_HIGHLIGHT_FORE, 0x00FF00);
    EXPECT_EQ(f.editor.CallTip().background, 0xFF123456u);
    EXPECT_EQ(f.editor.CallTip().foreground, 0xFF010203u);
    EXPECT_EQ(f.editor.CallTip().highlightForeground, 0xFF00FF00u);

    f.editor.Call(ECM_CALL_TIP_SET_TAB_SIZE, 4);
    EXPECT_EQ(f.editor.CallTip().tabWidth, 32);
    EXPECT_TRUE(f.editor.CallTip().useCallTipStyle);

    f.editor.CallText(ECM_CALL_TIP_SHOW, 0, "a\nb");
    // The hit has to be recorded before the notification, which reports it: the record's position
    // field then holds the arrow, 2 for the down arrow, and not a place in the text.
    f.editor.CallTip().HitArrow(CallTipBox::clickDownArrow);
    f.editor.NotifyCallTipClick();
    const auto clicks = f.editor.NotificationsOf(ECN_CALL_TIP_CLICK);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].record.position, 2);
}

} // namespace
} // namespace Tessera::Internal
