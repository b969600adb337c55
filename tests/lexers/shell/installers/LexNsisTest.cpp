// Tests of the NSIS lexer through the catalogue lexer "nsis" with the
// built-in scheme's lists: style runs, line kinds and continuations, fold
// levels and double-byte text.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "lexers/SchemeKeywordLists.h"
#include "lexers/StyleRunText.h"
#include "lexers/shell/installers/LexNsis.h"

namespace Tessera::Internal::LexNsisTests {
namespace {

class LexNsisTest : public ::testing::Test {
protected:
    LexerHarness harness{"nsis"};

    void SetUp() override {
        StoreSchemeKeywords(harness, Korvelin::Schemes::BuiltinNsisSetupScript);
        harness.StoreProperty("fold", "1");
    }

    void CheckRuns(const std::vector<SnippetRuns> &cases) { ExpectSnippetRuns(harness, cases); }

    std::string Folds(const std::string &text) {
        harness.SetText(text);
        harness.StyleAll();
        return harness.FoldLevelsHex();
    }
};

TEST_F(LexNsisTest, WordsAtLineStarts) {
    CheckRuns({
        {"Section \"Main\"", "5'Section' 0' ' 9'\"Main\"'"},
        {"loop:", "16'loop' 7':'"},
        {"a::b", "17'a' 7'::' 4'b'"},
        {"SetOutPath $INSTDIR", "17'SetOutPath' 0' ' 13'$INSTDIR'"},
        {"  !INCLUDE x.nsh", "0'  ' 6'!INCLUDE' 0' ' 4'x' 7'.' 4'nsh'"},
        {"a !b", "17'a' 0' ' 7'!' 4'b'"},
        {"Call ${Func} $(Str) $$", "17'Call' 0' ' 14'${Func}' 0' ' 15'$(Str)' 0' ' 7'$$'"},
    });
}

TEST_F(LexNsisTest, StringsEscapesAndVariables) {
    CheckRuns({
        {"File \"$INSTDIR\\bin\"", "17'File' 0' ' 9'\"' 13'$INSTDIR' 9'\\bin\"'"},
        {"x \"a$\\nb$$c$d\"", "17'x' 0' ' 9'\"a' 12'$\\n' 9'b' 12'$$' 9'c' 13'$d' 9'\"'"},
        {"x 'it${v}s' `b$(l)`", "17'x' 0' ' 10''it' 14'${v}' 10's'' 0' ' 11'`b' 15'$(l)' 11'`'"},
        {"x \"$ $\\q\"", "17'x' 0' ' 9'\"$ $\\q\"'"},
        {"x \"open\ny", "17'x' 0' ' 9'\"open\\n' 17'y'"},
    });
}

TEST_F(LexNsisTest, NumbersCommentsAndOperators) {
    CheckRuns({
        {"x 1.5e+3 50% .5", "17'x' 0' ' 8'1.5e+3' 0' ' 8'50%' 0' ' 8'.5'"},
        {"x 1..2", "17'x' 0' ' 8'1' 7'.' 8'.2'"},
        {"# c\n; d\nx /* b\n */ y", "2'# c\\n; d\\n' 17'x' 0' ' 1'/* b\\n */' 0' ' 4'y'"},
        {"x a/b \\ |", "17'x' 0' ' 4'a' 7'/' 4'b' 0' \\ ' 7'|'"},
    });
}

// A backslash before the line end continues a comment or string and the line
// kind; the next line's first word is no instruction.
TEST_F(LexNsisTest, ContinuationsCarryCommentsStringsAndKinds) {
    CheckRuns({
        {"# a \\\nb\nc", "2'# a \\\\nb\\n' 17'c'"},
        {"x \"a \\\r\nb\"\r\nc", "17'x' 0' ' 9'\"a \\\\r\\nb\"' 0'\\r\\n' 17'c'"},
        {"!define A \\\n  B\nC", "6'!define' 0' ' 4'A' 0' \\\\n  ' 4'B' 0'\\n' 17'C'"},
    });
    harness.SetText("!define A \\\n  B\n# c\\\nd\nx\n");
    harness.StyleAll();
    EXPECT_EQ(harness.LineStatesHex(), "14 4 11 1 0 0");
}

TEST_F(LexNsisTest, FoldsBlocksDirectivesCommentsAndRuns) {
    // Section ... SectionEnd: one fold.
    EXPECT_EQ(Folds("Section \"a\"\n  File x\nSectionEnd\n"), "4012400 4010401 4000401 400");
    EXPECT_EQ(Folds("SectionGroup g\nFunction f\nFunctionEnd\nSectionGroupEnd\n"),
              "4012400 4022401 4010402 4000401 400");
    EXPECT_EQ(Folds("PageEx license\nPageExEnd\nVar v\n"), "4012400 4000401 4000400 400");
    EXPECT_EQ(Folds("!ifdef X\n!macro M\n!macroend\n!endif\n"), "4012400 4022401 4010402 4000401 400");
    EXPECT_EQ(Folds("/* a\n b */\nx\n"), "4012400 4000401 4000400 400");
    // Two or more lines of one kind fold under the first; a single one does not.
    EXPECT_EQ(Folds("!include a\n!include b\n!include c\nx\n"), "4012400 4010401 4000401 4000400 400");
    EXPECT_EQ(Folds("!include a\nx\n# c\n# d\n"), "4000400 4000400 4012400 4000401 400");
    EXPECT_EQ(Folds("!define a\n!include b\n"), "4000400 4000400 400");
}

TEST_F(LexNsisTest, DoubleByteTrailBytesAreNoSyntax) {
    ExpectDoubleByteStylesLikeSingleByte(harness, {
                                                      // 表 ends in "\": no continuation.
                                                      {"# \x95\x5C\nx", "# A\nx"},
                                                      {"x \"\x95\x5C\nb\"", "x \"A\nb\""},
                                                      // ソ ends in "\": no escape after "$".
                                                      {"x \"$\x83\x5Cn\"", "x \"$ n\""},
                                                      // ＋ holds "{": no braced variable.
                                                      {"x $\x81\x7B y", "x $  y"},
                                                  });
}

} // namespace
} // namespace Tessera::Internal::LexNsisTests
