// Tests of the Rust colouriser and folder through the catalogue lexer "rust"
// with the lists of the scheme "Rust Source": comments, attributes,
// character literals against lifetimes, strings with escapes and
// placeholders, raw strings and their hash counts, names after declaring
// keywords, line states, fold levels, double-byte text and restarts.
#include <string>

#include <gtest/gtest.h>

#include "lexers/compiled/SchemeSnippets.h"
#include "lexers/compiled/systems/LexRust.h"

namespace Tessera::Internal::LexRustTests {
namespace {

// The expected text of each run is a style number and the quoted characters, and adjacent pieces
// of one style merge into one run. A line end is written there as a backslash and n, exactly like
// an escape in the source, so only the style tells 0'\n' (line end) from 15'\n' (escape).
constexpr SchemeLexer Rust{.lexer = "rust", .scheme = Korvelin::Schemes::BuiltinRustSource};

TEST(LexRustTest, AttributesCommentsAndLiterals) {
    ExpectSchemeRuns(Rust, {
                               {"#[derive(Debug)]", "7'#' 6'[' 7'derive' 6'(' 7'Debug' 6')]'"},
                               {"/**/", "4'/**/'"},
                               {"/***", "3'/***'"},
                               {"////", "1'////'"},
                               {"/// doc", "2'/// doc'"},
                               {"//! inner", "2'//! inner'"},
                               {"'a'", "9''a''"},
                               {"'a", "20''a'"},
                               {"b'a'", "10'b'a''"},
                               {"'\\n' '\\u{1F600}'", "9''' 15'\\n' 9''' 0' ' 9''' 15'\\u{1F600}' 9'''"},
                               {"&'static str", "6'&' 20''static' 0' ' 23'str'"},
                               {"#[cfg(test\n)]\nfn x", "7'#' 6'[' 7'cfg' 6'(' 7'test' 0'\\n' 6')]' 0'\\n' 21'fn' "
                                                        "0' ' 30'x'"},
                               {"# [inline]", "7'#' 0' ' 6'[' 7'inline' 6']'"},
                               {"a # b", "18'a' 0' # ' 18'b'"},
                               {"/* a /* b */ c */ d", "3'/* a /* b */ c */' 0' ' 18'd'"},
                               {"// TODO: x", "1'// ' 5'TODO' 1': x'"},
                           });
}

// A quote with too few hashes is content: br##"x"#"## runs on past the single "#". Backslashes do
// not escape in raw strings, so r"a\" ends at the quote after the backslash, whereas b"a\x41" has
// an escape run. The prefix alone opens nothing: r#type is an identifier, and the "#" after an
// ordinary "a" is left outside the string.
TEST(LexRustTest, RawStringsCloseOnlyAtTheirHashCount) {
    ExpectSchemeRuns(Rust, {
                               {"r#\"a\"##\"#;", "13'r#\"a\"##\"#' 6';'"},
                               {"r#\"#a\"#", "13'r#\"#a\"#'"},
                               {"r\"a\\\"", "13'r\"a\\\"'"},
                               {"br##\"x\"#\"##", "14'br##\"x\"#\"##'"},
                               {"b\"a\\x41\"", "12'b\"a' 15'\\x41' 12'\"'"},
                               {"c\"a\"", "11'c\"a\"'"},
                               {"r#type", "18'r#type'"},
                               {"\"a\"#", "11'\"a\"' 0'#'"},
                           });
}

TEST(LexRustTest, PlaceholdersAndBracePairs) {
    ExpectSchemeRuns(Rust, {
                               {"\"{name}\"", "11'\"' 17'{name}' 11'\"'"},
                               {"\"{}\"", "11'\"' 17'{}' 11'\"'"},
                               {"\"{:?}\"", "11'\"' 17'{' 16':?' 17'}' 11'\"'"},
                               {"\"{0:>8.3}\"", "11'\"' 17'{0' 16':>8.3' 17'}' 11'\"'"},
                               {"\"{:<}\"", "11'\"' 17'{' 16':<' 17'}' 11'\"'"},
                               {"\"{:.*}\"", "11'\"' 17'{' 16':.*' 17'}' 11'\"'"},
                               {"\"{{x}}\"", "11'\"' 15'{{' 11'x' 15'}}' 11'\"'"},
                               {"\"{a.b}\"", "11'\"{a.b}\"'"},
                               {"\"{:\n}\"", "11'\"{:\\n}\"'"},
                               {"\"\\u{41}}}}\"", "11'\"' 15'\\u{41}}}' 11'}\"'"},
                               {"b\"{x}\"", "12'b\"{x}\"'"},
                           });
}

// The text after a name matters as much as the keyword before it: MAX before ":" takes 31, while N
// before "=" stays 18. A call is recognised across a blank, as in "call (x)". The bang joins the
// macro's run only when it touches the name; in "name !" it is an operator, yet the name still
// takes 28. A number leaves a dot alone unless it continues the number, so "1..2" and "2.max"
// split after the first digit.
TEST(LexRustTest, NamesFromListsAndDeclaringKeywords) {
    ExpectSchemeRuns(Rust, {
                               {"struct Point", "21'struct' 0' ' 24'Point'"},
                               {"fn run(x)", "21'fn' 0' ' 30'run' 6'(' 18'x' 6')'"},
                               {"const MAX: u8", "21'const' 0' ' 31'MAX' 6':' 0' ' 23'u8'"},
                               {"[T; 3]", "6'[' 18'T' 6';' 0' ' 8'3' 6']'"},
                               {"const N = [U; 3]", "21'const' 0' ' 18'N' 0' ' 6'=' 0' ' 6'[' 18'U' 6';' 0' ' 8'3' "
                                                    "6']'"},
                               {"call (x)", "29'call' 0' ' 6'(' 18'x' 6')'"},
                               {"println!(\"x\")", "28'println!' 6'(' 11'\"x\"' 6')'"},
                               {"name !", "28'name' 0' ' 6'!'"},
                               {"Vec<String> Option", "24'Vec' 6'<' 24'String' 6'>' 0' ' 26'Option'"},
                               {"$x", "19'$x'"},
                               {"1.5e-3 1..2 2.max", "8'1.5e-3' 0' ' 8'1' 6'..' 8'2' 0' ' 8'2' 6'.' 18'max'"},
                               {"a.b.c", "18'a' 6'.' 18'b' 6'.' 18'c'"},
                           });
}

// An identifier followed by "!=" is a comparison, not a macro; the bang of
// a macro call still is one.
TEST(LexRustTest, NotEqualsAfterANameIsNoMacro) {
    // The spaced row matters because a macro's bang may also stand after a blank, so the
    // look-ahead for "=" has to work there too.
    ExpectSchemeRuns(Rust, {
                               {"if a!=b {", "21'if' 0' ' 18'a' 6'!=' 18'b' 0' ' 6'{'"},
                               {"a != b", "18'a' 0' ' 6'!=' 0' ' 18'b'"},
                               {"m!(x)", "28'm!' 6'(' 18'x' 6')'"},
                           });
}

// "#!" on the first line is a comment line only when no "[" follows; an
// inner attribute is styled as any attribute.
TEST(LexRustTest, InnerAttributeOnTheFirstLine) {
    ExpectSchemeRuns(Rust,
                     {
                         {"#![allow(dead_code)]\nfn", "7'#!' 6'[' 7'allow' 6'(' 7'dead_code' 6')]' 0'\\n' 21'fn'"},
                         {"#! [no_std]", "7'#!' 0' ' 6'[' 7'no_std' 6']'"},
                         {"#!/usr/bin/env run\nfn", "1'#!/usr/bin/env run\\n' 21'fn'"},
                     });
    // The line state has to agree with the styles: an attribute closed on its own line leaves 0,
    // while the "#!" comment line sets 1, the value a "//" line gets.
    EXPECT_EQ(LoadSchemeSnippet(Rust, "#![allow(x)]\n")->LineStatesHex(), "0 0");
    EXPECT_EQ(LoadSchemeSnippet(Rust, "#!/bin/x\n")->LineStatesHex(), "1 0");
}

// There is one hexadecimal state per line, the empty last line included. A line that is just a
// comment gives 1 and a "use" line gives 2, with or without "pub"; a comment after code gives 0. C
// is the open-attribute flag 4 plus an attribute depth of 1 from bit 3 on (8). 100000 is a hash
// count of 2 from bit 19 on.
TEST(LexRustTest, LineStates) {
    ExpectSchemeLineStates(Rust, {
                                     {"// a\nx // b\n", "1 0 0"},
                                     {"use a;\npub use b;\nlet use_x;\n", "2 2 0 0"},
                                     // Inside two open comments: depth 2 in bits 11-18.
                                     {"/* a /*\nb\n*/ */\n", "1000 1000 0 0"},
                                     {"#[cfg(\nx)]\n", "C 0 0"},
                                     {"r##\"a\nb\"##\n", "100000 0 0"},
                                 });
}

// Each field of the line state holds its largest value and no more.
TEST(LexRustTest, LineStateFieldsSaturate) {
    for (const LineStateField &field : {RustAttributeDepthField, RustCommentDepthField, RustHashCountField}) {
        // 255 is the largest value of an 8-bit field and 256 the first that does not fit.
        // Uncapped, 256 in the attribute depth would be 256 << 3 = 0x800, which is bit 11 and
        // would read as a comment depth of 1.
        for (const int value : {0, 255, 256}) {
            const int state = field.Pack(value) | RustAttributeOpen | 0x3;
            EXPECT_EQ(field.Read(state), value > 255 ? 255 : value) << field.shift;
            // The three flag bits below the fields are set before packing is checked, so a field
            // reaching down into them or a mask clearing them would show here.
            EXPECT_EQ(state & 0x7, 0x7) << field.shift;
            for (const LineStateField &other : {RustAttributeDepthField, RustCommentDepthField, RustHashCountField}) {
                if (other.shift != field.shift) {
                    EXPECT_EQ(other.Read(state), 0) << field.shift << " into " << other.shift;
                }
            }
        }
    }
    // 300 nested comments are counted up to 255 and closed by as many.
    std::string text;
    for (int i = 0; i < 300; i++)
        text += "/*";
    text += "\n";
    for (int i = 0; i < 255; i++)
        text += "*/";
    text += "x\n";
    auto harness = LoadSchemeSnippet(Rust, text);
    EXPECT_EQ(RustCommentDepthField.Read(harness->LineStates()[0]), 255);
    // The character before the final line end is the "x". It is code only if the running depth was
    // capped as well; with a true depth of 300, 45 comments would still be open here.
    EXPECT_EQ(harness->Styles()[text.size() - 2], RustIdentifier);
    // A restart on the second line has just the stored 255 to go on, so it agrees with a full pass
    // only if that pass also went on from 255.
    ExpectSchemeRestarts(Rust, text);
}

// Each level is hexadecimal: the low part is the line's own level from the base 400, 2000 marks a
// fold header, and the upper 16 bits hold the next line's level. So 4012400 is a header at the
// base whose next line is at 401. When "{" stands alone on a line, the line before it becomes the
// header. The inner comment that opens and closes on one line leaves the level unchanged.
TEST(LexRustTest, FoldLevels) {
    ExpectSchemeFoldLevels(Rust, {
                                     {"fn f() {\n}\n", "4012400 4000401 400"},
                                     {"// a\n// b\n// c\nx\n", "4012400 4010401 4000401 4000400 400"},
                                     {"use a;\nuse b;\nx\n", "4012400 4000401 4000400 400"},
                                     {"fn f()\n{\n}\n", "4012400 4010401 4000401 400"},
                                     {"let s = \"a\nb\nc\";\n", "4012400 4010401 4000401 400"},
                                     {"/* a\n/* b */\n*/\n", "4012400 4010401 4000401 400"},
                                 });
}

// Trail bytes equal to '\', '{', '}' or '"' stay inside their characters.
TEST(LexRustTest, DoubleByteTrailBytesAreNotSyntax) {
    // Each pair holds double-byte text and a twin with one plain letter per double-byte character;
    // both must be coloured alike. In the first row, taking 5C for a backslash would escape the
    // closing quote and draw x into the string. When adding rows, note that a C++ hex escape
    // swallows every hex digit after it, so a following digit or letter a to f needs a split
    // literal.
    ExpectSchemeDoubleByteLikeSingleByte(Rust, {
                                                   {"\"\x95\x5C\" x", "\"a\" x"},
                                                   {"\"\x81\x7B\x81\x7D\" x", "\"ab\" x"},
                                                   {"\"{\x83\x7C}\"", "\"{a}\""},
                                                   {"'\x95\x5C' x", "'a' x"},
                                                   {"// \x95\x5C\nx", "// a\nx"},
                                                   {"/* \x81\x60 */ x", "/* a */ x"},
                                                   {"r#\"\x95\x5C\"# x", "r#\"a\"# x"},
                                                   {"\x83\x5C!(x)", "a!(x)"},
                                               });
}

// The line ends fall inside constructs that need different memory: a comment depth of 2, an open
// attribute with an open parenthesis, and a raw string with two hashes. The raw string's second
// line starts with a quote and one hash, which would close it if the count were lost.
TEST(LexRustTest, RestartsInsideMultiLineConstructs) {
    ExpectSchemeRestarts(Rust, "#![allow(x)]\n"
                               "/* a /* b\n"
                               "c */ d */\n"
                               "#[derive(\n"
                               "  Debug)]\n"
                               "struct S {\n"
                               "    s: &'static str,\n"
                               "}\n"
                               "fn f() {\n"
                               "    let r = r##\"a\n"
                               "\"# b\"##;\n"
                               "    let t = \"x {y:>4}\n"
                               "{{z}}\";\n"
                               "    'a'; b'c';\n"
                               "}\n");
}

} // namespace
} // namespace Tessera::Internal::LexRustTests
