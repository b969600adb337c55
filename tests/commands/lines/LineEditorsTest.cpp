/*
 * Runs the commands that move, strip, remove and pad lines on small documents and checks the text,
 * the selection and the number of undo steps together. Most tests are tables handed to one runner,
 * which builds a new fixture for each row from a text with the selection marked in it. Rectangular
 * selections cannot be written with those marks, so the last two tests set them up by editor
 * messages.
 */
#include "commands/lines/MoveLines.h"
#include "commands/lines/PadLines.h"
#include "commands/lines/StripLines.h"
#include "commands/shell/CommandStringIds.h"
#include "tests/commands/lines/LinesFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace Korvelin::CommandsTest {
namespace {

using namespace Korvelin::Commands;
using LineCommand = std::function<void(LinesFixture &)>;

// One row of a table. A lone "}" is a caret without a selection, and "}" ahead of "{" is a
// selection made backwards.
struct LineEditCase {
    const char *name;
    LineCommand command;
    const char *before; // "{" anchor, "}" caret
    const char *after;  // the text and selection afterwards
    int undoSteps;      // 0 when nothing may change
};

void RunCases(std::initializer_list<LineEditCase> cases) {
    for (const LineEditCase &c : cases) {
        LinesFixture fixture(c.before);
        c.command(fixture);
        // The marked text has to be read first, since counting the undo steps takes the document
        // back to its original.
        EXPECT_EQ(fixture.Marked(), c.after) << c.name << ": " << c.before;
        EXPECT_EQ(fixture.UndoStepsToOriginal(), c.undoSteps) << c.name << ": " << c.before;
    }
}

// The wrappers give all commands one signature and fix their flags, so that a row names only the
// behaviour. The strip commands take the shell rather than the view; the two character strips
// report a refused selection through it.
const LineCommand MoveUp = [](LinesFixture &f) { MoveLinesUp(f.view); };
const LineCommand MoveDown = [](LinesFixture &f) { MoveLinesDown(f.view); };
const LineCommand StripFirst = [](LinesFixture &f) { StripFirstCharacter(f.shell); };
const LineCommand StripLast = [](LinesFixture &f) { StripLastCharacter(f.shell); };
const LineCommand StripTrailing = [](LinesFixture &f) { StripTrailingBlanks(f.shell, false); };
const LineCommand StripTrailingEverywhere = [](LinesFixture &f) { StripTrailingBlanks(f.shell, true); };
const LineCommand StripLeading = [](LinesFixture &f) { StripLeadingBlanks(f.shell); };
const LineCommand RemoveBlank = [](LinesFixture &f) { RemoveBlankLines(f.view, false); };
const LineCommand MergeBlank = [](LinesFixture &f) { RemoveBlankLines(f.view, true); };
const LineCommand Pad = [](LinesFixture &f) { PadLinesWithSpaces(f.view, false, false); };
const LineCommand PadSkippingEmpty = [](LinesFixture &f) { PadLinesWithSpaces(f.view, true, false); };

// A selection within one line keeps its columns, while a moved block ends up selected as whole
// lines: {c\nd} becomes {c\nd\n}. A line that the selection only touches at its start is not part
// of the block. At the document's edge neither text nor selection changes and no undo step is
// made.
TEST(LineEditors, MoveLines) {
    RunCases({
        {"up one line", MoveUp, "a\nb}x\nc", "b}x\na\nc", 1},
        {"up keeps the columns", MoveUp, "a\nb{x}y\nc", "b{x}y\na\nc", 1},
        {"up on the first line", MoveUp, "a}b\nc", "a}b\nc", 0},
        {"up a block", MoveUp, "a\nb\n{c\nd}\ne", "a\n{c\nd\n}b\ne", 1},
        {"up a block ending at a line start", MoveUp, "a\n}b\nc\n{d", "}b\nc\n{a\nd", 1},
        {"down one line", MoveDown, "a}x\nb\nc", "b\na}x\nc", 1},
        {"down on the last line", MoveDown, "a\nb}", "a\nb}", 0},
        {"down a block ending at a line start", MoveDown, "{a\nb\n}c\nd", "c\n{a\nb\n}d", 1},
        {"down with nothing below the block", MoveDown, "a\n{b\nc}", "a\n{b\nc}", 0},
    });
}

// A line loses its character only if the selection covers that end of the line: in a{bc\nde} the
// first line keeps its a and the second loses its d. Without a selection the caret's line is
// meant, and empty lines stay as they are.
TEST(LineEditors, StripCharacters) {
    RunCases({
        {"first over three lines", StripFirst, "{abc\n\nde}", "{bc\n\ne}", 1},
        {"first: a start inside the line keeps it", StripFirst, "a{bc\nde}", "a{bc\ne}", 1},
        {"first: an end at a line start leaves that line", StripFirst, "{ab\ncd\n}ef", "{b\nd\n}ef", 1},
        {"first: multibyte characters go whole", StripFirst, "}\xC3\xA9x", "}x", 1},
        {"last over lines", StripLast, "{abc\n\nde}", "{ab\n\nd}", 1},
        {"last: the end before the line end keeps it", StripLast, "{abc\nde}f", "{ab\nde}f", 1},
        {"last: a start at the line end leaves that line", StripLast, "ab{\ncd}", "ab{\nc}", 1},
        {"last on the caret line", StripLast, "a}b\ncd", "a}\ncd", 1},
        {"empty lines", StripFirst, "}\n", "}\n", 0},
    });
}

// Without a selection these work on the whole document, unlike the character strips. The flag of
// StripTrailingEverywhere does the same in spite of a selection, so the b line outside it is
// stripped too.
TEST(LineEditors, StripBlanks) {
    RunCases({
        {"trailing in the selection", StripTrailing, "a  \n{b \t\nc }\nd  ", "a  \n{b\nc}\nd  ", 1},
        {"trailing everywhere without a selection", StripTrailing, "a  \nb\t}\nc ", "a\nb}\nc", 1},
        {"trailing everywhere when asked", StripTrailingEverywhere, "{a  }\nb ", "{a}\nb", 1},
        {"trailing: nothing to strip", StripTrailing, "a\n}b", "a\n}b", 0},
        {"leading in the selection", StripLeading, "  a\n{ \tb\n  c}\n d", "  a\n{b\nc}\n d", 1},
        {"leading everywhere", StripLeading, "  a\n\tb}\nc", "a\nb}\nc", 1},
    });
}

// A line of spaces counts as blank, so the three lines between a and b merge into one or vanish. A
// line the selection enters past its start is left, even when it is blank.
TEST(LineEditors, RemoveAndMergeBlankLines) {
    RunCases({
        {"merge", MergeBlank, "}a\n\n  \n\nb", "}a\n\nb", 1},
        {"remove", RemoveBlank, "}a\n\n  \n\nb", "}a\nb", 1},
        {"remove in the selection only", RemoveBlank, "\n{a\n\n\nb\n}\n\nc", "\n{a\nb\n}\n\nc", 1},
        {"a run of one is merged already", MergeBlank, "}a\n\nb", "}a\n\nb", 0},
        {"a selection starting inside a blank line leaves it", RemoveBlank, " { \n\nx}", " { \nx}", 1},
    });
}

// The width is that of the longest line worked on: 3 for the selected a, bbb and cc, whatever the
// longer line below holds. In the tab row the tab reaches column 8 and a makes it 9, so b gets 8
// spaces.
TEST(LineEditors, PadWithSpaces) {
    RunCases({
        {"lines of the selection", Pad, "{a\nbbb\ncc}\nxxxxxx", "{a  \nbbb\ncc }\nxxxxxx", 1},
        {"a selection within a line pads the document", Pad, "a{b}\nccc\n", "a{b} \nccc\n   ", 1},
        {"an end at a line start leaves that line out", Pad, "{a\nbb\n}cccc", "{a \nbb\n}cccc", 1},
        {"empty lines kept empty when asked", PadSkippingEmpty, "}ab\n\nc", "}ab\n\nc ", 1},
        {"tabs count to their stop", Pad, "{\ta\nb}", "{\ta\nb        }", 1},
    });
}

TEST(LineEditors, PadRectangleRebuildsIt) {
    LinesFixture fixture("ab\nabcd\na\nabc");
    fixture.editor.Call(Tessera::ECM_SET_RECT_SELECTION_ANCHOR, 1);              // line 0, column 1
    fixture.editor.Call(Tessera::ECM_SET_RECT_SELECTION_CARET, 3 + 4 + 2);       // line 2, column 1
    fixture.editor.Call(Tessera::ECM_SET_RECT_SELECTION_CARET_VIRTUAL_SPACE, 2); // column 3
    PadLinesWithSpaces(fixture.view, true, false);
    EXPECT_EQ(fixture.Text(), "ab \nabcd\na  \nabc");
    EXPECT_TRUE(fixture.editor.Call(Tessera::ECM_IS_RECTANGULAR_SELECTION));
    EXPECT_EQ(fixture.editor.Call(Tessera::ECM_GET_RECT_SELECTION_CARET), 4 + 5 + 3);
    EXPECT_EQ(fixture.editor.Call(Tessera::ECM_GET_RECT_SELECTION_CARET_VIRTUAL_SPACE), 0);
    EXPECT_EQ(fixture.UndoStepsToOriginal(), 1);
}

TEST(LineEditors, StripRefusesRectangles) {
    LinesFixture fixture("ab\ncd");
    fixture.editor.Call(Tessera::ECM_SET_RECT_SELECTION_ANCHOR, 0);
    fixture.editor.Call(Tessera::ECM_SET_RECT_SELECTION_CARET, 4);
    StripFirstCharacter(fixture.shell);
    StripLastCharacter(fixture.shell);
    EXPECT_EQ(fixture.Text(), "ab\ncd");
    // One message from each command, and the text above is untouched by both.
    EXPECT_EQ(fixture.standIns.messages.Ids(),
              (std::vector<unsigned>{IDS_MSG_RECTANGULAR_SELECTION, IDS_MSG_RECTANGULAR_SELECTION}));
}

} // namespace
} // namespace Korvelin::CommandsTest
