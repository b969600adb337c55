// Tests of the Cangjie colouriser and folder through the catalogue lexer
// "cj": style runs of snippets (nesting comments, raw strings, interpolation,
// escapes, runes, names typed from their context), line states, fold levels
// and a double-byte document.
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "lexers/LexerHarness.h"
#include "lexers/LexerSnippetRuns.h"
#include "lexers/cfamily/LexCj.h"

namespace Tessera::Internal::LexCjTests {
namespace {

// Checks styles, line states and fold levels of snippets, then double-byte text and restarts in
// mid-document. The helpers and the restart test share these lists, so a word moved between them
// changes expectations throughout. The index decides the style: list 0 gives 22, list 1 gives 23
// and list 7 gives 29. A name in no list, such as Foo or Item, depends on the words and operators
// around it.
constexpr TestKeywordList CjLists[] = {
    {0, "as class enum extend func import interface is let macro main return struct throw type var"},
    {1, "Bool Int Int64 Rune Unit"},
    {3, "Annotation"},
    {4, "ArrayList"},
    {5, "Duration"},
    {6, "ToString"},
    {7, "Option"},
};

// The harness comes back already styled, so callers read its states and levels at once. Code page
// 65001 is UTF-8.
std::unique_ptr<LexerHarness> Load(std::string_view text, int codePage = 65001) {
    return LoadSnippet("cj", CjLists, text, codePage);
}

void ExpectRuns(std::initializer_list<SnippetRuns> cases) {
    ExpectSnippetRuns("cj", CjLists, std::span<const SnippetRuns>(cases.begin(), cases.end()));
}

// An inner close only lowers the depth, so the first snippet stays a comment up to its second
// close. In the state check two open comments give 2 << 2 = 8, and one close leaves 1 << 2 = 4.
TEST(LexCjTest, CommentsNestAndHaveDocForms) {
    ExpectRuns({
        {"/* a /* b */ c */ d", "3'/* a /* b */ c */' 0' ' 7'd'"},
        {"///x", "2'///x'"},
        {"////x", "1'////x'"},
        {"/**/ /***/ x", "4'/**/' 0' ' 3'/***/' 0' ' 7'x'"},
        {"// TODO: y", "1'// ' 5'TODO' 1': y'"},
    });
    // The nesting is kept in bits 2-7.
    EXPECT_EQ(Load("/* a /*\nb */\nc */\n")->LineStatesHex(), "8 4 0 0");
}

TEST(LexCjTest, StringsRunesAndRawStrings) {
    ExpectRuns({
        {"##\"a\"# b\"## x", "18'##\"a\"# b\"##' 0' ' 7'x'"},
        {"#x", "20'#' 7'x'"},
        {"\"a${x + \"b\"}c\"", "12'\"a' 21'${' 7'x' 0' ' 21'+' 0' ' 12'\"b\"' 21'}' 12'c\"'"},
        {"\"x$y\"", "12'\"x$y\"'"},
        {"\"\\u{1F600}\"", "12'\"' 19'\\u{1F600}' 12'\"'"},
        {"\"\\u0041\"", "12'\"' 19'\\u' 12'0041\"'"},
        {"'a\\\nb", "11''a\\\\n' 7'b'"},
        {"r'x' rx", "15'r'x'' 0' ' 7'rx'"},
        {"'''a\n'b'''", "13''''a\\n'b''''"},
    });
    // An open raw string keeps its fence length in bits 8-14.
    EXPECT_EQ(Load("s = ###\"a\nb\"###\n")->LineStatesHex(), "300 0 0");
    // Deeper nesting and longer fences are held at the fields' widths and
    // leave the bits above them alone.
    std::string deep;
    // 70 open comments exceed 63, the largest depth six bits can hold.
    for (int i = 0; i < 70; i++)
        deep += "/*";
    // The held depth gives 63 << 2 = FC; an uncapped 70 << 2 = 118 would set bit 8, which belongs
    // to the fence length. Nothing closes the comments, so later lines repeat the value.
    EXPECT_EQ(Load(deep + "\nx\n")->LineStatesHex(), "FC FC FC");
    // Seven bits hold at most 127, so a fence of 300 is stored as 127 << 8 = 7F00.
    EXPECT_EQ(Load(std::string(300, '#') + "\"a\nb\n")->LineStatesHex(), "7F00 7F00 7F00");
}

// A declaring keyword types the next name only on its own line: Foo is 26 after class and a blank,
// but 7 after a line end. The name after "as" is a type, except on an import line, where it is a
// plain alias.
TEST(LexCjTest, NamesFromTheirContext) {
    ExpectRuns({
        {"@Annotation @Derive $x", "25'@Annotation' 0' ' 9'@Derive' 0' ' 10'$x'"},
        {"class Foo <: Bar", "22'class' 0' ' 26'Foo' 0' ' 20'<:' 0' ' 26'Bar'"},
        {"struct P interface I enum E func f macro m type T",
         "22'struct' 0' ' 27'P' 0' ' 22'interface' 0' ' 28'I' 0' ' 22'enum' 0' ' 29'E' 0' ' 22'func' 0' ' 30'f' 0' ' "
         "22'macro' 0' ' 30'm' 0' ' 22'type' 0' ' 24'T'"},
        {"class\nFoo", "22'class' 0'\\n' 7'Foo'"},
        {"import pkg.mod as alias", "22'import' 0' ' 7'pkg' 20'.' 7'mod' 0' ' 22'as' 0' ' 7'alias'"},
        {"x as T", "7'x' 0' ' 22'as' 0' ' 26'T'"},
        {"foo(1)", "31'foo' 20'(' 6'1' 20')'"},
        {"a.b(1)", "7'a' 20'.' 31'b' 20'(' 6'1' 20')'"},
        {"List<Int> Box<Item>", "7'List' 20'<' 23'Int' 20'>' 0' ' 7'Box' 20'<' 26'Item' 20'>'"},
        {"`class` x", "8'`class`' 0' ' 7'x'"},
        {".5 ..5", "6'.5' 0' ' 20'..' 6'5'"},
        {"ArrayList<Option>", "26'ArrayList' 20'<' 29'Option' 20'>'"},
    });
    // Values 1 (comment line) and 2 (import line) use the two bits below the comment nesting.
    EXPECT_EQ(Load("// a\nimport a.b\nx // c\n")->LineStatesHex(), "1 2 0 0");
}

// Each nested comment adds a level: the second line reads 4022401, a header at 401 whose next line
// is at 402.
TEST(LexCjTest, FoldLevels) {
    struct FoldCase {
        const char *text;
        const char *levels;
    } cases[] = {
        {"func f() {\n}\n", "4012400 4000401 400"},
        {"/* a\n/* b\n*/\n*/\n", "4012400 4022401 4010402 4000401 400"},
        {"s = #\"\na\n\"#\n", "4012400 4010401 4000401 400"},
        {"import a\nimport b\nx\n", "4012400 4000401 4000400 400"},
    };
    for (const FoldCase &c : cases)
        EXPECT_EQ(Load(c.text)->FoldLevelsHex(), c.levels) << "text: " << c.text;
}

// Each pair holds a double-byte text and a twin with a plain letter in place of the character. A
// trail byte read as a backslash could spoil the ${ right after it.
TEST(LexCjTest, DoubleByteTrailBytesAreNotSyntax) {
    // Shift-JIS 0x95 0x5C (trail byte '\') and 0x83 0x7B (trail byte '{').
    ExpectDoubleByteStylesLikeSingleByte(*Load(""),
                                         {
                                             {"s = \"\x95\x5C${x}\" + '\x83\x7B';\n", "s = \"A${x}\" + 'B';\n"},
                                             {"/* \x95\x5C */ x\n", "/* A */ x\n"},
                                         });
}

// Nearly every line end here falls inside something open: an interpolation, a string, a fenced raw
// string or a comment at depth two or one. Keep that when editing the text, since a restart at a
// line where nothing is open tests little.
TEST(LexCjTest, RestartsMatchAWholePass) {
    const std::string text = "s = \"a ${ {b => 1}.b +\n"
                             "  \"${c}\"}\n"
                             "d\" + ##\"x\n"
                             "\"# y\"##\n"
                             "/* a /* b\n"
                             " */ c\n"
                             " */ f(x)\n";
    ExpectRestartsMatchWholePass("cj", CjLists, text);
}

} // namespace
} // namespace Tessera::Internal::LexCjTests
