// Line-ending counts and modes, and the indentation votes of loaded text and what they set.
#include "app/core/files/IndentationDetection.h"
#include "app/core/files/LineEndings.h"
#include "schemes/filevars/FileVariables.h"

#include <gtest/gtest.h>

namespace Korvelin::App {
namespace {

TEST(LineEndingCounts, CountsAndMode) {
    struct Case {
        std::string_view text;
        EolMode defaultMode;
        std::int64_t crLf, cr, lf;
        EolMode mode;
        bool inconsistent;
    };
    const Case cases[] = {
        {"", EolMode::Lf, 0, 0, 0, EolMode::Lf, false},
        {"a\r\nb\nc\n", EolMode::CrLf, 1, 0, 2, EolMode::Lf, true},
        {"a\r\nb\r\n", EolMode::Lf, 2, 0, 0, EolMode::CrLf, false},
        {"a\rb\rc\n", EolMode::CrLf, 0, 2, 1, EolMode::Cr, true},
        {"a\nb\r", EolMode::Cr, 0, 1, 1, EolMode::Cr, true},   // the default keeps a tie
        {"a\nb\r", EolMode::CrLf, 0, 1, 1, EolMode::Lf, true}, // LF wins a tie with CR
        {"\r\n\r\n\n\n", EolMode::Cr, 2, 0, 2, EolMode::CrLf, true},
        {"\r\r\n\n\r", EolMode::Lf, 1, 2, 1, EolMode::Cr, true}, // CR followed by CR LF
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
        const LineEndingCounts counts = CountLineEndings(c.text);
        EXPECT_EQ(counts.crLf, c.crLf);
        EXPECT_EQ(counts.cr, c.cr);
        EXPECT_EQ(counts.lf, c.lf);
        EXPECT_EQ(counts.LineCount(), c.crLf + c.cr + c.lf + 1);
        EXPECT_EQ(ChooseEolMode(counts, c.defaultMode), c.mode);
        EXPECT_EQ(counts.Inconsistent(), c.inconsistent);
    }
}

TEST(LineEndingCounts, LineEndsAtEveryPlaceOfALongTextAreCounted) {
    // Line ends at every offset from a word boundary, alone and in runs, a CR
    // LF pair across two words, and text ending in a CR.
    std::string text;
    std::int64_t crLf = 0, cr = 0, lf = 0;
    for (int gap = 0; gap < 20; gap++) {
        text += std::string(static_cast<std::size_t>(gap), 'x');
        switch (gap % 4) {
        case 0:
            text += "\r\n";
            crLf++;
            break;
        case 1:
            text += "\n";
            lf++;
            break;
        case 2:
            text += "\r";
            cr++;
            break;
        default:
            text += "\n\n\r\n";
            lf += 2;
            crLf++;
            break;
        }
    }
    // Each shift puts every line end at another place in its word.
    for (std::size_t shift = 0; shift < 8; shift++) {
        SCOPED_TRACE(shift);
        const LineEndingCounts counts = CountLineEndings(std::string(shift, 'y') + text);
        EXPECT_EQ(counts.crLf, crLf);
        EXPECT_EQ(counts.cr, cr);
        EXPECT_EQ(counts.lf, lf);
    }
    const LineEndingCounts tail = CountLineEndings(text + "abcdefghij\r");
    EXPECT_EQ(tail.cr, cr + 1);
    EXPECT_EQ(tail.crLf, crLf);
}

TEST(LineEndingCounts, DefaultModeSetting) {
    EXPECT_EQ(EolModeFromSetting(0), EolMode::CrLf);
    EXPECT_EQ(EolModeFromSetting(1), EolMode::Lf);
    EXPECT_EQ(EolModeFromSetting(2), EolMode::Cr);
    EXPECT_EQ(EolModeFromSetting(7), EolMode::CrLf);
}

TEST(LineEndingCounts, LineEndingBoxes) {
    // The box lists CR+LF, LF, CR; the component numbers CR+LF, CR, LF.
    struct Case {
        int index;
        EolMode mode;
    } const cases[] = {{0, EolMode::CrLf}, {1, EolMode::Lf}, {2, EolMode::Cr}};
    for (const Case &c : cases) {
        EXPECT_EQ(EolModeOfComboIndex(c.index), c.mode) << c.index;
        EXPECT_EQ(EolComboIndex(c.mode), c.index) << c.index;
    }
    EXPECT_EQ(EolModeOfComboIndex(-1), EolMode::CrLf);
    EXPECT_EQ(EolModeOfComboIndex(3), EolMode::CrLf);
}

TEST(IndentationVotes, Winners) {
    const std::pair<std::string_view, int> cases[] = {
        {"a\n    b\n        c\n    d\n", 4},
        {"a\n  b\n    c\n  d\n", 2},
        {"a\n\tb\n\t\tc\n\td\n", 9},
        {"plain\ntext\n", 0},
        {"/*\n *\n *\n */\n", 0},                        // one space before '*' casts no vote
        {"x\n   * a\n   * b\n", 2},                      // three spaces before '*' count as two
        {"a\n            b\n", 0},                       // a jump of 12 says nothing: counter 0
        {"a\n   b\n   c\n   d\n\tx\n\ty\n", 3},          // equal indentation repeats the vote
        {"a\r\n    b\r\n\r\n        c\r\n", 4},          // empty lines change nothing
        {"a\n  b\n    c\n  d\n\te\n\tf\n\tg\n\th\n", 9}, // tabs outvote
    };
    for (const auto &[text, winner] : cases)
        EXPECT_EQ(VoteIndentation(text), winner) << testing::PrintToString(std::string(text));
}

TEST(IndentationVotes, OnlyTheFirstMegabyteCounts) {
    std::string text(IndentationScanLimit, 'x');
    text += "\n  a\n    b\n  c\n";
    EXPECT_EQ(VoteIndentation(text), 0);
}

// The vote stands in for what the file's variables leave open, never for what they say.
TEST(IndentationDetection, FillsOnlyWhatTheFileLeftOpen) {
    using namespace Schemes::FileVariableFound;
    constexpr std::string_view Spaces4 = "a\n    b\n        c\n    d\n";
    constexpr std::string_view Tabbed = "a\n\tb\n\t\tc\n\td\n";
    struct Case {
        const char *what;
        std::string_view text;
        std::uint32_t found;
        int tabWidth;
        bool tabsAsSpaces;
        std::uint32_t foundAfter;
        int tabWidthAfter;
        bool tabsAsSpacesAfter;
    };
    const Case cases[] = {
        {"nothing named: the vote of four spaces", Spaces4, 0, 0, false, 0x7, 4, true},
        {"nothing named: tabs", Tabbed, 0, 0, false, 0x4, 0, false},
        {"no vote", "plain\n", 0, 0, false, 0, 0, false},
        {"a named width stays under a vote of spaces", Spaces4, TabWidth | IndentWidth, 8, false, 0x7, 8, true},
        {"a named width stays under a vote of tabs", Tabbed, TabWidth | IndentWidth, 8, false, 0x7, 8, false},
        {"named spaces stay under a vote of tabs", Tabbed, TabsAsSpaces, 0, true, 0x4, 0, true},
        {"named tabs stay under a vote of spaces", Spaces4, TabsAsSpaces, 0, false, 0x7, 4, false},
        {"all three named: no vote", Spaces4, 0x7, 3, false, 0x7, 3, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Schemes::FileVariables variables;
        variables.found = c.found;
        variables.tabWidth = variables.indentWidth = c.tabWidth;
        variables.tabsAsSpaces = c.tabsAsSpaces;
        DetectIndentation(c.text, variables);
        EXPECT_EQ(variables.found, c.foundAfter);
        EXPECT_EQ(variables.tabWidth, c.tabWidthAfter);
        EXPECT_EQ(variables.indentWidth, c.tabWidthAfter);
        EXPECT_EQ(variables.tabsAsSpaces, c.tabsAsSpacesAfter);
    }
}

} // namespace
} // namespace Korvelin::App
