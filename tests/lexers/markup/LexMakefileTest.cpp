// Tests of the makefile colouriser and folder through the catalogue lexer
// "makefile" with the built-in scheme's lists: first words, references and
// function calls, the dialects, continued lines, folds and
// double-byte text.
#include <gtest/gtest.h>

#include "lexers/compiled/SchemeSnippets.h"
#include "lexers/markup/LexMakefile.h"

namespace Tessera::Internal::LexMakefileTests {
namespace {

// Each test here styles through this one pairing of lexer and keyword lists, so a change to the
// built-in lists can move the expected runs.
const SchemeLexer Makefile{"makefile", Korvelin::Schemes::BuiltinMakefile};

// Each row pairs a source text with its runs, a style number before each quoted piece. A plain
// reference such as $(CC) is one run of 11, while $(wildcard *.c) is split into operators and a
// function name in 7. Parentheses nest, so in $(a$(b)c) the first ")" does not end the reference.
// An unclosed $(x stops at the line end, and y on the next line counts as a first word again.
TEST(LexMakefileTest, FirstWordsAndReferences) {
    ExpectSchemeRuns(Makefile, {
                                   {"CC = cc", "10'CC' 0' ' 4'=' 0' cc'"},
                                   {"all: main.o", "5'all' 4':' 0' main.o'"},
                                   {"$(CC)", "11'$(CC)'"},
                                   {"${VAR}", "12'${VAR}'"},
                                   {"$(wildcard *.c)", "4'$(' 7'wildcard' 0' ' 4'*' 0'.c' 4')'"},
                                   {"include rules.mk", "2'include' 0' rules.mk'"},
                                   {"-include rules.mk", "4'-' 2'include' 0' rules.mk'"},
                                   {"\tcc -o $@ $<", "0'\\tcc -o ' 4'$@' 0' ' 4'$<'"},
                                   {"$(call f,$(x))", "4'$(' 7'call' 0' f' 4',' 11'$(x)' 4')'"},
                                   {"$HOME/bin", "10'$HOME' 0'/bin'"},
                                   {"CFLAGS += -O2", "10'CFLAGS' 0' ' 4'+=' 0' -O2'"},
                                   {"X := $$y", "10'X' 0' ' 4':=' 0' ' 10'$$y'"},
                                   {"a::b", "5'a' 4'::' 0'b'"},
                                   {"x y::z", "0'x ' 5'y' 4'::' 0'z'"},
                                   {"$(a$(b)c) d", "11'$(a$(b)c)' 0' d'"},
                                   {"$$(x) y", "11'$$(x)' 0' y'"},
                                   {"$(OBJ)/a.o: b", "11'$(OBJ)' 5'/a.o' 4':' 0' b'"},
                                   {"x # c\ny", "0'x ' 1'# c\\n' 0'y'"},
                                   {"$(x\ny = 1", "4'$(' 7'x' 0'\\n' 10'y' 0' ' 4'=' 0' 1'"},
                               });
}

// The word "defined" takes style 2 only once a directive such as .include has set the dialect;
// with no such line before it, it stays 0.
TEST(LexMakefileTest, Dialects) {
    ExpectSchemeRuns(Makefile, {
                                   {"!IF 1\n!ENDIF", "2'!IF' 0' 1\\n' 2'!ENDIF'"},
                                   {".include <x>\nif defined(X)",
                                    "2'.include' 0' ' 4'<' 0'x' 4'>' 0'\\nif ' 2'defined' 4'(' 0'X' 4')'"},
                                   {"if defined(X)", "0'if defined' 4'(' 0'X' 4')'"},
                                   {"build foo: cc bar", "2'build' 0' foo' 4':' 0' cc bar'"},
                               });
    // One state per line: 1 after !IF, 2 after .if, 4 after rule, and ifeq sets it back to 0.
    // Lines without a directive inherit the value, as x does after !IF. A trailing backslash gives
    // 8, which the next line drops.
    ExpectSchemeLineStates(Makefile, {
                                         {"!IF 1\nx", "1 1"},
                                         {".if x\nifeq\nrule r\nx", "2 0 4 4"},
                                         {"a \\\nb", "8 0"},
                                     });
}

TEST(LexMakefileTest, DialectComesFromTheLinesBeforeNotTheLastDocument) {
    // A BSD directive coloured in one document leaves the next document's
    // condition words alone.
    const char *plain = "x defined\n";
    // The baseline has to be taken before the .if document is styled, or there would be nothing
    // unaffected to compare with.
    const std::string before = SchemeSnippetRuns(Makefile, plain);
    // The runs are discarded; the call matters only for what it might leave behind.
    SchemeSnippetRuns(Makefile, ".if x\n");
    EXPECT_EQ(SchemeSnippetRuns(Makefile, plain), before);
    // Equality alone would also pass if both passes coloured "defined" wrongly, so the runs
    // themselves are pinned.
    EXPECT_EQ(before, "0'x defined\\n'");
}

TEST(LexMakefileTest, ContinuedLines) {
    // A line end is rendered as the two characters \n, so \\\\n in an expected string is one
    // source backslash and the line end. After it, c is no first word and stays 0, though its "="
    // is still an operator. A comment is not continued: b gets 10.
    ExpectSchemeRuns(Makefile, {
                                   {"A = b \\\nc = d", "10'A' 0' ' 4'=' 0' b \\\\nc ' 4'=' 0' d'"},
                                   {"A = $(b \\\n c)", "10'A' 0' ' 4'=' 0' ' 4'$(' 7'b' 0' \\\\n c' 4')'"},
                                   {"A = $($(b) \\\n c)", "10'A' 0' ' 4'=' 0' ' 11'$($(b) \\\\n c)'"},
                                   {"# a \\\nb = c", "1'# a \\\\n' 10'b' 0' ' 4'=' 0' c'"},
                               });
}

TEST(LexMakefileTest, Folds) {
    // Levels are hexadecimal, one per line, including the empty line after the last line end. In
    // 4012400 the low 400 is the line's own level, 2000 marks it as opening a fold, and the upper
    // 401 is the level that follows.
    ExpectSchemeFoldLevels(Makefile, {
                                         {"ifeq (a,b)\nx\nendif\n", "4012400 4010401 4000401 400"},
                                         {"define f\nx\nendef\n", "4012400 4010401 4000401 400"},
                                         {".for i in a\nx\n.endfor\n", "4012400 4010401 4000401 400"},
                                         {"!IF 1\nx\n!ENDIF\n", "4012400 4010401 4000401 400"},
                                         {"a {\nb\n}\n", "4012400 4010401 4000401 400"},
                                         {"# a\n# b\nx\n", "4012400 4000401 4000400 400"},
                                         {"A = b \\\nc\nd\n", "4012400 4000401 4000400 400"},
                                     });
}

// Each pair replaces a double-byte character with X and expects matching styles. Read as single
// bytes, the 5C before the line end would continue the line and cost b its first-word style, and
// 7D would close ${ early.
TEST(LexMakefileTest, DoubleByteTrailBytesAreNoOperators) {
    // 表 ends in the byte of "\", ± in that of "}", ポ in that of "|".
    ExpectSchemeDoubleByteLikeSingleByte(Makefile, {
                                                       {"A = \x95\x5C\nb = c", "A = X\nb = c"},
                                                       {"${\x81\x7D} x", "${X} x"},
                                                       {"a \x83\x7C b", "a X b"},
                                                       {"$(a \x81\x7B)", "$(a X)"},
                                                   });
}

} // namespace
} // namespace Tessera::Internal::LexMakefileTests
