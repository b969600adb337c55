/*
 * Runs line sorting and line alignment on small documents and compares the whole result, selection
 * included. Each table row holds a text with its selection marked; the loop loads it into a fresh
 * fixture, runs the command, reads the text back with its marks and only then undoes. A command
 * that changed the text must have left exactly one undo step, and one that changed nothing must
 * have left none. Separate tests cover shuffling, rectangles, bytes that cannot be converted and
 * lines too long to align.
 */
#include "commands/lines/AlignLines.h"
#include "commands/lines/SortLines.h"
#include "commands/shell/CommandStringIds.h"
#include "tests/commands/lines/LinesFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace Korvelin::CommandsTest {
namespace {

using namespace Korvelin::Commands;

// Digit runs compare by value, as the system's logical comparison does.
class DigitRunComparisons : public OrdinalLineComparisons {
public:
    // Walks both texts together and stops at the first difference. For "x10" and "x9" the x units
    // match, then the runs give 10 and 9, so the result is 1; an ordinal comparison would stop at
    // '1' < '9' and put "x10" first. Runs of equal value count as equal whatever their length, so
    // "07" equals "7".
    int CompareLogical(std::u16string_view a, std::u16string_view b) override {
        std::size_t i = 0;
        std::size_t j = 0;
        while (i < a.size() && j < b.size()) {
            if (IsDigit(a[i]) && IsDigit(b[j])) {
                std::uint64_t x = 0;
                std::uint64_t y = 0;
                while (i < a.size() && IsDigit(a[i]))
                    x = x * 10 + (a[i++] - u'0');
                while (j < b.size() && IsDigit(b[j]))
                    y = y * 10 + (b[j++] - u'0');
                if (x != y)
                    return x < y ? -1 : 1;
                // Both indexes already stand after their digit runs, so the single-unit step below
                // must be skipped.
                continue;
            }
            if (a[i] != b[j])
                return a[i] < b[j] ? -1 : 1;
            i++;
            j++;
        }
        // One text has run out: the one with units left is the greater, and 0 means both ended
        // together.
        return (i < a.size()) - (j < b.size());
    }

private:
    static bool IsDigit(char16_t unit) { return unit >= u'0' && unit <= u'9'; }
};

struct SortCase {
    const char *before;
    std::uint32_t flags;
    const char *after;
};

TEST(SortLines, OrdersAndDuplicates) {
    using namespace SortFlag;
    const SortCase cases[] = {
        {"{b\na\nc}", 0, "{a\nb\nc}"},
        {"{b\na\nc}", Descending, "{c\nb\na}"},
        {"}b\na\nc{", 0, "}a\nb\nc{"}, // the caret stays on its side
        {"{x10\nx9\nx1}", Logical, "{x1\nx9\nx10}"},
        {"{x10\nx9\nx1}", 0, "{x1\nx10\nx9}"},
        {"{apple\nb\nApple}", CaseInsensitive | MergeDuplicates, "{apple\nb}"},
        {"{a\nb\na\nc\nb}", MergeDuplicateLines, "{a\nb\nc}"},
        {"{a\nb\na\nc\nb}", RemoveDuplicateLines, "{c}"},
        {"{a\nb\na\nc\nb}", RemoveUnique | DontSort, "{a\nb\na\nb}"},
        {"{a\nb\na\nc\nb}", RemoveDuplicates, "{c}"},
        {"{x.txt\ny.c\nz.md}", GroupByFileType, "{y.c\nz.md\nx.txt}"},
        {"{b\na\n}c", 0, "{a\nb\n}c"},   // an end at a line start leaves that line
        {"x\n{b\r\na}", 0, "x\n{a\nb}"}, // the document's line ends; none after its last line
        {"{b\na\n}", 0, "{a\nb\n}"},
        {"{a\nb}", 0, "{a\nb}"},       // already in order: nothing written
        {"{a}b\n", 0, "{a}b\n"},       // one line: nothing
        {"{b\na}", Shuffle, "{a\nb}"}, // two lines always swap
        {"{b\n\na}", 0, "{\na\nb}"},
    };
    for (const SortCase &c : cases) {
        LinesFixture fixture(c.before);
        // The expected texts use "\n". Without this call sorted lines are joined with "\r\n", as
        // KeepsBytesTheCodePageCannotConvert expects.
        fixture.editor.Call(Tessera::ECM_SET_EOL_MODE, 2);
        DigitRunComparisons comparisons;
        SortLines(fixture.view, c.flags, {.comparisons = comparisons, .tabWidth = 4, .shuffleSeed = 7});
        EXPECT_EQ(fixture.Marked(), c.after) << c.before << " flags " << c.flags;
        // Has to be worked out before the undo steps are counted, because counting them takes the
        // text back to the original.
        const bool changed = fixture.original != fixture.Text();
        EXPECT_EQ(fixture.UndoStepsToOriginal(), changed ? 1 : 0) << c.before;
    }
}

TEST(SortLines, ShuffleMovesEveryLine) {
    LinesFixture fixture("{0\n1\n2\n3\n4\n5\n6\n7}");
    fixture.editor.Call(Tessera::ECM_SET_EOL_MODE, 2);
    OrdinalLineComparisons comparisons;
    SortLines(fixture.view, SortFlag::Shuffle, {.comparisons = comparisons, .shuffleSeed = 12345});
    const std::string text = fixture.Text();
    // Eight digits and seven line breaks. The loop reads the digits at offsets 0, 2, up to 14, so
    // a text of another length must end the test here.
    ASSERT_EQ(text.size(), 15u);
    std::string sorted;
    for (std::size_t line = 0; line < 8; line++) {
        EXPECT_NE(text[line * 2], static_cast<char>('0' + line)) << text;
        sorted += text[line * 2];
    }
    // Sorting the collected digits shows that no line was lost or doubled, which the check for
    // moved lines alone would not notice.
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, "01234567");
}

