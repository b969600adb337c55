// Tests of the Verilog colouriser and folder through the catalogue lexer
// "verilog" with the built-in scheme's lists: style runs, line states, fold
// levels and double-byte text.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "lexers/SchemeKeywordLists.h"
#include "lexers/StyleRunText.h"
#include "lexers/compiled/hardware/LexVerilog.h"

namespace Tessera::Internal::LexVerilogTests {
namespace {

// Verilog snippets are styled and folded by one harness per test, which takes a new text for each
// case. SetUp must load the word lists and switch folding on before the first styling, because the
// results depend on both. Style runs go through CheckRuns, while Levels and the line state checks
// style a text first and then read the harness, so what they read belongs to the latest text only.
// Many cases concern one question: whether a keyword opens a block, since styles and folds must
// agree on it.
class LexVerilogTest : public ::testing::Test {
protected:
    LexerHarness harness{"verilog"};

    // GoogleTest builds a new fixture for each test and calls this before the body, so a test that
    // changes word lists or properties cannot affect another.
    void SetUp() override {
        StoreSchemeKeywords(harness, Korvelin::Schemes::BuiltinVerilogSource);
        harness.StoreProperty("fold", "1");
    }

    void CheckRuns(const std::vector<SnippetRuns> &cases) { ExpectSnippetRuns(harness, cases); }

