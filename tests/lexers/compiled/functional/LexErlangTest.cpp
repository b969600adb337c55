// Tests of the Erlang and Elixir colouriser through the catalogue lexer
// "erlang" with the lists of the schemes "Erlang Source" and "Elixir Source"
// (which sets "lexer.lang" to 1): comments and character literals per
// language, strings, triple quotes, sigils, escapes, interpolations, words,
// line states for the indentation folder and restarts per language.
#include <string>

#include <gtest/gtest.h>

#include "lexers/compiled/SchemeSnippets.h"
#include "lexers/compiled/functional/LexErlang.h"

namespace Tessera::Internal::LexErlangTests {
namespace {

// Both setups name the same lexer and differ only in the scheme, so a difference between them
// comes from the keyword lists or from "lexer.lang".
constexpr SchemeLexer Erlang{.lexer = "erlang", .scheme = Korvelin::Schemes::BuiltinErlangSource};
constexpr SchemeLexer Elixir{.lexer = "erlang", .scheme = Korvelin::Schemes::BuiltinElixirSource};

// The same text under "lexer.lang" 0 and 1.
TEST(LexErlangTest, CommentsAndCharactersByLanguage) {
    // The dialect is passed explicitly in both halves while the word lists stay those of Erlang,
    // so only the property can cause the difference. Under 0, "%" starts a comment and "$a" is a
    // character.
    ExpectSchemeRuns(Erlang,
                     {
                         {"% c", "1'% c'"},
                         {"# c", "2'#' 0' ' 16'c'"},
                         {"$a", "5'$a'"},
                         {"?a", "2'?' 21'a'"},
                     },
                     "0");
    // Under 1 the roles swap: "#" starts the comment and "?a" is the character, while "%" and "$"
    // fall back to operators.
    ExpectSchemeRuns(Erlang,
                     {
                         {"% c", "2'%' 0' ' 16'c'"},
                         {"# c", "1'# c'"},
                         {"$a", "2'$' 16'a'"},
                         {"?a", "5'?a'"},
                     },
                     "1");
}

TEST(LexErlangTest, ErlangConstructs) {
    // A name before a parenthesis is a function even with a space between. Two quotes inside a
    // triple-quoted string do not close it, and a backslash there is plain text, unlike in the
    // Elixir case below. A tilde starts a sigil only when a delimiter follows, with or without a
    // letter before it.
    ExpectSchemeRuns(Erlang, {
                                 {"-module(m).", "17'-module' 2'(' 16'm' 2').'"},
                                 {"a@host #rec{} ?MACRO", "16'a@host' 0' ' 2'#' 22'rec' 2'{}' 0' ' 2'?' 21'MACRO'"},
                                 {"16#FF 1.5e-3", "4'16#FF' 0' ' 4'1.5e-3'"},
                                 {"f (x) -> end", "23'f' 0' ' 2'(' 16'x' 2')' 0' ' 2'->' 0' ' 20'end'"},
                                 {"$\\n $\\^A", "5'$\\n' 0' ' 5'$\\^A'"},
                                 {"\"\"\"a\"\"b\"\"\" x", "9'\"\"\"a\"\"b\"\"\"' 0' ' 16'x'"},
                                 {"\"\" x", "8'\"\"' 0' ' 16'x'"},
                                 {"\"\"\"\\n\"\"\"", "9'\"\"\"\\n\"\"\"'"},
                                 {"'a\\x{41}b'", "6''a' 14'\\x{41}' 6'b''"},
                                 {"~s(a)i ~\"b\" ~ x", "15'~s' 10'(a)i' 0' ' 15'~' 10'\"b\"' 0' ' 2'~' 0' ' 16'x'"},
                             });
}

TEST(LexErlangTest, ElixirConstructs) {
    // Operators and braces inside an interpolation take style 3 instead of 2. In "#{%{a: 1}}" the
    // first closing brace ends the map and the second the interpolation, so braces have to be
    // counted. The upper-case ~S keeps escapes and "#{" as text, whereas ~r interpolates. "1#2" is
    // a number and a comment here, not a based number.
    ExpectSchemeRuns(
        Elixir, {
                    {"@doc :ok :+ a?", "17'@doc' 0' ' 18':ok' 0' ' 19':+' 0' ' 16'a?'"},
                    {"%Struct{}", "2'%' 22'Struct' 2'{}'"},
                    {"\"a #{f(x) + 1} b\"", "8'\"a ' 3'#{' 23'f' 3'(' 16'x' 3')' 0' ' 3'+' 0' ' 4'1' 3'}' 8' b\"'"},
                    {"\"#{%{a: 1}}\"", "8'\"' 3'#{%{' 16'a' 3':' 0' ' 4'1' 3'}}' 8'\"'"},
                    {"~S(a\\n#{x})", "15'~S' 11'(a\\n#{x})'"},
                    {"~r/a#{x}/", "15'~r' 10'/a' 3'#{' 16'x' 3'}' 10'/'"},
                    {"\"\"\"\\n\"\"\"", "9'\"\"\"' 14'\\n' 9'\"\"\"'"},
                    {"1#2", "4'1' 1'#2'"},
                });
}

TEST(LexErlangTest, LineStates) {
    // Bit 1 marks a blank line, 2 a comment line, 8 a line starting with a closing bracket or
    // "end", and 4 a line that ends inside a string or sigil. The high half holds the indentation,
    // so two spaces give 20000. The last line has no text and stays 0, although it is blank too.
    ExpectSchemeLineStates(Erlang,
                           {
                               {"\n% c\n)\nend\n", "1 2 8 8 0"},
                               {"x = \"a\nb\"\n", "4 0 0"},
                               {"x = '''\nb'''\n", "544 0 0"},
                               {"~s(a\nb)\n", "1C4 0 0"},
                               {"~s[a\nb]\n", "24 0 0"},
                               {"  x\n", "20000 0"},
                           },
                           "0");
    // 0x20 joins the 4 because the line ends inside an interpolation; the open sigil "~s[" above
    // gives the same word.
    ExpectSchemeLineStates(Elixir, {
                                       {"\"#{f(\n1)}\"\n", "24 0 0"},
                                   });
}

TEST(LexErlangTest, LineStateFieldsHoldTheirWidths) {
    // One past the largest value must be held at the largest; cutting off the extra bit would turn
    // it into 0.
    for (const LineStateField &field : {ErlangDelimiterField, ErlangQuoteCountField}) {
        for (const int value : {0, field.Largest(), field.Largest() + 1}) {
            // The flags are mixed in so that Read has to mask out its neighbours.
            const int packed = field.Pack(value) | ErlangInsideConstruct | 0xF;
            EXPECT_EQ(field.Read(packed), value > field.Largest() ? field.Largest() : value);
            // 0x2F is the flag 0x20 with the four low line flags, unchanged by the field, so the
            // fields must start above bit 5.
            EXPECT_EQ(packed & 0x3F, 0x2F);
            // The upper half has to stay free for the indentation.
            EXPECT_EQ(packed >> 16, 0);
        }
    }
    // 7 and 127 fill three and seven bits, which together take exactly the ten bits from 6 to 15.
    // Neither field can grow without taking room from the other.
    EXPECT_EQ(ErlangDelimiterField.Pack(7) & ErlangQuoteCountField.Pack(127), 0);
}

TEST(LexErlangTest, DoubleByteTrailBytesAreNotSyntax) {
    // Taken alone, the trail byte 0x5C would escape the closing quote, and 0x7D would close the
    // "~s{" sigil one byte early.
    ExpectSchemeDoubleByteLikeSingleByte(Erlang,
                                         {
                                             {"\"\x95\x5C\" x", "\"a\" x"},
                                             {"'\x95\x5C' x", "'a' x"},
                                             {"% \x83\x7C\nx", "% a\nx"},
                                             {"~s{\x81\x7D} x", "~s{a} x"},
                                         },
                                         "0");
    // Here the trail byte 0x7D would end the interpolation before its real brace.
    ExpectSchemeDoubleByteLikeSingleByte(Elixir, {
                                                     {"\"#{\x81\x7D}\" x", "\"#{a}\" x"},
                                                     {"\"\x81\x7B#{x}\" y", "\"a#{x}\" y"},
                                                     {"# \x95\x5C\nx", "# a\nx"},
                                                 });
}

TEST(LexErlangTest, RestartsInsideMultiLineConstructs) {
    // The restarts on "b\"", "c'''" and "e]" each begin inside a different construct: a string, a
    // triple-quoted string and a sigil closed by a bracket.
    ExpectSchemeRestarts(Erlang, "-module(m).\n"
                                 "% one\n"
                                 "% two\n"
                                 "f(X) ->\n"
                                 "    S = \"a\n"
                                 "b\",\n"
                                 "    T = '''\n"
                                 "c''',\n"
                                 "    R = ~s[d\n"
                                 "e],\n"
                                 "    #rec{a = $x}.\n");
    // The line "x)} b" starts inside a call within an interpolation within a string, so a restart
    // there needs all three levels back. The sigil ends on its second line and still takes its
    // modifier "i".
    ExpectSchemeRestarts(Elixir, "defmodule M do\n"
                                 "  @doc \"\"\"\n"
                                 "  text #{x}\n"
                                 "  \"\"\"\n"
                                 "  def f(x) do\n"
                                 "    \"a #{g(\n"
                                 "      x)} b\"\n"
                                 "    ~r/a\n"
                                 "b/i\n"
                                 "  end\n"
                                 "end\n");
}

} // namespace
} // namespace Tessera::Internal::LexErlangTests
