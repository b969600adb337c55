// Deletion commands, Tab and Back-Tab, case changes and line operations as
// a table of text, selection, command and result.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "document/TextDocument.h"
#include "tests/editor/TestHost.h"

namespace Tessera::Internal::Testing {
namespace {

using namespace Tessera;

// Runs editing commands on small texts and compares the text, caret and anchor they leave. The
// first test takes its rows from a table, builds a new editor for each, sends one message and then
// undoes it. The second replaces selections in a view that protects one style, with additional
// ranges and a selection mode where a row asks for them. The last two place virtual space and
// several carets by hand, because they check more than one step or read values the table has no
// column for.
struct EditCase {
    const char *name;
    const char *text;
    Position caret;
    Position anchor;
    unsigned int message;
    const char *expected;
    // Both results are positions in the changed text, again caret before anchor.
    Position expectedCaret;
    Position expectedAnchor;
    // Columns past the line end, given to caret and anchor alike so that the range stays empty.
    // The rows check its effect on text and positions, not the virtual space left over.
    Position virtualSpace = 0;
    bool useTabs = false;
};

// A line in which the selection merely ends at its start is not touched: with the anchor at 0 and
// the caret at 4 in "a\nb\nc", Tab indents two lines by four spaces each, leaves "c" alone and
// moves the caret to 4 + 8 = 12. Transposing swaps the contents of lines and leaves the line ends
// in place, so "a\rb\nc" becomes "b\ra\nc".
TEST(DeletionTest, CommandsOnOneRange) {
    // With a tab width of 4, Tab at column 6 fills up to column 8 with two spaces. Over the
    // selected "bc" it first deletes, which leaves column 1, and then needs three spaces to reach
    // column 4. Back-Tab outside the indentation only moves the caret to the previous stop, from 9
    // to 8 and from 8 to 4.
    const EditCase cases[] = {
        {"backspace joins lines", "ab\ncd", 3, 3, ECM_DELETE_BACK, "abcd", 2, 2},
        {"backspace without joining", "ab\ncd", 3, 3, ECM_DELETE_BACK_NOT_LINE, "ab\ncd", 3, 3},
        {"backspace deletes a selection", "abcd", 1, 3, ECM_DELETE_BACK, "ad", 1, 1},
        {"backspace in virtual space", "ab\ncd", 2, 2, ECM_DELETE_BACK, "ab\ncd", 2, 2, 3},
        {"delete joins lines", "ab\ncd", 2, 2, ECM_CLEAR, "abcd", 2, 2},
        {"delete from virtual space", "ab\ncd", 2, 2, ECM_CLEAR, "ab  cd", 4, 4, 2},
        {"delete at the end", "ab", 2, 2, ECM_CLEAR, "ab", 2, 2},
        {"word right deletion", "one two", 0, 0, ECM_DELETE_WORD_RIGHT, "two", 0, 0},
        {"word right deletion from virtual space", "ab\ncd", 2, 2, ECM_DELETE_WORD_RIGHT, "ab cd", 3, 3, 1},
        {"word end right deletion", "one two", 3, 3, ECM_DELETE_WORD_RIGHT_END, "one", 3, 3},
        {"word left deletion", "one two", 7, 7, ECM_DELETE_WORD_LEFT, "one ", 4, 4},
        {"line right deletion", "one two\nx", 3, 3, ECM_DELETE_LINE_RIGHT, "one\nx", 3, 3},
        {"line left deletion", "x\none two", 5, 5, ECM_DELETE_LINE_LEFT, "x\n two", 2, 2},
        {"line delete uses the main caret only", "a\nb\nc", 3, 0, ECM_LINE_DELETE, "a\nc", 2, 0},
        {"line delete of the last line keeps the previous line end", "a\nb", 3, 3, ECM_LINE_DELETE, "a\n", 2, 2},
        {"upper case keeps the selection", "abc", 3, 0, ECM_UPPER_CASE, "ABC", 3, 0},
        {"lower case of a part", "ABCD", 1, 3, ECM_LOWER_CASE, "AbcD", 1, 3},
        {"tab with spaces to the next stop", "abcdefgh", 6, 6, ECM_TAB, "abcdef  gh", 8, 8},
        {"tab with tabs", "abcdefgh", 6, 6, ECM_TAB, "abcdef\tgh", 7, 7, 0, true},
        {"tab replaces a selection", "abcdefgh", 1, 3, ECM_TAB, "a   defgh", 4, 4},
        {"tab inside the indentation", "    x", 4, 4, ECM_TAB, "        x", 8, 8},
        {"back-tab from column 9", "abcdefghijk", 9, 9, ECM_BACK_TAB, "abcdefghijk", 8, 8},
        {"back-tab from column 8", "abcdefghijk", 8, 8, ECM_BACK_TAB, "abcdefghijk", 4, 4},
        {"back-tab inside the indentation", "        x", 8, 8, ECM_BACK_TAB, "    x", 4, 4},
        {"tab over two lines ending at a line start", "a\nb\nc", 4, 0, ECM_TAB, "    a\n    b\nc", 12, 0},
        {"indent lines from the middle of a line", "ab\ncd", 1, 1, ECM_INDENT_LINES, "    ab\ncd", 0, 7},
        {"dedent lines", "    ab\ncd", 5, 5, ECM_DEDENT_LINES, "ab\ncd", 0, 3},
        {"reverse four lines", "A\nB\nC\nD\n", 8, 0, ECM_REVERSE_LINES, "D\nC\nB\nA\n", 0, 8},
        {"reverse inside one line does nothing", "abc\nd", 1, 2, ECM_REVERSE_LINES, "abc\nd", 1, 2},
        {"line duplicate on the last line", "a\nb", 3, 3, ECM_LINE_DUPLICATE, "a\nb\nb", 3, 3},
        {"selection duplicate", "xyz", 0, 2, ECM_SELECTION_DUPLICATE, "xyxyz", 0, 2},
        {"selection duplicate without a selection copies the line", "ab", 1, 1, ECM_SELECTION_DUPLICATE, "ab\nab", 1,
         1},
        {"transpose on line 0 does nothing", "a\nb", 1, 1, ECM_LINE_TRANSPOSE, "a\nb", 1, 1},
        {"transpose with the line above", "a\nb\nc\nd", 6, 6, ECM_LINE_TRANSPOSE, "a\nb\nd\nc", 6, 6},
        {"transpose keeps a CR and the next LF apart", "a\rb\nc", 2, 2, ECM_LINE_TRANSPOSE, "b\ra\nc", 2, 2},
        {"transpose after a CR LF", "a\r\nb\nc", 3, 3, ECM_LINE_TRANSPOSE, "b\r\na\nc", 3, 3},
        {"move the last line up", "A\nB", 2, 2, ECM_MOVE_SELECTED_LINES_UP, "B\nA", 0, 2},
        {"move the middle line down", "A\nB\nC", 2, 2, ECM_MOVE_SELECTED_LINES_DOWN, "A\nC\nB", 4, 5},
        {"move two lines down", "A\nB\nC\nD\n", 4, 0, ECM_MOVE_SELECTED_LINES_DOWN, "C\nA\nB\nD\n", 2, 6},
        {"move the first line up does nothing", "A\nB", 0, 0, ECM_MOVE_SELECTED_LINES_UP, "A\nB", 0, 0},
        {"move the open last line down does nothing", "A\nB", 2, 2, ECM_MOVE_SELECTED_LINES_DOWN, "A\nB", 2, 2},
    };
    for (const EditCase &c : cases) {
        TestEditor editor;
        // Set ahead of the command because some commands write a line end of their own:
        // duplicating the last line of "a\nb" has to add a "\n".
        editor.document->SetEndOfLineMode(2);
        editor.CallText(ECM_INSERT_TEXT, 0, c.text);
        // Leaves the command as the only thing to undo. Without this, the undo below would take
        // back the inserted text in rows where the command changes nothing, such as "delete at the
        // end".
        editor.Call(ECM_EMPTY_UNDO_BUFFER);
        editor.Call(ECM_SET_TAB_WIDTH, 4);
        editor.document->SetUseTabs(c.useTabs);
        // This message takes the anchor first and the caret second, the reverse of
        // ECM_SET_SELECTION in the tests below.
        editor.Call(ECM_SET_SEL, static_cast<std::uintptr_t>(c.anchor), c.caret);
        // In "delete from virtual space" the two columns after "ab" become real spaces and then
        // the line end goes, which gives "ab  cd" with the caret at 4.
        if (c.virtualSpace != 0) {
            editor.Call(ECM_SET_SELECTION_N_CARET_VIRTUAL_SPACE, 0, c.virtualSpace);
            editor.Call(ECM_SET_SELECTION_N_ANCHOR_VIRTUAL_SPACE, 0, c.virtualSpace);
        }
        editor.Call(c.message);
        EXPECT_EQ(editor.Text(), c.expected) << c.name;
        EXPECT_EQ(editor.Call(ECM_GET_CURRENT_POS), c.expectedCaret) << c.name;
        EXPECT_EQ(editor.Call(ECM_GET_ANCHOR), c.expectedAnchor) << c.name;
        editor.CheckInvariants();
        // Each command is one step of undo.
        editor.Call(ECM_UNDO);
        // Rows without an effect pass as well, since their undo history is empty.
        EXPECT_EQ(editor.Text(), c.text) << c.name;
    }
}

// A view whose style 5 is protected.
class ProtectingView : public FixedMetricsView {
public:
    bool HasProtectedStyles() const override { return true; }
    // The style has to match the one the protected row fills in below, or that row would have no
    // protected text.
    bool StyleIsProtected(int style) const override { return style == 5; }
};

// Replacing the selection deletes as typing does: only the main range
// without typing into additional selections, never protected text, and a
// lines selection with its line end.
TEST(DeletionTest, ReplaceSelectionDeletesAsTypingDoes) {
    struct Case {
        const char *name;
        const char *text;
        // Here the anchor comes before the caret, unlike in EditCase.
        Position mainAnchor;
        Position mainCaret;
        Position otherAnchor; // -1: no additional range
        Position otherCaret;
        // 0 leaves the mode as it is; other values are passed on as they stand.
        int selectionMode;
        bool protectCd;
        const char *expected;
    };
    // In the protected row the selection is "bcd". Although "b" is not protected, nothing of it is
    // deleted, and "X" goes in at the caret, position 4. In the lines row the empty caret inside
    // "two" stands for the whole line, so "two\n" gives way to "X".
    const Case cases[] = {
        {"one range", "abcdef", 3, 4, -1, -1, 0, false, "abcXef"},
        {"the main range only", "abcdef", 3, 4, 0, 1, 0, false, "abcXef"},
        {"protected text is kept", "abcdef", 1, 4, -1, -1, 0, true, "abcdXef"},
        {"a lines selection takes its line end", "one\ntwo\nthree", 5, 5, -1, -1, 2, false, "one\nXthree"},
    };
    for (const Case &c : cases) {
        TestEditor editor(std::make_unique<ProtectingView>());
        editor.UseDocumentWithStyles();
        editor.document->SetEndOfLineMode(2);
        editor.CallText(ECM_INSERT_TEXT, 0, c.text);
        if (c.protectCd) {
            // Styling starts at position 2 and covers two bytes, which are "c" and "d".
            editor.Call(ECM_START_STYLING, 2);
            editor.Call(ECM_FILL_STYLES, 2, 5);
        }
        editor.Call(ECM_SET_MULTIPLE_SELECTION, 1);
        // With this off, the additional range over "a" in the second row is neither deleted nor
        // typed into.
        editor.Call(ECM_SET_ADDITIONAL_SELECTION_TYPING, 0);
        editor.Call(ECM_SET_SELECTION, static_cast<std::uintptr_t>(c.mainCaret), c.mainAnchor);
        if (c.otherAnchor >= 0) {
            editor.Call(ECM_ADD_SELECTION, static_cast<std::uintptr_t>(c.otherCaret), c.otherAnchor);
            // Puts the main role back on the first range, as an added range takes it over;
            // otherwise "a" would be replaced instead of "d".
            editor.Call(ECM_SET_MAIN_SELECTION, 0);
        }
        if (c.selectionMode != 0)
            editor.Call(ECM_CHANGE_SELECTION_MODE, static_cast<std::uintptr_t>(c.selectionMode));
        editor.CallText(ECM_REPLACE_SEL, 0, "X");
        EXPECT_EQ(editor.Text(), c.expected) << c.name;
        editor.CheckInvariants();
    }
}

TEST(DeletionTest, BackspaceInVirtualSpaceTakesOneColumn) {
    TestEditor editor;
    editor.CallText(ECM_INSERT_TEXT, 0, "ab\ncd");
    editor.Call(ECM_SET_SELECTION_N_CARET_VIRTUAL_SPACE, 0, 3);
    editor.Call(ECM_SET_SELECTION_N_ANCHOR_VIRTUAL_SPACE, 0, 3);
    editor.Call(ECM_SET_SEL, 2, 2);
    // Counted from position 2, the end of "ab", where ECM_SET_SEL has just put the range.
    editor.Call(ECM_SET_SELECTION_N_CARET_VIRTUAL_SPACE, 0, 3);
    editor.Call(ECM_SET_SELECTION_N_ANCHOR_VIRTUAL_SPACE, 0, 3);
    // Backspace gives up one virtual column, from 3 to 2, before it touches any text.
    editor.Call(ECM_DELETE_BACK);
    EXPECT_EQ(editor.Call(ECM_GET_SELECTION_N_CARET_VIRTUAL_SPACE, 0), 2);
    EXPECT_EQ(editor.Call(ECM_GET_SELECTION_N_ANCHOR_VIRTUAL_SPACE, 0), 2);
    EXPECT_EQ(editor.Text(), "ab\ncd");
}

TEST(DeletionTest, SeveralCarets) {
    TestEditor editor;
    editor.CallText(ECM_INSERT_TEXT, 0, "ab\ncd\nef");
    editor.Call(ECM_SET_MULTIPLE_SELECTION, 1);
    editor.Call(ECM_SET_ADDITIONAL_SELECTION_TYPING, 1);
    // Two carets at line ends: Delete never joins lines.
    editor.Call(ECM_SET_SELECTION, 2, 2);
    editor.Call(ECM_ADD_SELECTION, 5, 5);
    editor.Call(ECM_CLEAR);
    EXPECT_EQ(editor.Text(), "ab\ncd\nef");
    // Each caret deletes the character before it, "b" and "d", and both ranges survive.
    editor.Call(ECM_DELETE_BACK);
    EXPECT_EQ(editor.Text(), "a\nc\nef");
    EXPECT_EQ(editor.Call(ECM_GET_SELECTIONS), 2);
    // One undo brings back both characters, so the deletions at several carets form a single step.
    editor.Call(ECM_UNDO);
    EXPECT_EQ(editor.Text(), "ab\ncd\nef");
    // Without additional-selection typing only the main caret deletes.
    editor.Call(ECM_SET_ADDITIONAL_SELECTION_TYPING, 0);
    editor.Call(ECM_SET_SELECTION, 2, 2);
    editor.Call(ECM_ADD_SELECTION, 5, 5);
    editor.Call(ECM_DELETE_BACK);
    // The range added last is the main one, so "d" before position 5 goes and "b" stays.
    EXPECT_EQ(editor.Text(), "ab\nc\nef");
    // The command also drops the additional range instead of leaving it unused.
    EXPECT_EQ(editor.Call(ECM_GET_SELECTIONS), 1);
}

} // namespace
} // namespace Tessera::Internal::Testing
