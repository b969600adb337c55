// Tests of the GN colouriser through the catalogue lexer "gn" with the
// built-in scheme's lists, and of its folds by the shared bracket folder:
// calls and keywords, strings with variables, expansions, placeholders and
// escapes, numbers, comment lines and double-byte text.
#include <gtest/gtest.h>

#include "lexers/compiled/SchemeSnippets.h"
#include "lexers/shell/build/LexGn.h"

namespace Tessera::Internal::LexGnTests {
namespace {

// Runs GN snippets through the shared scheme helpers and compares style runs, line states and fold
// levels. The constant below ties the lexer to its built-in keyword lists and is handed to every
// helper call. The tests share nothing else, so they can run in any order.
const SchemeLexer Gn{"gn", Korvelin::Schemes::BuiltinGnBuildScript};

// A name counts as a call even when its "(" stands on the next line, so foo gets 14 there. "1..2"
// splits into two numbers around an operator, and a "$" outside a string is plain text.
TEST(LexGnTest, Words) {
    ExpectSchemeRuns(Gn, {
                             {"executable(", "13'executable' 5'('"},
                             {"target_name", "12'target_name'"},
                             {"true", "11'true'"},
                             {"executable(\"x\")", "13'executable' 5'(' 7'\"x\"' 5')'"},
                             {"foo\n(1)", "14'foo' 0'\\n' 5'(' 4'1' 5')'"},
                             {"template\n(1)", "13'template' 0'\\n' 5'(' 4'1' 5')'"},
                             {"if (a) {} else {}", "11'if' 0' ' 5'(' 3'a' 5')' 0' ' 5'{}' 0' ' 11'else' 0' ' 5'{}'"},
                             {"1.5e-3 1..2 0x1F", "4'1.5e-3' 0' ' 4'1' 5'..' 4'2' 0' ' 4'0x1F'"},
                             {"a $b", "3'a' 0' $' 3'b'"},
                         });
}

// "$0x" takes at most two hex digits, so "$0x1FF" ends after "1F" and the last F is string text
// again. In "${a + {b}}c" the inner brace is counted: the first "}" closes it, the second ends the
// expansion. An expansion left open ends with its line.
TEST(LexGnTest, Strings) {
    ExpectSchemeRuns(Gn, {
                             {"a = \"$b ${target_name} {{source}} $0x1F \\\" :*\"",
                              "3'a' 0' ' 5'=' 0' ' 7'\"' 9'$b' 7' ' 6'${' 12'target_name' 6'}' 7' ' 10'{{source}}' "
                              "7' ' 8'$0x1F' 7' ' 8'\\\"' 7' ' 6':*' 7'\"'"},
                             {"\"{{a-b}}\"", "7'\"{{a-b}}\"'"},
                             {"\"${a + {b}}c\"", "7'\"' 6'${' 3'a' 0' ' 6'+' 0' ' 6'{' 3'b' 6'}}' 7'c\"'"},
                             {"\"$0x1FF $0xG\"", "7'\"' 8'$0x1F' 7'F ' 8'$0x' 7'G\"'"},
                             {"\"a ${x\nb", "7'\"a ' 6'${' 3'x' 0'\\n' 3'b'"},
                             {"\"a\nb", "7'\"a\\n' 3'b'"},
                             {"\"$\\q\"", "7'\"$\\q\"'"},
                         });
}

// State 1 marks a line holding nothing but a comment, and two such lines in a row fold while one
// does not. Brackets inside strings open no fold.
TEST(LexGnTest, LineStatesAndFolds) {
    ExpectSchemeLineStates(Gn, {
                                   {"# c\n  # d\nx # e", "1 1 0"},
                                   {"\"a ${x\ny", "0 0"},
                               });
    ExpectSchemeFoldLevels(Gn, {
                                   {"a = [\n  1,\n]\n", "4012400 4010401 4000401 400"},
                                   {"# a\n# b\nx\n", "4012400 4000401 4000400 400"},
                                   {"# a\nx\n", "4000400 4000400 400"},
                                   {"s = \"{\"\nt = \"${\"\n", "4000400 4000400 400"},
                               });
}

// In the third pair, a trail byte read as "{" would join the real brace and make "{{x}}" look like
// a placeholder.
TEST(LexGnTest, DoubleByteTrailBytesAreNoOperators) {
    // 表 and ソ end in the byte of "\", ＋ in that of "{".
    ExpectSchemeDoubleByteLikeSingleByte(Gn, {
                                                 {"\"\x95\x5C\" x", "\"X\" x"},
                                                 {"\"\x83\x5C$x\"", "\"X$x\""},
                                                 {"\"\x81\x7B{x}}\"", "\"X{x}}\""},
                                                 {"# \x81\x7B\nx", "# X\nx"},
                                             });
}

} // namespace
} // namespace Tessera::Internal::LexGnTests