TEST(SortLines, ColumnSortOfARectanglePadsAndKeepsTheRectangle) {
    LinesFixture fixture("ab  zz\nxy  aa\ncd\nef  mm");
    fixture.editor.Call(Tessera::ECM_SET_EOL_MODE, 2);
    fixture.editor.Call(Tessera::ECM_SET_RECT_SELECTION_ANCHOR, 4);            // line 0, column 4
    fixture.editor.Call(Tessera::ECM_SET_RECT_SELECTION_CARET, 7 + 7 + 3 + 6); // line 3, column 6
    OrdinalLineComparisons comparisons;
    // The keys are columns 4 to 6 of each line: "zz", "aa", nothing and "mm".
    SortLines(fixture.view, SortFlag::ColumnSort, {.comparisons = comparisons, .tabWidth = 4});
    // "cd" is filled to the rectangle's width, so its key is empty and sorts first.
    EXPECT_EQ(fixture.Text(), "cd    \nxy  aa\nef  mm\nab  zz");
    EXPECT_TRUE(fixture.editor.Call(Tessera::ECM_IS_RECTANGULAR_SELECTION));
    EXPECT_EQ(fixture.editor.Call(Tessera::ECM_GET_RECT_SELECTION_ANCHOR), 4);
    EXPECT_EQ(fixture.editor.Call(Tessera::ECM_GET_RECT_SELECTION_CARET), 7 + 7 + 7 + 6);
    EXPECT_EQ(fixture.UndoStepsToOriginal(), 1);
}

TEST(SortLines, KeepsBytesTheCodePageCannotConvert) {
    // An invalid UTF-8 byte is written back as it was, not as a replacement character.
    LinesFixture fixture("{b\xFF\na}");
    OrdinalLineComparisons comparisons;
    SortLines(fixture.view, 0, {.comparisons = comparisons});
    EXPECT_EQ(fixture.Text(), "a\r\nb\xFF");
}

struct AlignCase {
    const char *before;
    AlignMode mode;
    const char *after;
};

