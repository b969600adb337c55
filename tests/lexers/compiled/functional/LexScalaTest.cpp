// Tests of the Scala colouriser through the catalogue lexer "scala" with the
// lists of the scheme "Scala Script": comments and doc tags, literals,
// interpolated strings and expressions, XML literals, names after declaring
// keywords, line states for the indentation folder and restarts.
#include <string>

#include <gtest/gtest.h>

#include "lexers/compiled/SchemeSnippets.h"
#include "lexers/compiled/functional/LexScala.h"

namespace Tessera::Internal::LexScalaTests {
namespace {

// Snippets go through this lexer and scheme, and the results are compared as style runs, line
// states or styles after a restart. Scala mixes languages within one line: a string can hold an
// expression, and an XML literal can hold code in braces, so many cases check that the lexer
// returns to the right outer style when the inner part ends. Constructs left open at a line end
// must survive in the line state, which the later tests cover. The saturation test reads the
// harness directly.
constexpr SchemeLexer Scala{.lexer = "scala", .scheme = Korvelin::Schemes::BuiltinScalaScript};

TEST(LexScalaTest, CommentsLiteralsAndNames) {
    // The word before a name picks its style: 27 after class, 28 after trait, 30 after def. Other
    // names get style 31 when a bracket follows, even across a space as in f (x). A quote opens a
    // character, a symbol or, in '{, only an operator, depending on what comes after it.
    ExpectSchemeRuns(Scala, {
                                {"/* a /* b */ c */ d", "2'/* a /* b */ c */' 0' ' 21'd'"},
                                {"/** x @param y */", "3'/** x ' 4'@param' 3' y */'"},
                                {"// TODO: x", "1'// ' 5'TODO' 1': x'"},
                                {"'a' 'sym '{", "11''a'' 0' ' 22''sym' 0' ' 6''{'"},
                                {"class Foo", "26'class' 0' ' 27'Foo'"},
                                {"def run(x: Int)", "26'def' 0' ' 30'run' 6'(' 21'x' 6':' 0' ' 27'Int' 6')'"},
                                {"trait T", "26'trait' 0' ' 28'T'"},
                                {"val y = f (x)", "26'val' 0' ' 21'y' 0' ' 6'=' 0' ' 31'f' 0' ' 6'(' 21'x' 6')'"},
                                {"return g(x)", "26'return' 0' ' 31'g' 6'(' 21'x' 6')'"},
                                {"a.b(x)", "21'a' 6'.' 31'b' 6'(' 21'x' 6')'"},
                                {"@inline @a.b", "23'@inline' 0' ' 23'@a' 7'.' 23'b'"},
                                {"`x y` 1.5e-3 a++", "10'`x y`' 0' ' 9'1.5e-3' 0' ' 21'a' 8'++'"},
                            });
}

TEST(LexScalaTest, StringsAndInterpolation) {
    // An interpolated string needs a name right before the quote; a digit does not count, so 1"x"
    // is a number and a plain string. In the interpolated form $" is an escape and does not end
    // the string. A run of four quotes closes a triple-quoted string with the extra quote
    // included, while an ordinary string left open ends with its line.
    ExpectSchemeRuns(Scala, {
                                {"s\"a $b c\"", "21's' 15'\"a ' 7'$' 21'b' 15' c\"'"},
                                {"s\"${f(x)} $$ $\" \"", "21's' 15'\"' 7'${' 31'f' 7'(' 21'x' 7')}' 15' ' 18'$$' 15' ' "
                                                         "18'$\"' 15' \"'"},
                                {"1\"x\"", "9'1' 14'\"x\"'"},
                                {"\"a\\n\\u0041\"", "14'\"a' 18'\\n\\u0041' 14'\"'"},
                                {"\"\"\"a\"b\"\"\"\" x", "16'\"\"\"a\"b\"\"\"\"' 0' ' 21'x'"},
                                {"\"open\nx", "14'\"open\\n' 21'x'"},
                            });
}

TEST(LexScalaTest, XmlLiterals) {
    // A < starts a tag only when a name follows it directly; in a < b the space makes it an
    // operator. Braces in the tag's text switch to code, and the matching brace switches back so
    // that </a> is still read as a tag.
    ExpectSchemeRuns(Scala,
                     {
                         {"val x = <a href='u'>t{y}</a>",
                          "26'val' 0' ' 21'x' 0' ' 6'=' 0' ' 24'<a' 20' ' 25'href' 7'=' 12''u'' 24'>' 19't' "
                          "7'{' 21'y' 7'}' 24'</a>'"},
                         {"f(<br/>)", "31'f' 6'(' 24'<br/>' 6')'"},
                         {"a < b", "21'a' 0' ' 6'<' 0' ' 21'b'"},
                         {"(<x:y a-b=\"1\"/>)", "6'(' 24'<x' 7':' 24'y' 20' ' 25'a-b' 7'=' 13'\"1\"' 24'/>' 6')'"},
                     });
}

// A "</" with no open tag is an operator: the XML depth never goes below 0,
// so the text after it stays code and its lines need no move back.
TEST(LexScalaTest, StrayClosingTagIsAnOperator) {
    ExpectSchemeRuns(Scala, {
                                {"x </ y > z", "21'x' 0' ' 6'</' 0' ' 21'y' 0' ' 6'>' 0' ' 21'z'"},
                            });
    ExpectSchemeLineStates(Scala, {
                                      {"a </b>\nc\n", "0 0 0"},
                                  });
}

TEST(LexScalaTest, LineStates) {
    // States are hexadecimal, with low digits 1 for a blank line, 2 for comment only, 4 for an
    // open string or literal and 8 for a line starting with a closer. Code after a comment clears
    // the 2. An open interpolation and an open XML element both give 24. Indentation starts at bit
    // 16 and counts a tab as one, so a tab and a space make 20000.
    ExpectSchemeLineStates(Scala, {
                                      {"}\n  \n/* a */\n/* a */ x\n", "8 20001 2 0 0"},
                                      {"/* a\nb */\n", "102 2 0"},
                                      {"val s = \"\"\"a\nb\"\"\"\n", "4 0 0"},
                                      {"val x = <a>\nb</a>\n", "24 0 0"},
                                      {"s\"${f(\n1)}\"\n", "24 0 0"},
                                      {"\t x\nend\n", "20000 8 0"},
                                  });
}

TEST(LexScalaTest, CommentDepthSaturates) {
    std::string text;
    for (int i = 0; i < 300; i++)
        text += "/*";
    text += "\n";
    // The depth stopped at 255 although 300 comments were opened, so 255 closings bring the lexer
    // back to code and the x before the last line end is an identifier.
    for (int i = 0; i < 255; i++)
        text += "*/";
    text += " x\n";
    auto harness = LoadSchemeSnippet(Scala, text);
    EXPECT_EQ(ScalaCommentDepthField.Read(harness->LineStates()[0]), 255);
    EXPECT_EQ(harness->Styles()[text.size() - 2], ScalaIdentifier);
    // The full depth must also come back from the stored state, not just from one pass over the
    // text.
    ExpectSchemeRestarts(Scala, text);
    // 255 is the largest depth that fits and 256 must be held at it. The masks check the
    // neighbours: flag 0x20 plus 0xF stays 0x2F, and nothing reaches the indentation above bit 15.
    for (const int value : {0, 255, 256}) {
        const int packed = ScalaCommentDepthField.Pack(value) | ScalaInsideExpression | 0xF;
        EXPECT_EQ(ScalaCommentDepthField.Read(packed), value > 255 ? 255 : value);
        EXPECT_EQ(packed & 0xFF, 0x2F);
        EXPECT_EQ(packed >> 16, 0);
    }
}

TEST(LexScalaTest, DoubleByteTrailBytesAreNotSyntax) {
    // The trail bytes equal a backslash, bar, brace or backquote. In the third case a brace seen
    // inside ${ would raise the nesting, and the real closing brace would no longer end the
    // expression.
    ExpectSchemeDoubleByteLikeSingleByte(Scala, {
                                                    {"\"\x95\x5C\" x", "\"a\" x"},
                                                    {"s\"\x83\x7C${x}\x81\x7D\" y", "s\"a${x}b\" y"},
                                                    {"s\"${\x81\x7B}\" y", "s\"${a}\" y"},
                                                    {"'\x95\x5C' x", "'a' x"},
                                                    {"`\x81\x60` x", "`a` x"},
                                                    {"/* \x83\x5C */ x", "/* a */ x"},
                                                });
}

TEST(LexScalaTest, RestartsInsideMultiLineConstructs) {
    // The interpolated expression breaks off after g(, so the next line has to close the bracket,
    // then the brace, and then go on as string text up to $y. The stray </ near the end follows a
    // closed XML literal and must not reopen one.
    ExpectSchemeRestarts(Scala, "object Main {\n"
                                "  /* a /* b\n"
                                "  c */ d */\n"
                                "  def f(x: Int) = s\"v ${g(\n"
                                "    x)} $y\"\n"
                                "  val t = \"\"\"a\n"
                                "b\"\"\"\n"
                                "  val n = <a href=\"u\">\n"
                                "    {x}</a>\n"
                                "  x </ y\n"
                                "}\n");
}

} // namespace
} // namespace Tessera::Internal::LexScalaTests
