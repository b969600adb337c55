// Find Matching Brace and Select to Matching Brace: which brace is taken and
// the selection that reaches through its partner.
#include "tests/app/ui/FakeEditView.h"

#include "app/core/ui/BraceMatch.h"

#include <gtest/gtest.h>

using namespace Korvelin::App;
using Korvelin::AppTest::FakeEditView;
using namespace Tessera;

namespace {

TEST(BraceMatch, SelectionThroughTheBraceKeepsWhatIsSelected) {
    struct Case {
        std::intptr_t brace, match, start, end;
        BraceSelection expected;
    } const cases[] = {
        // From an opening brace with nothing selected: through the closing brace inclusive.
        {.brace = 2, .match = 6, .start = 2, .end = 2, .expected = {.anchor = 2, .caret = 7}},
        // A selection that began before the brace keeps its start.
        {.brace = 2, .match = 6, .start = 0, .end = 2, .expected = {.anchor = 0, .caret = 7}},
        // A selection that already ends beyond the partner keeps its end.
        {.brace = 2, .match = 6, .start = 2, .end = 9, .expected = {.anchor = 2, .caret = 9}},
        // From a closing brace: backwards, the anchor after it and the caret on the opening brace.
        {.brace = 6, .match = 2, .start = 7, .end = 7, .expected = {.anchor = 7, .caret = 2}},
        {.brace = 6, .match = 2, .start = 1, .end = 9, .expected = {.anchor = 9, .caret = 1}},
    };
    for (const Case &c : cases) {
        const BraceSelection got = SelectionThroughBrace(c.brace, c.match, c.start, c.end);
        EXPECT_EQ(got.anchor, c.expected.anchor) << c.brace << " " << c.start << "-" << c.end;
        EXPECT_EQ(got.caret, c.expected.caret) << c.brace << " " << c.start << "-" << c.end;
    }
}

TEST(BraceMatch, TheBraceAtTheCaretElseTheOneBefore) {
    struct Case {
        std::intptr_t caret;
        std::intptr_t gotoTarget; // -1: the caret does not move
        BraceSelection selected;
    } const cases[] = {
        {.caret = 1, .gotoTarget = 6, .selected = {.anchor = 1, .caret = 7}},     // on '('
        {.caret = 7, .gotoTarget = 1, .selected = {.anchor = 7, .caret = 1}},     // just after ')'
        {.caret = 6, .gotoTarget = 1, .selected = {.anchor = 7, .caret = 1}},     // on ')'
        {.caret = 3, .gotoTarget = -1, .selected = {.anchor = 3, .caret = 3}},    // no brace near
        {.caret = 10, .gotoTarget = -1, .selected = {.anchor = 10, .caret = 10}}, // '[' has no partner
    };
    for (const Case &c : cases) {
        FakeEditView view;
        view.text = "a(b c )d [e";
        view.caret = view.anchor = c.caret;
        GotoMatchingBrace(view);
        const auto gotos = view.CallsOf(ECM_GOTO_POS);
        if (c.gotoTarget < 0) {
            EXPECT_TRUE(gotos.empty()) << c.caret;
        } else {
            ASSERT_EQ(gotos.size(), 1u) << c.caret;
            EXPECT_EQ(static_cast<std::intptr_t>(gotos[0].wParam), c.gotoTarget);
        }
        SelectToMatchingBrace(view);
        EXPECT_EQ(view.anchor, c.selected.anchor) << c.caret;
        EXPECT_EQ(view.caret, c.selected.caret) << c.caret;
    }
}

} // namespace
