// Replace All in a long line of a styled, wrapped and painted document, and
// its undo and redo: the text is right byte for byte, the places styling
// resumes from inside the line follow the edits at a cost in proportion to
// them (not to the places after each edit), a restyle equals a fresh pass,
// and a paint reads the line's change marks once.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>

#include "commands/find/FindReplace.h"
#include "document/LongLines.h"
#include "editor/messages/EditorMessages.h"
#include "tests/commands/CommandFixture.h"
#include "tests/editor/ViewedEditor.h"
#include "tests/support/RestyleCheck.h"

namespace Korvelin::CommandsTest {
namespace {

using namespace Tessera;
using namespace Tessera::Internal;
using namespace Tessera::Internal::RestyleCheck;

// A long line of C, a word to replace in every other statement, and a short
// line.
std::string LongLineOfStatements() {
    std::string text;
    while (text.size() <= static_cast<std::size_t>(longLineBytes) + 4096)
        text += "int a = 1; x = y + z; ";
    return text + "\nint b;\n";
}

std::string Replaced(std::string text, const std::string &find, const std::string &replacement) {
    for (std::size_t at = text.find(find); at != std::string::npos; at = text.find(find, at + replacement.size()))
        text.replace(at, find.size(), replacement);
    return text;
}

// The document, styled by the C++ lexer, shown wrapped with change history
// in a window as the program shows it, its idle work done.
struct ShownLongLine {
    ConfiguredLexer lexer{*FindConfiguration("cpp", Schemes::BuiltinCppSource, nullptr)};
    StyledDocument styled;
    Testing::ViewedEditor editor;

    explicit ShownLongLine(const std::string &text) : styled(*lexer.lexer, text) {
        editor.AttachDocument(styled.document);
        editor.Resize(1280, 1024);
        editor.SetWrap(1);
        styled.document->SetCollectUndo(true);
        editor.Call(ECM_SET_CHANGE_HISTORY, 3);
        editor.Call(ECM_SET_IDLE_STYLING, 3);
        PaintAndIdle();
    }
    void PaintAndIdle() {
        editor.Paint();
        for (int step = 0; step < 100000 && editor.RunIdleStep(); step++) {
        }
    }
    std::size_t PlacesMoved() const { return styled.document->ResumePlaces().PlacesMoved(); }
    // The places styling resumes from inside the long line.
    std::size_t PlaceCount() const {
        std::size_t count = 0;
        const ResumePoints &places = styled.document->ResumePlaces();
        for (Position p = places.NextAfter(0); p != std::numeric_limits<Position>::max(); p = places.NextAfter(p))
            count++;
        return count;
    }
    void ExpectAsAFreshPass(const std::string &text) {
        styled.StyleAll();
        const StyleResults fresh = FreshResults(*lexer.lexer, text);
        EXPECT_EQ(FirstDifference(styled.Results(), fresh, text), "");
    }
};

TEST(ReplaceAllInALongLine, TextStylesAndCostFollowTheReplacementsTheirUndoAndRedo) {
    const std::string original = LongLineOfStatements();
    const std::string expected = Replaced(original, "a", "bb");
    ShownLongLine shown(original);
    const std::size_t places = shown.PlaceCount();
    ASSERT_GT(places, 10u);

    EditorCaller view(shown.editor);
    ShellStandIns standIns;
    CommandShell shell = standIns.ShellFor(view);
    FindState state;
    state.SetFindText(u"a");
    state.replaceText = u"bb";
    state.searchFlags = SearchFlag::MatchCase;
    ASSERT_TRUE(state.Prepare(FindStatus::ForReplace, shell));

    // Each edit's shift reaches the places lazily: a few writes a place for
    // the whole run, where writing every place after each edit made about
    // places x replacements.
    const auto placeWritesBound = [&] { return 6 * places; };
    const std::size_t before = shown.PlacesMoved();
    const int count = ReplaceAllInDocument(state, shell);
    EXPECT_EQ(count, static_cast<int>(std::count(original.begin(), original.end(), 'a')));
    EXPECT_LE(shown.PlacesMoved() - before, placeWritesBound());
    EXPECT_EQ(shown.editor.Text(), expected);

    // A paint of the wrapped line, every row of it showing the same line,
    // reads its marks once.
    const std::size_t walks = shown.styled.document->ChangeMarkWalks();
    shown.editor.Paint();
    EXPECT_LE(shown.styled.document->ChangeMarkWalks() - walks, 2u);
    shown.PaintAndIdle();
    shown.ExpectAsAFreshPass(expected);

    // The undo, then the redo, each one step.
    const auto step = [&](unsigned message, const std::string &text) {
        const std::size_t placesMovedBefore = shown.PlacesMoved();
        shown.editor.Call(message);
        EXPECT_LE(shown.PlacesMoved() - placesMovedBefore, placeWritesBound());
        EXPECT_EQ(shown.editor.Text(), text);
        EXPECT_EQ(shown.editor.Call(ECM_CAN_UNDO), message == ECM_REDO);
        shown.PaintAndIdle();
        shown.ExpectAsAFreshPass(text);
    };
    step(ECM_UNDO, original);
    step(ECM_REDO, expected);
}

} // namespace
} // namespace Korvelin::CommandsTest
