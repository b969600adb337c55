// Tests of the diff colouriser through the catalogue lexer "diff": the style
// of each kind of line and the folds of command, file and hunk headers.
#include <memory>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "lexers/LexerHarness.h"
#include "lexers/StyleRunText.h"
#include "lexers/markup/LexDiff.h"

namespace Tessera::Internal::LexDiffTests {
namespace {

std::unique_ptr<LexerHarness> Styled(std::string_view text) {
    auto harness = std::make_unique<LexerHarness>("diff");
    harness->StoreProperty("fold", "1");
    harness->SetText(text);
    harness->StyleAll();
    return harness;
}

TEST(LexDiffTest, IssueRows) {
    auto harness = Styled("diff --git a b\nindex 1..2\n--- a/x\n+++ b/x\n@@ -1 +1 @@\n-a\n+b");
    EXPECT_EQ(harness->StyleRuns(), "2:15 1:11 3:16 4:12 5:3 6:2");
    EXPECT_EQ(harness->FoldLevelsHex(), "2400 401 401 2401 2402 403 403");
}

TEST(LexDiffTest, LineKinds) {
    const struct {
        const char *line;
        int style;
    } cases[] = {
        {"--- a/file.c", DiffSourceAndDestination},
        {"--- 12,15 ----", DiffPosition},
        {"---", DiffPosition},
        {"----", DiffCombinedRemoval},
        {"---x", DiffLineRemoval},
        {"+++ b/file.c", DiffSourceAndDestination},
        {"+++ 3", DiffPosition},
        // A line number beyond the int range is still a number.
        {"--- 4294967296", DiffPosition},
        {"@@ -1,4 +1,5 @@", DiffPosition},
        {"12a13", DiffPosition},
        {"***************", DiffPosition},
        {"*** 1,5 ****", DiffPosition},
        {"*** old.c", DiffSourceAndDestination},
        {"==== x", DiffSourceAndDestination},
        {"? new", DiffSourceAndDestination},
        {"Index: x", DiffCommand},
        {"", DiffComment},
        {"text", DiffComment},
        {" context", DiffContext},
        {"!changed", DiffLineChange},
        {"> added", DiffLineAddition},
        {"< gone", DiffLineRemoval},
        {"++x", DiffCombinedAddition},
        {"+-x", DiffCombinedRemovalAdded},
        {"-+x", DiffCombinedAdditionGone},
        {"--x", DiffCombinedRemoval},
    };
    for (const auto &c : cases) {
        const std::string text = std::string(c.line) + "\nx";
        EXPECT_EQ(Styled(text)->Styles()[0], c.style) << c.line;
    }
}

TEST(LexDiffTest, Folds) {
    // A range line beginning with "-" is a position line that folds as a body line.
    EXPECT_EQ(Styled("*** a\n--- 1,5 ----\nx")->FoldLevelsHex(), "2401 402 402");
    // Only the last of several equal headers folds.
    EXPECT_EQ(Styled("diff a\ndiff b\nx")->FoldLevelsHex(), "400 2400 401");
    // Without folding no level is written.
    LexerHarness harness("diff");
    harness.SetText("diff a\nx");
    harness.StyleAll();
    EXPECT_EQ(harness.FoldLevelsHex(), "400 400");
}

} // namespace
} // namespace Tessera::Internal::LexDiffTests
