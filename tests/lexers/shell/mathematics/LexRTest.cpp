// Tests of the R colouriser through the catalogue lexer "r" with the
// built-in scheme's lists, folded by the shared bracket folder: style runs,
// line states, fold levels and double-byte text.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "lexers/SchemeKeywordLists.h"
#include "lexers/StyleRunText.h"
#include "lexers/shell/mathematics/LexR.h"

namespace Tessera::Internal::LexRTests {
namespace {

// Checks how R text is coloured and folded through a harness around the "r" lexer. SetUp loads the
// keyword lists and turns folding on. CheckRuns compares style runs of short snippets, while Style
// leaves one text in the harness so that a test can read its styles, line states and fold levels
// afterwards; the next call replaces that text.
class LexRTest : public ::testing::Test {
protected:
    LexerHarness harness{"r"};

    void SetUp() override {
        StoreSchemeKeywords(harness, Korvelin::Schemes::BuiltinRCode);
        harness.StoreProperty("fold", "1");
    }

    void CheckRuns(const std::vector<SnippetRuns> &cases) { ExpectSnippetRuns(harness, cases); }

    void Style(const std::string &text) {
        harness.SetText(text);
        harness.StyleAll();
    }
};

TEST_F(LexRTest, RawStrings) {
    // A raw string ends only at its own bracket followed by as many dashes as it opened with and
    // the same quote: after r"--[ the text ]-" is still content and ]--" closes. Backslashes are
    // plain text inside, but formats such as %d are still coloured.
    CheckRuns({
        {"r\"--[ a ]-\" ]--\" x", "11'r\"--[ a ]-\" ]--\"' 0' ' 4'x'"},
        {"R'(a)' r'{b}'", "10'R'(a)'' 0' ' 10'r'{b}''"},
        // No bracket after the dashes: a name and an ordinary string.
        {"r\"-x\"", "4'r' 9'\"-x\"'"},
        {"r'(\\d%d)'", "10'r'(\\d' 13'%d' 10')''"},
    });
    Style("x <- r\"-(a\nb)\"\n)-\" y\n");
    // Both lines that end inside the raw string carry a non-zero state, since b)" lacks the dash
    // and does not close it; the state returns to 0 after )-".
    EXPECT_EQ(harness.LineStatesHex(), "152 152 0 0");
    EXPECT_EQ(RenderStyleRuns("x <- r\"-(a\nb)\"\n)-\" y\n", harness.Styles()),
              "4'x' 0' ' 5'<-' 0' ' 11'r\"-(a\\nb)\"\\n)-\"' 0' ' 4'y' 0'\\n'");
}

TEST_F(LexRTest, NamesKeywordsAndFunctions) {
    // A name takes the function style 16 when "(" follows on the same line, blanks allowed; across
    // a line end it stays a plain name. A dot splits names, and a keyword beside one, as in x.if
    // or if.y, is no longer a keyword.
    CheckRuns({
        {"function(x) if (a) NULL", "14'function' 5'(' 4'x' 5')' 0' ' 14'if' 0' ' 5'(' 4'a' 5')' 0' ' 14'NULL'"},
        {"f  (1)", "16'f' 0'  ' 5'(' 3'1' 5')'"},
        {"f\n(1)", "4'f' 0'\\n' 5'(' 3'1' 5')'"},
        {"a.b.c(x)", "4'a' 5'.' 4'b' 5'.' 16'c' 5'(' 4'x' 5')'"},
        {"x.if if.y", "4'x' 5'.' 4'if' 0' ' 4'if' 5'.' 4'y'"},
        {"1e-5 0x1p+3 1..2", "3'1e-5' 0' ' 3'0x1p+3' 0' ' 3'1' 5'..' 3'2'"},
        {"a %in% b %o", "4'a' 0' ' 6'%in%' 0' ' 4'b' 0' ' 6'%o'"},
        {"`my var`", "7'`my var`'"},
        {"#line 3\nx # line", "15'#line 3\\n' 4'x' 0' ' 1'# line'"},
    });
}

TEST_F(LexRTest, EscapesAndFormats) {
    // For a backslash at the line end only the backslash takes the escape style, and the string
    // runs on. The percent signs in "5% d" and "/%41 " start no format.
    CheckRuns({
        {"\"\\u{00e9}x\\n\"", "9'\"' 12'\\u{00e9}' 9'x' 12'\\n' 9'\"'"},
        {"'a\\\nb'", "8''a' 12'\\' 8'\\nb''"},
        {"\"%2$-5.2f %*3$d %% 5% d\"", "9'\"' 13'%2$-5.2f' 9' ' 13'%*3$d' 9' ' 13'%%' 9' 5% d\"'"},
        {"\"http://x/%41 %s\"", "9'\"http://x/%41 ' 13'%s' 9'\"'"},
    });
}

TEST_F(LexRTest, CommentLinesAndBracketsFold) {
    Style("# a\n# b\n# c\nf <- function() {\n  x\n}\n");
    EXPECT_EQ(harness.LineStatesHex(), "1 1 1 0 0 0 0");
    // The closing "}" still belongs to the fold at 401; only the line after it drops back to 400.
    EXPECT_EQ(harness.FoldLevelsHex(), "4012400 4010401 4000401 4012400 4010401 4000401 400");
    // "#line" sets no comment-line bit; a comment after code neither.
    Style("#line 1\nx # c\n");
    EXPECT_EQ(harness.LineStatesHex(), "0 0 0");
}

TEST_F(LexRTest, DoubleByteTrailBytesAreNoSyntax) {
    // The trail bytes are "\", "|", "{" and "}"; a "\" read alone would escape the closing quote
    // or backtick.
    ExpectDoubleByteStylesLikeSingleByte(harness, {
                                                      {"\"\x95\x5C\" x", "\"A\" x"},
                                                      {"'\x83\x7C' y", "'A' y"},
                                                      {"# \x81\x7B\nz", "# A\nz"},
                                                      {"r\"(\x81\x7D)\" w", "r\"(A)\" w"},
                                                      {"`\x95\x5C` v", "`A` v"},
                                                  });
}

} // namespace
} // namespace Tessera::Internal::LexRTests
