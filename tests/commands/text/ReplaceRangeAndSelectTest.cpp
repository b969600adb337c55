// Putting a command's result back: the range replaced, the new text selected
// in the old selection's direction, the rest of the document untouched.
#include <gtest/gtest.h>

#include "commands/text/ReplaceRangeAndSelect.h"
#include "tests/commands/CommandFixture.h"

namespace Korvelin::CommandsTest {
namespace {

using namespace Korvelin::Commands;
using namespace Tessera;

TEST(ReplaceRangeAndSelectTest, ReplacesAndSelectsInTheSelectionsDirection) {
    struct Case {
        const char *name;
        std::intptr_t anchor, caret; // the selection before
        std::intptr_t start, end;    // the range replaced
        std::string replacement;
        std::string wanted;
        std::intptr_t wantedAnchor, wantedCaret;
    };
    const Case cases[] = {
        {"forward selection", 2, 5, 2, 5, "XY", "abXYfgh", 2, 4},
        {"backward selection", 5, 2, 2, 5, "XY", "abXYfgh", 4, 2},
        {"empty selection counts as forward", 3, 3, 1, 6, "longer text", "alonger textgh", 1, 12},
        {"range apart from the selection", 7, 0, 5, 7, "Z", "abcdeZh", 6, 5},
        {"replaced by nothing", 1, 4, 1, 4, "", "aefgh", 1, 1},
        {"NUL bytes kept", 0, 8, 0, 8, std::string("a\0b", 3), std::string("a\0b", 3), 0, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CommandFixture f("abcdefgh");
        f.Select(c.anchor, c.caret);
        ReplaceRangeAndSelect(f.view, c.start, c.end, c.replacement);
        EXPECT_EQ(f.Text(), c.wanted);
        EXPECT_EQ(f.Anchor(), c.wantedAnchor);
        EXPECT_EQ(f.Caret(), c.wantedCaret);
    }
}

TEST(ReplaceRangeAndSelectTest, SelectionReplacedInOneUndoStep) {
    CommandFixture f("one two three");
    f.editor.Call(ECM_EMPTY_UNDO_BUFFER);
    f.Select(7, 4);
    ReplaceSelectionAndSelect(f.view, "2");
    EXPECT_EQ(f.Text(), "one 2 three");
    EXPECT_EQ(f.Anchor(), 5);
    EXPECT_EQ(f.Caret(), 4);
    f.editor.Call(ECM_UNDO);
    EXPECT_EQ(f.Text(), "one two three");
    EXPECT_FALSE(f.editor.Call(ECM_CAN_UNDO));
}

// A replacement the document cannot take (longer than the longest text it
// takes) is refused: the text and the selection stay as they were.
TEST(ReplaceRangeAndSelectTest, ARefusedReplacementLeavesTheSelection) {
    CommandFixture f;
    f.editor.UseDocumentOfLongestText(8);
    f.SetText("abcdefgh");
    f.Select(5, 2);
    ReplaceRangeAndSelect(f.view, 2, 5, "wxyz");
    EXPECT_EQ(f.Text(), "abcdefgh");
    EXPECT_EQ(f.Anchor(), 5);
    EXPECT_EQ(f.Caret(), 2);
}

TEST(ReplaceRangeAndSelectTest, CallersGroupSeveralReplacements) {
    CommandFixture f("aaa bbb");
    f.editor.Call(ECM_EMPTY_UNDO_BUFFER);
    f.editor.Call(ECM_BEGIN_UNDO_GROUP);
    ReplaceRangeAndSelect(f.view, 4, 7, "B");
    ReplaceRangeAndSelect(f.view, 0, 3, "A");
    f.editor.Call(ECM_END_UNDO_GROUP);
    EXPECT_EQ(f.Text(), "A B");
    EXPECT_EQ(f.Anchor(), 0);
    EXPECT_EQ(f.Caret(), 1);
    f.editor.Call(ECM_UNDO);
    EXPECT_EQ(f.Text(), "aaa bbb");
}

} // namespace
} // namespace Korvelin::CommandsTest
