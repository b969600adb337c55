// Caret moves and selection commands per selection mode, with virtual space
// and several selections, as tables of messages and resulting ranges.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/editor/TestHost.h"

namespace Tessera::Internal::Testing {
namespace {

using namespace Tessera;

// Lines start at 0, 11, 14 and 28 (the last line is empty).
constexpr const char *text = "alpha beta\nxy\n  longer line\n";

// One selection range as the tests compare it, caret first. The space fields count columns past
// the line end, so {10, 10, 2, 2} is an empty range two columns beyond position 10. Their zero
// defaults let most table rows give positions only.
struct Range {
    Position caret;
    Position anchor;
    Position caretSpace = 0;
    Position anchorSpace = 0;
    bool operator==(const Range &) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so a failed comparison prints each range as
// {caret+space, anchor+space} instead of raw bytes.
std::ostream &operator<<(std::ostream &out, const Range &r) {
    return out << "{" << r.caret << "+" << r.caretSpace << ", " << r.anchor << "+" << r.anchorSpace << "}";
}

// Reads the ranges back through messages in the editor's index order, so one vector comparison
// covers their number, order, direction and virtual space.
std::vector<Range> Ranges(TestEditor &editor) {
    std::vector<Range> ranges;
    const auto count = static_cast<std::uintptr_t>(editor.Call(ECM_GET_SELECTIONS));
    for (std::uintptr_t i = 0; i < count; i++) {
        ranges.push_back(Range{editor.Call(ECM_GET_SELECTION_N_CARET, i), editor.Call(ECM_GET_SELECTION_N_ANCHOR, i),
                               editor.Call(ECM_GET_SELECTION_N_CARET_VIRTUAL_SPACE, i),
                               editor.Call(ECM_GET_SELECTION_N_ANCHOR_VIRTUAL_SPACE, i)});
    }
    return ranges;
}

// One row of the table: the messages are sent in order to an editor that begins at start, and the
// ranges left at the end must equal expected. Only the positions of start are applied, not its
// virtual space.
struct MoveCase {
    const char *name;
    Range start;
    std::vector<unsigned int> messages;
    std::vector<Range> expected;
    int virtualSpace = 0;
};

TEST(CaretMovementTest, StreamMovesFromOneRange) {
    // Rows worth tracing: position 8 is column 8 of the first line. The second line has two
    // columns, so line down stops at its end, 13, and a second line down returns to column 8 of
    // the third line, 14 + 8 = 22. With virtual space the same first move keeps the column at
    // once: 13 plus 6 columns. Smart home uses the two-space indent of the third line, so it
    // alternates between 16 and 14.
    const MoveCase cases[] = {
        {"char left", {3, 3}, {ECM_CHAR_LEFT}, {{2, 2}}},
        {"char left at start", {0, 0}, {ECM_CHAR_LEFT}, {{0, 0}}},
        {"char left of a selection goes to its start", {10, 4}, {ECM_CHAR_LEFT}, {{4, 4}}},
        {"char right of a selection goes to its end", {10, 4}, {ECM_CHAR_RIGHT}, {{10, 10}}},
        {"char right over the line end", {10, 10}, {ECM_CHAR_RIGHT}, {{11, 11}}},
        {"char right extends", {3, 3}, {ECM_CHAR_RIGHT_EXTEND, ECM_CHAR_RIGHT_EXTEND}, {{5, 3}}},
        {"word right", {2, 2}, {ECM_WORD_RIGHT}, {{6, 6}}},
        {"word left", {8, 8}, {ECM_WORD_LEFT}, {{6, 6}}},
        {"word left extend", {8, 8}, {ECM_WORD_LEFT_EXTEND}, {{6, 8}}},
        {"word end right", {2, 2}, {ECM_WORD_END_RIGHT}, {{5, 5}}},
        {"line start and end", {8, 8}, {ECM_LINE_START}, {{0, 0}}},
        {"line end extend", {8, 8}, {ECM_LINE_END_EXTEND}, {{10, 8}}},
        {"smart home goes to the indent end", {20, 20}, {ECM_HOME_SMART}, {{16, 16}}},
        {"smart home from the indent end goes to the line start", {16, 16}, {ECM_HOME_SMART}, {{14, 14}}},
        {"document end extend", {8, 8}, {ECM_DOCUMENT_END_EXTEND}, {{28, 8}}},
        {"document start", {8, 8}, {ECM_DOCUMENT_START}, {{0, 0}}},
        {"line down onto a short line", {8, 8}, {ECM_LINE_DOWN}, {{13, 13}}},
        {"line down keeps the column through a short line", {8, 8}, {ECM_LINE_DOWN, ECM_LINE_DOWN}, {{22, 22}}},
        {"line up at the first line stays on it", {3, 3}, {ECM_LINE_UP}, {{3, 3}}},
        {"line down extend", {3, 3}, {ECM_LINE_DOWN_EXTEND}, {{13, 3}}},
        {"line up", {17, 17}, {ECM_LINE_UP}, {{13, 13}}},
        {"paragraph down", {3, 3}, {ECM_PARAGRAPH_DOWN}, {{28, 28}}},
        {"page down stops at the end", {3, 3}, {ECM_PAGE_DOWN}, {{28, 28}}},
        {"page up extend", {20, 20}, {ECM_PAGE_UP_EXTEND}, {{0, 20}}},
        // User-accessible virtual space: right at a line end adds a column,
        // left takes it away again before moving.
        {"virtual space right", {10, 10}, {ECM_CHAR_RIGHT, ECM_CHAR_RIGHT}, {{10, 10, 2, 2}}, 2},
        {"virtual space left", {10, 10}, {ECM_CHAR_RIGHT, ECM_CHAR_LEFT, ECM_CHAR_LEFT}, {{9, 9}}, 2},
        {"virtual space down keeps the column", {8, 8}, {ECM_LINE_DOWN}, {{13, 13, 6, 6}}, 2},
        {"no wrap at a line start", {11, 11}, {ECM_CHAR_LEFT}, {{11, 11}}, 4},
        {"wrap at a line start", {11, 11}, {ECM_CHAR_LEFT}, {{10, 10}}, 0},
    };
    for (const MoveCase &c : cases) {
        // A new editor for each row keeps selection, options and remembered column from leaking
        // into the next one.
        TestEditor editor;
        editor.CallText(ECM_INSERT_TEXT, 0, text);
        editor.Call(ECM_SET_VIRTUAL_SPACE_OPTIONS, static_cast<std::uintptr_t>(c.virtualSpace));
        // The message takes the anchor first and the caret second, the reverse of the field order
        // in Range.
        editor.Call(ECM_SET_SEL, static_cast<std::uintptr_t>(c.start.anchor), c.start.caret);
        // This comes after the start selection and before the moves, because the vertical rows
        // expect the start caret's column to be the one that is kept.
        editor.SetLastXChosen();
        for (const unsigned int message : c.messages)
            editor.Call(message);
        EXPECT_EQ(Ranges(editor), c.expected) << c.name;
        editor.CheckInvariants();
    }
}

TEST(CaretMovementTest, MoveExtendsSelectionTurnsMovesIntoExtensions) {
    TestEditor editor;
    editor.CallText(ECM_INSERT_TEXT, 0, text);
    editor.Call(ECM_SET_SEL, 2, 2);
    editor.Call(ECM_SET_MOVE_EXTENDS_SELECTION, 1);
    // A plain word move now acts like its extending form: the caret goes to 6, the start of
    // "beta", and the anchor stays at 2.
    editor.Call(ECM_WORD_RIGHT);
    EXPECT_EQ(Ranges(editor), (std::vector<Range>{{6, 2}}));
    // Setting the same mode twice ends extending.
    editor.Call(ECM_SET_MOVE_EXTENDS_SELECTION, 0);
    // Choosing a mode switches extending on, even though it was turned off just before, so the
    // first read gives 1; repeating the same mode works as a toggle.
    editor.Call(ECM_SET_SELECTION_MODE, 0);
    EXPECT_EQ(editor.Call(ECM_GET_MOVE_EXTENDS_SELECTION), 1);
    editor.Call(ECM_SET_SELECTION_MODE, 0);
    EXPECT_EQ(editor.Call(ECM_GET_MOVE_EXTENDS_SELECTION), 0);
}

TEST(CaretMovementTest, SeveralCaretsMoveTogether) {
    TestEditor editor;
    editor.CallText(ECM_INSERT_TEXT, 0, text);
    editor.Call(ECM_SET_MULTIPLE_SELECTION, 1);
    // This option makes the moves below act on all ranges; the last part of the test turns it off
    // to show the difference.
    editor.Call(ECM_SET_ADDITIONAL_SELECTION_TYPING, 1);
    editor.Call(ECM_SET_SELECTION, 1, 1);
    editor.Call(ECM_ADD_SELECTION, 12, 12);
    editor.Call(ECM_CHAR_RIGHT);
    EXPECT_EQ(Ranges(editor), (std::vector<Range>{{2, 2}, {13, 13}}));
    editor.Call(ECM_CHAR_RIGHT_EXTEND);
    EXPECT_EQ(Ranges(editor), (std::vector<Range>{{3, 2}, {14, 13}}));
    // The second caret has crossed the line end at 13 and stands at 14 on the third line, so its
    // line end is 27, while the first caret goes to 10.
    editor.Call(ECM_LINE_END);
    EXPECT_EQ(Ranges(editor), (std::vector<Range>{{10, 10}, {27, 27}}));
    // Carets that meet become one.
    editor.Call(ECM_DOCUMENT_END);
    EXPECT_EQ(Ranges(editor), (std::vector<Range>{{28, 28}}));

    // Without additional-selection typing a move keeps only the main range.
    editor.Call(ECM_SET_ADDITIONAL_SELECTION_TYPING, 0);
    editor.Call(ECM_SET_SELECTION, 1, 1);
    editor.Call(ECM_ADD_SELECTION, 12, 12);
    editor.Call(ECM_CHAR_LEFT);
    // The range added last is the main one, so the caret at 12 survives and moves to 11, and the
    // one at 1 is dropped.
    EXPECT_EQ(Ranges(editor), (std::vector<Range>{{11, 11}}));
}

TEST(CaretMovementTest, SelectionEndsRectangleCornersAndLineParts) {
    TestEditor editor;
    editor.CallText(ECM_INSERT_TEXT, 0, text);
    editor.Call(ECM_SET_SEL, 2, 4);
    // Each of the two messages moves one end and keeps the other: 2 to 4 becomes 1 to 4, then 1 to
    // 12, with the caret at the far end.
    editor.Call(ECM_SET_SELECTION_START, 1);
    EXPECT_EQ(Ranges(editor), (std::vector<Range>{{4, 1}}));
    editor.Call(ECM_SET_SELECTION_END, 12);
    EXPECT_EQ(Ranges(editor), (std::vector<Range>{{12, 1}}));
    EXPECT_EQ(editor.Call(ECM_GET_LINE_SEL_START_POSITION, 1), 11);
    EXPECT_EQ(editor.Call(ECM_GET_LINE_SEL_END_POSITION, 1), 12);
    EXPECT_EQ(editor.Call(ECM_GET_LINE_SEL_START_POSITION, 0), 1);
    EXPECT_EQ(editor.Call(ECM_GET_LINE_SEL_END_POSITION, 0), 10);
    EXPECT_EQ(editor.Call(ECM_GET_LINE_SEL_START_POSITION, 2), -1);

    editor.Call(ECM_SET_RECT_SELECTION_ANCHOR, 1);
    editor.Call(ECM_SET_RECT_SELECTION_CARET, 20);
    EXPECT_EQ(editor.Call(ECM_GET_SELECTION_MODE), 1);
    EXPECT_EQ(editor.Call(ECM_GET_RECT_SELECTION_CARET), 20);
    EXPECT_EQ(editor.Call(ECM_GET_RECT_SELECTION_ANCHOR), 1);
    // Anchor 1 is column 1 and caret 20 is column 6 of the third line (14 + 6), so each range
    // spans columns 1 to 6. The middle line has only two columns, so its range stops at 13.
    EXPECT_EQ(Ranges(editor), (std::vector<Range>{{6, 1}, {13, 12}, {20, 15}}));
    // A negative amount of virtual space reads back as 0.
    editor.Call(ECM_SET_RECT_SELECTION_CARET_VIRTUAL_SPACE, static_cast<std::uintptr_t>(-1));
    EXPECT_EQ(editor.Call(ECM_GET_RECT_SELECTION_CARET_VIRTUAL_SPACE), 0);
}

TEST(CaretMovementTest, RectangleAndLinesModes) {
    TestEditor editor;
    editor.CallText(ECM_INSERT_TEXT, 0, text);
    // Shift+Alt+Down from a stream selection: a rectangle anchored at the
    // old anchor, one range per line, the main range on the caret's line.
    editor.Call(ECM_SET_SEL, 1, 2);
    editor.SetLastXChosen();
    editor.Call(ECM_LINE_DOWN_RECT_EXTEND);
    EXPECT_EQ(editor.Call(ECM_GET_SELECTION_MODE), 1);
    EXPECT_EQ(Ranges(editor), (std::vector<Range>{{2, 1}, {13, 12}}));
    EXPECT_EQ(editor.Call(ECM_GET_MAIN_SELECTION), 1);
    editor.Call(ECM_LINE_DOWN_RECT_EXTEND);
    EXPECT_EQ(Ranges(editor), (std::vector<Range>{{2, 1}, {13, 12}, {16, 15}}));
    // The caret edge goes from column 2 to 3. The middle line ends at column 2, so its range stays
    // at 13 while the others reach 3 and 17.
    editor.Call(ECM_CHAR_RIGHT_RECT_EXTEND);
    EXPECT_EQ(Ranges(editor), (std::vector<Range>{{3, 1}, {13, 12}, {17, 15}}));
    // Left leaves one empty caret at the rectangle's start.
    editor.Call(ECM_CHAR_LEFT);
    EXPECT_EQ(editor.Call(ECM_GET_SELECTION_MODE), 0);
    EXPECT_EQ(Ranges(editor), (std::vector<Range>{{1, 1}}));

    // With virtual space the short line's range reaches the rectangle's
    // columns in virtual space.
    editor.Call(ECM_SET_VIRTUAL_SPACE_OPTIONS, VIRTUAL_SPACE_RECTANGULAR | VIRTUAL_SPACE_USER_ACCESSIBLE);
    editor.Call(ECM_SET_SEL, 4, 5);
    editor.SetLastXChosen();
    editor.Call(ECM_LINE_DOWN_RECT_EXTEND);
    // The rectangle covers columns 4 to 5, but "xy" ends at column 2. At position 13 the caret
    // therefore needs 3 columns of virtual space and the anchor 2.
    EXPECT_EQ(Ranges(editor), (std::vector<Range>{{5, 4}, {13, 13, 3, 2}}));

    // Lines mode: sideways moves do nothing, vertical moves still move.
    editor.Call(ECM_SET_VIRTUAL_SPACE_OPTIONS, 0);
    editor.Call(ECM_SET_SEL, 3, 3);
    editor.SetLastXChosen();
    editor.Call(ECM_CHANGE_SELECTION_MODE, 2);
    // Lines mode widens the empty selection at 3 to its whole line, from 0 to 10, without the line
    // end.
    EXPECT_EQ(Ranges(editor), (std::vector<Range>{{10, 0}}));
    for (const unsigned int message : {ECM_CHAR_LEFT, ECM_CHAR_RIGHT, ECM_HOME_SMART, ECM_LINE_END, ECM_WORD_LEFT})
        editor.Call(message);
    EXPECT_EQ(Ranges(editor), (std::vector<Range>{{10, 0}}));
    editor.Call(ECM_LINE_DOWN);
    EXPECT_EQ(editor.Call(ECM_GET_SELECTION_MODE), 0);
    // The vertical move has left lines mode and dropped the selection. The second line is only two
    // columns wide, so the caret stops at its end, 13.
    EXPECT_EQ(editor.Call(ECM_GET_CURRENT_POS), 13);
}

} // namespace
} // namespace Tessera::Internal::Testing
