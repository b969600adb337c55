// Tests of the D colouriser and folder: snippets styled through the catalogue
// lexer "d", compared as runs of "style'text'", and fold levels.
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "lexers/LexerSnippetRuns.h"
#include "lexers/cfamily/LexDart.h"

namespace Tessera::Internal::LexDartTests {
namespace {

// Checks Dart colouring and folding through the lexer "dart". Load and ExpectRuns both pass on
// these lists, whose words come out as style 26 for list 0, 27 for list 1 and 28 for list 2, the
// style that type names outside the lists, such as Foo, get too. Tables of runs go through
// ExpectRuns; the double-byte and fold tests use the harness from Load.
constexpr TestKeywordList DartLists[] = {
    {0, "as await break class continue else enum extends for implements import is new on part return throw "
        "var with yield"},
    {1, "int void"},
    {2, "List"},
};

std::unique_ptr<LexerHarness> Load(std::string_view text, int codePage = 65001) {
    return LoadSnippet("dart", DartLists, text, codePage);
}

void ExpectRuns(std::span<const SnippetRuns> cases) {
    ExpectSnippetRuns("dart", DartLists, cases);
}

TEST(LexDartTest, StringsAndInterpolation) {
    // The short form $x takes the name alone, so .y is string text again, while ${ runs to its
    // matching brace: in ${ {1: 2} } the first closing brace ends the map and the second the
    // interpolation. Operators inside an interpolation have style 21 instead of 20.
    const SnippetRuns cases[] = {
        {"'a${b}c'", "11''a' 21'${' 8'b' 21'}' 11'c''"},
        {"\"$x.y\"", "12'\"' 21'$' 7'x' 12'.y\"'"},
        {"\"$a$b\"", "12'\"' 21'$' 7'a' 21'$' 7'b' 12'\"'"},
        {"\"cost $5\"", "12'\"cost ' 21'$' 12'5\"'"},
        {"r'\\n$x' y", "15'r'\\n$x'' 0' ' 8'y'"},
        {"r'''a\nb''' c", "17'r'''a\\nb'''' 0' ' 8'c'"},
        {"\"\\u{1F600}\" \"\\x41\" \"\\u0041\"",
         "12'\"' 19'\\u{1F600}' 12'\"' 0' ' 12'\"' 19'\\x41' 12'\"' 0' ' 12'\"' 19'\\u0041' 12'\"'"},
        {"{'key': 1, \"b\": 2}", "20'{' 30''key'' 20':' 0' ' 6'1' 20',' 0' ' 30'\"b\"' 20':' 0' ' 6'2' 20'}'"},
        {"f('x', 'y')", "24'f' 20'(' 11''x'' 20',' 0' ' 11''y'' 20')'"},
        {"'${ {1: 2} }' z", "11''' 21'${' 0' ' 21'{' 6'1' 21':' 0' ' 6'2' 21'}' 0' ' 21'}' 11''' 0' ' 8'z'"},
        {"'''a ${b\n+ c} d\n''' e", "13''''a ' 21'${' 8'b' 0'\\n' 21'+' 0' ' 8'c' 21'}' 13' d\\n'''' 0' ' 8'e'"},
    };
    ExpectRuns(cases);
}

TEST(LexDartTest, NamesAndClassification) {
    // The name add is 25 after a type, where it is declared, and 24 after = or return, where it is
    // called. The label outer is 23 both before its colon and after break, whereas a: inside the
    // parentheses of a call is 30.
    const SnippetRuns cases[] = {
        {"foo(a: 1)", "24'foo' 20'(' 30'a' 20':' 0' ' 6'1' 20')'"},
        {"x; outer: for", "8'x' 20';' 0' ' 23'outer' 20':' 0' ' 26'for'"},
        {"break outer;", "26'break' 0' ' 23'outer' 20';'"},
        {"int add(int a)", "27'int' 0' ' 25'add' 20'(' 27'int' 0' ' 8'a' 20')'"},
        {"x = add(1)", "8'x' 0' ' 20'=' 0' ' 24'add' 20'(' 6'1' 20')'"},
        {"return add(1)", "26'return' 0' ' 24'add' 20'(' 6'1' 20')'"},
        {"f?(x)", "8'f' 20'?(' 8'x' 20')'"},
        {"Foo bar", "28'Foo' 0' ' 8'bar'"},
        {"List<Item> x", "28'List' 20'<' 28'Item' 20'>' 0' ' 8'x'"},
        {"class A extends B with C implements D",
         "26'class' 0' ' 28'A' 0' ' 26'extends' 0' ' 28'B' 0' ' 26'with' 0' ' 28'C' 0' ' 26'implements' 0' ' 28'D'"},
        {"enum E", "26'enum' 0' ' 29'E'"},
        {"@override @Foo.bar #foo #+ #[]=",
         "10'@override' 0' ' 10'@Foo' 20'.' 10'bar' 0' ' 9'#foo' 0' ' 22'#+' 0' ' 22'#[]='"},
    };
    ExpectRuns(cases);
}

TEST(LexDartTest, CommentsNumbersAndLineTypes) {
    const SnippetRuns cases[] = {
        {"/* a /* b */ c */ d", "3'/* a /* b */ c */' 0' ' 8'd'"},
        {"import 'x.dart';\npart 'y';\n",
         "26'import' 0' ' 11''x.dart'' 20';' 0'\\n' 26'part' 0' ' 11''y'' 20';' 0'\\n'"},
        {"#!/usr/bin/env dart\nx", "1'#!/usr/bin/env dart\\n' 8'x'"},
        {"1.5e-3 x..y ..5", "6'1.5e-3' 0' ' 8'x' 20'..' 8'y' 0' ' 20'.' 6'.5'"},
        {"/// doc\n//// no\n/**/ /***/ x", "2'/// doc\\n' 1'//// no\\n' 4'/**/' 0' ' 3'/***/' 0' ' 8'x'"},
        {"// TODO: x", "1'// ' 5'TODO' 1': x'"},
    };
    ExpectRuns(cases);
}

TEST(LexDartTest, DoubleByteTrailBytesAreNotPunctuation) {
    // Code page 932: the trail bytes 0x5C and 0x7B are a backslash and a brace.
    const std::string text = "'\x95\x5C' x '${\x81\x7B}' y";
    auto harness = Load(text, 932);
    harness->StyleAll();
    // Counted as an opening brace, 0x7B would use up the } after it and leave the interpolation
    // open, so the closing quote and y would be styled as its contents.
    EXPECT_EQ(RenderStyleRuns(text, harness->Styles()),
              "11''\x95\\'' 0' ' 8'x' 0' ' 11''' 21'${' 0'\x81{' 21'}' 11''' 0' ' 8'y'");
}

TEST(LexDartTest, FoldLevelsAndLineStates) {
    // Interpolations open at a line end are kept in the line state, the
    // innermost four of them.
    const std::string text =
        "void f() {\n  /* a\n  /* b */\n  */\n  var s = '''${a(\"${'''\n  ${{\n}}'''}\")}''';\n}\n";
    auto harness = Load(text);
    harness->StyleAll();
    // The string lines climb from level 401 to 405 and then 406; the line that closes all the
    // interpolations drops back to 401 in one step.
    EXPECT_EQ(harness->FoldLevelsHex(), "4012400 4022401 4020402 4010402 4052401 4062405 4010406 4000401 400");
    EXPECT_EQ(harness->LineStatesHex(), "0 4 4 0 9A00 69C00 0 0 0");
}

} // namespace
} // namespace Tessera::Internal::LexDartTests
