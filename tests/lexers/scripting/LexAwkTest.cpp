// Tests of the awk colouriser through the catalogue lexer "awk" with the
// built-in scheme's lists: style runs of snippets, line states, fold levels
// and double-byte text.
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "lexers/SchemeKeywordLists.h"
#include "lexers/StyleRunText.h"
#include "lexers/scripting/LexAwk.h"

namespace Tessera::Internal::LexAwkTests {
namespace {

// Runs short awk texts through a text harness and compares the resulting style runs, line states
// and fold levels with expected strings. GoogleTest builds a new fixture for each test and calls
// SetUp first, so the word lists and the fold property are in place before a test styles anything.
// Most tests pass tables to the shared checkers; the restart test instead drives the harness
// itself and restyles one text from line after line. An expected run is a style number followed by
// its text in quotes, with a line end written as \n.
class LexAwkTest : public ::testing::Test {
protected:
    LexerHarness harness{"awk"};

    void SetUp() override {
        StoreSchemeKeywords(harness, Korvelin::Schemes::BuiltinAwkScript);
        harness.StoreProperty("fold", "1");
    }

    void CheckRuns(const std::vector<SnippetRuns> &cases) { ExpectSnippetRuns(harness, cases); }
    void CheckLines(const std::vector<FoldStateCase> &cases) { ExpectFoldsAndStates(harness, cases); }
};

// A percent sign starts a specifier only where the text after it fits: in the URL row "%20b" stays
// string text while "%d" gets style 8. A name has style 15 after "function" and 16 before a "("
// elsewhere.
TEST_F(LexAwkTest, DirectivesNamesAndVariables) {
    CheckRuns({
        {"\"%-5.2f|%*d|%1$s|%%\"", "6'\"' 8'%-5.2f' 6'|' 8'%*d' 6'|' 8'%1$s' 6'|' 8'%%' 6'\"'"},
        {"\"100% done\"", "6'\"100% done\"'"},
        {"NR $NF $1 $i $(x)", "13'NR' 0' ' 11'$NF' 0' ' 11'$1' 0' ' 11'$i' 0' ' 3'$(' 10'x' 3')'"},
        {"\"%q %v %Y-%m-%d %Ec\"", "6'\"%q %v ' 8'%Y' 6'-' 8'%m' 6'-' 8'%d' 6' ' 8'%Ec' 6'\"'"},
        {"\"x://h/a%20b %d\"", "6'\"x://h/a%20b ' 8'%d' 6'\"'"},
        {"function add(a, b)", "12'function' 0' ' 15'add' 3'(' 10'a' 3',' 0' ' 10'b' 3')'"},
        {"add(1) length(s) BEGIN count",
         "16'add' 3'(' 5'1' 3')' 0' ' 14'length' 3'(' 10's' 3')' 0' ' 12'BEGIN' 0' ' 10'count'"},
        {"x++ + --y", "10'x' 4'++' 0' ' 3'+' 0' ' 4'--' 10'y'"},
        {"1.5e-3 0x1F", "5'1.5e-3' 0' ' 5'0x1F'"},
    });
}

// The token before a "/" decides its meaning. After a name, number, ")", "]" or "++" it divides;
// after "(", "~" or "print", or at the start of the text, it opens an expression. Inside brackets,
// as in "/a[/]b/", it does not close one.
TEST_F(LexAwkTest, RegularExpressionsAndDivision) {
    CheckRuns({
        {"a / b", "10'a' 0' ' 3'/' 0' ' 10'b'"},
        {"x++ / 2", "10'x' 4'++' 0' ' 3'/' 0' ' 5'2'"},
        {"(/x/)", "3'(' 9'/x/' 3')'"},
        {"~ /x/", "3'~' 0' ' 9'/x/'"},
        {"print /x/", "12'print' 0' ' 9'/x/'"},
        {"/x/", "9'/x/'"},
        {"f(a) / 2", "16'f' 3'(' 10'a' 3')' 0' ' 3'/' 0' ' 5'2'"},
        {"a[i] / 2", "10'a' 3'[' 10'i' 3']' 0' ' 3'/' 0' ' 5'2'"},
        {"@/ab+c/", "9'@/ab+c/'"},
        {"/a[/]b/", "9'/a[/]b/'"},
    });
}

TEST_F(LexAwkTest, StringsAndEscapes) {
    CheckRuns({
        {"\"\\t\\x41z\\101\\u00e9\"", "6'\"' 7'\\t\\x41' 6'z' 7'\\101\\u00e9' 6'\"'"},
        {"\"open\nx", "6'\"open\\n' 10'x'"},
        {"\"a\\\nb\" c", "6'\"a\\\\nb\"' 0' ' 10'c'"},
    });
}

// Each fold number packs two levels: 4012400 is level 400 with the header flag 2000, and 401 in
// the upper half for the next line. States here are 1 for a comment line, 2 for an include and 4
// for a line whose string continues.
TEST_F(LexAwkTest, LineStatesAndFolds) {
    CheckLines({
        {"# a\n# b\nx\n", "4012400 4000401 4000400 400", "1 1 0 0"},
        {"@include \"f\"\n@include \"g\"\n", "4012400 4000401 400", "2 2 0"},
        {"s = \"a\\\nb\"\n", "4012400 4000401 400", "4 0 0"},
        {"BEGIN {\n  x = 1\n}\n", "4012400 4010401 4000401 400", "0 0 0 0"},
    });
}

TEST_F(LexAwkTest, RestartsAfterContinuedStrings) {
    // An unterminated regular expression is the token before the next line:
    // its "/" divides.
    const std::string text = "# c\nx = \"a\\\nb\" / 2\ny = 3 / 4\n/re\\\ngex/\n/open\n/ 2\n";
    harness.SetText(text);
    harness.StyleAll();
    // Runs and states of one uninterrupted pass are the reference for every restart below.
    const std::string whole = harness.StyleRuns() + " | " + harness.LineStatesHex();
    for (Line line = 1; line < harness.LineCount(); line++) {
        harness.StyleRange(harness.Document().StartOfLine(line), harness.Length());
        EXPECT_EQ(harness.StyleRuns() + " | " + harness.LineStatesHex(), whole) << "line " << line;
    }
}

// If the second byte 5C counted as a backslash, it would escape the closing quote and the string
// would run on over "/ 2".
TEST_F(LexAwkTest, DoubleByteCharactersAreNeverDelimiters) {
    // Shift-JIS: 表 0x95 0x5C holds '\', ポ 0x83 0x7C '|', ± 0x81 0x7D '}'.
    ExpectDoubleByteStylesLikeSingleByte(harness, {
                                                      {"\"\x95\x5C\" / 2", "\"a\" / 2"},
                                                      {"/\x83\x7C/ { x }", "/a/ { x }"},
                                                      {"# \x81\x7D\nx", "# a\nx"},
                                                  });
}

} // namespace
} // namespace Tessera::Internal::LexAwkTests
