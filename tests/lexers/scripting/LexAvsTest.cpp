// Tests of the AviSynth lexer through the catalogue lexer "avs" with the
// built-in scheme's lists: comments, strings, embedded scripts, numbers and
// words, line states, fold levels and double-byte text.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "lexers/SchemeKeywordLists.h"
#include "lexers/StyleRunText.h"
#include "lexers/scripting/LexAvs.h"

namespace Tessera::Internal::LexAvsTests {
namespace {

class LexAvsTest : public ::testing::Test {
protected:
    LexerHarness harness{"avs"};

    void SetUp() override {
        StoreSchemeKeywords(harness, Korvelin::Schemes::BuiltinAviSynthScript);
        harness.StoreProperty("fold", "1");
    }

    void CheckRuns(const std::vector<SnippetRuns> &cases) { ExpectSnippetRuns(harness, cases); }

    void Style(const std::string &text) {
        harness.SetText(text);
        harness.StyleAll();
    }
};

TEST_F(LexAvsTest, CommentsAndTaskMarkers) {
    CheckRuns({
        {"[* a [* b *] c *] x", "2'[* a [* b *] c *]' 0' ' 7'x'"},
        {"/*/ a */ b", "1'/*/ a */' 0' ' 7'b'"},
        {"[*] *] x", "2'[*] *]' 0' ' 7'x'"},
        {"# TODO: x\n/* FIXME */", "3'# ' 4'TODO' 3': x\\n' 1'/* ' 4'FIXME' 1' */'"},
        {"# a \\\nb\nc", "3'# a \\\\nb\\n' 7'c'"},
        {"a */ *]", "7'a' 0' ' 6'*/' 0' ' 6'*]'"},
    });
    Style("# a \\\nb\nx # c\n");
    EXPECT_EQ(harness.LineStatesHex(), "3 1 0 0");
    Style("[* a\n[* b\nc *]\n*]\n");
    EXPECT_EQ(harness.LineStatesHex(), "8 10 8 0 0");
}

TEST_F(LexAvsTest, StringsNumbersAndWords) {
    CheckRuns({
        {"\"a\\\" x", "8'\"a\\\"' 0' ' 7'x'"},
        {"e\"a\\\"b\" E\"c\"", "10'e\"a' 11'\\\"' 10'b\"' 0' ' 7'E' 8'\"c\"'"},
        {"\"\"\"say \"hi\" '\"\"\"", "9'\"\"\"say \"hi\" '\"\"\"'"},
        {"1..2 1e-3 1-2 $FF $g", "5'1' 6'.' 5'.2' 0' ' 5'1e-3' 0' ' 5'1' 6'-' 5'2' 0' ' 5'$FF' 0' $' 7'g'"},
        {"Trim(x) f(1) Width Width(x) if",
         "13'Trim' 6'(' 7'x' 6')' 0' ' 17'f' 6'(' 5'1' 6')' 0' ' 16'Width' 0' ' 17'Width' 6'(' 7'x' 6')' 0' ' "
         "12'if'"},
        {"AutoCrop (c) Abs(1)", "14'AutoCrop' 0' ' 6'(' 7'c' 6')' 0' ' 15'Abs' 6'(' 5'1' 6')'"},
    });
}

// An embedded script runs from the opening delimiter after "eval(" to the
// closing one; a later triple-quoted text is a string again.
TEST_F(LexAvsTest, EmbeddedScriptsEndAtTheirClosingDelimiter) {
    CheckRuns({
        {"Eval( \"\"\"\nif x\n\"\"\")\nSubtitle(\"\"\"if\"\"\")",
         "15'Eval' 6'(' 0' ' 9'\"\"\"' 0'\\n' 12'if' 0' ' 7'x' 0'\\n' 9'\"\"\"' 6')' 0'\\n' 13'Subtitle' 6'(' "
         "9'\"\"\"if\"\"\"' 6')'"},
        {"eval(\n\"\"\"x\"\"\")", "15'eval' 6'(' 0'\\n' 9'\"\"\"x\"\"\"' 6')'"},
        {"eval(\"a\" \"\"\"x\"\"\")", "15'eval' 6'(' 8'\"a\"' 0' ' 9'\"\"\"x\"\"\"' 6')'"},
    });
    Style("GScript(\"\"\"\nx\n\"\"\")\ny\n");
    EXPECT_EQ(harness.LineStatesHex(), "4 4 0 0 0");
}

TEST_F(LexAvsTest, NestedCommentsFoldLevelByLevel) {
    Style("[* a\n[* b\n*]\n*]\nx\n");
    EXPECT_EQ(harness.FoldLevelsHex(), "4012400 4022401 4010402 4000401 4000400 400");
    Style("# a\n# b\n# c\nx\n");
    EXPECT_EQ(harness.FoldLevelsHex(), "4012400 4010401 4000401 4000400 400");
    Style("f(x)\n{\n  y\n}\n");
    EXPECT_EQ(harness.FoldLevelsHex(), "4012400 4010401 4010401 4000401 400");
}

// A call that begins after an escape that took the line end goes on in the
// escaped string.
TEST_F(LexAvsTest, ARestyleAfterAnEscapedLineEndStaysInTheString) {
    const std::string text = "x = e\"a\\\nb\\\" c\" d\n";
    Style(text);
    const std::string whole = harness.StyleRuns();
    harness.StyleRange(harness.Document().StartOfLine(1), harness.Length());
    EXPECT_EQ(harness.StyleRuns(), whole);
    EXPECT_EQ(RenderStyleRuns(text, harness.Styles()),
              "7'x' 0' ' 6'=' 0' ' 10'e\"a' 11'\\\\n' 10'b' 11'\\\"' 10' c\"' 0' ' 7'd' 0'\\n'");
}

TEST_F(LexAvsTest, DoubleByteTrailBytesAreNoSyntax) {
    ExpectDoubleByteStylesLikeSingleByte(harness, {
                                                      // 表 and ソ end in "\": no escape, no continuation.
                                                      {"e\"\x95\x5C\" x", "e\"A\" x"},
                                                      {"# \x83\x5C\nx", "# A\nx"},
                                                      // ー holds "[": no nestable comment.
                                                      {"\x81\x5B* x", "@* x"},
                                                  });
}

} // namespace
} // namespace Tessera::Internal::LexAvsTests
