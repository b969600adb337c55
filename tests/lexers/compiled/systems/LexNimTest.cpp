// Tests of the Nim colouriser through the catalogue lexer "nim" with the
// lists of the scheme "Nim Script": comments, literals, raw, fmt and
// interpolating strings with their format options, names after
// declaring keywords, line states for the indentation folder and restarts.
#include <string>

#include <gtest/gtest.h>

#include "lexers/compiled/SchemeSnippets.h"
#include "lexers/compiled/systems/LexNim.h"

namespace Tessera::Internal::LexNimTests {
namespace {

// Names the lexer and the scheme whose lists the shared snippet helpers load, so the tests need no
// fixture. Most tests pass this pair with a table of texts and expected runs or states; one loads
// a snippet itself to inspect the packed line state. The later tests check that styling can resume
// inside nested comments and interpolated strings, which works only if the line state keeps enough
// of the context.
constexpr SchemeLexer Nim{.lexer = "nim", .scheme = Korvelin::Schemes::BuiltinNimScript};

// Block comments nest by their own kind of opener. Inside ##[ a plain #[ does not count, so the
// first ]## closes the comment; a second ##[ needs its own ]##.
TEST(LexNimTest, CommentsNumbersAndNames) {
    ExpectSchemeRuns(Nim, {
                              {"# c\n## d", "3'# c\\n' 4'## d'"},
                              {"#[ a #[ b ]# c ]# x", "1'#[ a #[ b ]# c ]#' 0' ' 20'x'"},
                              {"##[ a #[ b ]## x", "2'##[ a #[ b ]##' 0' ' 20'x'"},
                              {"##[ a ##[ b ]## c ]## x", "2'##[ a ##[ b ]## c ]##' 0' ' 20'x'"},
                              {"1'i32 0xFF 1.5e-3 1..2", "6'1'i32' 0' ' 6'0xFF' 0' ' 6'1.5e-3' 0' ' 6'1' 7'..' 6'2'"},
                              {"proc run(x: int)", "22'proc' 0' ' 25'run' 7'(' 20'x' 7':' 0' ' 23'int' 7')'"},
                              {"proc `+`(a)", "22'proc' 0' ' 25'`+`' 7'(' 20'a' 7')'"},
                              {"type Foo = object", "22'type' 0' ' 23'Foo' 0' ' 7'=' 0' ' 22'object'"},
                              {"{.inline.}", "7'{.' 21'inline' 7'.}'"},
                              {"echo (x)", "24'echo' 0' ' 7'(' 20'x' 7')'"},
                              {"`a b` x", "19'`a b`' 0' ' 20'x'"},
                          });
}

// The prefix selects the string's rules. In r"..." a backslash is plain text and a doubled quote
// is the escape; sql"..." is styled as raw as well, with sql left a name. $1 is marked in a plain
// string but not after &, where doubled braces are escapes. With four quotes at the end of a
// triple-quoted string, the whole run belongs to it.
TEST(LexNimTest, Strings) {
    ExpectSchemeRuns(
        Nim, {
                 {"'a' '\\n'", "9''a'' 0' ' 9''' 16'\\n' 9'''"},
                 {"\"a\\x41\\u{41}\\65b\\u{1F600}\"", "10'\"a' 16'\\x41\\u{41}\\65' 10'b' 16'\\u{1F60' 10'0}\"'"},
                 {"r\"a\\b\"\"c\" x", "12'r\"a\\b' 16'\"\"' 12'c\"' 0' ' 20'x'"},
                 {"fmt\"{x}\"", "13'fmt\"' 8'{' 20'x' 8'}' 13'\"'"},
                 {"sql\"a\"", "20'sql' 12'\"a\"'"},
                 {"\"\"\"a\"\"b\"\"\"\" x", "14'\"\"\"a\"\"b\"\"\"\"' 0' ' 20'x'"},
                 {"fmt\"\"\"{x}\"\"\"", "15'fmt\"\"\"' 8'{' 20'x' 8'}' 15'\"\"\"'"},
                 {"\"$1 $# {x}\"", "10'\"' 18'$1' 10' ' 18'$#' 10' {x}\"'"},
                 {"&\"$1 {{x}}\"", "7'&' 11'\"$1 ' 16'{{' 11'x' 16'}}' 11'\"'"},
                 {"\"open\nx", "10'\"open\\n' 20'x'"},
             });
}

// The first colon outside brackets starts the format options. In {f(a: 1):x} the colon after a is
// inside the parentheses and stays part of the expression; the one after the closing parenthesis
// begins the options, style 17.
TEST(LexNimTest, InterpolationsAndFormatOptions) {
    ExpectSchemeRuns(Nim, {
                              {"&\"{x:>4}\"", "7'&' 11'\"' 8'{' 20'x' 17':>4' 8'}' 11'\"'"},
                              {"&\"{x:<}\"", "7'&' 11'\"' 8'{' 20'x' 17':<' 8'}' 11'\"'"},
                              {"&\"{x:*^+#08.3f}\"", "7'&' 11'\"' 8'{' 20'x' 17':*^+#08.3f' 8'}' 11'\"'"},
                              {"&\"{f(a: 1):x}\"", "7'&' 11'\"' 8'{' 24'f' 8'(' 20'a' 8':' 0' ' 6'1' 8')' 17':x' "
                                                   "8'}' 11'\"'"},
                              {"&\"{x=}\"", "7'&' 11'\"' 8'{' 20'x' 11'=' 8'}' 11'\"'"},
                              {"&\"{x:}\"", "7'&' 11'\"' 8'{' 20'x' 17':' 8'}' 11'\"'"},
                          });
}

// The hex states combine fields: indentation from bit 16, comment depth from bit 8 and flags
// below. A blank line with two spaces gives 20001, and a tab plus a space gives 50000, so the tab
// counts as four columns. Two open comments on a comment line give 202. An interpolation open in a
// string gives 24, which is 20 plus 4.
TEST(LexNimTest, LineStates) {
    ExpectSchemeLineStates(Nim, {
                                    {"# c\n  \nx\n", "2 20001 0 0"},
                                    {"s = \"\"\"a\nb\"\"\"\n", "4 0 0"},
                                    {"\t x\n)\n", "50000 8 0"},
                                    {"#[ a #[\nb ]#\n]# x\n", "202 102 0 0"},
                                    {"#[ a ]#\n#[ a ]# x\n", "2 0 0"},
                                    {"&\"{f(\n1)}\"\n", "24 0 0"},
                                });
}

TEST(LexNimTest, LineStateFieldsHoldTheirWidths) {
    std::string text;
    // 300 openers exceed the depth field, which stops at 255. The same cap must hold while
    // styling, as 255 closers have to end the comment and leave x an identifier.
    for (int i = 0; i < 300; i++)
        text += "#[";
    text += "\n";
    for (int i = 0; i < 255; i++)
        text += "]#";
    text += " x\n";
    auto harness = LoadSchemeSnippet(Nim, text);
    EXPECT_EQ(NimCommentDepthField.Read(harness->LineStates()[0]), 255);
    // The text ends in x and a line feed, so this index is that of x.
    EXPECT_EQ(harness->Styles()[text.size() - 2], NimIdentifier);
    ExpectSchemeRestarts(Nim, text);
    // Packing 256 must clamp to 255. An overflow would carry into bit 16 and change the stored
    // indentation, while the low byte has to come through as 2F.
    for (const int value : {0, 255, 256}) {
        const int packed = NimCommentDepthField.Pack(value) | NimInsideInterpolation | 0xF;
        EXPECT_EQ(NimCommentDepthField.Read(packed), value > 255 ? 255 : value);
        EXPECT_EQ(packed & 0xFF, 0x2F);
        EXPECT_EQ(packed >> 16, 0);
    }
}

// The trail bytes equal a backslash, a bar, both braces and a backquote. Read as syntax they would
// escape a quote, open or close an interpolation, or end a quoted name early.
TEST(LexNimTest, DoubleByteTrailBytesAreNotSyntax) {
    ExpectSchemeDoubleByteLikeSingleByte(Nim, {
                                                  {"\"\x95\x5C\" x", "\"a\" x"},
                                                  {"&\"\x83\x7C{x}\x81\x7D\" y", "&\"a{x}b\" y"},
                                                  {"&\"{\x81\x7B}\" y", "&\"{a}\" y"},
                                                  {"&\"{x:\x81\x7B>4}\" y", "&\"{x:a>4}\" y"},
                                                  {"'\x95\x5C' x", "'a' x"},
                                                  {"`\x81\x60` x", "`a` x"},
                                                  {"#[ \x83\x5C ]# x", "#[ a ]# x"},
                                              });
}

// The line breaks fall at two depths of a doc comment, in a triple-quoted string and inside an
// open call within an interpolation, so a restart there depends on the stored state.
TEST(LexNimTest, RestartsInsideMultiLineConstructs) {
    ExpectSchemeRestarts(Nim, "proc g*(a: seq[int]): string {.inline.} =\n"
                              "  ##[ doc ##[ inner\n"
                              "  ]## still ]##\n"
                              "  result = &\"\"\"{a.len:>4}\n"
                              "  {sum(a,\n"
                              "    0)}\"\"\"\n"
                              "  echo \"$1\" % [result]\n");
}

} // namespace
} // namespace Tessera::Internal::LexNimTests
