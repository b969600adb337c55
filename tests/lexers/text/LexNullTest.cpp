/*
 * Checks the lexer "null", which leaves style bytes as they are and, when the "fold" property is
 * on, derives fold levels from indentation. Each test builds its own harness, sets properties and
 * text, styles, and then reads styles or levels back. Levels are hexadecimal, 400 plus the indent,
 * with 2000 added on a line that heads a block.
 */
#include <gtest/gtest.h>

#include "lexers/LexerHarness.h"

namespace Tessera::Internal::LexNullTests {
namespace {

TEST(LexNullTest, WithoutFoldNothingChangesButTheRangeIsStyled) {
    LexerHarness harness("null");
    harness.SetText("a\n    b\nc\n");
    harness.StyleAll();
    EXPECT_EQ(harness.StyleRuns(), "0:10");
    EXPECT_EQ(harness.FoldLevelsHex(), "400 400 400 400");
    EXPECT_EQ(harness.Text().StyledTo(), harness.Length());
}

TEST(LexNullTest, KeepsExistingStyles) {
    LexerHarness harness("null");
    harness.SetText("abc");
    const unsigned char styles[] = {7, 7, 7};
    harness.Document().BeginStylingAt(0);
    harness.Document().WriteStyles(3, styles);
    harness.StyleAll();
    EXPECT_EQ(harness.StyleRuns(), "7:3");
}

TEST(LexNullTest, FoldsByIndentation) {
    struct Case {
        const char *name;
        const char *text;
        const char *levels;
    };
    // A blank line takes the level of the next visible line, not its own indent: in "a\n  \nb" the
    // middle line stays at 400 and "a" gets no header flag.
    const Case cases[] = {
        {"nested indentation", "a\n    b\n        c\n    d\ne", "2400 2404 408 404 400"},
        {"tab counts to the next multiple of 4", "a\n\tb\n    c\nd", "2400 404 404 400"},
        {"blank lines end the block before them", "a\n    b\n\n\nc", "2400 404 400 400 400"},
        {"blank first line keeps its own level", "\n  a\nb", "400 402 400"},
        {"blank lines at the end", "a\n  b\n\n", "2400 402 400 400"},
        {"deeper blank line", "a\n  \nb", "400 400 400"},
    };
    for (const Case &c : cases) {
        LexerHarness harness("null");
        harness.StoreProperty("fold", "1");
        harness.SetText(c.text);
        harness.StyleAll();
        EXPECT_EQ(harness.FoldLevelsHex(), c.levels) << c.name;
    }
}

TEST(LexNullTest, RestartsAtThePreviousVisibleLine) {
    LexerHarness harness("null");
    harness.StoreProperty("fold", "1");
    harness.SetText("a\n    b\n\n\n    c\nd");
    harness.StyleAll();
    const std::string whole = harness.FoldLevelsHex();
    for (Line line = 0; line < harness.LineCount(); line++)
        harness.Document().SetFoldLevelOfLine(line, 0);
    // Styling from the blank line 3 restarts at line 1.
    harness.StyleRange(harness.Document().StartOfLine(3), harness.Length());
    EXPECT_EQ(harness.FoldLevelsHex(), "0 " + whole.substr(whole.find(' ') + 1));
}

} // namespace
} // namespace Tessera::Internal::LexNullTests
