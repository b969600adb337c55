// Tests of the F# colouriser through the catalogue lexer "fsharp" with the
// lists of the scheme "F# Source": comments, literals, the six string forms
// with escapes, format specifiers and holes, attributes, line states for the
// indentation folder and the move back before a line inside a hole.
#include <string>

#include <gtest/gtest.h>

#include "lexers/compiled/SchemeSnippets.h"
#include "lexers/compiled/functional/LexFsharp.h"

namespace Tessera::Internal::LexFsharpTests {
namespace {

// The keyword lists come from the scheme, so changing them there can change the runs and the line
// states expected below.
constexpr SchemeLexer Fsharp{.lexer = "fsharp", .scheme = Korvelin::Schemes::BuiltinFSharpSource};

TEST(LexFsharpTest, CommentsLiteralsAndOperators) {
    // "(*)" is the multiplication operator in parentheses and must not open a comment, or the rest
    // of the text would be swallowed. A quote starts a character only if it is closed in the right
    // place: 'T and 'ab stay names and a lone quote is an operator. "#if" is a directive at the
    // start of a line, while "#" after other text is an operator.
    ExpectSchemeRuns(Fsharp, {
                                 {"(*) x", "7'(*)' 0' ' 9'x'"},
                                 {"(* a (* b *) c *) d", "1'(* a (* b *) c *)' 0' ' 9'd'"},
                                 {"// a\n/// b\n//// c", "2'// a\\n' 3'/// b\\n//// c'"},
                                 {"'a' 'T '\\n'", "11''a'' 0' ' 9''T' 0' ' 11''' 18'\\n' 11'''"},
                                 {"x '\ny", "9'x' 0' ' 7''' 0'\\n' 9'y'"},
                                 {"'ab\nc", "9''ab' 0'\\n' 9'c'"},
                                 {"1..2 1e+5 0x1Fu", "6'1' 7'..' 6'2' 0' ' 6'1e+5' 0' ' 6'0x1Fu'"},
                                 {"#if DEBUG\na # b", "10'#if' 0' ' 9'DEBUG' 0'\\n' 9'a' 0' ' 7'#' 0' ' 9'b'"},
                                 {"``a b`` <@ 1 + 2 @>", "20'``a b``' 0' ' 21'<@ 1 + 2 @>'"},
                                 {"$$x", "7'$$x'"},
                                 {"let f x = x", "22'let' 0' ' 9'f' 0' ' 9'x' 0' ' 7'=' 0' ' 9'x'"},
                                 {"[<Obsolete(\"x\")>] Foo", "7'[<' 24'Obsolete' 7'(' 12'\"x\"' 7')>]' 0' ' 9'Foo'"},
                             });
}

TEST(LexFsharpTest, StringsEscapesAndFormats) {
    // A doubled quote is an escape in a verbatim string, but in a plain one it ends one string and
    // starts the next, which still shows as a single run of style 12. A percent sign counts only
    // with a complete specifier: "%-5.2f" does, while "%q", "% d" and the "%41" of an address stay
    // text.
    ExpectSchemeRuns(Fsharp, {
                                 {"\"ab\"B x", "12'\"ab\"B' 0' ' 9'x'"},
                                 {"@\"a\"\"b\"", "14'@\"a' 18'\"\"' 14'b\"'"},
                                 {"\"a\"\"b\"", "12'\"a\"\"b\"'"},
                                 {"\"\\x41\\u00e9\\065\\n\"", "12'\"' 18'\\x41\\u00e9\\065\\n' 12'\"'"},
                                 {"\"%d %-5.2f %% %q\"", "12'\"' 19'%d' 12' ' 19'%-5.2f' 12' ' 19'%%' 12' %q\"'"},
                                 {"\"5% d\"", "12'\"5% d\"'"},
                                 {"\"http://a/%41 %s\"", "12'\"http://a/%41 ' 19'%s' 12'\"'"},
                                 {"\"\"\"a\"b\"\"\" x", "16'\"\"\"a\"b\"\"\"' 0' ' 9'x'"},
                             });
}

TEST(LexFsharpTest, InterpolationHoles) {
    // The number of dollars sets how many braces open a hole. With one, "{x}" is a hole and "{{"
    // an escape; with two, "{x}" is text and "{{y}}" a hole, and a format needs "%%d". After the
    // closing brace of $@\"{x}\"\"\" the first two quotes are an escape and only the third ends
    // the string.
    ExpectSchemeRuns(Fsharp, {
                                 {"$\"a{x}b\"", "13'$\"a' 8'{' 9'x' 8'}' 13'b\"'"},
                                 {"$\"{{x}}\"", "13'$\"' 18'{{' 13'x' 18'}}' 13'\"'"},
                                 {"$\"{f (a)}\"", "13'$\"' 8'{' 9'f' 0' ' 8'(' 9'a' 8')}' 13'\"'"},
                                 {"$\"{x:N2}\"", "13'$\"' 8'{' 9'x' 19':N2' 8'}' 13'\"'"},
                                 {"$\"{x,-5}\"", "13'$\"' 8'{' 9'x' 19',-5' 8'}' 13'\"'"},
                                 {"$@\"{x}\"\"\"", "15'$@\"' 8'{' 9'x' 8'}' 18'\"\"' 15'\"'"},
                                 {"$$\"\"\"{x} {{y}}\"\"\"", "17'$$\"\"\"{x} ' 8'{{' 9'y' 8'}}' 17'\"\"\"'"},
                                 {"$$\"\"\"%d %%d\"\"\"", "17'$$\"\"\"%d ' 19'%%d' 17'\"\"\"'"},
                             });
}

TEST(LexFsharpTest, LineStates) {
    // In 20004 the high half is the indentation of two and the 4 an open string. A hole left open
    // adds 0x20, a dollar count of two gives 0x200, and a comment depth of one 0x1000. A tab
    // counts as four columns, hence 40000. A line with code after its comment is not a comment
    // line.
    ExpectSchemeLineStates(Fsharp, {
                                       // blank, comment, closing bracket, "end" and "done", a longer word
                                       {"\n// c\n)\nend\ndone\nending\n", "1 2 8 8 8 0 0"},
                                       // Inside a comment over lines: flag 2 and the depth.
                                       {"(* a\nb\nc *)\nx\n", "1002 1002 2 0 0"},
                                       {"(* a *) x\n", "0 0"},
                                       {"  x = \"\"\"a\nb\"\"\"\n", "20004 0 0"},
                                       {"$\"{f(\n1)}\"\n", "24 0 0"},
                                       {"$$\"\"\"a\nb\"\"\"\n", "204 0 0"},
                                       {"\tx\n", "40000 0"},
                                   });
}

// Three levels of nesting and more are counted up to 15, the largest depth
// the line state holds, both in the line state and in the scan itself.
TEST(LexFsharpTest, CommentDepthIsHeldAtItsField) {
    std::string text;
    // 20 openings go past the limit of 15. Keeping only the low four bits would store 4 instead.
    for (int i = 0; i < 20; i++)
        text += "(*";
    text += "\n";
    // Since the depth was held at 15, 15 closings are enough to leave the comment.
    for (int i = 0; i < 15; i++)
        text += "*)";
    text += " x\n";
    auto harness = LoadSchemeSnippet(Fsharp, text);
    EXPECT_EQ(FsharpCommentDepthField.Read(harness->LineStates()[0]), 15);
    // The last character is the newline, so size minus 2 is the x. It would still be comment if
    // the scan had counted all 20 openings.
    EXPECT_EQ(harness->Styles()[text.size() - 2], FsharpIdentifier);
    // A restart on the second line knows only the stored 15, so it agrees with the whole pass only
    // because the scan stops at the same limit.
    ExpectSchemeRestarts(Fsharp, text);
    for (const LineStateField &field : {FsharpDollarCountField, FsharpCommentDepthField}) {
        for (const int value : {0, 15, 16}) {
            // Packing 16 must give 15 and not wrap to 0, and the flags beside it must not show up
            // in what Read returns.
            const int packed = field.Pack(value) | FsharpInsideHole | 0x7;
            EXPECT_EQ(field.Read(packed), value > 15 ? 15 : value);
            // 0x27 is the hole flag 0x20 with the low bits 0x7, so neither field may reach into
            // the low byte.
            EXPECT_EQ(packed & 0xFF, 0x27);
            EXPECT_EQ(packed >> 16, 0);
        }
    }
}

TEST(LexFsharpTest, FoldLevels) {
    // The level is 400 plus the indentation, so two spaces give 402, and 2000 marks a line with
    // deeper lines below it. The lines of a string and the second comment line have no
    // indentation, so they are raised to 401 to fold under the line that opens them.
    ExpectSchemeFoldLevels(Fsharp, {
                                       {"let f x =\n  x\n", "2400 402 400"},
                                       {"let s = \"\"\"a\nb\nc\"\"\"\nx\n", "2400 401 401 400 400"},
                                       {"// a\n// b\nx\n", "2400 401 400 400"},
                                   });
}

TEST(LexFsharpTest, DoubleByteTrailBytesAreNotSyntax) {
    // In the second pair the trail byte 0x7B stands right before a real brace; read as a
    // character, the two would look like the escape "{{" and the hole would be lost. The 0x5C
    // cases would otherwise act as a backslash before the closing quote.
    ExpectSchemeDoubleByteLikeSingleByte(Fsharp, {
                                                     {"\"\x95\x5C\" x", "\"a\" x"},
                                                     {"$\"\x81\x7B{x}\x81\x7D\" y", "$\"a{x}b\" y"},
                                                     {"$\"{\x83\x7C}\" y", "$\"{a}\" y"},
                                                     {"'\x95\x5C' x", "'a' x"},
                                                     {"@\"\x83\x5C\" x", "@\"a\" x"},
                                                     {"(* \x81\x60 *) x", "(* a *) x"},
                                                 });
}

TEST(LexFsharpTest, RestartsInsideMultiLineConstructs) {
    // The line "x)} b" begins inside a hole. The line "%%d" is a format only if the count of two
    // dollars is known. In the verbatim string the backslash before the newline is text, and of
    // the three quotes on the next line the first two are an escape and the third closes it.
    ExpectSchemeRestarts(Fsharp, "module M\n"
                                 "(* a (* b\n"
                                 "c *) d *)\n"
                                 "let f x =\n"
                                 "    let s = $\"a {g (\n"
                                 "              x)} b\"\n"
                                 "    let t = $$\"\"\"{{x}}\n"
                                 "%%d\"\"\"\n"
                                 "    let v = @\"c:\\\n"
                                 "\"\"\"\n"
                                 "    ``a b`` <@ 1\n"
                                 "      + 2 @>\n");
}

} // namespace
} // namespace Tessera::Internal::LexFsharpTests
