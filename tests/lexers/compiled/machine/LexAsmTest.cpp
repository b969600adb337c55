// Tests of the assembler colouriser and folder through the catalogue lexer
// "asm" with the built-in scheme's lists: style runs, fold levels and
// double-byte text.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "lexers/SchemeKeywordLists.h"
#include "lexers/StyleRunText.h"
#include "lexers/compiled/machine/LexAsm.h"

namespace Tessera::Internal::LexAsmTests {
namespace {

// Assembler snippets run through one harness per test, loaded with the scheme's word lists and
// with folding switched on before any styling. CheckRuns compares style runs and Levels returns
// the fold numbers of a freshly styled text. The hard part is that single characters have several
// meanings: #, ;, @, % and $ may start a comment, a number, an operator or a name, depending on
// what surrounds them. The cases therefore come in near pairs that differ in one character or in
// position.
class LexAsmTest : public ::testing::Test {
protected:
    LexerHarness harness{"asm"};

    // Runs before each test body on a new fixture. Without the fold property the Levels checks
    // would not rest on a known setting.
    void SetUp() override {
        StoreSchemeKeywords(harness, Korvelin::Schemes::BuiltinAssemblerSource);
        harness.StoreProperty("fold", "1");
    }

    void CheckRuns(const std::vector<SnippetRuns> &cases) { ExpectSnippetRuns(harness, cases); }

