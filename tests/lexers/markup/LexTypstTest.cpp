// Tests of the Typst colouriser through the catalogue lexer "typst" with the
// scheme's keyword list: headings and their folds, markup spans, lists, code
// and mathematics with their nesting, escapes, raw text, restarts and
// double-byte text.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "lexers/LexerHarness.h"
#include "lexers/SchemeKeywordLists.h"
#include "lexers/StyleRunText.h"
#include "lexers/markup/LexTypst.h"

namespace Tessera::Internal::LexTypstTests {
namespace {

// Runs Typst snippets through the lexer and checks the styles, the fold levels and the states that
// carry over from line to line. Styled returns a harness that has already been styled, with
// keywords and folding set beforehand; a test can therefore read several results from one pass, as
// the heading case does. ExpectRuns handles tables of cases with a new harness for each, so an
// open bracket or comment in one text cannot affect the next.
std::unique_ptr<LexerHarness> Styled(std::string_view text, int codePage = 65001) {
    auto harness = std::make_unique<LexerHarness>("typst");
    StoreSchemeKeywords(*harness, Korvelin::Schemes::BuiltinTypstFile);
    harness->StoreProperty("fold", "1");
    harness->SetText(text, codePage);
    harness->StyleAll();
    return harness;
}

void ExpectRuns(const std::vector<SnippetRuns> &cases) {
    for (const SnippetRuns &c : cases)
        EXPECT_EQ(RenderStyleRuns(c.text, Styled(c.text)->Styles()), c.runs) << c.text;
}

TEST(LexTypstTest, IssueRows) {
    auto heading = Styled("== Title\nbody");
    EXPECT_EQ(RenderStyleRuns("== Title\nbody", heading->Styles()), "4'== Title\\n' 0'body'");
    // A heading's level is 400 plus its count of "=" less one, so "==" gives 401, and its body
    // lies one deeper at 402.
    EXPECT_EQ(heading->FoldLevelsHex(), "2401 402");
    ExpectRuns({{"$x + y$", "18'$' 25'x' 0' ' 17'+' 0' ' 25'y' 18'$'"}});
}

TEST(LexTypstTest, Markup) {
    // Context decides what a mark means: "*" between letters is plain, "/" needs a colon to start
    // a term, and "12" needs a dot to be a list number. The full stop after "@ref" stays outside
    // the reference.
    ExpectRuns({
        {"a*b*c *x* y", "0'a*b*c ' 9'*x*' 0' y'"},
        {"_e_ and *s _n_ t*", "10'_e_' 0' and ' 9'*s ' 10'_n_' 9' t*'"},
        {"- item\n+ item\n1. item\n12 apples", "16'-' 0' item\\n' 15'+' 0' item\\n' 20'1.' 0' item\\n12 apples'"},
        {"/ Term: text", "21'/ Term:' 0' text'"},
        {"/ no colon", "0'/ no colon'"},
        {"see <lab:el> and @ref.", "0'see ' 26'<lab:el>' 0' and ' 27'@ref' 0'.'"},
        {"a\\\nb \\u{1F600} \\*", "0'a' 19'\\' 0'\\nb ' 14'\\u{1F600}' 0' ' 14'\\*'"},
        {"`raw *x*` ```\ncode ``\n``` after", "11'`raw *x*`' 0' ' 12'```\\ncode ``\\n```' 0' after'"},
        {"// c\n/* a /* b */ c */ d", "1'// c\\n' 2'/* a /* b */ c */' 0' d'"},
        {"= https://x.org y", "3'= https://x.org y'"},
        {"#!/bin/x\ny", "1'#!/bin/x\\n' 0'y'"},
    });
}

TEST(LexTypstTest, CodeAndMath) {
    // Code after "#let" lasts to the line end, but a bare "#foo" ends with its name. An open
    // bracket carries code over the line end, and a heading's style resumes after mathematics
    // inside it.
    ExpectRuns({
        {"#let x = 1\ny", "17'#' 28'let' 0' ' 24'x' 0' ' 17'=' 0' ' 22'1' 0'\\ny'"},
        {"see #foo and", "0'see ' 17'#' 27'foo' 0' and'"},
        {"#foo(1) x", "17'#' 29'foo' 17'(' 22'1' 17')' 0' x'"},
        {"#a.b c", "17'#' 24'a' 17'.' 27'b' 0' c'"},
        {"$alpha$ $x.y$ $f(x)$",
         "18'$' 31'alpha' 18'$' 0' ' 18'$' 31'x' 17'.' 31'y' 18'$' 0' ' 18'$' 29'f' 17'(' 25'x' 17')' 18'$'"},
        {"#box[*a*] b", "17'#' 29'box' 17'[' 9'*a*' 17']' 0' b'"},
        {"#set text(size: 2pt, \"s\")",
         "17'#' 28'set' 0' ' 29'text' 17'(' 30'size' 17':' 0' ' 22'2pt' 17',' 0' ' 13'\"s\"' 17')'"},
        {"#f(\n1)\nx", "17'#' 29'f' 17'(' 0'\\n' 22'1' 17')' 0'\\nx'"},
        {"== A $x$ b", "4'== A ' 18'$' 25'x' 18'$' 4' b'"},
    });
}

TEST(LexTypstTest, HeadingFolds) {
    // The first heading has no body before the next one of its level, so it gets no header flag.
    EXPECT_EQ(Styled("== A\n== B\nx")->FoldLevelsHex(), "401 2401 402");
    // The empty line before "= B" drops to the base level and so stays outside the fold of "= A".
    EXPECT_EQ(Styled("= A\nx\n\n= B\ny")->FoldLevelsHex(), "2400 401 400 2400 401");
    // The deeper heading lies inside the first one's fold, and a heading on the last line keeps
    // its header flag although nothing follows.
    EXPECT_EQ(Styled("= A\n== B\nx\n= C")->FoldLevelsHex(), "2400 2401 402 2400");
}

TEST(LexTypstTest, LineStates) {
    // A code line open in a bracket keeps its mode; stacks open at a line end
    // set bit 4; a block comment keeps its depth.
    EXPECT_EQ(Styled("#f(\n1)\n")->LineStatesHex(), "10005 0 8");
    // Two comments are open at the first line end, which gives 80; both close on the second line.
    // The final 8 belongs to the empty last line, as in the case above.
    EXPECT_EQ(Styled("/* a /* b\nc */ */\n")->LineStatesHex(), "80 0 8");
}

TEST(LexTypstTest, DoubleByteTrailBytesAreNoMarkup) {
    // ソ ends in the byte of "\", ～ in that of "`", ー in that of "[".
    LexerHarness harness("typst");
    StoreSchemeKeywords(harness, Korvelin::Schemes::BuiltinTypstFile);
    ExpectDoubleByteStylesLikeSingleByte(harness, {
                                                      {"\x83\x5C*x* y", "!*x* y"},
                                                      {"a \x81\x60x\x81\x60 b", "a !x! b"},
                                                      {"#box\x81\x5B y", "#boxX y"},
                                                      {"#f(\x81\x7B) x", "#f(X) x"},
                                                  });
}

} // namespace
} // namespace Tessera::Internal::LexTypstTests
