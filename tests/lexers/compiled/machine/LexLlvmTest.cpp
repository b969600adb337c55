// Tests of the LLVM IR colouriser through the catalogue lexer "llvm" with
// the built-in scheme's lists: style runs, line states, fold levels of the
// shared bracket folder and double-byte text.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "lexers/SchemeKeywordLists.h"
#include "lexers/StyleRunText.h"
#include "lexers/compiled/machine/LexLlvm.h"

namespace Tessera::Internal::LexLlvmTests {
namespace {

// Runs LLVM IR snippets through a harness and checks three results of a styling pass: style runs,
// the state stored for each line, and fold levels. CheckRuns handles the runs, while Style leaves
// the harness filled so that a test can read states or levels from it afterwards. The fixture is
// rebuilt for each test, with keyword lists and folding set up before the body runs.
class LexLlvmTest : public ::testing::Test {
protected:
    LexerHarness harness{"llvm"};

    void SetUp() override {
        StoreSchemeKeywords(harness, Korvelin::Schemes::BuiltinLlvmIr);
        harness.StoreProperty("fold", "1");
    }

    void CheckRuns(const std::vector<SnippetRuns> &cases) { ExpectSnippetRuns(harness, cases); }

    void Style(const std::string &text) {
        harness.SetText(text);
        harness.StyleAll();
    }
};

// The same kind of name changes style with its surroundings. A word before a colon is a label (21)
// when it starts the line, as in "entry:", but stays a plain word (8) in "a entry:". %5 after the
// word label also takes 21, whereas %x before an add takes 12.
TEST_F(LexLlvmTest, TypesNumbersAndNames) {
    CheckRuns({
        {"i32", "19'i32'"},
        {"i32x", "8'i32x'"},
        {"u0x1F", "4'u0x1F'"},
        {"si8 ui16", "19'si8' 0' ' 19'ui16'"},
        {"0x1F 1.5e+10 .5 1..2", "4'0x1F' 0' ' 4'1.5e+10' 0' ' 4'.5' 0' ' 4'1' 5'.' 4'.2'"},
        {"[4 x i32]", "5'[' 4'4' 0' ' 5'x' 0' ' 19'i32' 5']'"},
        {"@llvm.memcpy(", "16'@llvm.memcpy' 5'('"},
        {"@\"llvm.a\"(", "16'@\"llvm.a\"' 5'('"},
        {"call void @main ()", "15'call' 0' ' 19'void' 0' ' 17'@main' 0' ' 5'()'"},
        {"%struct.S = type {", "20'%struct.S' 0' ' 5'=' 0' ' 8'type' 0' ' 5'{'"},
        {"%x = add i32 1, 2", "12'%x' 0' ' 5'=' 0' ' 15'add' 0' ' 19'i32' 0' ' 4'1' 5',' 0' ' 4'2'"},
        {"entry:", "21'entry' 5':'"},
        {"a entry:", "8'a' 0' ' 8'entry' 5':'"},
        {"br label %5", "15'br' 0' ' 19'label' 0' ' 21'%5'"},
        {"%4:", "21'%4' 5':'"},
        {"!0 = !{} #1 $c", "10'!0' 0' ' 5'=' 0' ' 5'!{}' 0' ' 11'#1' 0' ' 9'$c'"},
        {"align 4 noundef", "18'align' 0' ' 4'4' 0' ' 14'noundef'"},
    });
}

TEST_F(LexLlvmTest, StringsQuotedNamesAndComments) {
    CheckRuns({
        {"c\"a\\0A\\\"b\"", "6'c\"a' 7'\\0A\\\"' 6'b\"'"},
        {"\"a\\\nb\" y", "6'\"a\\\\nb\"' 0' ' 8'y'"},
        {"@\"two\nlines\"(", "17'@\"two\\nlines\"' 5'('"},
        {"; c\ny ; d", "1'; c\\n' 8'y' 0' ' 1'; d'"},
        {"/* a\n b */ y", "2'/* a\\n b */' 0' ' 8'y'"},
    });
    // A line holding just a comment stores 1, a comment after code stores 0, and a quoted name
    // still open at the line end stores 2. The next line closes the name and returns to 0.
    Style("; c\nx ; d\n@\"a\nb\"\n");
    EXPECT_EQ(harness.LineStatesHex(), "1 0 2 0 0");
}

TEST_F(LexLlvmTest, FoldsBracketsAndCommentRuns) {
    // The label line adds no level of its own: it sits at 401 inside the braces, like the ret
    // line.
    Style("define void @f() {\nentry:\n  ret void\n}\n");
    EXPECT_EQ(harness.FoldLevelsHex(), "4012400 4010401 4010401 4000401 400");
    Style("; a\n; b\n; c\nx\n");
    EXPECT_EQ(harness.FoldLevelsHex(), "4012400 4010401 4000401 4000400 400");
}

// The second text of a pair puts one letter in place of the double-byte character. Trail bytes 5C,
// 7C and 7B equal a backslash, a bar and an opening brace.
TEST_F(LexLlvmTest, DoubleByteTrailBytesAreNoSyntax) {
    ExpectDoubleByteStylesLikeSingleByte(harness, {
                                                      {"c\"\x95\x5C\" x", "c\"A\" x"},
                                                      {"@\"\x83\x7C\" = global", "@\"A\" = global"},
                                                      {"x ; \x81\x7B\ny", "x ; A\ny"},
                                                  });
}

} // namespace
} // namespace Tessera::Internal::LexLlvmTests
