// Taking the selection as the find text, the command line's match switch
// and Update Timestamps.
#include <gtest/gtest.h>

#include "commands/find/FindTextCommands.h"
#include "commands/shell/CommandStringIds.h"
#include "editor/messages/EditorMessages.h"
#include "tests/commands/CommandFixture.h"

#include <ctime>

namespace Korvelin::CommandsTest {
namespace {

using namespace Tessera;

// Runs the commands that take their search text from somewhere other than the dialog, or a pattern
// from the settings, and checks the effect on a real document. CopySelectionToFindText fills the
// state from the selection or the word at the caret and may search on at once.
// FindTextFromCommandLine sets text and options from the match switch and selects the hit.
// UpdateTimestamps needs no find state from its caller; it reads its pattern and format from the
// "TimeStamp" setting.
TEST(FindTextCommandsTest, FindNextSelectionTakesTheWordAtTheCaret) {
    CommandFixture f("alpha beta alpha");
    f.Select(2, 2);
    FindState state;
    // Text taken from the document is meant literally, so Regex and TransformBackslashes must go
    // while match case and whole word survive. The search then leaves the word at 0 to 5 and
    // selects the second "alpha" at 11 to 16.
    state.searchFlags = SearchFlag::Regex | SearchFlag::MatchCase | SearchFlag::WholeWord;
    state.findOptions = FindOption::TransformBackslashes;
    CopySelectionToFindText(state, f.shell, AfterTakingSelection::FindNext, true);
    EXPECT_EQ(state.findText, u"alpha");
    EXPECT_EQ(state.searchFlags, SearchFlag::MatchCase | SearchFlag::WholeWord) << "regular expression off";
    EXPECT_EQ(state.findOptions & FindOption::TransformBackslashes, 0u);
    EXPECT_EQ(f.Anchor(), 11);
    EXPECT_EQ(f.Caret(), 16);
}

TEST(FindTextCommandsTest, SelectionTakenOnlyWithinItsLimitAndSetting) {
    CommandFixture f("abc abc");
    FindState state;
    f.Select(0, 3);
    CopySelectionToFindText(state, f.shell, AfterTakingSelection::Nothing, false);
    EXPECT_TRUE(state.findText.empty()) << "not forced and \"SelectOption\" without 0x2";
    f.standIns.settings.numbers[u"SelectOption"] = 0x2;
    CopySelectionToFindText(state, f.shell, AfterTakingSelection::Nothing, false);
    EXPECT_EQ(state.findText, u"abc");
    // Comparing with the full mask requires each bit of NewFindText to be set, not just one of
    // them.
    EXPECT_EQ(state.status & FindStatus::NewFindText, FindStatus::NewFindText);

    // One byte over the limit is refused and leaves the find text empty, even when forced; exactly
    // the limit is accepted. With ASCII text, bytes and UTF-16 units agree in number, so the size
    // can be compared directly.
    CommandFixture big(std::string(FindTextByteLimit + 1, 'a'));
    FindState limited;
    big.Select(0, static_cast<std::intptr_t>(FindTextByteLimit) + 1);
    CopySelectionToFindText(limited, big.shell, AfterTakingSelection::Nothing, true);
    EXPECT_TRUE(limited.findText.empty());
    big.Select(0, static_cast<std::intptr_t>(FindTextByteLimit));
    CopySelectionToFindText(limited, big.shell, AfterTakingSelection::Nothing, true);
    EXPECT_EQ(limited.findText.size(), FindTextByteLimit);
}

TEST(FindTextCommandsTest, CommandLineMatch) {
    struct Case {
        const char *name;
        int flags;
        std::u16string text;
        bool positionGiven;
        std::intptr_t caretBefore;
        std::intptr_t anchor;
        std::intptr_t caret;
    };
    // The words start at 0, 4 and 8. Without a given position the old caret is ignored: forward
    // begins at 0, backward at the end and finds "b3" at 9 to 11. With one, the search from 5
    // passes the "ab" at 4 and selects 8 to 10.
    const Case cases[] = {
        {"forward from the start", MatchFlag::Given, u"ab", false, 5, 0, 2},
        {"/mr- backward from the end", MatchFlag::Given | MatchFlag::RegularExpression | MatchFlag::Backward, u"b[0-9]",
         false, 0, 9, 11},
        {"from a given position", MatchFlag::Given, u"ab", true, 5, 8, 10},
        {"/mb transforms", MatchFlag::Given | MatchFlag::Escapes, u"\\x61b3", false, 0, 8, 11},
    };
    for (const Case &c : cases) {
        CommandFixture f("ab1 ab2 ab3");
        f.Select(c.caretBefore, c.caretBefore);
        FindState state;
        FindTextFromCommandLine(state, f.shell, c.flags, c.text, c.positionGiven);
        EXPECT_EQ(f.Anchor(), c.anchor) << c.name;
        EXPECT_EQ(f.Caret(), c.caret) << c.name;
    }
    CommandFixture empty("");
    FindState state;
    FindTextFromCommandLine(state, empty.shell, MatchFlag::Given, u"x", false);
    EXPECT_TRUE(state.findText.empty()) << "an empty document does nothing";
}

TEST(FindTextCommandsTest, UpdateTimestamps) {
    const std::time_t now = std::time(nullptr);
    const std::tm local = *std::localtime(&now);
    // tm_yday counts from 0 but %j from 001, so a tm_yday of 4 is wanted as "005"; the first case
    // adds the zeros.
    const std::string dayOfYear = std::to_string(local.tm_yday + 1);
    struct Case {
        const char *name;
        std::u16string setting;
        std::string wanted;
    };
    // The setting is a pattern, a bar and a time format. The whole match is replaced, brackets
    // included, so the format has to repeat them. A missing bar or a blank format leaves the
    // document as it was.
    const Case cases[] = {
        {"day of the year", u"<[0-9]+> | <%j>", "a <" + std::string(3 - dayOfYear.size(), '0') + dayOfYear + "> b"},
        {"without a bar nothing", u"<[0-9]+>", "a <1> b"},
        {"empty format nothing", u"<[0-9]+> |  ", "a <1> b"},
        {"unknown conversion literal", u"<[0-9]+> | <%k>", "a <%k> b"},
    };
    for (const Case &c : cases) {
        CommandFixture f("a <1> b");
        f.standIns.settings.texts[u"TimeStamp"] = c.setting;
        UpdateTimestamps(f.shell);
        EXPECT_EQ(f.Text(), c.wanted) << c.name;
    }
}

} // namespace
} // namespace Korvelin::CommandsTest
