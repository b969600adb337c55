// Tests of the PowerShell colouriser and folder: snippets styled through the
// catalogue lexer "powershell", compared as runs of "style'text'".
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "lexers/StyleRunText.h"
#include "lexers/shell/shells/LexPowershell.h"

namespace Tessera::Internal::LexPowershellTests {
namespace {

// The list numbers decide the style of a word. In the runs below, "function" from list 0 gets 21,
// "int" from list 1 gets 26, "get-childitem" from list 2 gets 22, "gci" from list 3 gets 23 and
// "$true" from list 4 gets 16. Entries may be written in mixed case here because they are stored
// through StoreLowerKeywords.
const std::vector<TestKeywordList> PowershellLists = {
    {0, "begin break catch class continue do else elseif end enum filter finally for foreach function if in param "
        "process return switch throw try until while"},
    {1, "bool hashtable int string xml"},
    {2, "Add-Content ForEach-Object Get-ChildItem Write-Host"},
    {3, "cd gci ls where"},
    {4, "args HOME PSVersionTable true false null"},
};

class LexPowershellTest : public ::testing::Test {
protected:
    LexerHarness harness{"powershell"};

    void SetUp() override {
        StoreLowerKeywords(harness, PowershellLists);
        harness.StoreProperty("fold", "1");
    }

    // Leaves the styled text loaded in the harness, so a test can go on to read its line states or
    // restyle part of it.
    std::string Runs(const std::string &text) { return StyleAndRender(harness, text); }

