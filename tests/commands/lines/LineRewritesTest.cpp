/*
 * Tests the commands that rewrite whole ranges of text, first on small worked examples and then on
 * documents of more than a megabyte, where undo and redo must restore the exact bytes. Expected
 * texts for the large ones come from the pure function CompressWhitespaceText, and one test sets
 * the command beside a plain replacement and compares what can be observed of two editors. The
 * clipboard and excerpt helpers have tests of their own. The last test drives many line commands
 * over random texts and checks only what must hold for all of them: the lines outside stay, and
 * there is at most one undo step.
 */
#include "commands/lines/LineRewrites.h"
#include "commands/lines/AlignLines.h"
#include "commands/lines/ClipboardAndExcerpt.h"
#include "commands/lines/MoveLines.h"
#include "commands/lines/PadLines.h"
#include "commands/lines/SortLines.h"
#include "commands/lines/StripLines.h"
#include "commands/lines/WhitespaceRewrites.h"
#include "commands/text/ReplaceRangeAndSelect.h"
#include "tests/commands/EditorObservation.h"
#include "tests/commands/lines/LinesFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace Korvelin::CommandsTest {
namespace {

using namespace Korvelin::Commands;
using RewriteCommand = std::function<void(LinesFixture &)>;

// Unlike a row with a fixed number of undo steps, this one leaves it to be derived: one if the
// text changed, otherwise none.
struct RewriteCase {
    const char *name;
    RewriteCommand command;
    const char *before;
    const char *after;
};

// Columns count from the line's start, not the selection's: in a{\tb} the tab runs from column 1
// to 4 and gives 3 spaces. Tabify turns only the first space of abc  d into a tab, as that one
// reaches column 4. Wrapping at 10 breaks after aaa bbb, because ccc would make it 11. Compressing
// drops blanks at a line's edge but keeps one space before text that follows the range.
TEST(LineRewrites, WorkedExamples) {
    const RewriteCase cases[] = {
        {"compress", [](LinesFixture &f) { CompressWhitespace(f.view); }, "{  a \t b  }\nc", "{a b}\nc"},
        {"compress the document", [](LinesFixture &f) { CompressWhitespace(f.view); }, "} a  b \nc\t d", "{a b\nc d}"},
        {"compress at a range end before text", [](LinesFixture &f) { CompressWhitespace(f.view); }, "{a  }b", "{a }b"},
        {"untabify 4", [](LinesFixture &f) { UntabifyLines(f.view, 4, false); }, "x\na{\tb}", "x\n{a   b}"},
        {"untabify indent", [](LinesFixture &f) { UntabifyLines(f.view, 4, true); }, "{\ta\tb}", "{    a\tb}"},
        {"tabify 4", [](LinesFixture &f) { TabifyLines(f.view, 4, false); }, "{        x\nabc  d}", "{\t\tx\nabc\t d}"},
        {"tabify: nothing to do", [](LinesFixture &f) { TabifyLines(f.view, 4, false); }, "{abc d}", "{abc d}"},
        {"column wrap 10", [](LinesFixture &f) { WrapLinesAtColumn(f.view, 10); }, "{aaa bbb ccc ddd}",
         "{aaa bbb\nccc ddd}"},
        {"join paragraphs", [](LinesFixture &f) { JoinParagraphs(f.view); }, "{a\nb\n\n\nc\nd}e", "{a b\n\nc d}e"},
        // The line break at the range's end stays, so the next line stays apart.
        {"join keeps the final break", [](LinesFixture &f) { JoinParagraphs(f.view); }, "{a\nb\n}next", "{a b\n}next"},
    };
    for (const RewriteCase &c : cases) {
        LinesFixture fixture(c.before);
        // Wrapping writes line breaks of its own, and the expected texts hold a bare \n, so the
        // mode has to be set before the command runs.
        fixture.editor.Call(Tessera::ECM_SET_EOL_MODE, 2);
        c.command(fixture);
        EXPECT_EQ(fixture.Marked(), c.after) << c.name;
        // Decided before undoing: the arguments' order of evaluation is the compiler's.
        const int changes = fixture.original == fixture.Text() ? 0 : 1;
        EXPECT_EQ(fixture.UndoStepsToOriginal(), changes) << c.name;
    }
}

// Large rewrites hand the removed text to the undo history where it lies
// (most of the document) or copy it (a smaller part): undo and redo give the
// exact texts either way.
TEST(LineRewrites, CompressingLargeTextsUndoesAndRedoesExactly) {
    struct Case {
        const char *name;
        std::size_t anchor; // the selection, both 0 for none
        std::size_t caret;
    };
    std::string text;
    for (int line = 0; text.size() < (std::size_t{3} << 20); line++)
        text += std::string(static_cast<std::size_t>(line % 5), line % 2 ? '\t' : ' ') + "word" +
                std::string(static_cast<std::size_t>(1 + line % 4), ' ') + std::to_string(line) + "  \n";
    const Case cases[] = {
        {.name = "the whole document", .anchor = 0, .caret = 0},
        {.name = "most of it", .anchor = 1000, .caret = text.size() - 100},
        {.name = "a third of it", .anchor = 5, .caret = text.size() / 3},
    };
    for (const Case &c : cases) {
        std::string marked = text;
        // The later mark goes in first; inserting "{" before it would shift the caret's offset by
        // one.
        if (c.caret > c.anchor)
            marked.insert(c.caret, "}").insert(c.anchor, "{");
        LinesFixture fixture(marked);
        CompressWhitespace(fixture.view);
        const std::size_t end = c.caret > c.anchor ? c.caret : text.size();
        const std::string_view range = std::string_view(text).substr(c.anchor, end - c.anchor);
        // The characters next to the range decide whether blanks at its edges go entirely or leave
        // one space. The document's start and end count as line breaks, hence the \n there. The
        // second case starts in mid-text and passes the real neighbour instead.
        const char before = c.anchor == 0 ? '\n' : text[c.anchor - 1];
        const char after = end == text.size() ? '\n' : text[end];
        const std::string compressed =
            text.substr(0, c.anchor) + CompressWhitespaceText(range, before, after).value() + text.substr(end);
        EXPECT_EQ(fixture.Text(), compressed) << c.name;
        fixture.editor.Call(Tessera::ECM_UNDO);
        EXPECT_TRUE(fixture.Text() == text) << c.name;
        // A single undo has emptied the history, so the whole rewrite was one step.
        EXPECT_FALSE(fixture.editor.Call(Tessera::ECM_CAN_UNDO)) << c.name;
        fixture.editor.Call(Tessera::ECM_REDO);
        // Comparing inside EXPECT_TRUE keeps a mismatch from printing megabytes of text.
        EXPECT_TRUE(fixture.Text() == compressed) << c.name;
        fixture.editor.Call(Tessera::ECM_UNDO);
        EXPECT_TRUE(fixture.Text() == text) << c.name;
    }
}

// Compress Whitespace writes its result where the document will keep it, and
// the history reads the new text back from the document when it is undone.
// Beside the same replacement made from a copy of the result, everything seen
// from outside agrees: after the command, after later edits inside the new
// text, and through undo and redo to both ends of the history.
TEST(LineRewrites, CompressingInPlaceMatchesAReplacementFromACopy) {
    struct Case {
        const char *name;
        std::size_t anchor;
        std::size_t caret; // anchor == caret: no selection, the whole document
    };
    // About 1.5 MiB with characters of two and three bytes, CRLF breaks and a trailing tab on four
    // lines of five, so that byte offsets and character counts differ throughout.
    std::string text;
    for (int line = 0; text.size() < (std::size_t{3} << 19); line++)
        text += std::string(static_cast<std::size_t>(line % 3), line % 2 ? '\t' : ' ') +
                "h\xC3\xA9llo \t  w\xC3\xB6rld" + std::string(static_cast<std::size_t>(line % 4), ' ') +
                "\xE2\x82\xAC" + std::to_string(line) + (line % 5 ? "\t\r\n" : "\r\n");
    // The second case has its anchor behind its caret, so the selection's direction is compared as
    // well.
    const Case cases[] = {
        {.name = "the whole document, caret inside", .anchor = 7, .caret = 7},
        {.name = "most of it, caret first", .anchor = text.size() - 40, .caret = 30},
        {.name = "a small part, copied", .anchor = 100, .caret = 4000},
    };
    for (const Case &c : cases) {
        LinesFixture inPlace;
        LinesFixture copied;
        // Both editors must start out alike. The history is emptied after the text is set, so that
        // loading it is no step to undo, and the notifications are cleared last, which also drops
        // those sent by the calls before.
        for (LinesFixture *fixture : {&inPlace, &copied}) {
            fixture->SetText(text);
            fixture->Select(static_cast<std::intptr_t>(c.anchor), static_cast<std::intptr_t>(c.caret));
            fixture->editor.Call(Tessera::ECM_EMPTY_UNDO_BUFFER);
            fixture->editor.Call(Tessera::ECM_SET_SAVE_POINT);
            fixture->editor.notifications.clear();
        }
        CompressWhitespace(inPlace.view);
        const std::size_t start = std::min(c.anchor, c.caret);
        const std::size_t end = c.anchor == c.caret ? text.size() : std::max(c.anchor, c.caret);
        // With no selection the command takes the whole document, so the range starts at 0 and not
        // at the caret's 7.
        const std::size_t first = c.anchor == c.caret ? 0 : start;
        const std::string rewritten =
            CompressWhitespaceText(std::string_view(text).substr(first, end - first),
                                   first == 0 ? '\n' : text[first - 1], end == text.size() ? '\n' : text[end])
                .value();
        // The reference: the same new text, but handed over from a separate string.
        ReplaceRangeAndSelect(copied.view, static_cast<std::intptr_t>(first), static_cast<std::intptr_t>(end),
                              rewritten);
        // An assertion that ends the test, because edits made on two differing documents would
        // tell nothing more.
        ASSERT_EQ(Observed(inPlace), Observed(copied)) << c.name << ": the command";
        // Edits inside the new text and across its start, then every step back and forth.
        for (LinesFixture *fixture : {&inPlace, &copied}) {
            // Four bytes, a two-byte letter and a CRLF, land inside the new text, so the line
            // structure changes there too.
            fixture->editor.CallText(Tessera::ECM_INSERT_TEXT, first + 9, "\xC3\xA4\r\n");
            // Six bytes from two before the range, so old and new text go in one deletion. At the
            // document's start there is nothing before the range, and the deletion begins at 0.
            fixture->editor.Call(Tessera::ECM_DELETE_RANGE, first == 0 ? 0 : first - 2, 6);
        }
        EXPECT_EQ(Observed(inPlace), Observed(copied)) << c.name << ": later edits";
        // Back to the oldest state, forward to the newest and back again, with a comparison after
        // each step. The in-place editor alone decides when an end is reached; the other gets the
        // same messages.
        for (const unsigned message : {Tessera::ECM_UNDO, Tessera::ECM_REDO, Tessera::ECM_UNDO}) {
            while (inPlace.editor.Call(message == Tessera::ECM_UNDO ? Tessera::ECM_CAN_UNDO : Tessera::ECM_CAN_REDO)) {
                inPlace.editor.Call(message);
                copied.editor.Call(message);
                EXPECT_EQ(Observed(inPlace), Observed(copied)) << c.name << ": " << message;
            }
        }
        EXPECT_TRUE(inPlace.Text() == text) << c.name;
    }
}

TEST(LineRewrites, UnconvertibleTextIsLeftAlone) {
    // The byte FF cannot occur in UTF-8. The tab before it could be expanded by itself, but the
    // command gives up the whole range and makes no undo step.
    LinesFixture fixture("{\ta\xFF}");
    UntabifyLines(fixture.view, 4, false);
    EXPECT_EQ(fixture.Text(), "\ta\xFF");
    EXPECT_EQ(fixture.UndoStepsToOriginal(), 0);
}

TEST(CopyAdd, AppendsWithAnEmptyLineBetween) {
    LinesFixture fixture("{x}y");
    AppendSelectionToClipboard(fixture.shell); // no text on the clipboard: a plain copy
    // The plain copy does not pass through the text that the fixture keeps for the clipboard, so
    // that is still unset and the test fills it in itself.
    EXPECT_FALSE(fixture.standIns.clipboard.text.has_value());
    fixture.standIns.clipboard.text = u"w";
    AppendSelectionToClipboard(fixture.shell);
    fixture.Select(1, 2);
    AppendSelectionToClipboard(fixture.shell);
    // The document is xy; x was selected by the marks and y by the call above, and each was added
    // after two line breaks.
    EXPECT_EQ(fixture.standIns.clipboard.text, u"w\r\n\r\nx\r\n\r\ny");
    fixture.Select(2, 2); // empty: the whole document
    AppendSelectionToClipboard(fixture.shell);
    EXPECT_EQ(fixture.standIns.clipboard.text, u"w\r\n\r\nx\r\n\r\ny\r\n\r\nxy");
}

TEST(TextExcerpt, CollapsesAndCuts) {
    struct ExcerptCase {
        std::string text;
        std::u16string expected;
    };
    // The limits lie close together: 128 characters give the first 127 without dots, 129 give 124
    // and three dots, also 127 in all. Runs of blanks and line breaks become one space, and those
    // at the start vanish if text follows. Blanks alone give dots between two spaces.
    const ExcerptCase cases[] = {
        {std::string(300, 'a'), std::u16string(124, u'a') + u"..."},
        {std::string(128, 'a'), std::u16string(127, u'a')},
        {std::string(129, 'a'), std::u16string(124, u'a') + u"..."},
        {"  \t\n ", u" ... "},
        {"\n  a \t\r\n b  ", u"a b "},
    };
    for (const ExcerptCase &c : cases) {
        LinesFixture fixture;
        fixture.SetText(c.text);
        fixture.Select(0, static_cast<std::intptr_t>(c.text.size()));
        EXPECT_EQ(BuildTextExcerpt(fixture.view), c.expected) << c.text;
    }
    // An empty selection gives an empty excerpt and does not stand for the whole document, as it
    // does when appending to the clipboard.
    LinesFixture empty("ab}");
    EXPECT_EQ(BuildTextExcerpt(empty.view), u"");
}

// Every line command leaves the text before and after the lines it works on
// as it was, and makes one undo step or none.
TEST(LineOperations, TextOutsideTheLinesStaysAndOneUndoStep) {
    struct Operation {
        const char *name;
        RewriteCommand command;
        // One for the two moves, which swap the block with the line above or below it; the other
        // commands must keep to the selected lines.
        int neighbourLines; // lines beyond the selection's a command may touch
    };
    // The sort commands below hold this object by reference, so it has to outlive the table.
    OrdinalLineComparisons comparisons;
    const Operation operations[] = {
        {"move up", [](LinesFixture &f) { MoveLinesUp(f.view); }, 1},
        {"move down", [](LinesFixture &f) { MoveLinesDown(f.view); }, 1},
        {"pad", [](LinesFixture &f) { PadLinesWithSpaces(f.view, false, false); }, 0},
        {"strip first", [](LinesFixture &f) { StripFirstCharacter(f.shell); }, 0},
        {"strip last", [](LinesFixture &f) { StripLastCharacter(f.shell); }, 0},
        {"strip trailing", [](LinesFixture &f) { StripTrailingBlanks(f.shell, false); }, 0},
        {"strip leading", [](LinesFixture &f) { StripLeadingBlanks(f.shell); }, 0},
        {"compress", [](LinesFixture &f) { CompressWhitespace(f.view); }, 0},
        {"merge blank", [](LinesFixture &f) { RemoveBlankLines(f.view, true); }, 0},
        {"remove blank", [](LinesFixture &f) { RemoveBlankLines(f.view, false); }, 0},
        {"untabify", [](LinesFixture &f) { UntabifyLines(f.view, 4, false); }, 0},
        {"tabify", [](LinesFixture &f) { TabifyLines(f.view, 4, false); }, 0},
        {"wrap", [](LinesFixture &f) { WrapLinesAtColumn(f.view, 5); }, 0},
        {"join", [](LinesFixture &f) { JoinParagraphs(f.view); }, 0},
        {"sort", [&](LinesFixture &f) { SortLines(f.view, 0, {.comparisons = comparisons}); }, 0},
        {"sort merging",
         [&](LinesFixture &f) { SortLines(f.view, SortFlag::MergeDuplicates, {.comparisons = comparisons}); }, 0},
        {"align", [](LinesFixture &f) { AlignLines(f.shell, AlignMode::JustifyParagraphs); }, 0},
        {"centre", [](LinesFixture &f) { AlignLines(f.shell, AlignMode::Centre); }, 0},
    };
    // A fixed seed gives the same texts and selections in each run. The numbers are reduced with %
    // and not with the library's distributions, whose results may differ between implementations.
    std::mt19937 random(20261215);
    const char pieces[] = {'a', 'b', ' ', '\t', 'c'};
    for (int round = 0; round < 40; round++) {
        std::string text;
        // Three to eight lines of up to six characters, so empty lines turn up as well. One break
        // in three on average is CRLF, and the last line has none.
        const int lines = 3 + static_cast<int>(random() % 6);
        for (int line = 0; line < lines; line++) {
            const int length = static_cast<int>(random() % 7);
            for (int i = 0; i < length; i++)
                text += pieces[random() % sizeof pieces];
            if (line + 1 < lines)
                text += random() % 3 ? "\n" : "\r\n";
        }
        for (const Operation &operation : operations) {
            LinesFixture fixture;
            fixture.SetText(text);
            fixture.editor.Call(Tessera::ECM_EMPTY_UNDO_BUFFER);
            // The fixture was built empty, so the text to which undoing must lead back is given
            // here.
            fixture.original = text;
            // A selection over at least two lines.
            const std::intptr_t lineCount = fixture.editor.Call(Tessera::ECM_GET_LINE_COUNT);
            // The first line is never the document's last, which leaves room for a second one.
            // With 5 lines and first 2, last is 3 or 4.
            const std::intptr_t first = static_cast<std::intptr_t>(random() % static_cast<unsigned>(lineCount - 1));
            const std::intptr_t last =
                first + 1 + static_cast<std::intptr_t>(random() % static_cast<unsigned>(lineCount - first - 1));
            const std::intptr_t firstStart = fixture.editor.Call(Tessera::ECM_POSITION_FROM_LINE, first);
            const std::intptr_t lastEnd = fixture.editor.Call(Tessera::ECM_GET_LINE_END_POSITION, last);
            const bool firstEmpty = fixture.editor.Call(Tessera::ECM_GET_LINE_END_POSITION, first) == firstStart;
            const bool lastEmpty = fixture.editor.Call(Tessera::ECM_POSITION_FROM_LINE, last) == lastEnd;
            // Half the time the selection starts one character into its first line or stops one
            // short of its last line's end, to reach the rules for partly covered lines. An empty
            // line has no character to skip; the offset would land in its break or in the line
            // before.
            const std::intptr_t anchor = firstStart + (!firstEmpty && random() % 2 ? 1 : 0);
            const std::intptr_t caret = lastEnd - (!lastEmpty && random() % 2 ? 1 : 0);
            if (caret <= anchor)
                continue;
            // Both directions, since a command must not depend on the caret being the later end.
            if (random() % 2)
                fixture.Select(anchor, caret);
            else
                fixture.Select(caret, anchor);
            // Both sizes are taken before the command runs, while line numbers still fit the old
            // text. The part behind is measured from the document's end, as the command may change
            // the length of what precedes it.
            const auto keptBefore = static_cast<std::size_t>(fixture.editor.Call(
                Tessera::ECM_POSITION_FROM_LINE, std::max<std::intptr_t>(first - operation.neighbourLines, 0)));
            const std::size_t keptAfter =
                text.size() - static_cast<std::size_t>(fixture.editor.Call(Tessera::ECM_POSITION_FROM_LINE,
                                                                           last + 1 + operation.neighbourLines));
            operation.command(fixture);
            // Kept now, because counting the undo steps below changes the document back.
            const std::string after = fixture.Text();
            const std::string context = std::string(operation.name) + " on \"" + text + "\"";
            ASSERT_GE(after.size(), keptBefore) << context;
            EXPECT_EQ(after.substr(0, keptBefore), text.substr(0, keptBefore)) << context;
            // Without this the unsigned subtraction in the next check could wrap round, and substr
            // would throw.
            ASSERT_GE(after.size(), keptAfter) << context;
            EXPECT_EQ(after.substr(after.size() - keptAfter), text.substr(text.size() - keptAfter)) << context;
            // A command that finds nothing to change must leave no empty step in the history.
            EXPECT_EQ(fixture.UndoStepsToOriginal(), after == text ? 0 : 1) << context;
        }
    }
}

} // namespace
} // namespace Korvelin::CommandsTest