    // Replaces the previous text, so line states and fold levels of an earlier snippet must be
    // read before the next call.
    void Style(const std::string &text) {
        harness.SetText(text);
        harness.StyleAll();
    }
    // Returns one hexadecimal number per line, the empty last line included. In 4012400 the upper
    // half 401 is the level after the line, 2000 marks a fold header and 400 is the base level.
    std::string Levels(const std::string &text) {
        Style(text);
        return harness.FoldLevelsHex();
    }
};

TEST_F(LexVerilogTest, NumbersAndEscapedIdentifiers) {
    // An escaped identifier takes in brackets and runs up to the blank, which is not part of it. A
    // quote belongs to a number in 'x but to an operator in '{, where only the 1 after it is a
    // number.
    CheckRuns({
        {"8'hFF", "8'8'hFF'"},
        {"\\bus[0] ", "12'\\bus[0]' 0' '"},
        {"x = 4'b10?z + 1.5e-3 + 'x;", "13'x' 0' ' 7'=' 0' ' 8'4'b10?z' 0' ' 7'+' 0' ' 8'1.5e-3' 0' ' 7'+' 0' ' "
                                       "8''x' 7';'"},
        {"a = '{1};", "13'a' 0' ' 7'=' 0' ' 7''{' 8'1' 7'};'"},
    });
}

// An escaped identifier that runs up to a line end ends before it: the line
// keeps its state and the next line starts afresh.
TEST_F(LexVerilogTest, EscapedIdentifierEndsBeforeLineEnd) {
    CheckRuns({
        {"\\a+b\n// c\n", "12'\\a+b' 0'\\n' 1'// c\\n'"},
        {"\\a+b\r\nx", "12'\\a+b' 0'\\r\\n' 13'x'"},
    });
    Style("(\\a\n// c\n// d\n");
    // The bracket opened on the first line stays open, so 1000 appears in all four states. The 1
    // is added on the two comment lines only; the escaped identifier adds nothing.
    EXPECT_EQ(harness.LineStatesHex(), "1000 1001 1001 1000");
}

TEST_F(LexVerilogTest, BlockKeywordsByTheKeywordBefore) {
    // Style 16 marks a keyword that opens a block and 17 one that does not. The word before
    // decides: fork after wait, class after interface or typedef, and property after assert open
    // nothing. In @(*) the characters (* are operators and start no attribute, and inside an
    // attribute the value after = is an ordinary identifier.
    CheckRuns({
        {"module top (input clk);", "16'module' 0' ' 20'top' 0' ' 7'(' 17'input' 0' ' 13'clk' 7');'"},
        {"wait fork;", "17'wait' 0' ' 17'fork' 7';'"},
        {"interface class ic;", "16'interface' 0' ' 17'class' 0' ' 13'ic' 7';'"},
        {"virtual interface bus_if vif;", "17'virtual' 0' ' 17'interface' 0' ' 13'bus_if' 0' ' 13'vif' 7';'"},
        {"assert property (a);", "17'assert' 0' ' 17'property' 0' ' 7'(' 13'a' 7');'"},
        {"clocking cb @(posedge clk);", "16'clocking' 0' ' 13'cb' 0' ' 7'@(' 17'posedge' 0' ' 13'clk' 7');'"},
        {"default clocking cb;", "17'default' 0' ' 17'clocking' 0' ' 13'cb' 7';'"},
        {"typedef class c;", "17'typedef' 0' ' 17'class' 0' ' 13'c' 7';'"},
        {"function void f();", "16'function' 0' ' 18'void' 0' ' 26'f' 7'();'"},
        {"label: begin", "27'label' 7':' 0' ' 16'begin'"},
        // After a case item's ':' a block opens; after a scope operator, not.
        {"1: begin", "8'1' 7':' 0' ' 16'begin'"},
        {"x:: begin", "13'x' 7'::' 0' ' 17'begin'"},
        {"a::b", "13'a' 7'::' 13'b'"},
        {"begin:blk", "16'begin' 27':blk'"},
        {"always @clk", "17'always' 0' ' 24'@clk'"},
        {"always @(*) begin", "17'always' 0' ' 7'@(*)' 0' ' 16'begin'"},
        {"(* full_case, x = y *)", "7'(*' 0' ' 23'full_case' 7',' 0' ' 23'x' 0' ' 7'=' 0' ' 13'y' 0' ' 7'*)'"},
        {"$display(x); $scope module t $end",
         "14'$display' 7'(' 13'x' 7');' 0' ' 14'$scope' 0' ' 17'module' 0' ' 13't' 0' ' 14'$end'"},
    });
}

TEST_F(LexVerilogTest, DirectivesAndStrings) {
    // %20c would pass as a specifier with a width, but inside a web address it stays string text,
    // while %d after the blank counts again. A backslash at the line end carries a string on;
    // without it the string ends with the line. In a macro body `" opens and closes a string, and
    // `\`" is an escape within it.
    CheckRuns({
        {"`define WIDTH 8", "15'`define' 0' ' 19'WIDTH' 0' ' 8'8'"},
        {"`timescale 1ns/1ps", "15'`timescale' 0' ' 8'1ns' 7'/' 8'1ps'"},
        {"`MY_MACRO(a)", "19'`MY_MACRO' 7'(' 13'a' 7')'"},
        {"`include <file.vh>", "15'`include' 0' ' 9'<file.vh>'"},
        {"`include \"file.vh\"", "15'`include' 0' ' 9'\"file.vh\"'"},
        {"\"%0d %h %5.2f %% %q % d\"", "9'\"' 11'%0d' 9' ' 11'%h' 9' ' 11'%5.2f' 9' ' 11'%%' 9' %q % d\"'"},
        {"\"http://a/b%20c %d\"", "9'\"http://a/b%20c ' 11'%d' 9'\"'"},
        {"\"a\\n\\x41\\101\"", "9'\"a' 10'\\n\\x41\\101' 9'\"'"},
        {"\"ab\\\ncd\" x", "9'\"ab\\\\ncd\"' 0' ' 13'x'"},
        {"\"ab\ncd", "9'\"ab\\n' 13'cd'"},
        {"`define S(x) `\"x`\\`\"`\"", "15'`define' 0' ' 19'S' 7'(' 13'x' 7')' 0' ' 7'`' 9'\"x' 10'`\\`\"' 9'`\"'"},
        {"$comment\n text\n$end x", "5'$comment\\n text\\n$end' 0' ' 13'x'"},
        {"/** doc */ //! d", "4'/** doc */' 0' ' 2'//! d'"},
    });
    Style("\"ab\\\ncd\"\n");
    // 10 marks the line whose string goes on; the second line closes it and returns to 0.
    EXPECT_EQ(harness.LineStatesHex(), "10 0 0");
}

TEST_F(LexVerilogTest, Folds) {
    // Inner blocks add up: begin sits at 401 and raises the next line to 402, and each end word
    // takes one level off again.
    EXPECT_EQ(Levels("module m;\nbegin\nend\nendmodule\n"), "4012400 4022401 4010402 4000401 400");
    EXPECT_EQ(Levels("fork\njoin_any\nwait fork;\n"), "4012400 4000401 4000400 400");
    // If both interface and class opened a level, the single endclass would leave the text after
    // it at 401.
    EXPECT_EQ(Levels("interface class ic;\nendclass\n"), "4012400 4000401 400");
    EXPECT_EQ(Levels("virtual class c;\nendclass\n"), "4012400 4000401 400");
    EXPECT_EQ(Levels("property p;\nendproperty\nassert property (a);\n"), "4012400 4000401 4000400 400");
    // An extern function is a declaration without a body, so there is no endfunction to close a
    // level and none may be opened.
    EXPECT_EQ(Levels("extern function void f();\nfunction void g();\nendfunction\n"), "4000400 4012400 4000401 400");
    EXPECT_EQ(Levels("`ifdef A\n`timescale 1ns/1ps\n`endif\n"), "4012400 4010401 4000401 400");
    EXPECT_EQ(Levels("// a\n// b\nx\n"), "4012400 4000401 4000400 400");
    EXPECT_EQ(Levels("$comment\na\n$end\n"), "4012400 4010401 4000401 400");
    EXPECT_EQ(Levels("generate\nfor (i = 0; i < 4; i++) begin : g\nend\nendgenerate\n"),
              "4012400 4022401 4010402 4000401 400");
    // Closing words with nothing open leave the level at the base 400.
    EXPECT_EQ(Levels("end\nend\nx\n"), "4000400 4000400 4000400 400");
}

TEST_F(LexVerilogTest, DoubleByteTrailBytesAreNoSyntax) {
    // In the second case the trail byte stands right before %d, which must still be recognised as
    // a specifier.
    ExpectDoubleByteStylesLikeSingleByte(harness, {
                                                      {"s = \"\x95\x5C\" x;", "s = \"A\" x;"},
                                                      {"s = \"\x83\x7C%d\" x;", "s = \"A%d\" x;"},
                                                      {"x = 1; // \x81\x7B\nz", "x = 1; // A\nz"},
                                                      {"/* \x83\x7C */ y", "/* A */ y"},
                                                  });
}

} // namespace
} // namespace Tessera::Internal::LexVerilogTests
