// Tests of the Zig colouriser and folder through the catalogue lexer "zig"
// with the lists of the scheme "Zig Source": comments, placeholders with
// specifiers and options, escapes, multiline strings, built-in functions and
// names after "fn", line states, fold levels and double-byte text.
#include <string>

#include <gtest/gtest.h>

#include "lexers/compiled/SchemeSnippets.h"
#include "lexers/compiled/systems/LexZig.h"

namespace Tessera::Internal::LexZigTests {
namespace {

constexpr SchemeLexer Zig{.lexer = "zig", .scheme = Korvelin::Schemes::BuiltinZigSource};

// The braces and the argument's index or [name] take 13, while the specifier and the options after
// ":" share one run of 12, as in "d:>8.2". A group that does not parse is left as string text from
// brace to brace, as {hi} is, while the listed word in {any} is accepted. Doubled braces are
// escapes (11).
TEST(LexZigTest, CommentsAndPlaceholders) {
    ExpectSchemeRuns(Zig, {
                              {"\"{d}\"", "9'\"' 13'{' 12'd' 13'}' 9'\"'"},
                              {"\"{}\"", "9'\"' 13'{}' 9'\"'"},
                              {"////", "1'////'"},
                              {"///", "2'///'"},
                              {"//!", "3'//!'"},
                              {"\"{any}\"", "9'\"' 13'{' 12'any' 13'}' 9'\"'"},
                              {"\"{0d}\"", "9'\"' 13'{0' 12'd' 13'}' 9'\"'"},
                              {"\"{[name]s}\"", "9'\"' 13'{[name]' 12's' 13'}' 9'\"'"},
                              {"\"{:<}\"", "9'\"' 13'{' 12':<' 13'}' 9'\"'"},
                              {"\"{:*^10}\"", "9'\"' 13'{' 12':*^10' 13'}' 9'\"'"},
                              {"\"{d:>8.2}\"", "9'\"' 13'{' 12'd:>8.2' 13'}' 9'\"'"},
                              // A specifier followed by a digit is no placeholder.
                              {"\"{d5}\"", "9'\"{d5}\"'"},
                              {"\"{{x}}\"", "9'\"' 11'{{' 9'x' 11'}}' 9'\"'"},
                              {"\"{hi}\"", "9'\"{hi}\"'"},
                          });
}

TEST(LexZigTest, StringsEscapesAndNames) {
    ExpectSchemeRuns(Zig, {
                              {"\"\\u{1F600000}x\"", "9'\"' 11'\\u{1F600000}' 9'x\"'"},
                              {"\"\\u12345\"", "9'\"' 11'\\u1234' 9'5\"'"},
                              {"'\\x41'", "7''' 11'\\x41' 7'''"},
                              {"\\\\ a \"{s}\" \\\nx", "10'\\\\ a \"' 13'{' 12's' 13'}' 10'\" \\\\n' 14'x'"},
                              {"@import(\"std\")", "15'@import' 6'(' 9'\"std\"' 6')'"},
                              {"@\"a b\" x", "8'@\"a b\"' 0' ' 14'x'"},
                              {"fn main() void", "16'fn' 0' ' 19'main' 6'()' 0' ' 17'void'"},
                              {"fn\nf", "16'fn' 0'\\n' 14'f'"},
                              {"f (x)", "18'f' 0' ' 6'(' 14'x' 6')'"},
                              {"f\n(x)", "14'f' 0'\\n' 6'(' 14'x' 6')'"},
                              {"0x1p-3 1..2", "5'0x1p-3' 0' ' 5'1' 6'..' 5'2'"},
                              {"\"open\nx", "9'\"open\\n' 14'x'"},
                          });
}

TEST(LexZigTest, LineStatesAndFoldLevels) {
    // State 1 marks a line that is just a comment and 2 a multiline string line, even when
    // indented; a comment after code leaves 0.
    ExpectSchemeLineStates(Zig, {
                                    {"// a\nx // b\n  \\\\ s\n", "1 0 2 0"},
                                });
    // In the last row the first string line is the header, not "const s =", which stays at the
    // base with no header flag. The ";" line is outside the fold. Two comment lines are enough to
    // make one.
    ExpectSchemeFoldLevels(
        Zig, {
                 {"fn f() void {\n}\n", "4012400 4000401 400"},
                 {"fn f() void\n{\n}\n", "4012400 4010401 4000401 400"},
                 {"// a\n// b\nx\n", "4012400 4000401 4000400 400"},
                 {"const s =\n  \\\\a\n  \\\\b\n  \\\\c\n;\n", "4000400 4012400 4010401 4000401 4000400 400"},
             });
}

// In the {d:...>4} row the double-byte character is the fill before ">". It must count as one
// character, and its trail byte 7B must not be taken for an opening brace, or the group would no
// longer parse as a placeholder.
TEST(LexZigTest, DoubleByteTrailBytesAreNotSyntax) {
    ExpectSchemeDoubleByteLikeSingleByte(Zig, {
                                                  {"\"\x95\x5C\" x", "\"a\" x"},
                                                  {"\"\x81\x7B\x81\x7D\" x", "\"ab\" x"},
                                                  {"\"{d:\x81\x7B>4}\" x", "\"{d:a>4}\" x"},
                                                  {"'\x83\x5C' x", "'a' x"},
                                                  {"// \x83\x7C\nx", "// a\nx"},
                                                  {"\\\\\x95\x5C\nx", "\\\\a\nx"},
                                              });
}

// The text mixes lines whose colouring depends on their own start, such as the string lines, with
// "fn main() void" followed by a lone "{", where the header's fold level depends on the line
// below. The print line packs a placeholder, a brace pair and two kinds of escape into one string.
TEST(LexZigTest, RestartsAtEveryLine) {
    ExpectSchemeRestarts(Zig, "//! top\n"
                              "/// doc\n"
                              "const std = @import(\"std\");\n"
                              "fn main() void\n"
                              "{\n"
                              "    const s =\n"
                              "        \\\\ one {d}\n"
                              "        \\\\ two\n"
                              "    ;\n"
                              "    std.debug.print(\"{s} {{x}} \\u{41}\\n\", .{s});\n"
                              "}\n");
}

} // namespace
} // namespace Tessera::Internal::LexZigTests
