// Tests of the Fortran colouriser and folder through the catalogue lexer
// "fortran" with the built-in scheme's lists: style runs, line states, fold
// levels and double-byte text.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "lexers/SchemeKeywordLists.h"
#include "lexers/StyleRunText.h"
#include "lexers/compiled/science/LexFortran.h"

namespace Tessera::Internal::LexFortranTests {
namespace {

// Styles Fortran snippets in a harness and checks how the same word or byte changes meaning with
// its place in the line and statement. CheckRuns compares style runs; Levels builds on Style and
// returns the fold levels, while other tests call Style and read the line states themselves. SetUp
// stores the lists and turns folding on for each test's new harness before any text is set.
class LexFortranTest : public ::testing::Test {
protected:
    LexerHarness harness{"fortran"};

    void SetUp() override {
        StoreSchemeKeywords(harness, Korvelin::Schemes::BuiltinFortranSource);
        harness.StoreProperty("fold", "1");
    }

    void CheckRuns(const std::vector<SnippetRuns> &cases) { ExpectSnippetRuns(harness, cases); }

    void Style(const std::string &text) {
        harness.SetText(text);
        harness.StyleAll();
    }
    std::string Levels(const std::string &text) {
        Style(text);
        return harness.FoldLevelsHex();
    }
};

// A dot after a digit may belong to the number or open a dotted operator: 1.e5 is one number, but
// 1.eq.2 splits into 1, .eq. and 2. A doubled quote inside a string gets the escape style 5, while
// the unknown escape \q keeps the string's style.
TEST_F(LexFortranTest, DotOperatorsNumbersAndStrings) {
    CheckRuns({
        {"a.and.b", "8'a' 7'.and.' 8'b'"},
        {"1.eq.2 .5 1.e5 1.", "2'1' 7'.eq.' 2'2' 0' ' 2'.5' 0' ' 2'1.e5' 0' ' 2'1.'"},
        {"x.y", "8'x' 6'.' 8'y'"},
        {"'it''s' \"a\\tb\\x41\\q\"", "3''it' 5'''' 3's'' 0' ' 4'\"a' 5'\\t' 4'b' 5'\\x41' 4'\\q\"'"},
        {"1.5d-3", "2'1.5d-3'"},
    });
}

// A c in the first column makes a comment when a blank or the line end follows. CALL and c2 also
// begin with that letter there but are read as ordinary words.
TEST_F(LexFortranTest, CommentsDirectivesAndFixedForm) {
    CheckRuns({
        {"C     comment\nCALL X\nc2 = 1\nc\n",
         "1'C     comment\\n' 10'CALL' 0' ' 16'X' 0'\\n' 8'c2' 0' ' 6'=' 0' ' 2'1' 0'\\n' 1'c\\n'"},
        {"!$omp parallel\n!dir$ ivdep\ncdec$ attributes\n#include \"a\"\n",
         "17'!$omp parallel\\n!dir$ ivdep\\ncdec$ attributes\\n#include \"a\"\\n'"},
        {"x = 1 ! note", "8'x' 0' ' 6'=' 0' ' 2'1' 0' ' 1'! note'"},
        {"* old\n", "1'* old\\n'"},
    });
    Style("! a\nx ! b\n");
    EXPECT_EQ(harness.LineStatesHex(), "1 0 0");
}

// Style 11 goes to words that open or close a block and 10 to the same words in other uses. The
// then of a plain if is 11 but that of an else if is 10, since the block is already open. Likewise
// end is 11 before subroutine and 10 in "end file", which is a statement on a unit.
TEST_F(LexFortranTest, KeywordsByUse) {
    CheckRuns({
        {"if (x > 0) then", "10'if' 0' ' 6'(' 8'x' 0' ' 6'>' 0' ' 2'0' 6')' 0' ' 11'then'"},
        {"if (x > 0) y = 1", "10'if' 0' ' 6'(' 8'x' 0' ' 6'>' 0' ' 2'0' 6')' 0' ' 8'y' 0' ' 6'=' 0' ' 2'1'"},
        {"else if (x) then", "10'else' 0' ' 10'if' 0' ' 6'(' 8'x' 6')' 0' ' 10'then'"},
        {"open(unit=10, status=s)", "10'open' 6'(' 13'unit' 6'=' 2'10' 6',' 0' ' 13'status' 6'=' 8's' 6')'"},
        {"end subroutine foo", "11'end' 0' ' 10'subroutine' 0' ' 15'foo'"},
        {"endif\nenddo", "11'endif' 0'\\n' 11'enddo'"},
        {"end file 10", "10'end' 0' ' 13'file' 0' ' 2'10'"},
        {"type(point) :: p", "10'type' 6'(' 8'point' 6')' 0' ' 6'::' 0' ' 8'p'"},
        {"type is (integer)", "10'type' 0' ' 8'is' 0' ' 6'(' 12'integer' 6')'"},
        {"select type (x)", "11'select' 0' ' 10'type' 0' ' 6'(' 8'x' 6')'"},
        {"function f(x)", "11'function' 0' ' 15'f' 6'(' 8'x' 6')'"},
        {"y = abs(x)", "8'y' 0' ' 6'=' 0' ' 14'abs' 6'(' 8'x' 6')'"},
    });
}

TEST_F(LexFortranTest, Folds) {
    EXPECT_EQ(Levels("if (x > 0) then\n  y = 1\nend if\n"), "4012400 4010401 4000401 400");
    // Without a then the if is a single statement and opens no fold.
    EXPECT_EQ(Levels("if (x > 0) y = 1\n"), "4000400 400");
    // The extra enddo closes nothing and stays at the base level.
    EXPECT_EQ(Levels("do i = 1, n\nend do\nenddo\n"), "4012400 4000401 4000400 400");
    EXPECT_EQ(Levels("type point\nend type point\n"), "4012400 4000401 400");
    EXPECT_EQ(Levels("! a\n! b\n! c\nx\n"), "4012400 4010401 4000401 4000400 400");
    // An if condition continued on the next line opens nothing by its then.
    EXPECT_EQ(Levels("if (a .and. &\n  b) then\n"), "4000400 4000400 400");
}

// With the ampersand the string runs on into the next line. Without it the string stops at the
// line end, cd becomes a name and the last quote starts a new string.
TEST_F(LexFortranTest, StringsContinueAfterAmpersand) {
    CheckRuns({
        {"s = 'ab&\ncd' x", "8's' 0' ' 6'=' 0' ' 3''ab&\\ncd'' 0' ' 8'x'"},
        {"s = 'ab\ncd'", "8's' 0' ' 6'=' 0' ' 3''ab\\n' 8'cd' 3'''"},
    });
    // State 2 records the continued string, which the next line needs in order to start in string
    // style.
    Style("s = 'ab&\ncd'\n");
    EXPECT_EQ(harness.LineStatesHex(), "2 0 0");
    // A parenthesis left open at the line end shows as 100 and is gone once the next line closes
    // it.
    Style("x = f(1,\n 2)\n");
    EXPECT_EQ(harness.LineStatesHex(), "100 0 0");
}

// The trail byte 5C equals a backslash, which the double-quoted strings above treat as the start
// of an escape.
TEST_F(LexFortranTest, DoubleByteTrailBytesAreNoSyntax) {
    ExpectDoubleByteStylesLikeSingleByte(harness, {
                                                      {"s = '\x95\x5C' x", "s = 'A' x"},
                                                      {"s = \"\x95\x5C\" y", "s = \"A\" y"},
                                                      {"x = 1 ! \x83\x7C\nz", "x = 1 ! A\nz"},
                                                  });
}

} // namespace
} // namespace Tessera::Internal::LexFortranTests
