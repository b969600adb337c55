// Tests of the VHDL colouriser and folder through the catalogue lexer
// "vhdl" with the built-in scheme's lists: style runs, line states, fold
// levels (with the folder's look-ahead) and double-byte text.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "lexers/SchemeKeywordLists.h"
#include "lexers/StyleRunText.h"
#include "lexers/compiled/hardware/LexVhdl.h"

namespace Tessera::Internal::LexVhdlTests {
namespace {

class LexVhdlTest : public ::testing::Test {
protected:
    LexerHarness harness{"vhdl"};

    void SetUp() override {
        StoreSchemeKeywords(harness, Korvelin::Schemes::BuiltinVhdlSource);
        harness.StoreProperty("fold", "1");
    }

    void CheckRuns(const std::vector<SnippetRuns> &cases) { ExpectSnippetRuns(harness, cases); }

    void Style(const std::string &text) {
        harness.SetText(text);
        harness.StyleAll();
    }
    std::string Levels(const std::string &text) {
        Style(text);
        return harness.FoldLevelsHex();
    }
};

TEST_F(LexVhdlTest, TicksNumbersAndIdentifiers) {
    CheckRuns({
        {"clk'event", "12'clk' 13''event'"},
        {"16#FF_FF#", "6'16#FF_FF#'"},
        {"x := 2.5E-3 + 1_000 ns;", "12'x' 0' ' 9':=' 0' ' 6'2.5E-3' 0' ' 9'+' 0' ' 6'1_000' 0' ' 12'ns' 9';'"},
        {"t'(a, b)", "21't' 9''(' 12'a' 10',' 0' ' 12'b' 9')'"},
        {"c = 'x' or c = '''", "12'c' 0' ' 9'=' 0' ' 7''x'' 0' ' 16'or' 0' ' 12'c' 0' ' 9'=' 0' ' 7'''''"},
        {"\\bus#1\\ \\a\\\\b\\ \\ x", "11'\\bus#1\\' 0' ' 11'\\a\\\\b\\' 0' ' 9'\\' 0' ' 12'x'"},
        {"s <= \"a\"\"b\";", "12's' 0' ' 9'<=' 0' ' 8'\"a\"\"b\"' 9';'"},
        {"s <= \"ab\nx", "12's' 0' ' 9'<=' 0' ' 8'\"ab\\n' 12'x'"},
        {"--! doc\n/** d */ /*! e */ /* c */", "2'--! doc\\n' 4'/** d */' 0' ' 4'/*! e */' 0' ' 3'/* c */'"},
    });
}

TEST_F(LexVhdlTest, WordsByTheKeywordBefore) {
    CheckRuns({
        {"proc_main: process (clk)", "25'proc_main' 9':' 0' ' 15'process' 0' ' 9'(' 12'clk' 9')'"},
        {"a := b;", "12'a' 0' ' 9':=' 0' ' 12'b' 9';'"},
        {"signal s : my_type;", "16'signal' 0' ' 12's' 0' ' 9':' 0' ' 21'my_type' 9';'"},
        {"signal s : bit;", "16'signal' 0' ' 12's' 0' ' 9':' 0' ' 19'bit' 9';'"},
        {"port (clk : in bit; q : out my_t);",
         "16'port' 0' ' 9'(' 12'clk' 0' ' 10':' 0' ' 17'in' 0' ' 19'bit' 10';' 0' ' 12'q' 0' ' 10':' 0' ' 17'out' "
         "0' ' 21'my_t' 9');'"},
        {"type state_t is (idle, run);",
         "16'type' 0' ' 21'state_t' 0' ' 16'is' 0' ' 9'(' 12'idle' 10',' 0' ' 12'run' 9');'"},
        {"constant w_max : integer := 8;",
         "16'constant' 0' ' 22'w_max' 0' ' 9':' 0' ' 19'integer' 0' ' 9':=' 0' ' 6'8' 9';'"},
        {"end process;", "15'end' 0' ' 17'process' 9';'"},
        {"wait for 10 ns;", "16'wait' 0' ' 17'for' 0' ' 6'10' 0' ' 12'ns' 9';'"},
        {"end postponed process;", "15'end' 0' ' 16'postponed' 0' ' 17'process' 9';'"},
        {"attribute keep : boolean;", "16'attribute' 0' ' 13'keep' 0' ' 9':' 0' ' 19'boolean' 9';'"},
        {"x <= rising_edge(clk) and f(a);",
         "12'x' 0' ' 9'<=' 0' ' 18'rising_edge' 9'(' 12'clk' 9')' 0' ' 16'and' 0' ' 24'f' 9'(' 12'a' 9');'"},
        {"`if SYNTH then", "14'`if' 0' ' 12'SYNTH' 0' ' 17'then'"},
    });
}

// The pending style after "type", "constant", "package" and "function" at a
// line end reaches the next line, and the bracket depth stays as it was.
TEST_F(LexVhdlTest, PendingStyleCrossesTheLineEnd) {
    CheckRuns({
        {"type\n  t is (a);", "16'type' 0'\\n  ' 21't' 0' ' 16'is' 0' ' 9'(' 12'a' 9');'"},
        {"constant\n  w", "16'constant' 0'\\n  ' 22'w'"},
        {"package\n  p is", "15'package' 0'\\n  ' 20'p' 0' ' 16'is'"},
        {"function\n  g", "15'function' 0'\\n  ' 24'g'"},
        {"attribute\n  k", "16'attribute' 0'\\n  ' 13'k'"},
    });
    Style("package\nx\n");
    EXPECT_EQ(harness.LineStatesHex(), "318 18 18");
}

// A block header stays open in the line states (bit 3) for as long as the
// folder may look past its keyword: a header waiting for "is" (bit 4) goes
// on over "begin", one waiting for "begin" (bit 5) over ';', and an "end"
// the folder passes over closes nothing. ("when" is a block keyword in
// lists other than the scheme's.)
TEST_F(LexVhdlTest, HeaderStaysOpenUntilItsLookAheadIsDecided) {
    harness.StoreKeywords(1, "end function process when");
    const std::pair<const char *, const char *> Cases[] = {
        {"function f\nbegin\nx;\n", "18 18 0 0"},
        {"when a => x;\ny;\nbegin\n", "28 28 0 0"},
        {"when a\nis\n", "28 8 8"},
        {"function f\nwait end\nx\n", "18 118 18 18"},
        {"process\nend\nx\n", "8 100 0 0"},
    };
    for (const auto &[text, states] : Cases) {
        Style(text);
        EXPECT_EQ(harness.LineStatesHex(), states) << text;
    }
}

TEST_F(LexVhdlTest, FoldsWithTheirLookAhead) {
    EXPECT_EQ(Levels("proc_main: process (clk)\nbegin\nend process;\n"), "4012400 4010401 4000401 400");
    EXPECT_EQ(Levels("function add(a, b : integer) return integer;\nx\n"), "4000400 4000400 400");
    EXPECT_EQ(Levels("function add(a : integer)\n  return integer is\nbegin\nend function;\n"),
              "4012400 4010401 4010401 4000401 400");
    EXPECT_EQ(Levels("package p is\nend package;\n"), "4012400 4000401 400");
    EXPECT_EQ(Levels("package q is new work.g generic map (n => 4);\nx\n"), "4000400 4000400 400");
    EXPECT_EQ(Levels("g: for i in 0 to 7 generate\nend generate;\n"), "4012400 4000401 400");
    // A loop with its range makes one level with its "loop", which
    // "end loop" closes.
    EXPECT_EQ(Levels("for i in 0 to 7 loop\nx := 1;\nend loop;\ny\n"), "4012400 4010401 4000401 4000400 400");
    EXPECT_EQ(Levels("for u1 : c use open;\nx\n"), "4000400 4000400 400");
    EXPECT_EQ(Levels("for u1 : c\nend for;\n"), "4012400 4000401 400");
    EXPECT_EQ(Levels("`if SYNTH then\nx\n`end if\n"), "4012400 4010401 4000401 400");
    EXPECT_EQ(Levels("-- a\n-- b\nx\n"), "4012400 4000401 4000400 400");
    EXPECT_EQ(Levels("/* a\nb\nc */\n"), "4012400 4010401 4000401 400");
}

// The deciding text of a look-ahead lies lines after the restyled line.
TEST_F(LexVhdlTest, RestyleKeepsLookAheadDecisions) {
    const std::string text = "package p\n\n-- c\n\nis\nconstant c : integer := 1;\nend package;\n";
    Style(text);
    const std::string whole = harness.FoldLevelsHex();
    EXPECT_EQ(whole, "4012400 4010401 4010401 4010401 4010401 4010401 4000401 400");
    harness.StyleRange(static_cast<Position>(text.find('\n') + 1), static_cast<Position>(text.size()));
    EXPECT_EQ(harness.FoldLevelsHex(), whole);
}

TEST_F(LexVhdlTest, DoubleByteTrailBytesAreNoSyntax) {
    ExpectDoubleByteStylesLikeSingleByte(harness, {
                                                      {"s <= \"\x95\x5C\" & x;", "s <= \"A\" & x;"},
                                                      {"x := 1; -- \x83\x7C\nz", "x := 1; -- A\nz"},
                                                      {"/* \x81\x7B */ y", "/* A */ y"},
                                                  });
}

} // namespace
} // namespace Tessera::Internal::LexVhdlTests
