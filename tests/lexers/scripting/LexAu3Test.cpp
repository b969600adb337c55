// Tests of the AutoIt3 lexer through the catalogue lexer "au3" with the
// built-in scheme's lists: words, variables and members, numbers, strings
// with send keys, comment blocks, continued lines, fold levels and
// double-byte text.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "lexers/SchemeKeywordLists.h"
#include "lexers/StyleRunText.h"
#include "lexers/scripting/LexAu3.h"

namespace Tessera::Internal::LexAu3Tests {
namespace {

class LexAu3Test : public ::testing::Test {
protected:
    LexerHarness harness{"au3"};

    void SetUp() override {
        StoreSchemeKeywords(harness, Korvelin::Schemes::BuiltinAutoIt3Script);
        harness.StoreProperty("fold", "1");
    }

    void CheckRuns(const std::vector<SnippetRuns> &cases) { ExpectSnippetRuns(harness, cases); }

    std::string Folds(const std::string &text) {
        harness.SetText(text);
        harness.StyleAll();
        return harness.FoldLevelsHex();
    }
};

TEST_F(LexAu3Test, WordsVariablesAndMembers) {
    CheckRuns({
        {"$x.y", "9'$x' 8'.' 14'y'"},
        {"$x.5", "9'$x' 3'.5'"},
        {"Local $a = MsgBox(0, @CRLF)",
         "5'Local' 0' ' 9'$a' 0' ' 8'=' 0' ' 4'MsgBox' 8'(' 3'0' 8',' 0' ' 6'@CRLF' 8')'"},
        {"_ArrayAdd($a) _WinAPI_X() foo _", "15'_ArrayAdd' 8'(' 9'$a' 8')' 0' ' 15'_WinAPI_X' 8'()' 0' foo ' 8'_'"},
        {"#include-once\n#Region x ; y\n#RequireAdmin",
         "11'#include-once' 0'\\n' 12'#Region x ' 1'; y\\n' 11'#RequireAdmin'"},
        {"#include <File.au3> <", "11'#include' 0' ' 7'<File.au3>' 0' ' 8'<'"},
        // "#include" opens a file name on its own line only, so that a restyle
        // from the next line agrees.
        {"#include\n<a>", "11'#include' 0'\\n' 8'<' 0'a' 8'>'"},
        {"a.b ; c", "0'a' 8'.' 14'b' 0' ' 1'; c'"},
    });
}

TEST_F(LexAu3Test, Numbers) {
    CheckRuns({
        {"0x1F 1.5 1.2.3 1e5 0x1.2", "3'0x1F' 0' ' 3'1.5' 0' 1.2.3 ' 3'1e5' 0' 0x1.2'"},
        {"1e-5", "3'1e' 8'-' 3'5'"},
    });
}

TEST_F(LexAu3Test, StringsAndSendKeys) {
    CheckRuns({
        {"\"a\"\"b\" 'c'", "7'\"a\"\"b\"' 0' ' 7''c''"},
        {"\"{Enter} {TAB 2} {a} {Enter down} {Foo} {Enter x} ^a\"",
         "7'\"' 10'{Enter}' 7' ' 10'{TAB 2}' 7' ' 10'{a}' 7' ' 10'{Enter down}' 7' {Foo} {Enter x} ^a\"'"},
        {"\"^{F1}!x\"", "7'\"' 10'^{F1}' 7'!x\"'"},
        {"\"open\nx", "7'\"open' 0'\\nx'"},
        // A continued line carries the string on; no quote ends it any more.
        {"$s = \"a _\nb\" c\nd", "9'$s' 0' ' 8'=' 0' ' 7'\"a _\\nb\" c' 0'\\nd'"},
    });
}

TEST_F(LexAu3Test, CommentBlocks) {
    CheckRuns({
        {"#cs\nx #ce\n#ce tail\ny", "2'#cs\\nx #ce\\n#ce' 1' tail\\n' 0'y'"},
        {"#Comments-Start\n; #ce\n #comments-end\nz", "2'#Comments-Start\\n; #ce\\n #comments-end' 0'\\nz'"},
    });
}

TEST_F(LexAu3Test, Folds) {
    EXPECT_EQ(Folds("If $a Then\n  x()\nElse\n  y()\nEndIf\n"), "4012400 4010401 4012400 4010401 4000400 400");
    EXPECT_EQ(Folds("If $a Then x()\ny()\n"), "4000400 4000400 400");
    EXPECT_EQ(Folds("Switch $a\nCase 1\n  x()\nEndSwitch\n"), "4022400 4022401 4020402 4000400 400");
    EXPECT_EQ(Folds("; a\n; b\n; c\nx()\n"), "4012400 4010401 4000401 4000400 400");
    EXPECT_EQ(Folds("#cs\na\n#ce\nx()\n"), "4012400 4010401 4000400 4000400 400");
    EXPECT_EQ(Folds("Func f($a, _\n  $b)\nEndFunc\n"), "4000400 4012400 4000400 400");
    EXPECT_EQ(Folds("#include <a>\n#include <b>\nx()\n"), "4012400 4000401 4000400 400");
}

// A restyle from a continued line moves back to the statement's first line,
// here the line that closes a comment block: it resumes in the block.
TEST_F(LexAu3Test, RestyleAfterABlockEndLineMatchesTheWholePass) {
    const std::string text = "#cs\nx\n#ce tail _\nf(_\n1)\n";
    harness.SetText(text);
    harness.StyleAll();
    const std::string whole = harness.StyleRuns();
    harness.StyleRange(harness.Document().StartOfLine(3), harness.Length());
    EXPECT_EQ(harness.StyleRuns(), whole);
}

TEST_F(LexAu3Test, DoubleByteTrailBytesAreNoSyntax) {
    ExpectDoubleByteStylesLikeSingleByte(harness, {
                                                      // ＋ holds "{", ポ "|", ー "[".
                                                      {"\"\x81\x7B"
                                                       "Enter}\" x",
                                                       "\"AEnter}\" x"},
                                                      {"'\x83\x7C\x81\x5B' ; c", "'AB' ; c"},
                                                      // 表 ends in "\"; ソ too.
                                                      {"\"\x95\x5C\x83\x5C\"", "\"AB\""},
                                                  });
}

TEST(Au3Helpers, SplitSendKey) {
    char name[64];
    EXPECT_FALSE(Au3SplitSendKey("{enter}", name, sizeof(name)));
    EXPECT_STREQ(name, "enter");
    EXPECT_FALSE(Au3SplitSendKey("^{tab 3}", name, sizeof(name)));
    EXPECT_STREQ(name, "tab");
    EXPECT_FALSE(Au3SplitSendKey("{shift toggle}", name, sizeof(name)));
    EXPECT_TRUE(Au3SplitSendKey("{enter x}", name, sizeof(name)));
    EXPECT_FALSE(Au3SplitSendKey("^a", name, sizeof(name)));
    EXPECT_STREQ(name, "");
}

} // namespace
} // namespace Tessera::Internal::LexAu3Tests
