// Tests of the AutoHotkey lexer through the catalogue lexer "ahk" with the
// built-in scheme's lists: hotkeys, hotstrings, words, numbers, comments,
// strings and their brace sequences, continuation sections and the guesses
// that are undone, fold levels and double-byte text.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "lexers/SchemeKeywordLists.h"
#include "lexers/StyleRunText.h"
#include "lexers/scripting/LexAhk.h"

namespace Tessera::Internal::LexAhkTests {
namespace {

class LexAhkTest : public ::testing::Test {
protected:
    LexerHarness harness{"ahk"};

    void SetUp() override {
        StoreSchemeKeywords(harness, Korvelin::Schemes::BuiltinAutoHotkeyScript);
        harness.StoreProperty("fold", "1");
    }

    void CheckRuns(const std::vector<SnippetRuns> &cases) { ExpectSnippetRuns(harness, cases); }

    void Style(const std::string &text) {
        harness.SetText(text);
        harness.StyleAll();
    }
};

TEST_F(LexAhkTest, HotkeysAndHotstrings) {
    CheckRuns({
        {"::btw::by the way", "21'::' 22'btw' 21'::' 23'by the way'"},
        {"^a::Send x", "20'^a::' 28'Send' 0' ' 8'x'"},
        {"^a::lbl:", "20'^a::' 24'lbl:'"},
        {"a & b::x", "20'a & b::' 8'x'"},
        // No hotkey: the "::" begins hotstring options, and the abbreviation
        // is undone at the line end.
        {"a & b & c::x", "8'a' 0' ' 6'&' 0' ' 8'b' 0' ' 6'&' 0' ' 8'c' 21'::' 8'x'"},
        {"a b c::x", "8'a' 0' ' 8'b' 0' ' 8'c' 21'::' 8'x'"},
        {":*?:ab`:c::x y ; n", "21':*?:' 22'ab' 17'`:' 22'c' 21'::' 23'x y' 0' ' 1'; n'"},
        {"x := a ? b : c", "8'x' 0' ' 6':=' 0' ' 8'a' 0' ' 6'?' 0' ' 8'b' 0' ' 6':' 0' ' 8'c'"},
        {"x ::ab cd", "20'x ::' 8'ab' 0' ' 8'cd'"},
        {"#HOTSTRING NoMouse", "9'#HOTSTRING' 0' ' 23'NoMouse'"},
    });
    // A comment after a hotkey makes a comment line.
    Style("^a:: ; c\n");
    EXPECT_EQ(harness.LineStatesHex(), "1 0");
}

TEST_F(LexAhkTest, WordsNumbersAndVariables) {
    CheckRuns({
        {"x IF Return", "8'x' 0' ' 25'IF' 0' ' 25'Return'"},
        {"x loop Parse, s", "8'x' 0' ' 25'loop' 0' ' 25'Parse' 6',' 0' ' 8's'"},
        {"x class Foo extends Gui", "8'x' 0' ' 25'class' 0' ' 26'Foo' 0' ' 25'extends' 0' ' 26'Gui'"},
        {"x A_Index f(1) InStr(s) Sleep LButton F13 vk1B",
         "8'x' 0' ' 27'A_Index' 0' ' 29'f' 6'(' 7'1' 6')' 0' ' 28'InStr' 6'(' 8's' 6')' 0' ' 28'Sleep' 0' ' "
         "30'LButton' 0' ' 30'F13' 0' ' 30'vk1B'"},
        {"x 1e+5 12ab 12g 0x1F 1.5", "8'x' 0' ' 7'1e+5' 0' ' 7'12ab' 0' ' 8'12g' 0' ' 7'0x1F' 0' ' 7'1.5'"},
        {"x %name% %a-b", "8'x' 0' ' 10'%name%' 0' ' 10'%a' 6'-' 8'b'"},
        {"lbl:\nx := 1", "24'lbl:' 0'\\n' 8'x' 0' ' 6':=' 0' ' 7'1'"},
        {"x `n y", "8'x' 0' ' 17'`n' 0' ' 8'y'"},
    });
}

TEST_F(LexAhkTest, CommentsAndCompilerDirectives) {
    CheckRuns({
        {"x;y ;c", "8'x' 0';' 8'y' 0' ' 1';c'"},
        {";@Ahk2Exe-Bin x\n;@other y", "1';' 4'@Ahk2Exe-Bin' 1' x\\n;@other y'"},
        {"/* a */ b\n*/ x", "3'/* a */ b\\n*/' 0' ' 8'x'"},
        {"/* a\nb */  \ny", "3'/* a\\nb */' 0'  \\n' 8'y'"},
    });
}

TEST_F(LexAhkTest, StringsAndBraceSequences) {
    CheckRuns({
        {"x := \"a `\" b\"\"c\"", "8'x' 0' ' 6':=' 0' ' 15'\"a ' 17'`\"' 15' b' 17'\"\"' 15'c\"'"},
        {"x 'a {Enter} {1:d} {{ {a+ }}'",
         "8'x' 0' ' 16''a ' 19'{Enter}' 16' ' 18'{1:d}' 16' ' 17'{{' 16' {a+ ' 17'}}' 16'''"},
        {"x \"{U+1F600} {!} %v% {}\"",
         "8'x' 0' ' 15'\"' 19'{U+1F600}' 15' ' 19'{!}' 15' ' 10'%v%' 15' ' 18'{}' 15'\"'"},
        {"x \"open\ny", "8'x' 0' ' 15'\"open\\n' 8'y'"},
    });
}

TEST_F(LexAhkTest, ContinuationSections) {
    // A string section: everything from the quote to the closing quote.
    CheckRuns({
        {"s := \"\n(\nline ; no comment\n)\" x", "8's' 0' ' 6':=' 0' ' 13'\"\\n(\\nline ; no comment\\n)\"' 0' ' 8'x'"},
        {"s := '\n; c\n(\nt\n)' x", "8's' 0' ' 6':=' 0' ' 12''\\n' 2'; c\\n' 12'(\\nt\\n)'' 0' ' 8'x'"},
        // Options: join text, comments, "%" and the backtick option.
        {"(Join`n LTrim Comments %`\n a ; c\n %v% `t\n)",
         "14'(' 11'Join' 17'`n' 14' ' 11'LTrim' 14' ' 11'Comments' 14' %`\\n a ' 2'; c\\n' 14' %v% `t\\n)'"},
        {"(\n %v% `t ; c\n)", "14'(\\n ' 10'%v%' 14' ' 17'`t' 14' ; c\\n)'"},
        // An ordinary expression after "(" is no section.
        {"(Count + 1)", "6'(' 8'Count' 0' ' 6'+' 0' ' 7'1' 6')'"},
        // A ")" that is not the line's first character does not end it.
        {"(\nf(a)\n)", "14'(\\nf(a)\\n)'"},
        // The quote shows up in the comment: an ordinary string. The last
        // quote begins a string section that the next line ends at once.
        {"s := \" ; it's \"done\"\n(x)", "8's' 0' ' 6':=' 0' ' 15'\" ; it's \"' 8'done' 13'\"\\n' 6'(' 8'x' 6')'"},
    });
    Style("s := \"\n(\nt\n)\"\n");
    EXPECT_EQ(harness.LineStatesHex(), "4 C 10 10 10");
    Style("(Join`n C\n;x\n)\n");
    EXPECT_EQ(harness.LineStatesHex(), "10C 112 110 110");
}

TEST_F(LexAhkTest, Folds) {
    Style("f()\n{\n  x\n}\n");
    EXPECT_EQ(harness.FoldLevelsHex(), "4012400 4010401 4010401 4000401 400");
    Style("; a\n; b\n; c\nx\n");
    EXPECT_EQ(harness.FoldLevelsHex(), "4012400 4010401 4000401 4000400 400");
    Style("/* a\nb\n*/\n(\nt\n)\n");
    EXPECT_EQ(harness.FoldLevelsHex(), "4012400 4010401 4000401 4012400 4010401 4000401 400");
}

TEST_F(LexAhkTest, DoubleByteTrailBytesAreNoSyntax) {
    ExpectDoubleByteStylesLikeSingleByte(harness, {
                                                      // ＋ holds "{": no send key.
                                                      {"x \"\x81\x7B"
                                                       "Enter}\"",
                                                       "x \"AEnter}\""},
                                                      // ～ holds "`": no escape.
                                                      {"x \"\x81\x60n\"", "x \"An\""},
                                                      // 表 holds "\"" never, ソ "\": plain text.
                                                      {"x := \"\x95\x5C\x83\x5C\" y", "x := \"AB\" y"},
                                                      {"::\x95\x5C::x", "::A::x"},
                                                  });
}

} // namespace
} // namespace Tessera::Internal::LexAhkTests
