// Tests of the Swift colouriser and folder through the catalogue lexer
// "swift" with the lists of the scheme "Swift Source": numbers and operators,
// regular expressions, nested comments, strings with escapes and
// interpolations, raw strings, names after declaring keywords, keys and
// labels, line states, fold levels, double-byte text and restarts.
#include <string>

#include <gtest/gtest.h>

#include "lexers/compiled/SchemeSnippets.h"
#include "lexers/compiled/systems/LexSwift.h"

namespace Tessera::Internal::LexSwiftTests {
namespace {

// Style numbers belong to one lexer and cannot be copied between these files: an escape is 10 here
// but 15 in the Rust rows, though identifiers are 18 in both.
constexpr SchemeLexer Swift{.lexer = "swift", .scheme = Korvelin::Schemes::BuiltinSwiftSource};

// Whether "/" divides or opens a regular expression depends on what stands before it. After an
// operand, as in "a/b", it divides; after "=", after "if" or at the start of a line following "}"
// it opens one. Inside, a slash in brackets does not close it, and #/a/b/# closes only at the
// slash that has its hash. "++" and "--" have style 8, but the mixed "+-" is a plain operator run.
TEST(LexSwiftTest, NumbersRegexesAndComments) {
    ExpectSchemeRuns(Swift, {
                                {"1..<5", "9'1' 6'..<' 9'5'"},
                                {"x = /ab+c/", "18'x' 0' ' 6'=' 0' ' 16'/ab+c/'"},
                                {"/* a /* b */ c */ d", "3'/* a /* b */ c */' 0' ' 18'd'"},
                                {"a / b", "18'a' 0' ' 6'/' 0' ' 18'b'"},
                                {"a/b", "18'a' 6'/' 18'b'"},
                                {"}\n/x/", "6'}' 0'\\n' 16'/x/'"},
                                {"if /[/]x/", "22'if' 0' ' 16'/[/]x/'"},
                                {"#/a/b/#", "15'#/a/b/#'"},
                                {"0x1Fp-3 1e+5", "9'0x1Fp-3' 0' ' 9'1e+5'"},
                                {"///x", "2'///x'"},
                                {"////x", "1'////x'"},
                                {"/**/", "4'/**/'"},
                                {"//: x", "2'//: x'"},
                                {"++ -- +-", "8'++' 0' ' 8'--' 0' ' 6'+-'"},
                            });
}

// Code inside an interpolation gets its usual styles, while its parentheses, nested ones included,
// take 7; in "f(c))" the first ")" closes the call and the second returns to the string. With one
// hash, \(b) is plain text and \#(c) interpolates. An escape takes at most eight hex digits, so
// the ninth digit of 1F6000000 and the brace fall back to style 11. An unclosed single-line string
// ends with its line, and a string before ":" in a list is a key (30).
TEST(LexSwiftTest, StringsEscapesAndInterpolations) {
    ExpectSchemeRuns(
        Swift, {
                   {"\"a \\(b + f(c)) d\"", "11'\"a ' 7'\\(' 18'b' 0' ' 6'+' 0' ' 29'f' 7'(' 18'c' 7'))' 11' d\"'"},
                   {"#\"a \\(b) \\#(c) d\"#", "12'#\"a \\(b) ' 7'\\#(' 18'c' 7')' 12' d\"#'"},
                   {"##\"a\"# b\"##", "12'##\"a\"# b\"##'"},
                   {"\"\"\"\na \\u{1F600}\nb\"\"\"", "13'\"\"\"\\na ' 10'\\u{1F600}' 13'\\nb\"\"\"'"},
                   {"\"\\u{1F6000000}\"", "11'\"' 10'\\u{1F600000' 11'0}\"'"},
                   {"\"\\n\\\\\"", "11'\"' 10'\\n\\\\' 11'\"'"},
                   {"\"open\nx", "11'\"open\\n' 18'x'"},
                   {"[\"a\": 1, \"b\": 2]", "6'[' 30'\"a\"' 6':' 0' ' 9'1' 6',' 0' ' 30'\"b\"' 6':' 0' ' 9'2' 6']'"},
                   {"f(\"a\")", "29'f' 6'(' 11'\"a\"' 6')'"},
               });
}

// Names are told apart by their surroundings: "run(" is a call (29) but a declared name (28) after
// "func", and Foo is a type between angle brackets or in "[Foo]()". In "Outer.Inner" the last part
// takes the type style. A label is recognised both where it is set before a loop and after
// "break". "#if" is a directive (17), while the unlisted "#foo" takes 27.
TEST(LexSwiftTest, NamesAttributesAndDirectives) {
    ExpectSchemeRuns(Swift,
                     {
                         {"class Foo {", "22'class' 0' ' 23'Foo' 0' ' 6'{'"},
                         {"class Foo: Bar", "22'class' 0' ' 18'Foo' 6':' 0' ' 18'Bar'"},
                         {"func run(", "22'func' 0' ' 28'run' 6'('"},
                         {"run(", "29'run' 6'('"},
                         {"opt?(x)", "18'opt' 6'?(' 18'x' 6')'"},
                         {"}\nouter: for x in y {", "6'}' 0'\\n' 31'outer' 6':' 0' ' 22'for' 0' ' 18'x' 0' ' 22'in' "
                                                    "0' ' 18'y' 0' ' 6'{'"},
                         {"break outer", "22'break' 0' ' 31'outer'"},
                         {"Array<Foo>", "24'Array' 6'<' 23'Foo' 6'>'"},
                         {"[Foo]()", "6'[' 23'Foo' 6']()'"},
                         {"extension Outer.Inner", "22'extension' 0' ' 18'Outer' 6'.' 23'Inner'"},
                         {"@available(iOS 13, *)", "20'@available' 6'(' 18'iOS' 0' ' 9'13' 6',' 0' ' 6'*)'"},
                         {"$0 #if #foo", "21'$0' 0' ' 17'#if' 0' ' 27'#foo'"},
                         {"`var` x", "19'`var`' 0' ' 18'x'"},
                     });
}

// The comment depth starts at bit 4, so depth 2 gives 20, and the hash count at bit 12, so two
// hashes give 2000. The interpolation row has two parentheses open at the line end and still
// stores just the flag 4: the state does not record how deep they nest.
TEST(LexSwiftTest, LineStates) {
    ExpectSchemeLineStates(Swift, {
                                      {"// a\nimport B\nx // c\n", "1 2 0 0"},
                                      {"/* a /*\nb\n*/ */\n", "20 20 0 0"},
                                      {"##\"a\nb\"##\n", "2000 0 0"},
                                      {"\"\\(f(\n1))\"\n", "4 0 0"},
                                  });
}

// A block-comment depth beyond 255 is counted up to 255 and kept in its own
// bits: the '#' count beside it stays 0.
TEST(LexSwiftTest, CommentDepthSaturates) {
    std::string text;
    for (int i = 0; i < 300; i++)
        text += "/*";
    text += "\n";
    for (int i = 0; i < 255; i++)
        text += "*/";
    text += " x\n";
    auto harness = LoadSchemeSnippet(Swift, text);
    const int state = harness->LineStates()[0];
    EXPECT_EQ(SwiftCommentDepthField.Read(state), 255);
    EXPECT_EQ(SwiftHashCountField.Read(state), 0);
    EXPECT_EQ(harness->Styles()[text.size() - 2], SwiftIdentifier);
    ExpectSchemeRestarts(Swift, text);
    for (const LineStateField &field : {SwiftCommentDepthField, SwiftHashCountField}) {
        // The bounds are taken from the field itself, so the loop tests zero, the largest value
        // and the first one beyond it whatever the field's width.
        for (const int value : {0, field.Largest(), field.Largest() + 1}) {
            const int packed = field.Pack(value) | SwiftInterpolationOpen | 0x3;
            EXPECT_EQ(field.Read(packed), value > field.Largest() ? field.Largest() : value);
            // Flag 4 and the low bits 3 make 7. Bit 3 must stay clear, which shows that neither
            // field reaches below bit 4.
            EXPECT_EQ(packed & 0xF, 0x7);
        }
    }
    // Uncapped, 256 << 4 would be 0x1000, the lowest bit of the hash count, and a deep comment
    // would read as a string with one hash. Capped, it is 0xFF0 and shares no bit with the count.
    EXPECT_EQ(SwiftCommentDepthField.Pack(256) & SwiftHashCountField.Pack(SwiftHashCountField.Largest()), 0);
}

// The line that closes a block, "#endif" or the final quotes, still belongs to the fold at 401,
// and its upper half already announces the return to 400. Three comment or import lines in a row
// fold under the first of them.
TEST(LexSwiftTest, FoldLevels) {
    ExpectSchemeFoldLevels(Swift, {
                                      {"#if X\na\n#endif\n", "4012400 4010401 4000401 400"},
                                      {"// a\n// b\n// c\nx\n", "4012400 4010401 4000401 4000400 400"},
                                      {"import A\nimport B\nimport C\n", "4012400 4010401 4000401 400"},
                                      {"func f()\n{\n}\n", "4012400 4010401 4000401 400"},
                                      {"let s = \"\"\"\na\n\"\"\"\n", "4012400 4010401 4000401 400"},
                                  });
}

// The trail byte 5C is placed where a real backslash would change the meaning: before "(" it would
// open an interpolation, and before the closing quote or slash it would escape it.
TEST(LexSwiftTest, DoubleByteTrailBytesAreNotSyntax) {
    ExpectSchemeDoubleByteLikeSingleByte(Swift, {
                                                    {"\"\x95\x5C\" x", "\"a\" x"},
                                                    {"\"\x95\x5C(x)\" y", "\"a(x)\" y"},
                                                    {"\"\\(\x83\x7C)\" y", "\"\\(a)\" y"},
                                                    {"#\"\x81\x7B\x81\x7D\"# x", "#\"ab\"# x"},
                                                    {"/* \x81\x60 */ x", "/* a */ x"},
                                                    {"`\x83\x5C` x", "`a` x"},
                                                    {"x = /\x95\x5C/", "x = /a/"},
                                                });
}

// Line ends fall inside a nested comment, an interpolation with a call open, a triple-quoted
// string with two hashes and a #/ regular expression. The line "1) + ..." also opens a string with
// its own interpolation inside the outer one, so a restart there has to find its way back to the
// outer string.
TEST(LexSwiftTest, RestartsInsideMultiLineConstructs) {
    ExpectSchemeRestarts(Swift, "import Foundation\n"
                                "/* a /* b\n"
                                "c */ d */\n"
                                "let s = \"x \\(f(\n"
                                "  1) + \"\\(g(2))\")\"\n"
                                "let r = ##\"\"\"\n"
                                "a \\##(b)\n"
                                "\"\"\"##\n"
                                "let re = #/a\n"
                                "b/#\n"
                                "x = /c/\n");
}

} // namespace
} // namespace Tessera::Internal::LexSwiftTests