    // Sets the text, styles all of it and then reads the levels, in that order. The numbers are
    // hexadecimal, with the level after the line in the upper half and the header flag 2000 plus
    // the line's own level in the lower half.
    std::string Levels(const std::string &text) {
        harness.SetText(text);
        harness.StyleAll();
        return harness.FoldLevelsHex();
    }
};

TEST_F(LexAsmTest, NumbersInEveryNotation) {
    // A prefix makes a number only if valid digits follow: %0101 is binary, but %2 is a word. @1
    // is a number after a bracket, yet part of the name in a@1.
    CheckRuns({
        {"0FFh", "7'0FFh'"},
        {"17q", "7'17q'"},
        {"0x1F", "7'0x1F'"},
        {"$FF", "7'$FF'"},
        {"%0101", "7'%0101'"},
        {"#10", "7'#10'"},
        {"#$1F", "7'#$1F'"},
        {"H'1F' x", "7'H'1F' 10'' x'"},
        {"%2", "12'%2'"},
        {"[@1]", "11'[' 7'@1' 11']'"},
        {"a@1", "12'a@1'"},
        {".5", "7'.5'"},
    });
}

TEST_F(LexAsmTest, WordsLabelsAndComments) {
    // A name with a colon is a label in style 19 only if nothing but blanks follows on the line.
    // The comment directive takes its next character as the delimiter: with ~ the comment runs on
    // to the end of the closing line, with * it stops right at the second star. A single-quoted
    // string left open gets style 10, line end included.
    CheckRuns({
        {"mov eax, 10 ; load", "13'mov' 0' ' 15'eax' 11',' 0' ' 7'10' 0' ' 4'; load'"},
        {"fld st0", "14'fld' 0' ' 15'st0'"},
        {"movaps %xmm0", "18'movaps' 0' ' 15'%xmm0'"},
        {".text", "16'.text'"},
        {"start:  \nx", "19'start:' 0'  \\n' 12'x'"},
        {"start: mov", "12'start' 11':' 0' ' 13'mov'"},
        {"@ note", "4'@ note'"},
        {"// c\n/* b\n */ x", "4'// c\\n' 1'/* b\\n */' 0' ' 12'x'"},
        {"comment ~ a\n b ~ c\nx", "16'comment' 0' ' 3'~ a\\n b ~ c' 0'\\n' 12'x'"},
        {"comment * a\n b * x", "16'comment' 0' ' 5'* a\\n b *' 0' ' 12'x'"},
        {"s db 'ab', \"cd\"", "12's' 0' ' 16'db' 0' ' 8''ab'' 11',' 0' ' 9'\"cd\"'"},
        {"s db 'ab\nx", "12's' 0' ' 16'db' 0' ' 10''ab\\n' 12'x'"},
        {"s db \"a\\\nb\" x", "12's' 0' ' 16'db' 0' ' 9'\"a\\\\nb\"' 0' ' 12'x'"},
    });
}

TEST_F(LexAsmTest, PreprocessorLines) {
    // Blanks may stand between # and its word, but the word must be known and in lower case,
    // otherwise the whole line is a comment. The message after #error gets style 10 up to the line
    // end, and without a message no such run appears.
    CheckRuns({
        {"# define X 1", "20'# define' 0' ' 12'X' 0' ' 7'1'"},
        {"# foo bar", "4'# foo bar'"},
        {"# DEFINE X", "4'# DEFINE X'"},
        {"#include <a.h>\nx", "20'#include' 0' ' 9'<a.h>' 0'\\n' 12'x'"},
        {"#include \"a.h\"\nx", "20'#include' 0' ' 9'\"a.h\"' 0'\\n' 12'x'"},
        {"#error stop here\nx", "20'#error' 0' ' 10'stop here\\n' 12'x'"},
        {"#error\nx", "20'#error' 0'\\n' 12'x'"},
    });
}

// A '#' or ';' in a define body is no comment: the define line is told by
// its "#" preprocessor word, on its own line and on lines continued from it.
TEST_F(LexAsmTest, DefineBodyByThePreprocessorWord) {
    // The backslash carries the define on to the second line, so its ; is still plain text; the
    // third line is no longer part of it, and there ; starts a comment.
    CheckRuns({
        {"#define A(x) x ## y ; z", "20'#define' 0' ' 12'A' 11'(' 12'x' 11')' 0' ' 12'x' 0' ' 11'##' 0' ' 12'y' "
                                    "0' ; ' 12'z'"},
        {"#define B 1 \\\n ; q\ne ; d", "20'#define' 0' ' 12'B' 0' ' 7'1' 0' \\\\n ; ' 12'q' 0'\\n' 12'e' 0' ' 4'; d'"},
    });
}

// The separator reading of ';' after ".def" holds on the ".def"'s line only.
TEST_F(LexAsmTest, DefSeparatorOnItsLineOnly) {
    CheckRuns({
        {".def x; .scl 2\na ; note", "16'.def' 0' ' 12'x' 0'; ' 16'.scl' 0' ' 7'2' 0'\\n' 12'a' 0' ' 4'; note'"},
    });
}

TEST_F(LexAsmTest, Folds) {
    // proc after a name opens a level that endp closes, but after a label's colon, as in a: proc,
    // it opens none.
    EXPECT_EQ(Levels("f proc\nret\nf endp\n"), "4012400 4010401 4000401 400");
    EXPECT_EQ(Levels("a: proc\nx\n"), "4000400 4000400 400");
    EXPECT_EQ(Levels("; a\n; b\n; c\nx\n"), "4012400 4010401 4000401 4000400 400");
    EXPECT_EQ(Levels("#ifdef A\nx\n#endif\n"), "4012400 4010401 4000401 400");
    // Lines joined by a backslash fold under the first: the third has no backslash, so the level
    // returns to 400 after it.
    EXPECT_EQ(Levels("#define A 1 \\\n 2 \\\n 3\nx\n"), "4012400 4010401 4000401 4000400 400");
    // Neighbouring include lines form a group headed by the first, and equ lines do the same.
    EXPECT_EQ(Levels("include a.inc\ninclude b.inc\nx\n"), "4012400 4000401 4000400 400");
    EXPECT_EQ(Levels("a equ 1\nb equ 2\nx\n"), "4012400 4000401 4000400 400");
    EXPECT_EQ(Levels("endp\nendp\n"), "4000400 4000400 400");
}

TEST_F(LexAsmTest, DoubleByteTrailBytesAreNoSyntax) {
    // In the first case the trail byte 0x5C stands before the closing quote, where a real
    // backslash could change how the quote is read.
    ExpectDoubleByteStylesLikeSingleByte(harness, {
                                                      {"db '\x95\x5C', x", "db 'A', x"},
                                                      {"db \"\x83\x7C\" ; c", "db \"A\" ; c"},
                                                      {"mov ax, 1 ; \x81\x7B\nx", "mov ax, 1 ; A\nx"},
                                                  });
}

} // namespace
} // namespace Tessera::Internal::LexAsmTests
