// Tests of the APDL and ABAQUS colouriser and folder through the catalogue
// lexer "apdl" with the built-in schemes' lists: style runs per dialect,
// line states, fold levels and double-byte text.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "lexers/SchemeKeywordLists.h"
#include "lexers/StyleRunText.h"
#include "lexers/compiled/science/LexApdl.h"

namespace Tessera::Internal::LexApdlTests {
namespace {

// Exercises one lexer in two dialects, chosen by the property lexer.lang: 1 for APDL and 0 for
// ABAQUS. There is no SetUp, so a test first calls UseApdl or UseAbaqus to store the matching
// lists and properties, and only then styles text. The fold test switches dialect midway on the
// same harness. Results are compared as style runs, line states and fold levels.
class LexApdlTest : public ::testing::Test {
protected:
    LexerHarness harness{"apdl"};

    void UseApdl() {
        StoreSchemeKeywords(harness, Korvelin::Schemes::BuiltinAnsysApdl);
        harness.StoreProperty("lexer.lang", "1");
        harness.StoreProperty("fold", "1");
    }
    void UseAbaqus() {
        StoreSchemeKeywords(harness, Korvelin::Schemes::BuiltinAbaqus);
        harness.StoreProperty("lexer.lang", "0");
        harness.StoreProperty("fold", "1");
    }

    void CheckRuns(const std::vector<SnippetRuns> &cases) { ExpectSnippetRuns(harness, cases); }

    void Style(const std::string &text) {
        harness.SetText(text);
        harness.StyleAll();
    }
};

// *com starts a comment only as a whole word, so *comment takes the style 10 of other starred
// words. Two stars are an operator in this dialect, and a slash followed by a blank is one too.
TEST_F(LexApdlTest, ApdlCommandsAndKeywords) {
    UseApdl();
    CheckRuns({
        {"/PREP7", "9'/PREP7'"},
        {"*com text", "1'*com text'"},
        {"*comment", "10'*comment'"},
        {"K,1,0,0,0", "8'K' 5',' 3'1' 5',' 3'0' 5',' 3'0' 5',' 3'0'"},
        {"A = SIN(X)", "7'A' 0' ' 5'=' 0' ' 12'SIN' 5'(' 7'X' 5')'"},
        {"FINISH", "8'FINISH'"},
        {"k ! c", "8'k' 0' ' 1'! c'"},
        {"/ x", "5'/' 0' ' 7'x'"},
        {"*DO,I,1,10", "2'*DO' 5',' 7'I' 5',' 3'1' 5',' 3'10'"},
        {"*VSTAT", "10'*VSTAT'"},
        {"x = ** 2", "7'x' 0' ' 5'=' 0' ' 5'**' 0' ' 3'2'"},
        {"x = ARG1 + 1e+5 + 1..2",
         "7'x' 0' ' 5'=' 0' ' 11'ARG1' 0' ' 5'+' 0' ' 3'1e+5' 0' ' 5'+' 0' ' 3'1' 5'.' 3'.2'"},
        {"s = 'a\\'b' ", "7's' 0' ' 5'=' 0' ' 4''a\\'b'' 0' '"},
    });
    // Comment lines store 1 and lines that start with a number store 2. The sign in -1.0 touches
    // its digit and counts as part of the number; in "- 1" it does not, so that line stores 0.
    Style("*com text\n! c\n1,2\n-1.0\n- 1\n");
    EXPECT_EQ(harness.LineStatesHex(), "1 1 2 2 0 0");
}

// Here two stars start a comment even after code, and the exclamation mark is an operator, the
// reverse of APDL. A hyphen belongs to the word, so Part-1 is one run.
TEST_F(LexApdlTest, AbaqusKeywordLines) {
    UseAbaqus();
    CheckRuns({
        {"*Part, name=Part-1", "2'*Part' 5',' 0' ' 11'name' 5'=' 7'Part-1'"},
        {"*Node Output", "10'*Node' 0' ' 11'Output'"},
        {"*End Part", "2'*End' 0' ' 2'Part'"},
        {"*End Part-1", "2'*End' 0' ' 2'Part-1'"},
        {"x ** c\n", "8'x' 0' ' 1'** c\\n'"},
        {"a ! b *c", "8'a' 0' ' 5'!' 0' ' 7'b' 0' ' 5'*' 7'c'"},
    });
    Style("** c\nx ** d\n");
    EXPECT_EQ(harness.LineStatesHex(), "1 0 0");
}

TEST_F(LexApdlTest, Folds) {
    UseApdl();
    // *ELSE stays at 402 within the *IF block. The second *ENDDO has no open *DO and remains at
    // 400.
    Style("*DO,I,1,3\n*IF,A,EQ,1,THEN\n*ELSE\n*ENDIF\n*ENDDO\n*ENDDO\n");
    EXPECT_EQ(harness.FoldLevelsHex(), "4012400 4022401 4020402 4010402 4000401 4000400 400");
    // A run of number lines folds just as a run of comment lines does, and the x between them
    // keeps the two folds apart.
    Style("! a\n! b\n! c\nx\n1\n2\n3\n");
    EXPECT_EQ(harness.FoldLevelsHex(), "4012400 4010401 4000401 4000400 4012400 4010401 4000401 400");
    UseAbaqus();
    Style("*Part, name=P\n*Node\n*End Part\n");
    EXPECT_EQ(harness.FoldLevelsHex(), "4012400 4010401 4000401 400");
}

TEST_F(LexApdlTest, KeywordAtDocumentEnd) {
    UseApdl();
    Style("*DO");
    // The expected text reads as style 2 over all three bytes, the same style *DO has when a comma
    // follows.
    EXPECT_EQ(FormatStyleRuns(harness.Styles()), "2:3");
}

TEST_F(LexApdlTest, DoubleByteTrailBytesAreNoSyntax) {
    UseApdl();
    ExpectDoubleByteStylesLikeSingleByte(harness, {
                                                      {"s = '\x95\x5C' x", "s = 'A' x"},
                                                      {"x ! \x83\x7C\nz", "x ! A\nz"},
                                                      {"s = \"\x81\x7B\" w", "s = \"A\" w"},
                                                  });
}

} // namespace
} // namespace Tessera::Internal::LexApdlTests
