// Tests of the CoffeeScript colouriser through the catalogue lexer
// "coffeescript" with the built-in scheme's lists: style runs of snippets,
// the line states the indentation folder reads, restarts and double-byte
// text.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "lexers/SchemeKeywordLists.h"
#include "lexers/StyleRunText.h"
#include "lexers/scripting/LexCoffeescript.h"

namespace Tessera::Internal::LexCoffeescriptTests {
namespace {

// Styles CoffeeScript snippets and compares the result with expected runs, and checks the number
// kept for each line. The fixture stores the word lists and the fold property before each test,
// since the lexer reads its settings from the harness. Tables of single snippets go through
// CheckRuns, while the line state, restart and double-byte tests hand the same harness to shared
// checkers. In an expected run, neighbouring characters of one style form a single run, so two
// adjacent closing tags appear together.
class LexCoffeescriptTest : public ::testing::Test {
protected:
    LexerHarness harness{"coffeescript"};

    void SetUp() override {
        StoreSchemeKeywords(harness, Korvelin::Schemes::BuiltinCoffeeScript);
        harness.StoreProperty("fold", "1");
    }

    void CheckRuns(const std::vector<SnippetRuns> &cases) { ExpectSnippetRuns(harness, cases); }
};

// Braces in an element's body switch back to code: in "{x}" the name has style 9, while plain text
// between tags has 24.
TEST_F(LexCoffeescriptTest, XmlElements) {
    CheckRuns({
        // The blank inside the tag keeps the tag's inside style.
        {"<div class='a'>{x}</div>", "11'<div' 25' ' 12'class' 6'=' 14''a'' 11'>' 6'{' 9'x' 6'}' 11'</div>'"},
        {"x = <a.b c=\"d\"/>", "9'x' 0' ' 5'=' 0' ' 11'<a' 6'.' 11'b' 25' ' 12'c' 6'=' 17'\"d\"' 11'/>'"},
        {"<p>hi <b>x</b></p>", "11'<p>' 24'hi ' 11'<b>' 24'x' 11'</b></p>'"},
    });
}

// The characters next to a token settle its style: "key" before a colon gets 30, "@name" is one
// run but "@ x" is an operator and a name, and "1..2" is two numbers around a range, not a
// decimal.
TEST_F(LexCoffeescriptTest, WordsNumbersAndOperators) {
    CheckRuns({
        {"x++", "9'x' 7'++'"},
        {"obj = key: 1", "9'obj' 0' ' 5'=' 0' ' 30'key' 5':' 0' ' 8'1'"},
        {"Foo::bar", "29'Foo' 5'::' 9'bar'"},
        {"@name", "10'@name'"},
        {"@ x", "5'@' 0' ' 9'x'"},
        {"new Date", "26'new' 0' ' 29'Date'"},
        {"1.5e-3 1..2", "8'1.5e-3' 0' ' 8'1' 5'..' 8'2'"},
        {"import x", "28'import' 0' ' 9'x'"},
    });
}

// A "/" divides after an operand and opens an expression after "=" or "return". In the "///" form
// a "#" after a blank starts a comment, whereas "#{" opens a hole. The one-line form ends with its
// line even when unclosed, so "b" in the last row is a name again.
TEST_F(LexCoffeescriptTest, RegularExpressionsAndDivision) {
    CheckRuns({
        {"a / b", "9'a' 0' ' 5'/' 0' ' 9'b'"},
        {"x = /ab+c/gi", "9'x' 0' ' 5'=' 0' ' 22'/ab+c/gi'"},
        {"return /x/", "26'return' 0' ' 22'/x/'"},
        {"f(a) / 2", "9'f' 5'(' 9'a' 5')' 0' ' 5'/' 0' ' 8'2'"},
        {"a // b", "9'a' 0' ' 5'//' 0' ' 9'b'"},
        {"x = ///a #c\n[/]#{y}///g", "9'x' 0' ' 5'=' 0' ' 23'///a ' 3'#c\\n' 23'[/]#' 6'{' 9'y' 6'}' 23'///g'"},
        {"x = /a\nb", "9'x' 0' ' 5'=' 0' ' 22'/a\\n' 9'b'"},
    });
}

// A hole ends at the brace that matches its own: in "#{ {a: 1}.a }" the first "}" closes only the
// inner object. Single quotes open no hole, and a triple-quoted string may hold single quotes.
TEST_F(LexCoffeescriptTest, StringsCommentsAndInterpolation) {
    CheckRuns({
        {"\"sum: #{a * b}\"", "16'\"sum: #' 6'{' 9'a' 0' ' 6'*' 0' ' 9'b' 6'}' 16'\"'"},
        {"\"#{a + b}\"", "16'\"#' 6'{' 9'a' 0' ' 5'+' 0' ' 9'b' 6'}' 16'\"'"},
        {"\"#{ {a: 1}.a }\"", "16'\"#' 6'{' 0' ' 6'{' 30'a' 6':' 0' ' 8'1' 6'}.' 9'a' 0' ' 6'}' 16'\"'"},
        {"'a\\x41\\u{1F600}b'", "13''a' 21'\\x41\\u{1F600}' 13'b''"},
        {"'#{x}'", "13''#{x}''"},
        {"'''a\n'b'\n'''", "15''''a\\n'b'\\n''''"},
        {"`js`", "19'`js`'"},
        {"# x\n###\ny\n###\nz", "1'# x\\n' 2'###\\ny\\n###' 0'\\n' 9'z'"},
    });
}

// The upper sixteen bits hold the indentation, so two tabs or two blanks give 20000; a line after
// a trailing backslash gets 10000 however far it is indented here. The low bits are flags: 1 empty
// line, 2 comment, 4 open string, 8 leading closing bracket, 10 trailing backslash. An open hole
// or element gives 24. The line closing a block comment keeps its 2, but the line closing a string
// has no 4.
TEST_F(LexCoffeescriptTest, LineStates) {
    ExpectFoldsAndStates(harness, {
                                      // A "<" after an operand is a comparison: nothing stays open.
                                      {"if a<b then c\nx", nullptr, "0 0"},
                                      {"a </b\nx", nullptr, "0 0"},
                                      {"\t\tx\n\ny", nullptr, "20000 1 0"},
                                      {"'''\na\n'''", nullptr, "4 4 0"},
                                      {"###\na\n###\nb\n  # c", nullptr, "2 2 2 0 20002"},
                                      {"f(\n)", nullptr, "0 8"},
                                      {"x = \"#{\ny}\"\nz", nullptr, "24 0 0"},
                                      {"<a>\n</a>", nullptr, "24 0"},
                                      {"a = b \\\n  c\nd", nullptr, "10 10000 0"},
                                  });
}

TEST_F(LexCoffeescriptTest, RestartsMatchWholePass) {
    // Line ends fall inside a nested hole, a tag's attribute, a string, both comment kinds and a
    // block expression, so a restart there has to recover what was open from what the earlier
    // lines left behind.
    ExpectRestylesMatchWholePass(harness, "# a\n# b\nclass A\n  f: ->\n    x = \"a #{\n  b + {c: 1}.c\n}\"\n"
                                          "    y = <div a={\n  z}>\n  text\n</div>\n    '''t\n'''\n###\nc\n###\n"
                                          "    r = ///a #c\n  b///g if a<b\n  s = \\\n    1\n");
    // A "/" after a line that ended inside a regular expression divides.
    ExpectRestylesMatchWholePass(harness, "x = /a\n/+ 1\n");
}

// Misread trail bytes would change the structure: 5C would escape the closing quote in the first
// row and mark a continued line in the last, and 60 would close the backtick text early.
TEST_F(LexCoffeescriptTest, DoubleByteText) {
    // ソ 0x83 0x5C ends in "\", ～ 0x81 0x60 in "`", ＋ 0x81 0x7B in "{".
    ExpectDoubleByteStylesLikeSingleByte(harness, {
                                                      {"'\x83\x5C' x", "'a' x"},
                                                      {"`\x81\x60` x", "`a` x"},
                                                      {"\"#\x81\x7B\" x", "\"#a\" x"},
                                                      {"a = \x83\x5C\nb", "a = a\nb"},
                                                  });
}

} // namespace
} // namespace Tessera::Internal::LexCoffeescriptTests
