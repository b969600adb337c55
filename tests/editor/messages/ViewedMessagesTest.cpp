// The view's message families end to end, through an editor with the real
// view: the settings change, and the editor's own part follows (display
// heights, notifications, coordinates).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>

#include "document/search/SearchFlags.h"
#include "editor/messages/MessageCatalogue.h"
#include "editor/messages/MessageRoutes.h"

#include "tests/editor/ViewedEditor.h"

namespace Tessera::Internal::Testing {
namespace {

// Sends view messages to an editor with a real view, then checks the effect through the reading
// message, the view's settings, the display-line heights or the document text. Tests that depend
// on wrapping or margin layout paint between changing a setting and reading the result. The last
// part sends extreme numbers to the messages that take plain values, then goes on using the same
// editor, so that a bad stored value shows up in later painting, movement or searching.
TEST(ViewedMessagesTest, PointsAndPositionsConvertThroughTheView) {
    ViewedEditor editor;
    editor.SetText("ab\ncdef\ng");
    // Characters are 8 pixels wide, lines 15 high, the text starts at x 1.
    EXPECT_EQ(editor.Call(ECM_POINT_X_FROM_POSITION, 0, 5), 1 + 2 * 8);
    EXPECT_EQ(editor.Call(ECM_POINT_Y_FROM_POSITION, 0, 5), 15);
    EXPECT_EQ(editor.Call(ECM_POSITION_FROM_POINT, 1 + 2 * 8 + 1, 20), 5);
    // Far right of the short first line.
    EXPECT_EQ(editor.Call(ECM_POSITION_FROM_POINT, 300, 5), 2) << "the nearest position: the line end";
    EXPECT_EQ(editor.Call(ECM_POSITION_FROM_POINT_CLOSE, 300, 5), -1) << "not close to text";
    EXPECT_EQ(editor.Call(ECM_CHAR_POSITION_FROM_POINT_CLOSE, 300, 5), -1);
    // x 10 is one pixel inside "b", which starts at 1 + 8 = 9.
    EXPECT_EQ(editor.Call(ECM_POSITION_FROM_POINT_CLOSE, 1 + 8 + 1, 5), 1);
    // A wider margin moves the text and the points with it.
    editor.Call(ECM_SET_MARGIN_WIDTH, 0, 20);
    EXPECT_EQ(editor.Call(ECM_GET_MARGIN_WIDTH, 0), 20);
    EXPECT_EQ(editor.Call(ECM_POINT_X_FROM_POSITION, 0, 5), 20 + 1 + 2 * 8);
}

TEST(ViewedMessagesTest, ZoomIsClampedAndNotifiedOnce) {
    ViewedEditor editor;
    // Below the lower limit, so 10 is stored. Setting 10 afterwards is then no change and sends no
    // second notification.
    editor.Call(ECM_SET_ZOOM, 5);
    EXPECT_EQ(editor.Call(ECM_GET_ZOOM), 10);
    EXPECT_EQ(editor.NotificationsOf(ECN_ZOOM).size(), 1u);
    editor.Call(ECM_SET_ZOOM, 10);
    EXPECT_EQ(editor.NotificationsOf(ECN_ZOOM).size(), 1u) << "the same zoom again";
    editor.Call(ECM_SET_ZOOM, 900);
    EXPECT_EQ(editor.Call(ECM_GET_ZOOM), 500);
}

TEST(ViewedMessagesTest, AnnotationVisibilityAddsAnnotationLinesToHeights) {
    ViewedEditor editor;
    editor.SetText("a\nb\nc");
    editor.CallText(ECM_SET_ANNOTATION_TEXT, 1, "one\ntwo");
    // The annotation has text but is still hidden, so it takes no room.
    EXPECT_EQ(editor.Heights(), "1 1 1 ");
    editor.Call(ECM_SET_ANNOTATION_VISIBLE, 2);
    EXPECT_EQ(editor.Call(ECM_GET_ANNOTATION_VISIBLE), 2);
    EXPECT_EQ(editor.Heights(), "1 3 1 ");
    editor.Call(ECM_SET_ANNOTATION_VISIBLE, 1);
    EXPECT_EQ(editor.Heights(), "1 3 1 ") << "between two visible modes: only stored";
    editor.Call(ECM_SET_ANNOTATION_VISIBLE, 0);
    EXPECT_EQ(editor.Heights(), "1 1 1 ");
}

TEST(ViewedMessagesTest, WrapModeSetThroughItsMessageWrapsLongLines) {
    ViewedEditor editor;
    editor.Resize(100, 150);
    editor.SetText("aaaa bbbb cccc dddd eeee ffff\nx");
    // Scrolled sideways first, so that the offset of 0 read below is a real reset and not the
    // starting value.
    editor.Call(ECM_SET_X_OFFSET, 24);
    editor.Call(ECM_SET_WRAP_MODE, 1);
    EXPECT_EQ(editor.Call(ECM_GET_WRAP_MODE), 1);
    EXPECT_EQ(editor.Call(ECM_GET_X_OFFSET), 0) << "wrapping starts at the left";
    editor.Paint();
    // The line has 29 characters, 29 * 8 = 232 pixels, which cannot fit a window 100 wide.
    EXPECT_GT(editor.Call(ECM_DISPLAY_LINES_OF_LINE, 0), 1);
    EXPECT_EQ(editor.Call(ECM_DISPLAY_LINES_OF_LINE, 1), 1);
}

TEST(ViewedMessagesTest, StylesAndMarginsReachTheSettings) {
    ViewedEditor editor;
    // Taken once by reference, so the later checks see what the messages change in place.
    ViewSettings &settings = editor.Services().Settings();
    editor.Call(ECM_STYLE_SET_FORE, 5, 0x336699);
    // The colour is stored with a top byte of 0xFF, and the reading message gives it back without
    // that byte.
    EXPECT_EQ(settings.styles[5].foreground.value, 0xFF336699u);
    EXPECT_EQ(editor.Call(ECM_STYLE_GET_FORE, 5), 0x336699);
    editor.Call(ECM_SET_MARGIN_COUNT, 6);
    EXPECT_EQ(settings.margins.size(), 6u);
    // Margins count from 0, so index 5 is the last of the six set just before.
    editor.Call(ECM_SET_MARGIN_WIDTH, 5, 12);
    editor.Paint();
    EXPECT_EQ(editor.Services().TextStart(), 12 + 1) << "the sixth margin takes room before the text";
    editor.Call(ECM_SET_MARGIN_COUNT, 0);
    editor.Paint();
    EXPECT_EQ(editor.Services().TextStart(), 1);
    const auto key = reinterpret_cast<std::uintptr_t>("a");
    editor.Call(ECM_SET_REPRESENTATION, key, reinterpret_cast<std::intptr_t>("[a]"));
    // With a null buffer the message still returns the length, 3 for "[a]".
    EXPECT_EQ(editor.Call(ECM_GET_REPRESENTATION, key, 0), 3);
    editor.Call(ECM_CLEAR_ALL_REPRESENTATIONS);
    EXPECT_EQ(editor.Call(ECM_GET_REPRESENTATION, key, 0), 0) << "back to the defaults";
    // Clearing removes what was set for "a" but leaves the control character its built-in
    // three-character form.
    EXPECT_EQ(editor.Call(ECM_GET_REPRESENTATION, reinterpret_cast<std::uintptr_t>("\x01"), 0), 3);
}

} // namespace
} // namespace Tessera::Internal::Testing

