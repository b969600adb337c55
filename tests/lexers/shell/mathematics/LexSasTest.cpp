// Tests of the SAS colouriser through the catalogue lexer "sas" with the
// built-in scheme's lists, folded by the shared indentation folder: style
// runs, line states, fold levels and double-byte text.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "lexers/SchemeKeywordLists.h"
#include "lexers/StyleRunText.h"
#include "lexers/shell/mathematics/LexSas.h"

namespace Tessera::Internal::LexSasTests {
namespace {

class LexSasTest : public ::testing::Test {
protected:
    LexerHarness harness{"sas"};

    void SetUp() override {
        StoreSchemeKeywords(harness, Korvelin::Schemes::BuiltinSasFile);
        harness.StoreProperty("fold", "1");
    }

    void CheckRuns(const std::vector<SnippetRuns> &cases) { ExpectSnippetRuns(harness, cases); }

    std::string States(const std::string &text) {
        harness.SetText(text);
        harness.StyleAll();
        return harness.LineStatesHex();
    }
};

TEST_F(LexSasTest, MacroWordsAndFunctions) {
    CheckRuns({
        {"%let", "10'%let'"},
        {"abs(", "12'abs' 4'('"},
        {"abs (", "7'abs' 0' ' 4'('"},
        {"%substr(x) %mine %LET", "11'%substr' 4'(' 7'x' 4')' 0' ' 8'%mine' 0' ' 10'%LET'"},
        {"DATA a; Set b;", "9'DATA' 0' ' 7'a' 4';' 0' ' 9'Set' 0' ' 7'b' 4';'"},
        {"'01jan2000'd \"9:30\"t", "6''01jan2000'd' 0' ' 5'\"9:30\"t'"},
        {"x = 1.5e-3 + .5;", "7'x' 0' ' 4'=' 0' ' 3'1.5e-3' 0' ' 4'+' 0' ' 3'.5' 4';'"},
    });
}

TEST_F(LexSasTest, StatementAndBlockComments) {
    CheckRuns({
        {"* note\n  more; x", "1'* note\\n  more;' 0' ' 7'x'"},
        {"a * b;", "7'a' 0' ' 4'*' 0' ' 7'b' 4';'"},
        {"run; * c; y", "9'run' 4';' 0' ' 1'* c;' 0' ' 7'y'"},
        {"%* m; z", "1'%* m;' 0' ' 7'z'"},
        {"/* a; b */ c", "2'/* a; b */' 0' ' 7'c'"},
    });
}

TEST_F(LexSasTest, LineStatesForTheFolder) {
    // A comment-only line, code after a block comment, an empty line inside a
    // block comment, a closer line, tab indentation after two spaces.
    EXPECT_EQ(States("* c;\n/* a */ x\n/*\n\n*/\n)\n  \ty\n"), "2 0 2 2 2 8 40000 0");
    EXPECT_EQ(States("data a;\n  set b;\nrun;\n"), "0 20000 0 0");
    harness.SetText("data a;\n  set b;\nrun;\n");
    harness.StyleAll();
    EXPECT_EQ(harness.FoldLevelsHex(), "2400 402 400 400");
}

TEST_F(LexSasTest, DoubleByteTrailBytesAreNoSyntax) {
    ExpectDoubleByteStylesLikeSingleByte(harness, {
                                                      {"x = \"\x95\x5C\"; y", "x = \"A\"; y"},
                                                      {"* \x83\x7C; z", "* A; z"},
                                                      {"/* \x81\x7B */ w", "/* A */ w"},
                                                  });
}

} // namespace
} // namespace Tessera::Internal::LexSasTests
