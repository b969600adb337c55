// Enclose Selection and Modify Lines on the real editor core.
#include "commands/text/EncloseSelection.h"
#include "commands/shell/CommandStringIds.h"
#include "tests/commands/CoreEditorCaller.h"

#include <gtest/gtest.h>

#include <string>

namespace Korvelin::CommandsTest {
namespace {

using namespace Commands;
using namespace Tessera;

std::string NumberedLines(int count) {
    std::string text;
    for (int i = 0; i < count; i++)
        text += "l" + std::to_string(i) + "\n";
    return text;
}

TEST(EncloseSelection, KeepsTheSelectedTextSelectedBetweenTheTexts) {
    struct Case {
        std::intptr_t anchor;
        std::intptr_t caret;
        const char16_t *before;
        const char16_t *after;
        const char *expected;
        std::intptr_t expectedAnchor;
        std::intptr_t expectedCaret;
    } const cases[] = {
        {2, 2, u"<", u">", "ab<>cd", 3, 3},         // empty: the caret between
        {0, 4, u"```", u"```", "```abcd```", 3, 7}, // the word stays selected
        {4, 0, u"```", u"```", "```abcd```", 7, 3}, // caret on its side
        {1, 3, u"", u"]", "abc]d", 1, 3},
        {1, 3, u"[", u"", "a[bcd", 2, 4},
        {1, 3, u"", u"", "abcd", 1, 3},       // nothing to add
        {0, 0, u"x\r\ny", u"", "x\ny", 3, 3}, // line breaks of the document
    };
    for (const Case &c : cases) {
        CoreEditorCaller view;
        // Mode 2 makes x\r\ny go in as x\ny: three bytes, so the caret lands at 3 and not at 4.
        view.Call(ECM_SET_EOL_MODE, 2);
        // Only the row whose expected text begins with x starts from an empty document; the others
        // start from abcd.
        view.SetText(std::string(c.expected).find('x') == 0 ? "" : "abcd");
        view.Select(c.anchor, c.caret);
        EncloseSelection(view.shell, c.before, c.after);
        EXPECT_EQ(view.Text(), c.expected);
        EXPECT_EQ(view.Anchor(), c.expectedAnchor) << c.expected;
        EXPECT_EQ(view.Caret(), c.expectedCaret) << c.expected;
    }
}

TEST(EncloseSelection, IsOneUndoStepAndRefusesRectangularSelections) {
    CoreEditorCaller view;
    view.SetText("abcd");
    view.Select(1, 3);
    EncloseSelection(view.shell, u"(", u")");
    EXPECT_EQ(view.Text(), "a(bc)d");
    view.Call(ECM_UNDO);
    EXPECT_EQ(view.Text(), "abcd");
    view.Select(0, 2);
    view.Call(ECM_SET_SELECTION_MODE, 1);
    ASSERT_NE(view.Call(ECM_IS_RECTANGULAR_SELECTION), 0);
    EncloseSelection(view.shell, u"(", u")");
    EXPECT_EQ(view.Text(), "abcd");
    EXPECT_EQ(view.standIns.messages.Ids(), std::vector<unsigned>{IDS_MSG_RECTANGULAR_SELECTION});
}

// The component runs out of memory on the second insertion.
class FailingSecondInsertion : public ComponentCaller {
public:
    explicit FailingSecondInsertion(ComponentCaller &inner) : inner(inner) {}
    std::intptr_t Call(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override {
        // The counter goes up only for this message, because && skips the increment for others.
        // The first insertion reaches the editor, the second is swallowed and returns 0, and later
        // ones pass again, as do undo calls.
        if (message == ECM_REPLACE_TARGET && ++insertions == 2) {
            failed = true;
            return 0;
        }
        // The failure is reported on every status query until a set-status message clears it. That
        // message is still forwarded, so the real editor gets it too.
        if (message == ECM_GET_STATUS && failed)
            return STATUS_OUT_OF_MEMORY;
        if (message == ECM_SET_STATUS)
            failed = false;
        return inner.Call(message, wParam, lParam);
    }
    ComponentCaller &inner;
    int insertions = 0;
    bool failed = false;
};

TEST(EncloseSelection, AFailedInsertionLeavesDocumentAndSelectionUnchanged) {
    CoreEditorCaller view;
    view.SetText("abcd");
    // The backward selection, 3 to 1, shows whether the direction is kept as well as the range.
    view.Select(3, 1);
    // Only the shell's calls go through the wrapper; view still reads the real editor, so the
    // checks see anything the first insertion left there.
    FailingSecondInsertion failing(view.view);
    CommandShell shell{failing, view.standIns.messages, view.standIns.callTips, view.standIns.clipboard,
                       view.standIns.settings};
    EncloseSelection(shell, u"<<", u">>");
    EXPECT_EQ(view.Text(), "abcd");
    EXPECT_EQ(view.Anchor(), 3);
    EXPECT_EQ(view.Caret(), 1);
}

TEST(ModifyLines, AFailedInsertionLeavesDocumentAndSelectionUnchanged) {
    CoreEditorCaller view;
    view.SetText("a\nb\nc\n");
    // Covers all three lines, caret first. One insertion has gone through when the next fails, so
    // unchanged text shows that it was taken back.
    view.Select(5, 0);
    FailingSecondInsertion failing(view.view);
    CommandShell shell{failing, view.standIns.messages, view.standIns.callTips, view.standIns.clipboard,
                       view.standIns.settings};
    ModifyLines(shell, u"- ", u"", false);
    EXPECT_EQ(view.Text(), "a\nb\nc\n");
    EXPECT_EQ(view.Anchor(), 5);
    EXPECT_EQ(view.Caret(), 0);
}

TEST(ModifyLines, PlaceholdersNumberTheLines) {
    struct Case {
        const char16_t *prefix;
        const char16_t *append;
        const char *expected; // lines 7-11 of twelve
    } const cases[] = {
        {u"$(0L): ", u"", "08: l7\n09: l8\n10: l9\n11: l10\n12: l11\n"},
        {u"$(L): ", u"", " 8: l7\n 9: l8\n10: l9\n11: l10\n12: l11\n"},
        {u"", u" $(N)", "l7 1\nl8 2\nl9 3\nl10 4\nl11 5\n"},
        {u"$(I)", u"", "0l7\n1l8\n2l9\n3l10\n4l11\n"},
        {u"$(0I)", u";", "0l7;\n1l8;\n2l9;\n3l10;\n4l11;\n"},
        {u"$(N)$(N)$(X)", u"", "1$(N)$(X)l7\n2$(N)$(X)l8\n3$(N)$(X)l9\n4$(N)$(X)l10\n5$(N)$(X)l11\n"},
        {u"$(Q)-$(0N)", u"", "$(Q)-1l7\n$(Q)-2l8\n$(Q)-3l9\n$(Q)-4l10\n$(Q)-5l11\n"},
        {u"#$(L)\n", u"", "# 8\nl7\n# 9\nl8\n#10\nl9\n#11\nl10\n#12\nl11\n"},
    };
    for (const Case &c : cases) {
        CoreEditorCaller view;
        view.Call(ECM_SET_EOL_MODE, 2);
        const std::string text = NumberedLines(12);
        view.SetText(text);
        // From line 7 to the start of line 12: line 12 is left out.
        view.Select(view.LineStart(7), view.LineStart(12));
        ModifyLines(view.shell, c.prefix, c.append, false);
        EXPECT_EQ(view.Text(), text.substr(0, static_cast<std::size_t>(view.LineStart(7))) + c.expected)
            << std::string(c.expected);
        EXPECT_EQ(view.Anchor(), view.LineStart(7));
        EXPECT_EQ(view.Caret(), static_cast<std::intptr_t>(view.Text().size()));
    }
}

TEST(ModifyLines, SkippedEmptyLinesAreNotCounted) {
    CoreEditorCaller view;
    view.Call(ECM_SET_EOL_MODE, 2);
    view.SetText("a\n\n  \nb\n");
    view.Select(view.LineStart(4), 0);
    ModifyLines(view.shell, u"$(N).", u"", true);
    EXPECT_EQ(view.Text(), "1.a\n\n2.  \n3.b\n");
    EXPECT_EQ(view.Caret(), 0); // caret kept on its side
    view.Call(ECM_UNDO);
    EXPECT_EQ(view.Text(), "a\n\n  \nb\n");
    // An empty selection modifies its one line and keeps the caret.
    view.Select(1, 1);
    ModifyLines(view.shell, u"> ", u"", false);
    EXPECT_EQ(view.Text(), "> a\n\n  \nb\n");
}

TEST(NormalizeLineBreaks, ModesAndCounts) {
    struct Case {
        const char *text;
        int mode;
        const char *expected;
        int count;
    } const cases[] = {
        {"a\r\nb\rc\nd", 0, "a\r\nb\rc\nd", 3},
        {"a\r\nb\rc\nd", 1, "a\rb\rc\nd", 3},
        {"a\r\nb\rc\nd", 2, "a\nb\rc\nd", 3},
        {"\r\n\r\n", 2, "\n\n", 2},
        {"", 2, "", 0},
    };
    for (const Case &c : cases) {
        // The function rewrites its argument, so each row needs its own string, and the count
        // comes from the same call that changes the text. A carriage return with its line feed is
        // one break: two such pairs count 2.
        std::string text = c.text;
        EXPECT_EQ(NormalizeLineBreaks(text, c.mode), c.count);
        EXPECT_EQ(text, c.expected);
    }
}

} // namespace
} // namespace Korvelin::CommandsTest
