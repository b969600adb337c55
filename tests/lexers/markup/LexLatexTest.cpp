// Tests of the LaTeX colouriser and folder through the catalogue lexer
// "latex": commands, environments and their bodies, "\verb", character codes,
// math delimiters, optional arguments and titles, line states, folds (also of
// a title over lines restyled from its second line) and double-byte text.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "lexers/LexerHarness.h"
#include "lexers/StyleRunText.h"

namespace Tessera::Internal::LexLatexTests {
namespace {

std::unique_ptr<LexerHarness> Styled(std::string_view text, int codePage = 65001) {
    auto harness = std::make_unique<LexerHarness>("latex");
    harness->StoreProperty("fold", "1");
    harness->SetText(text, codePage);
    harness->StyleAll();
    return harness;
}

void ExpectRuns(const std::vector<SnippetRuns> &cases) {
    for (const SnippetRuns &c : cases)
        EXPECT_EQ(RenderStyleRuns(c.text, Styled(c.text)->Styles()), c.runs) << c.text;
}

TEST(LexLatexTest, IssueRows) {
    auto section = Styled("\\section[Short]{Long}");
    EXPECT_EQ(section->StyleRuns(), "6:8 10:1 17:5 10:2 20:4 10:1");
    EXPECT_EQ(section->LineStatesHex(), "20");
    EXPECT_EQ(Styled("\\verb|a%b|")->StyleRuns(), "6:5 5:5");
}

TEST(LexLatexTest, Tokens) {
    ExpectRuns({
        {"\\begin{verbatim}\n\\end{comment} x\n\\end{verbatim}",
         "6'\\begin' 8'{verbatim}' 3'\\n\\end{comment} x\\n' 6'\\end' 9'{verbatim}'"},
        {"\\begin{comment}x\\end{comment}", "6'\\begin' 8'{comment}' 2'x' 6'\\end' 9'{comment}'"},
        {"\\section{A {b} c} B", "6'\\section' 10'{' 20'A ' 10'{' 20'b' 10'}' 20' c' 10'}' 0' B'"},
        {"\\verb|open\nx", "6'\\verb' 5'|open' 0'\\nx'"},
        {"\\catcode`\\^^M=12", "6'\\catcode' 12'`\\^^M' 10'=' 0'12'"},
        {"\\catcode13", "6'\\catcode' 12'13'"},
        {"\\@foo \\\\ \\% $$ $", "7'\\@foo' 0' ' 10'\\\\' 0' ' 11'\\%' 0' ' 14'$$' 0' ' 13'$'"},
        {"\\\\* x", "10'\\\\*' 0' x'"},
        {"a % note\nb", "0'a ' 1'% note\\n' 0'b'"},
        {"#1 ^_&~ ``x'' -- ---", "15'#1' 0' ' 10'^_&~' 0' ' 11'``' 0'x' 11'''' 0' ' 11'--' 0' ' 11'---'"},
        {"\\item[a b] c", "6'\\item' 10'[' 16'a b' 10']' 0' c'"},
        {"\\item[a $b] c", "6'\\item' 10'[' 16'a ' 13'$' 0'b' 10']' 0' c'"},
        {"\\caption*{T}", "6'\\caption*' 10'{' 18'T' 10'}'"},
        {"\\x= 1 @{ @", "6'\\x' 10'=' 0' 1 ' 10'@{' 0' @'"},
        {"\\[ x \\]", "14'\\[' 0' x ' 14'\\]'"},
    });
}

TEST(LexLatexTest, LineStatesAndFolds) {
    EXPECT_EQ(Styled("\\begin{x}\n\\[ x \\]\n  % c\n")->LineStatesHex(), "8100 0 1 0");
    EXPECT_EQ(Styled("\\begin{x}\na\n\\end{x}")->FoldLevelsHex(), "4012400 4010401 4000401");
    EXPECT_EQ(Styled("\\chapter{A}\nx\n\\section{B}\ny\n\\chapter{C}")->FoldLevelsHex(),
              "4012400 4010401 4022401 4020402 4012400");
    EXPECT_EQ(Styled("% a\n% b\n% c\nx")->FoldLevelsHex(), "4012400 4010401 4000401 4000400");
}

TEST(LexLatexTest, TitleOverLinesRestartsAtItsBraceDepth) {
    // The second line of a title holds a nested group: restyled on its own
    // it must still close the title at the outer brace.
    const std::string text = "\\section{A\n{b} c} d\n";
    auto harness = Styled(text);
    const std::string whole = harness->StyleRuns();
    EXPECT_EQ(RenderStyleRuns(text, harness->Styles()),
              "6'\\section' 10'{' 20'A\\n' 10'{' 20'b' 10'}' 20' c' 10'}' 0' d\\n'");
    harness->StyleRange(harness->Document().StartOfLine(1), harness->Length());
    EXPECT_EQ(harness->StyleRuns(), whole);
}

TEST(LexLatexTest, DoubleByteTrailBytesAreNoCommands) {
    // 表 and ソ end in the byte of "\", ＋ and ± in those of "{" and "}".
    LexerHarness harness("latex");
    ExpectDoubleByteStylesLikeSingleByte(harness, {
                                                      {"\x95\x5Citem x", "Xitem x"},
                                                      {"\\textbf{\x81\x7B} y", "\\textbf{X} y"},
                                                      {"\\verb|\x83\x5C| z", "\\verb|X| z"},
                                                      {"\\section{\x81\x7D} b", "\\section{X} b"},
                                                  });
}

} // namespace
} // namespace Tessera::Internal::LexLatexTests
