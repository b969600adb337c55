// The editor's side of an input-method composition: the selection cleared
// before composing, the composed characters marked with indicators and the
// carets placed inside them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/TextDocument.h"
#include "tests/editor/TestHost.h"

namespace Tessera::Internal::Testing {
namespace {

// Checks what becomes of the selection and of composition indicators while text is being composed.
// Prepare loads an editor with text and ranges through messages, the tests then call the editor's
// composition methods directly, and Carets reads the resulting positions back through messages.
// Ranges are written caret first and then anchor, in byte positions, and results are compared in
// range order rather than text order.
struct SelectionRange {
    Position caret;
    Position anchor;
    Position caretVirtual = 0;
};

// An editor holding text and ranges (the first one main).
void Prepare(TestEditor &editor, const char *text, const std::vector<SelectionRange> &ranges) {
    editor.CallText(ECM_INSERT_TEXT, 0, text);
    // Drops the insertion from the undo history, so that the history of a test starts with its own
    // changes.
    editor.Call(ECM_EMPTY_UNDO_BUFFER);
    editor.Call(ECM_SET_MULTIPLE_SELECTION, 1);
    editor.Call(ECM_SET_ADDITIONAL_SELECTION_TYPING, 1);
    editor.Call(ECM_SET_VIRTUAL_SPACE_OPTIONS, VIRTUAL_SPACE_USER_ACCESSIBLE);
    for (std::size_t i = 0; i < ranges.size(); i++) {
        const SelectionRange &r = ranges[i];
        // The first range replaces the selection an editor starts with, and later ones are added
        // to it. {4, 1} puts the caret at 4 and the anchor at 1, which selects "bcd" in "abcdef".
        editor.Call(i == 0 ? ECM_SET_SELECTION : ECM_ADD_SELECTION, static_cast<std::uintptr_t>(r.caret), r.anchor);
        if (r.caretVirtual > 0) {
            // Caret and anchor get the same virtual space; otherwise the range would no longer be
            // empty.
            editor.Call(ECM_SET_SELECTION_N_CARET_VIRTUAL_SPACE, i, r.caretVirtual);
            editor.Call(ECM_SET_SELECTION_N_ANCHOR_VIRTUAL_SPACE, i, r.caretVirtual);
        }
    }
    editor.Call(ECM_SET_MAIN_SELECTION, 0);
}

std::vector<Position> Carets(TestEditor &editor) {
    std::vector<Position> carets;
    for (MessageResult i = 0; i < editor.Call(ECM_GET_SELECTIONS); i++) {
        // An expectation rather than an assertion: a range that is not empty fails the test, but
        // its caret is still collected for the comparison.
        EXPECT_EQ(editor.Call(ECM_GET_SELECTION_N_CARET, static_cast<std::uintptr_t>(i)),
                  editor.Call(ECM_GET_SELECTION_N_ANCHOR, static_cast<std::uintptr_t>(i)))
            << "range " << i << " is an empty caret";
        carets.push_back(editor.Call(ECM_GET_SELECTION_N_CARET, static_cast<std::uintptr_t>(i)));
    }
    return carets;
}

struct ClearCase {
    const char *name;
    const char *text;
    std::vector<SelectionRange> ranges;
    const char *expected;
    // Positions in the text after clearing, so they include the shift from earlier ranges.
    std::vector<Position> carets;
};

TEST(CompositionTest, SelectionIsClearedAndVirtualSpaceRealised) {
    // In "two ranges" removing "a" moves the second start from 3 to 2. In the last case two spaces
    // are inserted at 2, which moves the range 4 to 6 to 6 to 8; deleting it leaves the carets at
    // 4 and 6.
    const ClearCase cases[] = {
        {.name = "one range", .text = "abcdef", .ranges = {{4, 1}}, .expected = "aef", .carets = {1}},
        {.name = "empty caret stays", .text = "abc", .ranges = {{2, 2}}, .expected = "abc", .carets = {2}},
        {.name = "two ranges", .text = "abcdef", .ranges = {{1, 0}, {5, 3}}, .expected = "bcf", .carets = {0, 2}},
        {.name = "virtual space becomes spaces",
         .text = "ab\ncd",
         .ranges = {{2, 2, 3}},
         .expected = "ab   \ncd",
         .carets = {5}},
        {.name = "virtual space before a later range",
         .text = "ab\ncdef",
         .ranges = {{2, 2, 2}, {6, 4}},
         .expected = "ab  \ncf",
         .carets = {4, 6}},
    };
    for (const ClearCase &c : cases) {
        TestEditor editor;
        Prepare(editor, c.text, c.ranges);
        editor.ClearSelectionForComposition();
        EXPECT_EQ(editor.Text(), c.expected) << c.name;
        EXPECT_EQ(Carets(editor), c.carets) << c.name;
        editor.CheckInvariants();
    }
}

TEST(CompositionTest, CollapseMovesEveryRangeFromItsStart) {
    TestEditor editor;
    Prepare(editor, "abcdef\nghij", {{6, 3}, {10, 10}, {1, 1}});
    // The offset counts from the lower end of a range, not from its caret: the range 3 to 6 goes
    // to 1, 10 goes to 8, and 1 would go to -1 but stops at 0.
    editor.CollapseRangesToOffset(-2);
    EXPECT_EQ(Carets(editor), (std::vector<Position>{1, 8, 0})) << "a caret never moves before the text";
    // Starts from the carets the first call left: 1 and 0 go to 6 and 5, while 8 + 5 = 13 is cut
    // to the text length of 11.
    editor.CollapseRangesToOffset(5);
    EXPECT_EQ(Carets(editor), (std::vector<Position>{6, 11, 5})) << "nor past its end";
    editor.CheckInvariants();
}

TEST(CompositionTest, IndicatorIsMarkedBeforeEveryCaret) {
    TestEditor editor;
    Prepare(editor, "abcd\nefgh", {{3, 3}, {8, 8}});
    editor.Call(ECM_SET_INDICATOR_CURRENT, 2);
    editor.MarkCompositionIndicator(33, 2);
    // Two bytes before the caret at 3 are positions 1 and 2, and two before the caret at 8 are 6
    // and 7.
    const int expected[] = {0, 1, 1, 0, 0, 0, 1, 1, 0};
    for (Position p = 0; p < 9; p++)
        EXPECT_EQ(editor.Call(ECM_INDICATOR_VALUE_AT, 33, p), expected[p]) << p;
    EXPECT_EQ(editor.Call(ECM_GET_INDICATOR_CURRENT), 2) << "the application's current indicator is kept";
    // Lexer indicators and numbers past the last are never touched; a run
    // longer than the text before the caret stops at the start.
    editor.MarkCompositionIndicator(7, 2);
    editor.MarkCompositionIndicator(44, 2);
    // Position 2 lies just before the caret at 3, so it would read 1 had the call marked anything.
    EXPECT_EQ(editor.Call(ECM_INDICATOR_VALUE_AT, 7, 2), 0);
    editor.MarkCompositionIndicator(34, 20);
    EXPECT_EQ(editor.Call(ECM_INDICATOR_START, 34, 1), 0);
    EXPECT_EQ(editor.Call(ECM_INDICATOR_VALUE_AT, 34, 7), 1);
}

TEST(CompositionTest, TentativeCompositionIsRevertedWithItsIndicators) {
    TestEditor editor;
    Prepare(editor, "xy", {{1, 1}});
    TextDocument &document = *editor.document;
    // Opened before the character is typed, so that the revert below covers it.
    document.OpenTentative();
    const std::string composed = "\xEA\xB0\x80"; // one Hangul syllable in UTF-8
    editor.TypeCharacter(composed.data(), static_cast<Position>(composed.size()), 1);
    // The length is in bytes: the caret stands at 4 after the three-byte character, so bytes 1 to
    // 3 are marked.
    editor.MarkCompositionIndicator(32, static_cast<Position>(composed.size()));
    EXPECT_EQ(editor.Text(), "x" + composed + "y");
    EXPECT_EQ(editor.Call(ECM_INDICATOR_VALUE_AT, 32, 1), 1);
    EXPECT_EQ(editor.Call(ECM_INDICATOR_VALUE_AT, 32, 4), 0);
    editor.CollapseRangesToOffset(-static_cast<Position>(composed.size()));
    EXPECT_EQ(Carets(editor), std::vector<Position>{1});
    document.RevertTentativeActions();
    EXPECT_EQ(editor.Text(), "xy");
    EXPECT_EQ(editor.Call(ECM_INDICATOR_END, 32, 0), 0) << "no indicator run is left";
    EXPECT_FALSE(document.HasTentative());
}

} // namespace
} // namespace Tessera::Internal::Testing
