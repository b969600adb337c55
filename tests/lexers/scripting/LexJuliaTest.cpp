// Tests of the Julia colouriser and folder through the catalogue lexer
// "julia" with the built-in scheme's lists: style runs of snippets, line
// states, fold levels and double-byte text.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "lexers/SchemeKeywordLists.h"
#include "lexers/StyleRunText.h"
#include "lexers/scripting/LexJulia.h"

namespace Tessera::Internal::LexJuliaTests {
namespace {

class LexJuliaTest : public ::testing::Test {
protected:
    LexerHarness harness{"julia"};

    void SetUp() override {
        StoreSchemeKeywords(harness, Korvelin::Schemes::BuiltinJuliaScript);
        harness.StoreProperty("fold", "1");
    }

    void CheckRuns(const std::vector<SnippetRuns> &cases) { ExpectSnippetRuns(harness, cases); }

    struct FoldCase {
        const char *text;
        const char *levels;
        const char *states;
    };
    void CheckFolds(const std::vector<FoldCase> &cases) {
        for (const FoldCase &c : cases) {
            harness.SetText(c.text);
            harness.StyleAll();
            EXPECT_EQ(harness.FoldLevelsHex(), c.levels) << c.text;
            if (c.states) {
                EXPECT_EQ(harness.LineStatesHex(), c.states) << c.text;
            }
        }
    }
};

TEST_F(LexJuliaTest, TransposeKeywordsAndEnd) {
    CheckRuns({
        {"x'", "5'x' 23'''"},
        {"a[end]", "5'a' 23'[' 27'end' 23']'"},
        {"end", "26'end'"},
        // After a blank, an operator or an opening bracket the apostrophe opens
        // a character literal; a second one after a transpose does too.
        {"f(x) 'a'", "25'f' 23'(' 5'x' 23')' 0' ' 10''a''"},
        {"(')')", "23'(' 10'')'' 23')'"},
        {"x''", "5'x' 23''' 10'''"},
        {"1'", "4'1' 23'''"},
    });
}

TEST_F(LexJuliaTest, DeclarationsAndTypeContext) {
    CheckRuns({
        {"abstract type Shape end", "26'abstract' 0' ' 26'type' 0' ' 28'Shape' 0' ' 26'end'"},
        {"type = 1", "5'type' 0' ' 23'=' 0' ' 4'1'"},
        {"function push!(a)", "26'function' 0' ' 31'push!' 23'(' 5'a' 23')'"},
        {"mutate!(v)", "25'mutate!' 23'(' 5'v' 23')'"},
        {"macro m() end", "26'macro' 0' ' 6'm' 23'()' 0' ' 26'end'"},
        {"struct P{T} end", "26'struct' 0' ' 28'P' 23'{' 5'T' 23'}' 0' ' 26'end'"},
        {"x::Foo", "5'x' 23'::' 28'Foo'"},
        {"f (1)", "25'f' 0' ' 23'(' 4'1' 23')'"},
        {"V{Int}", "28'V' 23'{' 28'Int' 23'}'"},
        // A word of list 4 without a '(' after it.
        {"map", "30'map'"},
        {"Base.end", "5'Base' 23'.' 27'end'"},
        {":sym :end", "7':sym' 0' ' 7':end'"},
        {"@time x", "6'@time' 0' ' 5'x'"},
        {"$v", "8'$v'"},
    });
}

TEST_F(LexJuliaTest, NumbersAndRanges) {
    CheckRuns({
        {"0x1fp+3", "4'0x1fp+3'"},
        {"0b10a", "4'0b10' 5'a'"},
        {"1..2", "4'1..2'"},
        {"1..x", "4'1.' 23'.' 5'x'"},
        {"1.5e-3f0 2_000", "4'1.5e-3f0' 0' ' 4'2_000'"},
        {"0o17", "4'0o17'"},
    });
}

TEST_F(LexJuliaTest, CommentsNestAndMarkTasks) {
    CheckRuns({
        {"#= a #= b =# c =# x", "2'#= a #= b =# c =#' 0' ' 5'x'"},
        {"# TODO: fix", "1'# ' 3'TODO' 1': fix'"},
        {"#= FIXME =# y", "2'#= ' 3'FIXME' 2' =#' 0' ' 5'y'"},
    });
}

TEST_F(LexJuliaTest, QuotedText) {
    CheckRuns({
        {"\"a\\x41g\\101\\n\"", "13'\"a' 19'\\x41' 13'g' 19'\\101\\n' 13'\"'"},
        {"raw\"a\\d\\\\\"", "15'raw\"a\\d' 19'\\\\' 15'\"'"},
        {"b\"x\" r\"a+\"im", "17'b\"x\"' 0' ' 21'r\"a+\"im'"},
        {"\"\"\"a\"b\"\"\"", "14'\"\"\"a\"b\"\"\"'"},
        {"`ls $dir`", "11'`ls ' 9'$dir' 11'`'"},
        {"\"v=$(f(x)) ok\"", "13'\"v=' 24'$(' 25'f' 24'(' 5'x' 24'))' 13' ok\"'"},
        {"\"%-5.2f %% 5% d % d\"", "13'\"' 20'%-5.2f' 13' ' 20'%%' 13' 5% d ' 20'% d' 13'\"'"},
        {"\"http://a/%20 %s\"", "13'\"http://a/%20 ' 20'%s' 13'\"'"},
        {"r\"\"\"a\"\"\"s", "22'r\"\"\"a\"\"\"s'"},
    });
}

TEST_F(LexJuliaTest, FoldsAndLineStates) {
    CheckFolds({
        {"function f()\n  x\nend\n", "4012400 4010401 4000401 400", "0 0 0 0"},
        {"a[end]\nb\n", "4000400 4000400 400", nullptr},
        {"if x\n  y[1:end]\nend", "4012400 4010401 4000401", nullptr},
        // Three comment lines fold under the first.
        {"# a\n# b\n# c\nx\n", "4012400 4010401 4000401 4000400 400", "1 1 1 0 0"},
        // A block comment and a string over lines each open one level.
        {"#= a\nb =#\n\"\"\"s\nt\"\"\"\n", "4012400 4000401 4012400 4000401 400", "2 0 0 0 0"},
        // The bracket depth and the interpolation stack cross the line end.
        {"\"a$(b +\nc)d\"\n", "4012400 4000401 400", "64040 0 0"},
    });
}

TEST_F(LexJuliaTest, InterpolationAcrossLines) {
    CheckRuns({
        {"\"a$(f(1,\n2)) b\" c", "13'\"a' 24'$(' 25'f' 24'(' 4'1' 24',' 0'\\n' 4'2' 24'))' 13' b\"' 0' ' 5'c'"},
        // An apostrophe right after "$(" opens a character literal, also
        // when a hole before it in the same text ended with ')'.
        {"`$(x)\n$('a')`", "11'`' 24'$(' 5'x' 24')' 11'\\n' 24'$(' 10''a'' 24')' 11'`'"},
        {"\"$(x)$('a')\"", "13'\"' 24'$(' 5'x' 24')$(' 10''a'' 24')' 13'\"'"},
    });
}

TEST_F(LexJuliaTest, DoubleByteTrailBytesAreNoSyntax) {
    // 表 ends in '\', ポ in '|', ＋ in '{'.
    ExpectDoubleByteStylesLikeSingleByte(harness, {
                                                      {"\"\x95\x5C\" x", "\"A\" x"},
                                                      {"'\x95\x5C' y", "'A' y"},
                                                      {"# \x83\x7C\nz", "# A\nz"},
                                                      {"#= \x81\x7B =# w", "#= A =# w"},
                                                      {"\x95\x5C\"s\"", "A\"s\""},
                                                      {"\"%\x81\x7B\"", "\"%Z\""},
                                                  });
}

} // namespace
} // namespace Tessera::Internal::LexJuliaTests
