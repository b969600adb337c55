// Edits refused at the longest text a document takes, as the user's actions
// meet them: each action that meets one is told once, naming the limit; the
// repeats of a held key are the same action; other failures and edits that
// fit tell nothing.
#include <gtest/gtest.h>

#include "commands/find/FindReplace.h"
#include "commands/shell/CommandStringIds.h"
#include "commands/text/RefusedEdits.h"
#include "document/storage/TextLengthLimit.h"
#include "tests/commands/CommandFixture.h"

#include <functional>
#include <string>
#include <vector>

namespace Korvelin::CommandsTest {
namespace {

using namespace Korvelin::Commands;
using namespace Tessera;

// The text of the longest length the test's document takes.
constexpr char FullText[] = "a a a a";

struct RefusalFixture : CommandFixture {
    RefusedEdits refusals;
    RefusalFixture() {
        editor.UseDocumentOfLongestText(static_cast<Internal::Position>(sizeof(FullText) - 1));
        SetText(FullText);
        editor.Call(ECM_EMPTY_UNDO_BUFFER);
    }
    // One input of the user that makes `edit`; whether a refusal was reported.
    bool Input(bool continuesAction, const std::function<void()> &edit) {
        refusals.BeforeInput(view, continuesAction);
        edit();
        return refusals.AfterInput(shell);
    }
};

TEST(RefusedEditsTest, EachActionThatMeetsARefusalIsToldOnceNamingTheLimit) {
    RefusalFixture f;
    const auto typeAtTheEnd = [&f] {
        f.editor.Call(ECM_DOCUMENT_END);
        f.editor.CallText(ECM_INSERT_TEXT, -1, "x");
    };
    const auto deleteOne = [&f] { f.editor.Call(ECM_DELETE_BACK); };
    const auto positionPastTheEnd = [&f] { f.editor.CallText(ECM_INSERT_TEXT, 100, "x"); };
    struct Step {
        const char *what;
        bool continuesAction;
        std::function<void()> edit;
        bool refused;
        int told; // messages shown in all, after the step
    };
    const Step steps[] = {
        {"a key at the end", false, typeAtTheEnd, true, 1},
        {"the key held: its repeats", true, typeAtTheEnd, true, 1},
        {"another repeat", true, typeAtTheEnd, true, 1},
        {"the key pressed again", false, typeAtTheEnd, true, 2},
        {"a failure of another kind", false, positionPastTheEnd, false, 2},
        {"an edit that fits", false, deleteOne, false, 2},
        {"a key where the deletion made room", false, typeAtTheEnd, false, 2},
        {"a key at the end again", false, typeAtTheEnd, true, 3},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        EXPECT_EQ(f.Input(step.continuesAction, step.edit), step.refused);
        EXPECT_EQ(f.standIns.messages.shown.size(), static_cast<std::size_t>(step.told));
    }
    EXPECT_EQ(f.Text(), "a a a x") << "only the key that found room went in";
    const std::u16string limit = u"2,147,483,643";
    ASSERT_EQ(Internal::MaxTextLength, 2'147'483'643);
    for (const ShownMessage &message : f.standIns.messages.shown) {
        EXPECT_EQ(message.id, unsigned{IDS_MSG_EDIT_TOO_LARGE});
        EXPECT_EQ(message.flags, MessageFlags::Warning);
        EXPECT_EQ(message.arguments, (std::vector<std::u16string>{limit + u" B", limit}));
    }
}

// A failure left from before the input is not the input's: nothing is told.
TEST(RefusedEditsTest, AFailureFromBeforeTheInputIsNotTold) {
    RefusalFixture f;
    f.editor.Call(ECM_SET_STATUS, STATUS_FAILURE);
    EXPECT_FALSE(f.Input(false, [] {}));
    EXPECT_TRUE(f.standIns.messages.shown.empty());
}

// Replace All makes the replacements that fit and counts them; the one
// refused is told after the count, in the same action.
TEST(RefusedEditsTest, ReplaceAllToldAfterItsCount) {
    RefusalFixture f;
    f.editor.UseDocumentOfLongestText(9);
    f.SetText(FullText);
    FindState state;
    state.SetFindText(u"a");
    state.replaceText = u"bb";
    ASSERT_TRUE(state.Prepare(FindStatus::ForReplace, f.shell));
    EXPECT_TRUE(f.Input(false, [&] { ReplaceAllInDocument(state, f.shell); }));
    EXPECT_EQ(f.Text(), "bb bb a a");
    EXPECT_EQ(f.standIns.messages.Ids(), (std::vector<unsigned>{IDS_MSG_REPLACE_COUNT, IDS_MSG_EDIT_TOO_LARGE}));
}

} // namespace
} // namespace Korvelin::CommandsTest