    void CheckRuns(const std::vector<SnippetRuns> &cases) { ExpectSnippetRuns(harness, cases); }
};

// A name followed by ":" counts as a scope (style 15) when another name comes directly after the
// colon, as in "$env:Path". In "$x: y" the space keeps "$x" a plain variable. A "$" with no name
// after it stays in the default style.
TEST_F(LexPowershellTest, Variables) {
    CheckRuns({
        {"$env:Path", "15'$env' 6':' 13'Path'"},
        {"$_ $? $$ $^", "16'$_' 0' ' 16'$?' 0' ' 16'$$' 0' ' 16'$^'"},
        {"$ab $true $HOME", "13'$ab' 0' ' 16'$true' 0' ' 16'$HOME'"},
        {"$ $)", "0'$ $' 6')'"},
        {"$x: y", "13'$x' 6':' 0' ' 18'y'"},
        {"${my var}x", "14'${my var}' 18'x'"},
        {"@args", "16'@args'"},
        {"@(1)", "6'@(' 17'1' 6')'"},
    });
}

// Operators and brackets take style 7 instead of 6 while a sub-expression inside a string is open.
// Brackets have to be counted there: in "$((1))" the first ")" closes the inner bracket and the
// second one returns to the string, whose closing quote is 11 again.
TEST_F(LexPowershellTest, StringsEscapesAndSubExpressions) {
    CheckRuns({
        {"'a''b' x", "9''a' 8'''' 9'b'' 0' ' 18'x'"},
        {"\"a`\"b\"\"c\"", "11'\"a' 8'`\"' 11'b' 8'\"\"' 11'c\"'"},
        {"\"v $x!\"", "11'\"v ' 13'$x' 11'!\"'"},
        {"\"s $($a + 1) e\"", "11'\"s ' 7'$(' 13'$a' 0' ' 7'+' 0' ' 17'1' 7')' 11' e\"'"},
        {"\"$((1))\"", "11'\"' 7'$((' 17'1' 7'))' 11'\"'"},
        {"\"${a b}c\"", "11'\"' 14'${a b}' 11'c\"'"},
        // A splatted variable inside a sub-expression ends without taking the string's entry off the stack.
        {"\"a $(@p) b\"", "11'\"a ' 7'$(' 13'@p' 7')' 11' b\"'"},
        {"'no `escape'", "9''no `escape''"},
        {"`$x", "8'`$' 18'x'"},
    });
}

TEST_F(LexPowershellTest, HereStringsEndOnlyAtALineStart) {
    CheckRuns({
        {"@\"\nx \"@\n\"@ y", "12'@\"\\nx \"@\\n\"@' 0' ' 18'y'"},
        {"@'\n$x '@\n'@", "10'@'\\n$x '@\\n'@'"},
        {"@\"\n$(\n1)\n\"@", "12'@\"\\n' 7'$(' 0'\\n' 17'1' 7')' 12'\\n\"@'"},
    });
}

// A directive needs its word directly after "#" and complete, so "# region" and "#regional" remain
// comments, while case does not matter. A help tag counts at the start of its line: ".NOTES" after
// "x" and ".NOTES:" with a colon both keep the comment style.
TEST_F(LexPowershellTest, CommentsDirectivesAndHelpTags) {
    CheckRuns({
        {"# note", "1'# note'"},
        {"#region Setup\n#endregion", "4'#region' 1' Setup\\n' 4'#endregion'"},
        {"#Region x", "4'#Region' 1' x'"},
        {"# region\n#regional", "1'# region\\n#regional'"},
        {"#requires -Version 5", "4'#requires' 1' -Version 5'"},
        {"<#\n.SYNOPSIS\nx .NOTES\n.NOTES:\n#>x", "2'<#\\n' 3'.SYNOPSIS' 2'\\nx .NOTES\\n.NOTES:\\n#>' 18'x'"},
        // A tag directly followed by "#>" takes the comment style; the comment still ends.
        {"<#\n.LINK#>x", "2'<#\\n.LINK#>' 18'x'"},
    });
    harness.SetText("#region a\n# c\n$x # d\n");
    harness.StyleAll();
    // State 1 marks a line that holds nothing but an ordinary comment. The "#region" line, the
    // line with code before its comment and the empty last line have 0.
    EXPECT_EQ(harness.LineStatesHex(), "0 1 0 0");
}

// The context of a word selects its style: "Foo" is 28 because "(" follows, "Get-X" is 29 after
// "function", "E" is 25 after "enum" and "outer" is 20 after "break". A "-" before a digit is an
// operator, before a letter it starts a parameter.
TEST_F(LexPowershellTest, NumbersParametersAndWords) {
    CheckRuns({
        {"1..10", "17'1' 6'..' 17'10'"},
        {"0x1F 10kb 1e-5", "17'0x1F' 0' ' 17'10kb' 0' ' 17'1e-5'"},
        {"-Path -eq -5", "19'-Path' 0' ' 19'-eq' 0' ' 6'-' 17'5'"},
        {"get-childitem Foo(1)", "22'get-childitem' 0' ' 28'Foo' 6'(' 17'1' 6')'"},
        {"gci | where", "23'gci' 0' ' 6'|' 0' ' 23'where'"},
        {"function Get-X {", "21'function' 0' ' 29'Get-X' 0' ' 6'{'"},
        {"class C : B", "21'class' 0' ' 24'C' 0' ' 6':' 0' ' 18'B'"},
        {"enum E", "21'enum' 0' ' 25'E'"},
        {"break outer", "21'break' 0' ' 20'outer'"},
        {":outer while", "20':outer' 0' ' 21'while'"},
    });
}

// "[" directly after a variable is an index, so "0" in "$list[0]" is a plain number; at the start
// or after "=" it opens a type. Of a dotted name, the part before "]" gets the type style 24 and
// the earlier parts get 18.
TEST_F(LexPowershellTest, TypePositions) {
    CheckRuns({
        {"[int]$x", "6'[' 26'int' 6']' 13'$x'"},
        {"[System.IO.File]", "6'[' 18'System' 6'.' 18'IO' 6'.' 24'File' 6']'"},
        {"[Parameter(Mandatory)]", "6'[' 27'Parameter' 6'(' 18'Mandatory' 6')]'"},
        {"$list[0]", "13'$list' 6'[' 17'0' 6']'"},
        {"$a = [string]", "13'$a' 0' ' 6'=' 0' ' 6'[' 26'string' 6']'"},
    });
}

TEST_F(LexPowershellTest, NestingStackSurvivesLineEnds) {
    // A sub-expression in a string spans lines: the line states carry the
    // stack (count 1, entry 1 for the string) and the string resumes.
    const std::string text = "\"a $(\n$b\n) c\"\nx";
    EXPECT_EQ(Runs(text), "11'\"a ' 7'$(' 0'\\n' 13'$b' 0'\\n' 7')' 11' c\"' 0'\\n' 18'x'");
    const std::vector<int> states = harness.LineStates();
    EXPECT_EQ(states[0], (1 | (1 << 3)) << 8);
    EXPECT_EQ(states[1], (1 | (1 << 3)) << 8);
    EXPECT_EQ(states[2], 0);
    // Nested five deep: only the innermost four are kept, and every state
    // the stack holds (0, 11, 12) survives packing.
    harness.SetText("\"$(\"$(\"$(@\"\n$(\"$(\nx");
    harness.StyleAll();
    const int packed = harness.LineStates()[1] >> 8;
    EXPECT_EQ(packed & 7, 4);
    EXPECT_EQ(harness.LineStates()[1] & 0xFF, 0);
    EXPECT_EQ(harness.LineStates()[1] >> 23, 0);
}

TEST_F(LexPowershellTest, EscapeAtLineEndResumesItsString) {
    const std::string text = "\"a`\nb\" c\nd";
    const std::string whole = Runs(text);
    EXPECT_EQ(whole, "11'\"a' 8'`\\n' 11'b\"' 0' ' 18'c' 0'\\n' 18'd'");
    // Restyling from the second line gives the same styles.
    harness.StyleRange(harness.Document().StartOfLine(1), harness.Length());
    EXPECT_EQ(RenderStyleRuns(text, harness.Styles()), whole);
}

TEST_F(LexPowershellTest, Folding) {
    struct FoldCase {
        const char *text;
        const char *levels;
    };
    // Levels are hexadecimal: 4012400 is level 400 with the header flag 2000, and 401 in the upper
    // half is the level of the next line. A "{" on its own line puts the header on the line before
    // it, a single comment line does not fold, and region directives add no level.
    const FoldCase cases[] = {
        {"if ($x) {\n  y\n}\n", "4012400 4010401 4000401 400"},
        {"if ($x)\n{\n  y\n}\n", "4012400 4010401 4010401 4000401 400"},
        {"# a\nx\n", "4000400 4000400 400"},
        {"# a\n# b\n# c\nx\n", "4012400 4010401 4000401 4000400 400"},
        {"x # a\n# b\n", "4000400 4000400 400"},
        {"$s = \"a\nb\"\nx\n", "4012400 4000401 4000400 400"},
        {"#region\n# a\n#endregion\n", "4000400 4000400 4000400 400"},
    };
    for (const FoldCase &c : cases) {
        harness.SetText(c.text);
        harness.StyleAll();
        EXPECT_EQ(harness.FoldLevelsHex(), c.levels) << c.text;
    }
}

// In each pair the second text has the letter "a" in place of the double-byte character. If the
// trail byte 0x60 counted as a backquote, it would take the closing quote along and the string
// would run on; 0x7D as a brace would end "${" one byte early.
TEST_F(LexPowershellTest, DoubleByteCharactersNeverActAsTheirTrailBytes) {
    ExpectDoubleByteStylesLikeSingleByte(harness, {
                                                      {"'\x95\\' x", "'a' x"},          // 表 before a closing quote
                                                      {"\"\x83\\\" $x", "\"a\" $x"},    // ソ
                                                      {"\"\x81`\"x", "\"a\"x"},         // ～ is no backquote
                                                      {"$a\x83| $b", "$aa $b"},         // ポ continues a name
                                                      {"# \x94\\\nx", "# a\nx"},        // 能 before a line end
                                                      {"\"$(\x81{)\" x", "\"$(a)\" x"}, // ＋ is no brace
                                                      {"${\x81}}x", "${a}x"},           // ± is no closing brace
                                                  });
}

} // namespace
} // namespace Tessera::Internal::LexPowershellTests
