// Find Next and Previous with their wrap prompts, Replace Next and the
// Replace All loop, against the real editor core.
#include <gtest/gtest.h>

#include "commands/find/FindDialogChoices.h"
#include "commands/find/FindReplace.h"
#include "commands/shell/CommandStringIds.h"
#include "editor/messages/EditorMessages.h"
#include "tests/commands/CommandFixture.h"

namespace Korvelin::CommandsTest {
namespace {

using namespace Tessera;

// Everything is in the state before Prepare runs, so the prepared state fits the text, flags and
// options given. The check is an EXPECT because gtest's ASSERT macros return without a value and
// so can't stand in a function that returns one.
FindState Prepared(CommandFixture &f, std::u16string find, std::u16string replace = {}, std::uint32_t flags = 0,
                   std::uint32_t options = 0) {
    FindState state;
    state.SetFindText(std::move(find));
    state.replaceText = std::move(replace);
    state.searchFlags = flags;
    state.findOptions = options;
    EXPECT_TRUE(state.Prepare(FindStatus::ForReplace, f.shell));
    return state;
}

// Keeps direction as well as extent: {8, 3} and {3, 8} cover the same text but compare unequal,
// which lets a case tell at which end the caret was left.
struct Selection {
    std::intptr_t anchor;
    std::intptr_t caret;
    bool operator==(const Selection &) const = default;
};

Selection SelectionOf(CommandFixture &f) {
    return {f.Anchor(), f.Caret()};
}

// Each case gets a fresh editor, one search and a scripted answer to the prompts. In "backward"
// the caret at 7 lies inside the last "ab" (6 to 8), so the match ending before it, {3, 5}, is
// wanted. In "extend backward" the selection {6, 8} gives up its near end: the anchor moves to 8
// and the caret to 3, so the old selection stays covered.
TEST(FindReplaceTest, FindNextAndPreviousTable) {
    struct Case {
        const char *name;
        std::string text;
        Selection start;
        std::u16string find;
        bool backward;
        bool extend;
        std::uint32_t options;
        int answer;
        Selection wanted;
        // Compared in full and in order, so a prompt too many fails a case as surely as a missing
        // one. A refused wrap shows the prompt alone, without a not-found message after it.
        std::vector<unsigned> messages;
    };
    const std::vector<unsigned> none, notFound{IDS_MSG_NOT_FOUND};
    const std::vector<unsigned> wrapForward{IDS_MSG_FIND_WRAP_FORWARD}, wrapBackward{IDS_MSG_FIND_WRAP_BACKWARD};
    const Case cases[] = {
        {"forward", "ab ab ab", {1, 1}, u"ab", false, false, 0, MessageAnswer::Ok, {3, 5}, none},
        {"from the start without a match: no prompt",
         "abc",
         {0, 0},
         u"x",
         false,
         false,
         0,
         MessageAnswer::Ok,
         {0, 0},
         notFound},
        {"wrap asked and taken", "ab cd", {4, 4}, u"ab", false, false, 0, MessageAnswer::Ok, {0, 2}, wrapForward},
        {"wrap refused", "ab cd", {4, 4}, u"ab", false, false, 0, MessageAnswer::Cancel, {4, 4}, wrapForward},
        {"wrap and still nothing",
         "ab cd",
         {4, 4},
         u"x",
         false,
         false,
         0,
         MessageAnswer::Ok,
         {4, 4},
         {IDS_MSG_FIND_WRAP_FORWARD, IDS_MSG_NOT_FOUND}},
        {"don't wrap", "ab cd", {4, 4}, u"ab", false, false, FindOption::NoWrap, MessageAnswer::Ok, {4, 4}, notFound},
        {"extend never wraps", "ab cd", {4, 4}, u"ab", false, true, 0, MessageAnswer::Ok, {4, 4}, notFound},
        {"extend forward keeps the start", "ab cd ab", {1, 3}, u"ab", false, true, 0, MessageAnswer::Ok, {1, 8}, none},
        {"backward", "ab ab ab", {7, 7}, u"ab", true, false, 0, MessageAnswer::Ok, {3, 5}, none},
        {"backward from the end without a match: no prompt",
         "abc",
         {3, 3},
         u"x",
         true,
         false,
         0,
         MessageAnswer::Ok,
         {3, 3},
         notFound},
        {"backward wrap", "cd ab", {1, 1}, u"ab", true, false, 0, MessageAnswer::Ok, {3, 5}, wrapBackward},
        {"extend backward puts the caret on the match start",
         "ab cd ab",
         {6, 8},
         u"cd",
         true,
         true,
         0,
         MessageAnswer::Ok,
         {8, 3},
         none},
    };
    for (const Case &c : cases) {
        CommandFixture f(c.text);
        // Must be set before the search, which asks its wrap question from inside the call.
        f.standIns.messages.answer = c.answer;
        f.Select(c.start.anchor, c.start.caret);
        // Unlike the Replace All tests, the state goes in without a Prepare call: the find
        // functions have to work from the text and options alone.
        FindState state;
        state.SetFindText(c.find);
        state.findOptions = c.options;
        if (c.backward)
            FindPrevious(state, f.shell, c.extend);
        else
            FindNext(state, f.shell, c.extend);
        EXPECT_EQ(SelectionOf(f), c.wanted) << c.name;
        EXPECT_EQ(f.standIns.messages.Ids(), c.messages) << c.name;
    }
}

TEST(FindReplaceTest, ZeroLengthMatchShowsTheTip) {
    CommandFixture f("ab\ncd");
    FindState state;
    // From position 0 the first line end of "ab\ncd" is at 2, and the match there is empty. The
    // selection {2, 2} looks like a bare caret, so the tip is the visible sign that something was
    // found.
    state.SetFindText(u"$");
    state.searchFlags = SearchFlag::Regex;
    FindNext(state, f.shell, false);
    EXPECT_EQ(SelectionOf(f), (Selection{2, 2}));
    // An ASSERT, since the next lines index the first tip and would read past the end of an empty
    // list.
    ASSERT_EQ(f.standIns.callTips.shown.size(), 1u);
    EXPECT_EQ(f.standIns.callTips.shown[0].id, unsigned{IDS_ZERO_LENGTH_MATCH});
    EXPECT_EQ(f.standIns.callTips.shown[0].where, 2 * 4);
}

TEST(FindReplaceTest, ReplaceNextFirstSelectsThenReplaces) {
    CommandFixture f("one two one two");
    FindState state;
    state.SetFindText(u"two");
    state.replaceText = u"2";
    // Nothing is selected yet, so this call only finds: "two" at 4 to 7 gets selected and the text
    // stays as it was.
    ReplaceNext(state, f.shell);
    EXPECT_EQ(f.Text(), "one two one two");
    EXPECT_EQ(SelectionOf(f), (Selection{4, 7}));
    // Now the selection is a match, so it is replaced and the search goes on behind it. The text
    // is two bytes shorter, which puts the next "two" at 10 rather than 12.
    ReplaceNext(state, f.shell);
    EXPECT_EQ(f.Text(), "one 2 one two");
    EXPECT_EQ(SelectionOf(f), (Selection{10, 13}));
    ReplaceNext(state, f.shell); // the last: wraps and finds nothing more
    EXPECT_EQ(f.Text(), "one 2 one 2");
    EXPECT_EQ(SelectionOf(f), (Selection{11, 11}));
    EXPECT_EQ(f.standIns.messages.Ids(), (std::vector<unsigned>{IDS_MSG_FIND_WRAP_FORWARD, IDS_MSG_NOT_FOUND}));
}

// The cases pin down where the loop goes on after a replacement. Removing "^x" from "xxa" leaves
// "xa", whose x now starts the line, yet it must not match again: three lines give a count of 3.
// The empty matches of "x*" in "ab" are taken before "a" and before "b" but not at the end, which
// gives "-a-b" and 2.
TEST(FindReplaceTest, ReplaceAllTable) {
    struct Case {
        const char *name;
        std::string text;
        Selection selection; // {-1, -1}: the whole document
        std::u16string find;
        std::u16string replace;
        std::uint32_t flags;
        std::string wanted;
        int count;
    };
    // The groups case writes its groups as plain parentheses and refers to them as \1 and \2, so
    // it depends on both flags.
    const std::uint32_t regex = SearchFlag::Regex | SearchFlag::BareGroups;
    const Case cases[] = {
        {"plain", "a-b-c", {-1, -1}, u"-", u"+", 0, "a+b+c", 2},
        {"anchored, empty replacement: once per line", "xxa\nxxb\nxxc", {0, 11}, u"^x", u"", regex, "xa\nxb\nxc", 3},
        {"anchored in the document", "xxa\nxxb", {-1, -1}, u"^x", u"y", regex, "yxa\nyxb", 2},
        {"empty matches advance and stop at the end", "ab", {-1, -1}, u"x*", u"-", regex, "-a-b", 2},
        {"groups", "k=v;", {-1, -1}, u"(\\w)=(\\w)", u"\\2=\\1", regex, "v=k;", 1},
        {"selection: a match past its end stays", "aa aa aa", {0, 4}, u"aa", u"b", 0, "b aa aa", 1},
        {"selection reversed", "aa aa aa", {5, 0}, u"aa", u"bbb", 0, "bbb bbb aa", 2},
        {"nothing found", "abc", {-1, -1}, u"x", u"y", 0, "abc", 0},
    };
    for (const Case &c : cases) {
        CommandFixture f(c.text);
        FindState state = Prepared(f, c.find, c.replace, c.flags);
        int count;
        // A negative anchor is only the table's mark for the whole document and is never passed to
        // Select. With a real selection the range counts: in "aa aa aa" with {0, 4} the second
        // match ends at 5, past the end, and stays.
        if (c.selection.anchor < 0) {
            count = ReplaceAllInDocument(state, f.shell);
        } else {
            f.Select(c.selection.anchor, c.selection.caret);
            count = ReplaceAllInSelection(state, f.shell, ReplaceReport::Shown);
        }
        EXPECT_EQ(f.Text(), c.wanted) << c.name;
        EXPECT_EQ(count, c.count) << c.name;
        // Checked for "nothing found" too: whichever way the loop ends, no undo group may stay
        // open, or later edits would join it.
        EXPECT_EQ(f.editor.Call(ECM_GET_UNDO_GROUP_DEPTH), 0) << c.name;
        // One message a run, either the count or not found, never both.
        EXPECT_EQ(f.standIns.messages.Ids(),
                  std::vector<unsigned>{c.count ? unsigned{IDS_MSG_REPLACE_COUNT} : unsigned{IDS_MSG_NOT_FOUND}})
            << c.name;
    }
}

TEST(FindReplaceTest, ReplaceAllGrowsTheSelectionOverItsLastReplacement) {
    CommandFixture f("ab ab");
    FindState state = Prepared(f, u"ab", u"abcd");
    // Each replacement adds two bytes, so the end of the range has to move from 5 to 9. With a
    // fixed end the second match, shifted to 5 to 7, would fall outside.
    f.Select(0, 5);
    ReplaceAllInSelection(state, f.shell, ReplaceReport::Silent);
    EXPECT_EQ(f.Text(), "abcd abcd");
    EXPECT_EQ(f.Caret(), 9);
    EXPECT_TRUE(f.standIns.messages.shown.empty()) << "silent";
}

TEST(FindReplaceTest, ReplaceAllCountsWithGroupingInOneUndoStep) {
    std::string text;
    for (int i = 0; i < 1234; i++)
        text += "word ";
    CommandFixture f(text);
    // Forgets the loading of the text, so that the replacements are all there is to undo. Only
    // then does a failing ECM_CAN_UNDO after one undo show that they made a single step.
    f.editor.Call(ECM_EMPTY_UNDO_BUFFER);
    FindState state = Prepared(f, u"word", u"w");
    EXPECT_EQ(ReplaceAllInDocument(state, f.shell), 1234);
    ASSERT_EQ(f.standIns.messages.shown.size(), 1u);
    const ShownMessage &message = f.standIns.messages.shown[0];
    EXPECT_EQ(message.id, unsigned{IDS_MSG_REPLACE_COUNT});
    EXPECT_EQ(message.key, u"MsgReplaceCount");
    EXPECT_EQ(message.flags, MessageFlags::Information);
    // The count reaches the message as finished text, with its thousands separator, not as a
    // number.
    EXPECT_EQ(message.arguments, std::vector<std::u16string>{u"1,234"});
    f.editor.Call(ECM_UNDO);
    EXPECT_EQ(f.Text(), text);
    EXPECT_FALSE(f.editor.Call(ECM_CAN_UNDO));
}

TEST(FindReplaceTest, RectangularSelectionRefused) {
    CommandFixture f("ab\nab");
    f.Select(0, 4);
    f.editor.Call(ECM_SET_SELECTION_MODE, 1);
    // Confirms the setup: were the selection still an ordinary one, the test would not reach the
    // refusal at all.
    ASSERT_TRUE(f.editor.Call(ECM_IS_RECTANGULAR_SELECTION));
    FindState state = Prepared(f, u"a", u"b");
    EXPECT_EQ(ReplaceAllInSelection(state, f.shell, ReplaceReport::Shown), 0);
    EXPECT_EQ(f.Text(), "ab\nab");
    EXPECT_EQ(f.standIns.messages.Ids(), std::vector<unsigned>{IDS_MSG_RECTANGULAR_SELECTION});
}

// The editor behind a seam that reports a component error after the
// second replacement, as an out-of-memory would.
class FailingAfterTwoReplacements : public ComponentCaller {
public:
    explicit FailingAfterTwoReplacements(ComponentCaller &inner) : inner(inner) {}
    std::intptr_t Call(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override {
        // The message is passed on first, so the second replacement is really made before the
        // error is set, and the text ends as "b b a a", not "b a a a".
        const std::intptr_t result = inner.Call(message, wParam, lParam);
        // The count goes up only for ECM_REPLACE_TARGET, and the status is set once, at exactly
        // the second one.
        if (message == ECM_REPLACE_TARGET && ++replacements == 2)
            inner.Call(ECM_SET_STATUS, STATUS_OUT_OF_MEMORY);
        // The caller gets the true result of the replacement, so the failure shows only in the
        // status; a loop that looked at results alone would run on.
        return result;
    }
    ComponentCaller &inner;
    int replacements = 0;
};

TEST(FindReplaceTest, ReplaceAllClosesItsUndoGroupWhenTheComponentFails) {
    CommandFixture f("a a a a");
    f.editor.Call(ECM_EMPTY_UNDO_BUFFER);
    FailingAfterTwoReplacements failing(f.view);
    CommandShell shell = f.standIns.ShellFor(failing);
    // Prepared through the fixture's own shell; only the Replace All below goes through the
    // failing caller.
    FindState state = Prepared(f, u"a", u"b");
    ReplaceAllInDocument(state, shell);
    EXPECT_EQ(f.Text(), "b b a a") << "the loop stops at the error";
    EXPECT_EQ(f.editor.Call(ECM_GET_UNDO_GROUP_DEPTH), 0);
    f.editor.Call(ECM_UNDO);
    EXPECT_EQ(f.Text(), "a a a a") << "one undo step";
}

// At the longest text a document takes, the replacements that fit are made
// and counted; the first refused stops Replace All, stays as it was and is
// not counted, and a match refused at once is not reported as not found.
TEST(FindReplaceTest, ReplaceAllAtTheLongestTextCountsWhatItReplaced) {
    // "a a a a" has 7 bytes and each "bb" adds one. With a limit of 9 the text grows to 8 and 9,
    // and the third replacement would need 10. With a limit of 7 the first is already refused.
    struct Case {
        const char *name;
        std::intptr_t longest;
        std::string wanted;
        int count;
        std::vector<std::u16string> reported;
    };
    const Case cases[] = {
        {"two fit", 9, "bb bb a a", 2, {u"2"}},
        {"none fits", 7, "a a a a", 0, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CommandFixture f;
        // The limited document must be in place before the text is loaded into it.
        f.editor.UseDocumentOfLongestText(c.longest);
        f.SetText("a a a a");
        f.editor.Call(ECM_EMPTY_UNDO_BUFFER);
        FindState state = Prepared(f, u"a", u"bb");
        EXPECT_EQ(ReplaceAllInDocument(state, f.shell), c.count);
        EXPECT_EQ(f.Text(), c.wanted);
        std::vector<std::u16string> reported;
        for (const ShownMessage &message : f.standIns.messages.shown) {
            // Also catches a not-found message, which may bring no arguments and would then leave
            // the collected list looking right.
            EXPECT_EQ(message.id, unsigned{IDS_MSG_REPLACE_COUNT});
            reported.insert(reported.end(), message.arguments.begin(), message.arguments.end());
        }
        EXPECT_EQ(reported, c.reported);
        EXPECT_EQ(f.editor.Call(ECM_GET_UNDO_GROUP_DEPTH), 0);
        f.editor.Call(ECM_UNDO);
        EXPECT_EQ(f.Text(), "a a a a");
    }
}

// A replacement refused at the longest text a document takes leaves the
// match selected and the text as it was, instead of going on to the next.
TEST(FindReplaceTest, ReplaceNextRefusedAtTheLongestTextKeepsTheMatch) {
    CommandFixture f;
    f.editor.UseDocumentOfLongestText(3);
    f.SetText("a a");
    // The selection is already a match, so ReplaceNext tries to replace at once. The text fills
    // the limit of 3 and "bb" would need 4. Going on regardless would select {2, 3}.
    f.Select(0, 1);
    FindState state = Prepared(f, u"a", u"bb");
    ReplaceNext(state, f.shell);
    EXPECT_EQ(f.Text(), "a a");
    EXPECT_EQ(SelectionOf(f), (Selection{0, 1}));
    EXPECT_EQ(f.standIns.messages.Ids(), std::vector<unsigned>{});
}

// A new find text after an anchored one: the replacement state must be made
// again, or Replace All still advances line by line and skips every match
// after the first of a line.
TEST(FindReplaceTest, NewFindTextFromTheDialogMakesTheReplacementAgain) {
    CommandFixture f("xxa\nxxb");
    FindState state;
    FindDialogChoices choices{.replaceDialog = true, .findBox = u"^x", .replaceBox = u"", .regex = true};
    // The result is an optional, and ASSERT_TRUE sees only whether it holds a value, meaning the
    // choices were taken; the bool inside is not checked.
    ASSERT_TRUE(TakeDialogChoices(state, choices, true));
    ASSERT_TRUE(state.Prepare(FindStatus::ForReplace, f.shell));
    ReplaceAllInDocument(state, f.shell);
    EXPECT_EQ(f.Text(), "xa\nxb");

    f.SetText("xxa\nxxb");
    // The same state is used again on purpose. Both x of each line must go now; an advance line by
    // line left from "^x" would give "xa\nxb" again.
    choices.findBox = u"x";
    ASSERT_TRUE(TakeDialogChoices(state, choices, true));
    ASSERT_TRUE(state.Prepare(FindStatus::ForReplace, f.shell));
    ReplaceAllInDocument(state, f.shell);
    EXPECT_EQ(f.Text(), "a\nb");
}

TEST(FindReplaceTest, DialogChoices) {
    FindState state;
    state.findOptions = FindOption::CloseReplace;
    FindDialogChoices find{.findBox = u"abc", .matchCase = true, .wildcard = true, .closeAfter = true};
    // The value says whether the dialog is to close, and an empty optional that the choices were
    // refused.
    EXPECT_EQ(TakeDialogChoices(state, find, true), std::optional<bool>(true));
    EXPECT_EQ(state.searchFlags, SearchFlag::MatchCase);
    // CloseReplace was set beforehand and survives: the Find dialog changes only its own closing
    // option. The wildcard choice lands here, not in the search flags.
    EXPECT_EQ(state.findOptions, FindOption::Wildcard | FindOption::CloseFind | FindOption::CloseReplace);
    EXPECT_EQ(state.status & FindStatus::NewFindText, FindStatus::NewFindText);

    state.dialogOptions = FindDialogOption::BoostRegex;
    FindDialogChoices replace{.replaceDialog = true,
                              .findBox = u"abc",
                              .replaceBox = u"",
                              .regex = true,
                              .dotMatchesNewline = true,
                              .closeAfter = true};
    EXPECT_EQ(TakeDialogChoices(state, replace, false), std::optional<bool>(false)) << "Find Next never closes";
    // The flags are made anew from the choices, so MatchCase from the first dialog is gone.
    // FullRegex comes from the BoostRegex dialog option set above.
    EXPECT_EQ(state.searchFlags, SearchFlag::Regex | SearchFlag::FullRegex | SearchFlag::DotAll);
    EXPECT_NE(state.findOptions & FindOption::EmptyReplace, 0u);
    EXPECT_NE(state.status & FindStatus::ReplaceSet, 0u);

    // An empty find box is refused, and the state keeps the find text it had.
    FindDialogChoices empty{.findBox = u""};
    EXPECT_EQ(TakeDialogChoices(state, empty, true), std::nullopt);
    EXPECT_EQ(state.findText, u"abc");
}

TEST(FindReplaceTest, InitialFindTextOfTheDialog) {
    CommandFixture f("a\tb\nc d");
    f.standIns.settings.numbers[u"SelectOption"] = 0x2 | 0x4;
    f.Select(0, 5); // two lines holding a tab
    FindState state;
    InitialFindText initial = TakeInitialFindText(state, f.shell, true);
    // The tab and the line end come back as written escapes, so the option that transforms
    // backslashes has to be on for the text to find what was selected.
    EXPECT_EQ(initial.text, u"a\\tb\\nc");
    EXPECT_TRUE(initial.selectionTaken);
    EXPECT_NE(state.findOptions & FindOption::TransformBackslashes, 0u);

    FindState regex;
    regex.searchFlags = SearchFlag::Regex;
    TakeInitialFindText(regex, f.shell, true);
    EXPECT_EQ(regex.findOptions & FindOption::TransformBackslashes, 0u) << "not with an expression";

    // With nothing selected the clipboard is the next source, but only while the last argument is
    // true; with false the state's own find text is returned although the clipboard still holds
    // text.
    f.Select(0, 0);
    f.standIns.clipboard.text = u"from clipboard";
    EXPECT_EQ(TakeInitialFindText(state, f.shell, true).text, u"from clipboard");
    state.findText = u"kept";
    EXPECT_EQ(TakeInitialFindText(state, f.shell, false).text, u"kept") << "the clipboard only at the opening";
}

} // namespace
} // namespace Korvelin::CommandsTest
