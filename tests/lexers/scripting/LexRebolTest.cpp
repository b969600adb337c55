// Tests of the Rebol colouriser and folder through the catalogue lexer
// "rebol" with the built-in scheme's lists: style runs of snippets, line
// states, fold levels and double-byte text.
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "lexers/SchemeKeywordLists.h"
#include "lexers/StyleRunText.h"
#include "lexers/scripting/LexRebol.h"

namespace Tessera::Internal::LexRebolTests {
namespace {

// Drives the "rebol" lexer over short snippets and compares the result with tables of expected
// text. GoogleTest builds a new fixture for each test, so SetUp loads the scheme's words and the
// fold property before a table runs. The cases of one table then share that harness. Expected runs
// give a style number followed by the quoted text it covers, with a line end written as \n.
class LexRebolTest : public ::testing::Test {
protected:
    LexerHarness harness{"rebol"};

    void SetUp() override {
        StoreSchemeKeywords(harness, Korvelin::Schemes::BuiltinRebolScript);
        harness.StoreProperty("fold", "1");
    }

    void CheckRuns(const std::vector<SnippetRuns> &cases) { ExpectSnippetRuns(harness, cases); }
    void CheckLines(const std::vector<FoldStateCase> &cases) { ExpectFoldsAndStates(harness, cases); }
};

// Blanks decide how a sign reads: in "a + b" the plus is operator style 6, while "+b" stays one
// word in 27 and "-1" one number in 12. A parenthesis directly after a name matters too, so foo in
// "foo(y)" takes 40.
TEST_F(LexRebolTest, WordsAndOperators) {
    CheckRuns({
        {"integer!", "30'integer!'"},
        {"a: 1", "31'a' 6':' 0' ' 12'1'"},
        {":a", "21':a'"},
        {"'b /c", "21''b' 0' ' 21'/c'"},
        {"a + b", "27'a' 0' ' 6'+' 0' ' 27'b'"},
        {"a +b -1", "27'a' 0' ' 27'+b' 0' ' 12'-1'"},
        {"a == b <= c < d", "27'a' 0' ' 6'==' 0' ' 27'b' 0' ' 6'<=' 0' ' 27'c' 0' ' 6'<' 0' ' 27'd'"},
        {"if x [y] func (z)", "28'if' 0' ' 27'x' 0' ' 6'[' 27'y' 6']' 0' ' 28'func' 0' ' 6'(' 27'z' 6')'"},
        {"print (x) foo(y)", "28'print' 0' ' 6'(' 27'x' 6')' 0' ' 40'foo' 6'(' 27'y' 6')'"},
        // A path: each "/" after a word is an operator of its own.
        {"obj/field/sub", "27'obj' 6'/' 27'field' 6'/' 27'sub'"},
        {"http://a.b/c] x", "26'http://a.b/c' 6']' 0' ' 27'x'"},
        {"me@host.org", "25'me@host.org'"},
        {"#include #foo #", "29'#include' 0' ' 20'#foo' 0' ' 6'#'"},
    });
}

// Braces nest and a caret escapes one: in "{a {b} ^} c} d" the depth goes 1, 2, 1, the "^}" leaves
// it alone, and the last brace ends the string before d. An unclosed quoted string ends with its
// line, so x after "open" is a word again.
TEST_F(LexRebolTest, LiteralDatatypes) {
    CheckRuns({
        {"1.5 1.2.3 2x3 $1.50 10%", "12'1.5' 0' ' 14'1.2.3' 0' ' 13'2' 6'x' 13'3' 0' ' 15'$1.50' 0' ' 12'10%'"},
        {"1-Jan-2000 10:30:00 1e-3", "16'1-Jan-2000' 0' ' 17'10:30:00' 0' ' 12'1e-3'"},
        {"16#{FF ; c\n00} #{AB}", "19'16#{FF ' 3'; c\\n' 19'00}' 0' ' 19'#{AB}'"},
        {"#\"a\" \"s^\"t\" %file %\"a b\"", "8'#\"a\"' 0' ' 9'\"s' 18'^\"' 9't\"' 0' ' 24'%file' 0' ' 11'%\"a b\"'"},
        {"\"a^(tab)b\" \"open\nx", "9'\"a' 18'^(tab)' 9'b\"' 0' ' 9'\"open\\n' 27'x'"},
        {"{a {b} ^} c} d", "7'{a {b} ' 18'^}' 7' c}' 0' ' 27'd'"},
        {"comment {a\n{b}} x", "2'comment {a\\n{b}}' 0' ' 27'x'"},
        {"<a href=\"x\">t</a>", "22'<a' 0' ' 23'href' 6'=' 10'\"x\"' 22'>' 27't' 22'</a>'"},
    });
}

// A level word holds the next line's level in its upper half and the line's own in the lower,
// where 2000 marks a fold header: 4012400 is level 400, header, followed by 401. The states of the
// first case count open braces in steps of 100.
TEST_F(LexRebolTest, LineStatesAndFolds) {
    CheckLines({
        {"{a\n{b\nc}}\n", "4012400 4022401 4000402 400", "100 200 0 0"},
        {"f [\n  x\n]\n", "4012400 4010401 4000401 400", "0 0 0 0"},
        {"; a\n; b\n; c\n#include x\nx\n", "4012400 4010401 4000401 4000400 4000400 400", "1 1 1 2 0 0"},
        {"<a\nb=1>\n", "4000400 4000400 400", "10 0 0"},
    });
}

// Were 0x7D read as a closing brace, the comment case would end on its first line and differ from
// its single-byte twin.
TEST_F(LexRebolTest, DoubleByteCharactersAreNeverDelimiters) {
    // Shift-JIS: ± 0x81 0x7D holds '}', ソ 0x83 0x5C '\', ポ 0x83 0x7C '|'.
    ExpectDoubleByteStylesLikeSingleByte(harness, {
                                                      {"{\x81\x7D} x", "{a} x"},
                                                      {"\"\x83\x5C\" \x83\x7C", "\"a\" a"},
                                                      {"comment {\x81\x7D\n} y", "comment {a\n} y"},
                                                      {"a\x83\x7C: 1", "aa: 1"},
                                                  });
}

} // namespace
} // namespace Tessera::Internal::LexRebolTests
