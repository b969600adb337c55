// Tests of the OCaml colouriser through the catalogue lexer "ocaml" with the
// lists of the scheme "OCaml Source": quoted strings with and without a name,
// nested comments, literals, escapes and format specifiers, tags and
// attributes, line states for the indentation folder, Standard ML text and
// restarts.
#include <string>

#include <gtest/gtest.h>

#include "lexers/compiled/SchemeSnippets.h"
#include "lexers/compiled/functional/LexOcaml.h"

namespace Tessera::Internal::LexOcamlTests {
namespace {

// The snippets are styled with this lexer and scheme and compared with expected style runs or line
// states, both written as text. Three kinds of result matter: the runs themselves, the packed
// state kept at the end of a line, and the styles after a restart. The state links them, since it
// tells the next line that a comment, string or quoted string is still open. The saturation test
// leaves the text helpers and reads states and styles straight from a harness.
constexpr SchemeLexer Ocaml{.lexer = "ocaml", .scheme = Korvelin::Schemes::BuiltinOCamlSource};

TEST(LexOcamlTest, QuotedStringsAndComments) {
    // A quoted string closes only at a bar, its own name and a brace, so |} inside {id| is plain
    // text. Without a bar after the name, as in {ab c, the brace is an operator and ab a word. The
    // text (*) opens a comment and does not close it.
    ExpectSchemeRuns(Ocaml, {
                                {"{id|a|}b|id} x", "9'{id|a|}b|id}' 0' ' 2'x'"},
                                {"{|a|} x", "9'{|a|}' 0' ' 2'x'"},
                                {"(* a (* b *) c *) d", "1'(* a (* b *) c *)' 0' ' 2'd'"},
                                {"{ab c", "5'{' 2'ab' 0' ' 2'c'"},
                                {"{|%d \\n|}", "9'{|' 12'%d' 9' \\n|}'"},
                                {"(*) x", "1'(*) x'"},
                            });
}

TEST(LexOcamlTest, LiteralsEscapesAndFormats) {
    // A quote that completes no literal falls back to something else: 'b becomes style 2 and a
    // lone quote an operator. Percent signs count as format specifiers only in a known form, so
    // "5% d", %q and the %41 inside a web address stay string text. In 1..2 the number stops
    // before the two dots.
    ExpectSchemeRuns(Ocaml,
                     {
                         {"'a' 'b x '\ny", "7''a'' 0' ' 2''b' 0' ' 2'x' 0' ' 5''' 0'\\n' 2'y'"},
                         {"\"%d %ld %Lu %! %q\"", "8'\"' 12'%d' 8' ' 12'%ld' 8' ' 12'%Lu' 8' ' 12'%!' 8' %q\"'"},
                         {"\"5% d\"", "8'\"5% d\"'"},
                         {"\"http://a/%41 %s\"", "8'\"http://a/%41 ' 12'%s' 8'\"'"},
                         {"\"\\u{1F600}\\o123\\065x\"", "8'\"' 11'\\u{1F600}\\o123\\065' 8'x\"'"},
                         {"\"open\nx", "8'\"open\\n' 2'x'"},
                         {"#1 0x1p-3 1..2", "6'#1' 0' ' 6'0x1p-3' 0' ' 6'1' 5'..' 6'2'"},
                         {"`Foo `bar", "3'`Foo' 0' ' 5'`' 2'bar'"},
                         {"[@@inline] [%ext x] a@b", "5'[' 4'@@inline' 5']' 0' ' 5'[' 4'%ext' 0' ' 2'x' 5']' 0' ' "
                                                     "2'a' 5'@' 2'b'"},
                         {"let x : int list = []", "13'let' 0' ' 2'x' 0' ' 5':' 0' ' 14'int' 0' ' 14'list' 0' ' "
                                                   "5'=' 0' ' 5'[]'"},
                     });
}

TEST(LexOcamlTest, LineStates) {
    // The states are hexadecimal. The low digit describes the line: 1 blank, 2 comment only, 4
    // ending inside a string, 8 starting with a closing word or bracket. 10 marks a string
    // continued by a backslash, 20 a quoted string with a name, and the byte above holds the
    // comment depth, so 102 is a comment line that ends at depth 1. Indentation starts at bit 16,
    // where a tab counts as four columns here.
    ExpectSchemeLineStates(Ocaml, {
                                      {"\n(* c *)\n)\nend\ndone\n", "1 2 8 8 8 0"},
                                      {"(* a\nb *) x\n", "102 0 0"},
                                      {"\"a\\\nb\"\n", "14 0 0"},
                                      {"{|a\nb|}\n", "4 0 0"},
                                      {"{id|a\nb|id}\n", "24 0 0"},
                                      {"  x\n\ty\n", "20000 40000 0"},
                                  });
}

TEST(LexOcamlTest, CommentDepthSaturates) {
    std::string text;
    // 300 openings exceed the 255 that the depth field can hold, so the depth stops there and 255
    // closings are enough to return to code.
    for (int i = 0; i < 300; i++)
        text += "(*";
    text += "\n";
    for (int i = 0; i < 255; i++)
        text += "*)";
    text += " x\n";
    auto harness = LoadSchemeSnippet(Ocaml, text);
    EXPECT_EQ(OcamlCommentDepthField.Read(harness->LineStates()[0]), 255);
    // The text ends in " x\n", so size() - 2 is the index of the x. It is an identifier only if
    // the comment has closed by then.
    EXPECT_EQ(harness->Styles()[text.size() - 2], OcamlIdentifier);
    // 256 is the first value that does not fit; cut to eight bits it would read back as 0 and the
    // comment would seem closed.
    for (const int value : {0, 255, 256}) {
        const int packed = OcamlCommentDepthField.Pack(value) | OcamlInsideNamedQuote | OcamlContinuedLiteral | 0xF;
        EXPECT_EQ(OcamlCommentDepthField.Read(packed), value > 255 ? 255 : value);
        // The two flags are 0x10 and 0x20, which with the low digit 0xF make 0x3F. The depth must
        // leave these bits alone, and must not spill into the indentation from bit 16 up either.
        EXPECT_EQ(packed & 0xFF, 0x3F);
        EXPECT_EQ(packed >> 16, 0);
    }
}

// Standard ML uses the same lexer: comments, strings and keywords.
TEST(LexOcamlTest, StandardMl) {
    ExpectSchemeRuns(Ocaml, {
                                {"fun f x = (* c *) \"s\\n\" ^ #\"a\"",
                                 "13'fun' 0' ' 2'f' 0' ' 2'x' 0' ' 5'=' 0' ' 1'(* c *)' 0' ' 8'\"s' 11'\\n' 8'\"' 0' ' "
                                 "5'^' 0' ' 5'#' 8'\"a\"'"},
                                {"val x = 0w255 : word", "13'val' 0' ' 2'x' 0' ' 5'=' 0' ' 6'0w255' 0' ' 5':' 0' ' "
                                                         "2'word'"},
                            });
}

TEST(LexOcamlTest, DoubleByteTrailBytesAreNotSyntax) {
    // In the second case the trail byte 0x7C stands right before a brace, so reading it as a bar
    // would close the quoted string one character too early.
    ExpectSchemeDoubleByteLikeSingleByte(Ocaml, {
                                                    {"\"\x95\x5C\" x", "\"a\" x"},
                                                    {"{|\x83\x7C}|} x", "{|a}|} x"},
                                                    {"{id|\x83\x7Cid}|id} x", "{id|aid}|id} x"},
                                                    {"'\x95\x5C' x", "'a' x"},
                                                    {"(* \x81\x60 *) x", "(* a *) x"},
                                                });
}

TEST(LexOcamlTest, RestartsInsideMultiLineConstructs) {
    // The line that begins with |}b|id} starts inside a quote opened by {id|, so a restart there
    // must pass over |} and stop at |id}. The first break falls at comment depth 2, and a later
    // one inside a string continued by a backslash.
    ExpectSchemeRestarts(Ocaml, "(* a (* b\n"
                                "c *) d *)\n"
                                "let f x =\n"
                                "  let s = {id|a\n"
                                "|}b|id} in\n"
                                "  let t = {|x\n"
                                "y|} in\n"
                                "  let u = \"p\\\n"
                                "q %d\" in\n"
                                "  match x with\n"
                                "  | `A -> [@@inline] ()\n"
                                "  | _ -> ()\n"
                                "end\n");
}

} // namespace
} // namespace Tessera::Internal::LexOcamlTests
