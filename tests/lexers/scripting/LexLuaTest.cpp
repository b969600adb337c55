// Tests of the Lua colouriser and folder through the catalogue lexer "lua"
// with the built-in scheme's lists: style runs of snippets, line states,
// fold levels and double-byte text.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "lexers/SchemeKeywordLists.h"
#include "lexers/StyleRunText.h"
#include "lexers/scripting/LexLua.h"

namespace Tessera::Internal::LexLuaTests {
namespace {

// Checks how Lua text is split into styles, which state each line keeps and how blocks fold. Every
// test gets its own harness, filled by SetUp with the scheme's word lists and with folding
// switched on, so no text or style carries over between tests. CheckRuns compares single snippets;
// the other tests pass the harness to shared checkers for line data, restarts and two-byte
// characters.
class LexLuaTest : public ::testing::Test {
protected:
    LexerHarness harness{"lua"};

    void SetUp() override {
        StoreSchemeKeywords(harness, Korvelin::Schemes::BuiltinLuaScript);
        harness.StoreProperty("fold", "1");
    }

    void CheckRuns(const std::vector<SnippetRuns> &cases) { ExpectSnippetRuns(harness, cases); }
};

// A long bracket closes only at the same number of "=" signs, so "]]" inside "[==[" is text.
// "--[=x" lacks the second "[" and falls back to a line comment, style 2, that ends with its line.
// A "<" opens an attribute in the "local" row but compares in "a < b".
TEST_F(LexLuaTest, LongBracketsLabelsAndAttributes) {
    CheckRuns({
        {"s = [==[ a ]] b ]==]", "10's' 0' ' 4'=' 0' ' 9'[==[ a ]] b ]==]'"},
        {"x = [[]]\ny", "10'x' 0' ' 4'=' 0' ' 9'[[]]' 0'\\n' 10'y'"},
        {"--[[ block ]] y = 1", "1'--[[ block ]]' 0' ' 10'y' 0' ' 4'=' 0' ' 3'1'"},
        {"--[=x\ny", "2'--[=x\\n' 10'y'"},
        {"a[b]", "10'a' 4'[' 10'b' 4']'"},
        {"::top::", "4'::' 17'top' 4'::'"},
        {"goto top", "12'goto' 0' ' 17'top'"},
        {"local x <const> = 5", "12'local' 0' ' 10'x' 0' ' 4'<' 11'const' 4'>' 0' ' 4'=' 0' ' 3'5'"},
        {"a < b", "10'a' 0' ' 4'<' 0' ' 10'b'"},
    });
}

// After "function" a plain name gets 15, but the last part of a dotted name gets 16, the style of
// a call.
TEST_F(LexLuaTest, NamesAndFunctions) {
    CheckRuns({
        {"function t.f(a)", "12'function' 0' ' 10't' 4'.' 16'f' 4'(' 10'a' 4')'"},
        {"function f(a)", "12'function' 0' ' 15'f' 4'(' 10'a' 4')'"},
        {"f(a)", "16'f' 4'(' 10'a' 4')'"},
        {"print(x) string.len __index", "13'print' 4'(' 10'x' 4')' 0' ' 13'string' 4'.' 10'len' 0' ' 14'__index'"},
    });
}

// "1..2" splits into "1", "." and ".2". In "100% sure" the percent sign starts no specifier. A
// backslash or "\z" before the line end keeps the string open; without either, the string stops
// there and "b" is a name.
TEST_F(LexLuaTest, NumbersStringsEscapesAndSpecifiers) {
    CheckRuns({
        {"0x1p-4 1e+10", "3'0x1p-4' 0' ' 3'1e+10'"},
        {"1..2", "3'1' 4'.' 3'.2'"},
        {"\"%5.2f %d %% 100% sure\"", "6'\"' 8'%5.2f' 6' ' 8'%d' 6' ' 8'%%' 6' 100% sure\"'"},
        {"'a\\n\\x41\\u{10FFFF}\\65b'", "5''a' 7'\\n\\x41\\u{10FFFF}\\65' 5'b''"},
        {"\"http://a/%41\"", "6'\"http://a/%41\"'"},
        {"\"a\\\nb\"", "6'\"a\\\\nb\"'"},
        {"\"a\nb", "6'\"a\\n' 10'b'"},
        {"\"a\\z  \n  b\"", "6'\"a' 7'\\z' 6'  \\n  b\"'"},
        {"#!/usr/bin/lua\nx", "2'#!/usr/bin/lua\\n' 10'x'"},
    });
}

// The line with the closing bracket or "end" still belongs to the fold, at level 401, and the
// level drops after it. A string continued by a backslash sets state 2 but opens no fold.
TEST_F(LexLuaTest, LineStatesAndFolds) {
    ExpectFoldsAndStates(harness, {
                                      {"if x then\nend", "4012400 4000401", "0 0"},
                                      {"s = [==[\na\n]==]\n", "4012400 4010401 4000401 400", "200 200 0 0"},
                                      {"-- a\n-- b\n-- c\nx\n", "4012400 4010401 4000401 4000400 400", "1 1 1 0 0"},
                                      {"s = \"a\\\nb\"\n", "4000400 4000400 400", "2 0 0"},
                                      {"repeat\nuntil x\nf(\n)\n", "4012400 4000401 4012400 4000401 400", nullptr},
                                  });
}

TEST_F(LexLuaTest, RestartsMatchWholePass) {
    // The "]]" line lies inside a level-two long string, so a restart there must know the
    // bracket's level as well as that a string is open.
    const std::string text = "#!/usr/bin/lua\n-- a\n-- b\nlocal s = [==[\n]]\n]==] .. \"x\\\ny\\z\n  z\"\n"
                             "--[[ c\n]] function f(a)\n  return '%d'\nend\n";
    ExpectRestylesMatchWholePass(harness, text);
}

// In the last row the trail byte 5C must stay part of the name, so that the "(" after it still
// marks a call.
TEST_F(LexLuaTest, DoubleByteText) {
    // ソ 0x83 0x5C ends in "\", ー 0x81 0x5B in "[".
    ExpectDoubleByteStylesLikeSingleByte(harness, {
                                                      {"s = '\x83\x5C' x", "s = 'a' x"},
                                                      {"s = [[\x81\x5B]] x", "s = [[a]] x"},
                                                      {"\x83\x5C(x)", "a(x)"},
                                                  });
}

} // namespace
} // namespace Tessera::Internal::LexLuaTests
