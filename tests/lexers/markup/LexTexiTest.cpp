// Tests of the Texinfo colouriser through the catalogue lexer "texi" with the
// scheme's command and block lists: commands and headings, braces, special
// characters, comments, ignored and verbatim blocks, "verb", TeX and macro
// bodies, fold levels, restarts inside a "verb" text and double-byte text.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "lexers/LexerHarness.h"
#include "lexers/SchemeKeywordLists.h"
#include "lexers/StyleRunText.h"

namespace Tessera::Internal::LexTexiTests {
namespace {

std::unique_ptr<LexerHarness> Styled(std::string_view text, int codePage = 65001) {
    auto harness = std::make_unique<LexerHarness>("texi");
    StoreSchemeKeywords(*harness, Korvelin::Schemes::BuiltinTexinfoFile);
    harness->StoreProperty("fold", "1");
    harness->SetText(text, codePage);
    harness->StyleAll();
    return harness;
}

void ExpectRuns(const std::vector<SnippetRuns> &cases) {
    for (const SnippetRuns &c : cases)
        EXPECT_EQ(RenderStyleRuns(c.text, Styled(c.text)->Styles()), c.runs) << c.text;
}

TEST(LexTexiTest, IssueRows) {
    EXPECT_EQ(Styled("@section A @code{b} c")->StyleRuns(), "5:8 13:3 5:5 9:1 0:1 9:1 13:2");
}

TEST(LexTexiTest, Commands) {
    ExpectRuns({
        {"@chapter Overview\nx", "5'@chapter' 12' Overview\\n' 0'x'"},
        {"@c note\nx", "1'@c note\\n' 0'x'"},
        {"@cite{x}", "5'@cite' 9'{' 0'x' 9'}'"},
        {"@unknownthing x", "8'@unknownthing' 0' x'"},
        {"@appendixsec A", "5'@appendixsec' 13' A'"},
        {"@appendixfoo A", "8'@appendixfoo' 0' A'"},
        {"@ignore\n@end example\n@end ignore\nx", "5'@ignore' 2'\\n@end example\\n' 5'@end' 0' ' 7'ignore' 0'\\nx'"},
        {"@verbatim\n@b{x}\n@end verbatim", "5'@verbatim' 3'\\n@b{x}\\n' 5'@end' 0' ' 7'verbatim'"},
        {"@verb{|a}b|} x", "5'@verb' 9'{' 4'|a}b|' 9'}' 0' x'"},
        {"@@ @{ @2 ``q''", "10'@@' 0' ' 10'@{' 0' @2 ' 10'``' 0'q' 10''''"},
        {"@macro name\n\\arg\\ @x\n@end macro\n\\y",
         "5'@macro' 0' ' 8'name' 0'\\n' 8'\\arg\\' 0' ' 8'@x' 0'\\n' 5'@end' 0' ' "
         "7'macro' 0'\\n\\y'"},
        {"@tex\n\\alpha % c\na@b\n@end tex", "5'@tex' 0'\\n' 6'\\alpha' 0' ' 1'% c\\n' 0'a@b\\n' 5'@end' 0' ' 7'tex'"},
        {"@math{\\alpha} \\x", "5'@math' 9'{' 6'\\alpha' 9'}' 0' \\x'"},
        {"\\input texinfo", "6'\\input' 0' texinfo'"},
    });
}

TEST(LexTexiTest, Folds) {
    EXPECT_EQ(Styled("@chapter Overview\nx")->FoldLevelsHex(), "4012400 4010401");
    EXPECT_EQ(Styled("@example\nx\n@end example\ny")->FoldLevelsHex(), "4012400 4010401 4000401 4000400");
    EXPECT_EQ(Styled("@chapter A\n@section B\nx\n@chapter C")->FoldLevelsHex(), "4012400 4022401 4020402 4012400");
    EXPECT_EQ(Styled("@end example\nx")->FoldLevelsHex(), "4000400 4000400");
    EXPECT_EQ(Styled("@code{a\nb}\n")->LineStatesHex(), "100 0 0");
}

TEST(LexTexiTest, RestartInsideAVerbText) {
    // A "verb" text over lines keeps its delimiter when the second line is
    // restyled on its own.
    auto harness = Styled("@verb{|a\nb|} c\n");
    const std::string whole = harness->StyleRuns();
    EXPECT_EQ(whole, "5:5 9:1 4:5 9:1 0:3");
    harness->StyleRange(harness->Document().StartOfLine(1), harness->Length());
    EXPECT_EQ(harness->StyleRuns(), whole);
}

TEST(LexTexiTest, DoubleByteTrailBytesAreNoBraces) {
    // ＋ and ± end in the bytes of "{" and "}", 表 in that of "\".
    LexerHarness harness("texi");
    StoreSchemeKeywords(harness, Korvelin::Schemes::BuiltinTexinfoFile);
    ExpectDoubleByteStylesLikeSingleByte(harness, {
                                                      {"@section \x81\x7B x", "@section X x"},
                                                      {"@code{\x81\x7D} y", "@code{X} y"},
                                                      {"@tex\n\x95\x5C"
                                                       "alpha\n",
                                                       "@tex\nXalpha\n"},
                                                  });
}

} // namespace
} // namespace Tessera::Internal::LexTexiTests