namespace Tessera::Internal::Testing {
namespace {

TEST(ViewedMessagesTest, SplittingTheTargetBreaksLinesWhereTheyWrap) {
    ViewedEditor editor;
    editor.Resize(400, 150);
    editor.Call(ECM_SET_EOL_MODE, 2);
    editor.SetText("aaaa bbbb cccc dddd\nxy\nkeep this line");
    // The first line takes positions 0 to 19 with its line end, so 22 is the end of "xy" and the
    // third line stays outside the target.
    editor.Call(ECM_SET_TARGET_RANGE, 0, 22);
    // Room for "aaaa bbbb " (ten characters of 8 pixels) but not for the next word.
    editor.Call(ECM_LINES_SPLIT, 100);
    EXPECT_EQ(editor.Text(), "aaaa bbbb \ncccc dddd\nxy\nkeep this line");
    EXPECT_EQ(editor.Call(ECM_GET_TARGET_END), 23) << "the target grows by the inserted line end";
    editor.Call(ECM_UNDO);
    EXPECT_EQ(editor.Text(), "aaaa bbbb cccc dddd\nxy\nkeep this line") << "one undo step";
}

TEST(ViewedMessagesTest, DisplayLinesOfALineFollowTheWrapWidth) {
    ViewedEditor editor;
    editor.Resize(100, 150);
    editor.SetText("aaaa bbbb cccc dddd eeee\nx");
    EXPECT_EQ(editor.Call(ECM_DISPLAY_LINES_OF_LINE, 0), 1) << "not wrapping";
    editor.Call(ECM_SET_WRAP_MODE, 1);
    editor.Paint();
    // The message and the editor's own display-line store must agree on the count.
    EXPECT_EQ(editor.Call(ECM_DISPLAY_LINES_OF_LINE, 0), editor.displayLines->LineHeight(0));
    EXPECT_GT(editor.Call(ECM_DISPLAY_LINES_OF_LINE, 0), 1);
    EXPECT_EQ(editor.Call(ECM_DISPLAY_LINES_OF_LINE, 9), 1) << "past the last line";
    // As an unsigned word -1 is a huge line number, and it gets the same answer as any line past
    // the end.
    EXPECT_EQ(editor.Call(ECM_DISPLAY_LINES_OF_LINE, static_cast<std::uintptr_t>(-1)), 1);
}

// Where the word first occurs in the text, ASCII letters folded unless the
// case must match; -1 when it does not occur.
MessageResult FirstOccurrence(const std::string &text, const std::string &word, bool matchCase) {
    // Folds to upper case and leaves everything but a to z alone, so bytes beyond ASCII have to
    // match exactly.
    const auto fold = [matchCase](char c) {
        return !matchCase && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    };
    const auto at = std::search(text.begin(), text.end(), word.begin(), word.end(),
                                [&](char a, char b) { return fold(a) == fold(b); });
    return at == text.end() ? -1 : static_cast<MessageResult>(at - text.begin());
}

// Every message with numbers for arguments, given values no caller should
// send, and then what a user does next: a paint, points and positions,
// caret movement, a search. Values a setter stores must not overflow or
// reach outside a store in any of them. The stand-in view has no drawing
// surface, so points there take the path that measures nothing.
template <typename Editor>
void SendHostileValuesThenUse() {
    // Messages whose argument is a size to reserve or create.
    const unsigned int allocating[] = {ECM_RESERVE_TEXT, ECM_ALLOCATE_LINES, ECM_CREATE_DOCUMENT,
                                       ECM_CREATE_DOCUMENT_LOADER};
    constexpr std::intptr_t intMax = std::numeric_limits<int>::max();
    constexpr std::intptr_t intMin = std::numeric_limits<int>::min();
    // 1 << 40 does not fit an int, and its low 32 bits are all zero; 256 is one more than a byte
    // can hold.
    const std::intptr_t hostile[] = {-1, intMax, intMin, std::intptr_t{1} << 40, 256};
    struct Arguments {
        std::intptr_t w;
        std::intptr_t l;
    };
    const unsigned int followUps[] = {ECM_LINE_DOWN,    ECM_PAGE_DOWN, ECM_CHAR_RIGHT, ECM_WORD_RIGHT,
                                      ECM_DOCUMENT_END, ECM_PAGE_UP,   ECM_LINE_UP,    ECM_SCROLL_CARET};
    for (const MessageEntry &entry : MessageCatalogue()) {
        // An address argument would be read through, and a size of intMax would really be
        // reserved, so these messages are left out.
        if (TakesAddressArgument(entry.number) || IsFrontLayerMessage(entry.number) ||
            std::find(std::begin(allocating), std::end(allocating), entry.number) != std::end(allocating))
            continue;
        for (const std::intptr_t v : hostile) {
            // Puts the value in each word alone, then in the second word beside a valid-looking 1,
            // such as a line or style index.
            for (const Arguments a : {Arguments{v, 0}, Arguments{0, v}, Arguments{1, v}}) {
                SCOPED_TRACE(testing::Message() << entry.name << "(" << a.w << ", " << a.l << ")");
                Editor editor;
                editor.window.client = RectangleD{0, 0, 200, 90};
                editor.HandleResize();
                editor.CallText(ECM_INSERT_TEXT, 0, "one (two)\n\tthree four\n\nfive");
                // Notes, annotations, margin text and a selection across the first line end are in
                // place beforehand, so the message and the later painting have them to work on.
                editor.CallText(ECM_SET_LINE_END_NOTE, 0, "note");
                editor.CallText(ECM_SET_ANNOTATION_TEXT, 1, "annotation");
                editor.CallText(ECM_SET_LINE_MARGIN_TEXT, 1, "m");
                editor.Call(ECM_SET_EOL_ANNOTATION_VISIBLE, 1);
                editor.Call(ECM_SET_ANNOTATION_VISIBLE, 2);
                editor.Call(ECM_SET_MARGIN_WIDTH, 0, 16);
                editor.Call(ECM_SET_SEL, 3, 12);
                editor.Call(entry.number, static_cast<std::uintptr_t>(a.w), a.l);
                // Checked before anything else runs, so a failure here points to the message
                // itself and not to the follow-ups.
                editor.CheckInvariants();
                if constexpr (std::is_same_v<Editor, ViewedEditor>)
                    editor.Paint();
                // Uses the same two extreme numbers once more, now as the coordinates of a point.
                editor.Call(ECM_POSITION_FROM_POINT, static_cast<std::uintptr_t>(a.w), a.l);
                editor.Call(ECM_POSITION_FROM_POINT, 150, 40);
                editor.Call(ECM_CHAR_POSITION_FROM_POINT_CLOSE, 20, 20);
                editor.Call(ECM_POINT_X_FROM_POSITION, 0, 12);
                for (const unsigned int key : followUps)
                    editor.Call(key);
                // The message may have moved the target, and the expected result below is for the
                // whole text.
                editor.Call(ECM_TARGET_WHOLE_DOCUMENT);
                const MessageResult found = editor.CallText(ECM_FIND_IN_TARGET, 4, "FIVE");
                // Read back rather than assumed, because the message under test may have changed
                // the search options.
                const bool matchCase = (editor.Call(ECM_GET_SEARCH_OPTIONS) & SEARCH_MATCH_CASE) != 0;
                // Worked out from the current text, which the message may have edited. In the
                // unchanged text "five" starts at 23, so the answer is 23 when case is ignored and
                // -1 when it must match.
                EXPECT_EQ(found, FirstOccurrence(editor.Text(), "FIVE", matchCase));
                if (found >= 0) {
                    EXPECT_EQ(editor.Call(ECM_GET_TARGET_START), found) << "the target is the match";
                    EXPECT_EQ(editor.Call(ECM_GET_TARGET_END), found + 4);
                }
                editor.CheckInvariants();
                if constexpr (std::is_same_v<Editor, ViewedEditor>)
                    editor.Paint();
            }
        }
    }
}

TEST(ViewedMessagesTest, HostileValuesThenPaintNavigationAndSearch) {
    SendHostileValuesThenUse<TestEditor>();
    SendHostileValuesThenUse<ViewedEditor>();
}

} // namespace
} // namespace Tessera::Internal::Testing
