// Tests of the Mathematica colouriser, which folds as it colours, through
// the catalogue lexer "mathematica" with the built-in scheme's list: style
// runs, line states, fold levels and double-byte text.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "lexers/SchemeKeywordLists.h"
#include "lexers/StyleRunText.h"
#include "lexers/shell/mathematics/LexMathematica.h"

namespace Tessera::Internal::LexMathematicaTests {
namespace {

// Checks how Mathematica text is coloured and folded by running it through a harness around the
// "mathematica" lexer. SetUp loads the keyword list and turns folding on before a test styles its
// text. Expected runs such as "7'#1'" mean style 7 over "#1"; the depth test instead styles one
// text and then reads line states and fold levels from the same harness.
class LexMathematicaTest : public ::testing::Test {
protected:
    LexerHarness harness{"mathematica"};

    void SetUp() override {
        StoreSchemeKeywords(harness, Korvelin::Schemes::BuiltinMathematica);
        harness.StoreProperty("fold", "1");
    }

    void CheckRuns(const std::vector<SnippetRuns> &cases) { ExpectSnippetRuns(harness, cases); }

    void Style(const std::string &text) {
        harness.SetText(text);
        harness.StyleAll();
    }
};

TEST_F(LexMathematicaTest, SlotsCommentsAndNames) {
    // "#!" gives a style 1 line only at the start of the text; on a second line "#" and "!" are
    // coloured apart.
    CheckRuns({
        {"#1", "7'#1'"},
        {"(* a (* b *) c *) x", "2'(* a (* b *) c *)' 0' ' 8'x'"},
        {"## #name &", "7'##' 0' ' 7'#name' 0' ' 4'&'"},
        {"Module[{x_}, If[x, True]]", "9'Module' 4'[{' 8'x_' 4'},' 0' ' 9'If' 4'[' 8'x' 4',' 0' ' 9'True' 4']]'"},
        {"16^^FF 1.5`20 2.e-3", "3'16' 4'^^' 8'FF' 0' ' 3'1.5' 4'`' 3'20' 0' ' 3'2.e-3'"},
        {"a \\ b", "8'a' 0' ' 4'\\' 0' ' 8'b'"},
        {"#!/usr/bin/env wolfram\nx", "1'#!/usr/bin/env wolfram\\n' 8'x'"},
        {"x\n#!y", "8'x' 0'\\n' 7'#' 4'!' 8'y'"},
    });
}

TEST_F(LexMathematicaTest, StringsAndPlaceholders) {
    CheckRuns({
        {"\"a `name` b #x \\\" c\"", "5'\"a ' 7'`name`' 5' b ' 7'#x' 5' \\\" c\"'"},
        {"\"a `open b\"", "5'\"a `open b\"'"},
        {"\"multi\nline\" y", "5'\"multi\\nline\"' 0' ' 8'y'"},
    });
}

TEST_F(LexMathematicaTest, CommentDepthAndFolds) {
    Style("(* a (* b\n*) c *)\nf[\n x]\n");
    EXPECT_EQ(harness.LineStatesHex(), "2 0 0 0 0");
    // The low three digits are the line's own level from base 400, 2000 marks a fold header, and
    // the upper half holds the next line's level: 4012400 is a header at 400 followed by a line at
    // 401.
    EXPECT_EQ(harness.FoldLevelsHex(), "4012400 4000401 4012400 4000401 400");
    // Without "fold" the colouriser writes no levels.
    harness.StoreProperty("fold", "0");
    Style("f[\n x]\n");
    EXPECT_EQ(harness.FoldLevelsHex(), "400 400 400");
}

TEST_F(LexMathematicaTest, DoubleByteTrailBytesAreNoSyntax) {
    // The trail bytes are "\", "|" and "`"; read alone, the first would escape the closing quote.
    ExpectDoubleByteStylesLikeSingleByte(harness, {
                                                      {"\"\x95\x5C\" x", "\"A\" x"},
                                                      {"(* \x83\x7C *) y", "(* A *) y"},
                                                      {"\"\x81\x60 z\" w", "\"A z\" w"},
                                                  });
}

} // namespace
} // namespace Tessera::Internal::LexMathematicaTests
