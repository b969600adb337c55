// Tests of the PowerBuilder lexer through the catalogue lexer "powerbuilder"
// with the built-in scheme's lists: style runs, the line states the
// indentation folder reads, fold levels and double-byte text.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "lexers/SchemeKeywordLists.h"
#include "lexers/StyleRunText.h"
#include "lexers/shell/applications/LexPowerbuilder.h"

namespace Tessera::Internal::LexPowerbuilderTests {
namespace {

class LexPowerbuilderTest : public ::testing::Test {
protected:
    LexerHarness harness{"powerbuilder"};

    void SetUp() override {
        StoreSchemeKeywords(harness, Korvelin::Schemes::BuiltinPowerBuilderSource);
        harness.StoreProperty("fold", "1");
    }

    void CheckRuns(const std::vector<SnippetRuns> &cases) { ExpectSnippetRuns(harness, cases); }

    void Style(const std::string &text) {
        harness.SetText(text);
        harness.StyleAll();
    }
};

TEST_F(LexPowerbuilderTest, NumbersAndDates) {
    CheckRuns({
        {"2023-01-15", "6'2023-01-15'"},
        {"x = 12:30:45.500 + 1.5E-3 + 10",
         "10'x' 0' ' 4'=' 0' ' 6'12:30:45.500' 0' ' 4'+' 0' ' 5'1.5E-3' 0' ' 4'+' 0' ' 5'10'"},
        {"x 1..2", "10'x' 0' ' 5'1' 4'..' 5'2'"},
    });
}

TEST_F(LexPowerbuilderTest, WordsAndLineStarts) {
    CheckRuns({
        {"string ls_name", "17'string' 0' ' 10'ls_name'"},
        {"MyType lnv_obj", "17'MyType' 0' ' 10'lnv_obj'"},
        {"x = of_init(a-b, a - b)",
         "10'x' 0' ' 4'=' 0' ' 18'of_init' 4'(' 10'a-b' 4',' 0' ' 10'a' 0' ' 4'-' 0' ' 10'b' 4')'"},
        {"retry:", "19'retry' 4':'"},
        {"#if defined DEBUG then\nif x then",
         "13'#if' 0' ' 10'defined' 0' ' 14'DEBUG' 0' ' 14'then' 0'\\n' 15'if' 0' ' "
         "10'x' 0' ' 15'then'"},
        {"f(@p, :host_var, a::b)", "18'f' 4'(' 11'@p' 4',' 0' ' 12':host_var' 4',' 0' ' 10'a' 4'::' 10'b' 4')'"},
    });
}

TEST_F(LexPowerbuilderTest, CommentsAndStrings) {
    CheckRuns({
        {"/* a /* b */ c */ x", "2'/* a /* b */ c */' 0' ' 10'x'"},
        {"x */", "10'x' 0' ' 4'*/'"},
        {"s = \"a~\"b\" + 'c~n~065~h1F~~x' // t",
         "10's' 0' ' 4'=' 0' ' 8'\"a' 9'~\"' 8'b\"' 0' ' 4'+' 0' ' 7''c' 9'~n~065~h1F~~' 7'x'' 0' ' 1'// t'"},
        // A tilde at the line end is string text.
        {"s = 'a~\nb", "10's' 0' ' 4'=' 0' ' 7''a~\\n' 10'b'"},
        {"s = \"a &\nb\" & c\n\"d", "10's' 0' ' 4'=' 0' ' 8'\"a ' 3'&' 8'\\nb\"' 0' ' 4'&' 0' ' 10'c' 0'\\n' 8'\"d'"},
        {"s = 'open\nx", "10's' 0' ' 4'=' 0' ' 7''open\\n' 10'x'"},
    });
}

TEST_F(LexPowerbuilderTest, LineStatesForTheIndentationFolder) {
    // Indentation in bits 16-31, flags 1 blank, 2 comment, 4 continued,
    // 8 closer, 16 continued string, the comment depth in bits 8-15.
    Style("if a then\n\tx = 1\n  \n  // c\nend if\n");
    EXPECT_EQ(harness.LineStatesHex(), "0 40000 20001 20002 8 0");
    Style("/* a /* b\n*/\n*/\n) x\ns = \"a &\nb\"\n");
    EXPECT_EQ(harness.LineStatesHex(), "204 104 0 8 14 0 0");
    // The closing line stays inside the fold it closes.
    Style("if a then\n  x\nend if\n");
    EXPECT_EQ(harness.FoldLevelsHex(), "2400 402 402 400");
}

TEST_F(LexPowerbuilderTest, DoubleByteTrailBytesAreNoSyntax) {
    ExpectDoubleByteStylesLikeSingleByte(harness, {
                                                      // ～ holds "`"; ＋ holds "{"; ポ holds "|".
                                                      {"s = \"\x81\x60\x81\x7B\x83\x7C\"", "s = \"ABC\""},
                                                      // 表 ends in "\": no escape.
                                                      {"s = '\x95\x5C' + 1", "s = 'A' + 1"},
                                                  });
}

} // namespace
} // namespace Tessera::Internal::LexPowerbuilderTests