// Lines are fitted to the widest one selected. Justify spreads the spare blanks over the gaps: "a
// b c" in 9 columns has 6 for two gaps, 3 each, and in 8 columns 5, where the later gap gets the
// extra one. JustifyParagraphs leaves a paragraph's last line alone, and takes the width from the
// whole selection: "aa b c d" is stretched to the 9 columns of a line in the next paragraph.
TEST(AlignLines, Modes) {
    const AlignCase cases[] = {
        {"{a b\nccc dd}", AlignMode::Right, "{   a b\nccc dd\n}"},
        {"{ab\nabcdefg}", AlignMode::Centre, "{  ab\nabcdefg\n}"},
        {"{a b c\nab\nabcdef}", AlignMode::Centre, "{a  b c\n  ab\nabcdef\n}"},
        {"{a b c\nabcdefghi}", AlignMode::Justify, "{a   b   c\nabcdefghi\n}"},
        {"{a b c\nabcdefgh}", AlignMode::Justify, "{a  b   c\nabcdefgh\n}"},
        {"{  a   b\n    ccc}", AlignMode::Left, "{  a b\n  ccc\n}"}, // the smallest indentation for all
        {"{a b\n \t\nc}", AlignMode::Left, "{a b\n\nc\n}"},          // blank lines lose their blanks
        {"{a b\nc\n}d  e", AlignMode::Left, "{a b\nc\n}d  e"},       // an end at a line start leaves that line
        {"{a b c d e\nf g\n\nh i j k l\nm n o p q\nr s}", AlignMode::JustifyParagraphs,
         "{a b c d e\nf g\n\nh i j k l\nm n o p q\nr s\n}"},
        {"{aa b c d\nf g\n\nabcdefghi}", AlignMode::JustifyParagraphs, "{aa b c  d\nf g\n\nabcdefghi\n}"},
    };
    for (const AlignCase &c : cases) {
        // The added line break lets the selection end at the start of a following line, where most
        // rows expect the "}" afterwards.
        LinesFixture fixture(std::string(c.before) + "\n");
        fixture.editor.Call(Tessera::ECM_SET_EOL_MODE, 2);
        fixture.editor.Call(Tessera::ECM_SET_USE_TABS, 0);
        AlignLines(fixture.shell, c.mode);
        // If the expected text ends with "}", it already holds the added break before the mark;
        // otherwise the break is still to be appended.
        EXPECT_EQ(fixture.Marked(), std::string(c.after) + (std::string(c.after).back() == '}' ? "" : "\n"))
            << c.before;
        const bool changed = fixture.original != fixture.Text();
        EXPECT_EQ(fixture.UndoStepsToOriginal(), changed ? 1 : 0) << c.before;
        EXPECT_TRUE(fixture.standIns.messages.shown.empty());
    }
}

TEST(AlignLines, TooLongLinesChangeNothing) {
    // 600 two-unit characters: 600 columns but 1,200 UTF-16 units once converted.
    std::string wide;
    for (int i = 0; i < 600; i++)
        wide += "\xF0\x9F\x98\x80";
    const std::string tooWide[] = {wide + " x", std::string(1030, 'a') + " b"};
    for (const std::string &line : tooWide) {
        // The first line alone could be aligned, so an unchanged text shows that one long line
        // stops the command for the whole selection.
        LinesFixture fixture("{ a  b\n" + line + "}");
        AlignLines(fixture.shell, AlignMode::Right);
        EXPECT_EQ(fixture.Text(), fixture.original);
        EXPECT_EQ(fixture.UndoStepsToOriginal(), 0);
        EXPECT_EQ(fixture.standIns.messages.Ids(), std::vector<unsigned>{IDS_MSG_LINES_TOO_LONG});
    }
    // Just under the limit, whole: nothing is cut off.
    LinesFixture fixture("{a b\n" + std::string(1000, 'c') + " d}");
    // The long line has 1,002 columns and "a b" has 3, hence 999 blanks. The second text refused
    // above has 1,032 units.
    AlignLines(fixture.shell, AlignMode::Right);
    EXPECT_EQ(fixture.Text(), std::string(999, ' ') + "a b\n" + std::string(1000, 'c') + " d");
}

} // namespace
} // namespace Korvelin::CommandsTest
