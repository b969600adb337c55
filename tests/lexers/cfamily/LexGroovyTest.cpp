// Tests of the Groovy colouriser and folder through the catalogue lexer
// "groovy": style runs of snippets (interpolating strings, slashy and
// dollar-slashy strings, escapes, names typed from their context, doc tags),
// line states, fold levels and a double-byte document.
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "lexers/LexerHarness.h"
#include "lexers/LexerSnippetRuns.h"
#include "lexers/cfamily/LexGroovy.h"

namespace Tessera::Internal::LexGroovyTests {
namespace {

// The number in each entry is the keyword list index handed to the lexer, so the gap at 2 leaves
// that list unset. The 23-letter word in list 3 is the beginning of the 26-letter name in the last
// case of NamesFromTheirContext; shortening either one takes the point out of that case.
constexpr TestKeywordList GroovyLists[] = {
    {0, "as class def else enum extends for if implements import in instanceof interface it new return throws "
        "trait while"},
    {1, "boolean int void"},
    {3, "Abcdefghijklmnopqrstuvw Date String"},
    {4, "Runnable"},
    {5, "TimeUnit"},
    {6, "MAX"},
};

std::unique_ptr<LexerHarness> Load(std::string_view text, int codePage = 65001) {
    return LoadSnippet("groovy", GroovyLists, text, codePage);
}

// In an expected string each run is a style number followed by its text in single quotes, with a
// line feed shown as \n. Quotes in the text are not escaped, so 15''$x'' means style 15 over '$x'.
// The span points into the initializer list's own array, which lives only until the calling
// statement ends.
void ExpectRuns(std::initializer_list<SnippetRuns> cases) {
    ExpectSnippetRuns("groovy", GroovyLists, std::span<const SnippetRuns>(cases.begin(), cases.end()));
}

// A dot continues an interpolated name only when a name follows: in $name.size() the dot has style
// 9 and size 18, but in "$a.$b" the dot falls back to string style 11. Before a digit only the $
// itself is marked, and the 5 stays text. A single-quoted string without its closing quote stops
// after the line feed, so the y below it is a plain name.
TEST(LexGroovyTest, InterpolatingStrings) {
    ExpectRuns({
        {"\"a${b}c\"", "11'\"a' 9'${' 18'b' 9'}' 11'c\"'"},
        {"\"${ m ? \"x\" : 'y' }\"",
         "11'\"' 9'${' 0' ' 18'm' 0' ' 9'?' 0' ' 11'\"x\"' 0' ' 9':' 0' ' 15''y'' 0' ' 9'}' "
         "11'\"'"},
        {"\"$name.size()\"", "11'\"' 9'$' 18'name' 9'.' 18'size' 11'()\"'"},
        {"\"$a.$b\"", "11'\"' 9'$' 18'a' 11'.' 9'$' 18'b' 11'\"'"},
        {"\"cost: $5\"", "11'\"cost: ' 9'$' 11'5\"'"},
        {"\"$it\"", "11'\"' 9'$' 23'it' 11'\"'"},
        {"'$x'", "15''$x''"},
        {"\"\"\"a\n${b}\"\"\" x", "12'\"\"\"a\\n' 9'${' 18'b' 9'}' 12'\"\"\"' 0' ' 18'x'"},
        {"'''x\ny''' z", "16''''x\\ny'''' 0' ' 18'z'"},
        {"'x\ny", "15''x\\n' 18'y'"},
    });
    // An interpolation open at a line end is kept in the line state.
    EXPECT_EQ(Load("s = \"${a +\nb}\"\n")->LineStatesHex(), "900 0 0");
}

// What stands before a slash decides its meaning. After a name, a closing bracket or ++ it divides
// (style 8); after =, ~ or return it opens a slashy string (13). In a slashy string \/ is an
// escape but \d stays text, and in a dollar-slashy string $$ and $/ are escapes while /$ closes
// it. The number in 1..2 ends before the dots, so the range operator stays whole.
TEST(LexGroovyTest, SlashyStringsAndEscapes) {
    ExpectRuns({
        {"x = /ab+c/", "18'x' 0' ' 8'=' 0' ' 13'/ab+c/'"},
        {"~/x/", "8'~' 13'/x/'"},
        {"a / b / c", "18'a' 0' ' 8'/' 0' ' 18'b' 0' ' 8'/' 0' ' 18'c'"},
        {"f(x) / 2", "40'f' 8'(' 18'x' 8')' 0' ' 8'/' 0' ' 21'2'"},
        {"i++ / 2", "18'i' 10'++' 0' ' 8'/' 0' ' 21'2'"},
        {"return /x/", "22'return' 0' ' 13'/x/'"},
        {"$/ a $$ b $/ c /$", "14'$/ a ' 17'$$' 14' b ' 17'$/' 14' c /$'"},
        {"\"\\u0041x\"", "11'\"' 17'\\u0041' 11'x\"'"},
        {"/a\\/b\\d/", "13'/a' 17'\\/' 13'b\\d/'"},
        {"1..2 1e-5", "21'1' 8'..' 21'2' 0' ' 21'1e-5'"},
    });
}

// Several cases differ only in their surroundings. The name outer before a colon is a label (42)
// after a closing brace but style 26 after an opening one; foo before a bracket is 41 after String
// and 40 after return; a bracketed name followed by another is a type (27) in (Foo) x but plain
// (18) in if (x) y. A lower-case name directly before a word or string, such as say, task or the i
// of the for loop, expects 40.
TEST(LexGroovyTest, NamesFromTheirContext) {
    ExpectRuns({
        {"}\nouter: for (i in 1..3)", "8'}' 0'\\n' 42'outer' 8':' 0' ' 22'for' 0' ' 8'(' 40'i' 0' ' 22'in' 0' ' 21'1' "
                                      "8'..' 21'3' 8')'"},
        {"{\nouter: for", "8'{' 0'\\n' 26'outer' 8':' 0' ' 22'for'"},
        {"f(a: 1)", "40'f' 8'(' 26'a' 8':' 0' ' 21'1' 8')'"},
        {"name: \"x\"", "26'name' 8':' 0' ' 11'\"x\"'"},
        {"Foo::bar", "27'Foo' 8'::' 18'bar'"},
        {"String foo(int x)", "27'String' 0' ' 41'foo' 8'(' 24'int' 0' ' 18'x' 8')'"},
        {"return foo(x)", "22'return' 0' ' 40'foo' 8'(' 18'x' 8')'"},
        {"say \"hi\"", "40'say' 0' ' 11'\"hi\"'"},
        {"Foo bar", "27'Foo' 0' ' 18'bar'"},
        {"task build {", "40'task' 0' ' 25'build' 0' ' 8'{'"},
        {"(Foo) x", "8'(' 27'Foo' 8')' 0' ' 18'x'"},
        {"(Foo)(y)", "8'(' 27'Foo' 8')(' 18'y' 8')'"},
        {"if (x) y", "22'if' 0' ' 8'(' 18'x' 8')' 0' ' 18'y'"},
        {"class A extends B", "22'class' 0' ' 27'A' 0' ' 22'extends' 0' ' 27'B'"},
        {"new pkg.util.Date()", "22'new' 0' ' 18'pkg' 8'.' 18'util' 8'.' 27'Date' 8'()'"},
        {"foo.class", "18'foo' 8'.' 23'class'"},
        {"@interface Ann {", "22'@interface' 0' ' 19'Ann' 0' ' 8'{'"},
        {"@Override", "19'@Override'"},
        {"@a.b.C x", "19'@a' 8'.' 19'b' 8'.' 19'C' 0' ' 18'x'"},
        {"x.@field", "18'x' 8'.' 20'@field'"},
        {"trait T {}", "22'trait' 0' ' 29'T' 0' ' 8'{}'"},
        {"Abcdefghijklmnopqrstuvwxyz;", "27'Abcdefghijklmnopqrstuvwxyz' 8';'"},
    });
}

TEST(LexGroovyTest, CommentsAndDocTags) {
    ExpectRuns({
        {"/** <b>x</b> {@link Foo} @param y */",
         "4'/** ' 6'<b>' 4'x' 6'</b>' 4' ' 5'{@link' 4' Foo' 5'}' 4' ' 5'@param' 4' y */'"},
        {"/* TODO: x */", "3'/* ' 7'TODO' 3': x */'"},
        {"/**/ /*** x */", "4'/**/' 0' ' 3'/*** x */'"},
        {"#!/usr/bin/env groovy\nx", "1'#!/usr/bin/env groovy\\n' 18'x'"},
    });
    // The hash-bang line and the comment line both give 1 and the import gives 2. A comment after
    // code does not count, so "x // b" gives 0, and the last 0 belongs to the empty line after the
    // final line feed.
    EXPECT_EQ(Load("#!/usr/bin/env groovy\n// a\nimport a\nx // b\n")->LineStatesHex(), "1 1 2 0 0");
    // Open ( and [ are counted in bits 2-7, at most 63 of them; a name after
    // '(' sets bit 24 (the character before its chain) until the next chain.
    EXPECT_EQ(Load("f(a,\n[b,\nc])\n")->LineStatesHex(), "1000004 8 0 0");
    // 70 open brackets are held at 63, and 63 shifted left by 2 is FC. The x on the next line
    // follows a '(' and adds bit 24, giving 10000FC, which the empty last line keeps. In the check
    // above, one open bracket gives 4 plus bit 24, two give 8, and closing both gives 0.
    EXPECT_EQ(Load(std::string(70, '(') + "\nx\n")->LineStatesHex(), "FC 10000FC 10000FC");
}

// Each level reads as two halves: the low one holds the line's own level, with 2000 added on a
// fold header, and the high one the level after the line. So 4012400 is a header at 400 followed
// by 401, and 4000401 is a line at 401 after which the level is back at 400.
TEST(LexGroovyTest, FoldLevels) {
    struct FoldCase {
        const char *text;
        const char *levels;
    } cases[] = {
        {"class A {\n}\n", "4012400 4000401 400"},
        {"import a\nimport b\nx\n", "4012400 4000401 4000400 400"},
        {"s = '''\na\n'''\n", "4012400 4010401 4000401 400"},
        {"r = $/\na\n/$\n", "4012400 4010401 4000401 400"},
    };
    for (const FoldCase &c : cases)
        EXPECT_EQ(Load(c.text)->FoldLevelsHex(), c.levels) << "text: " << c.text;
}

// Each pair holds a double-byte text and the same text with one letter for each double-byte
// character; the styles have to agree. A trail byte taken as a backslash would escape the $ in the
// first text and the closing slash in the second. When adding texts, keep hex digits away from the
// end of a \x escape, since C++ would read them as part of it.
TEST(LexGroovyTest, DoubleByteTrailBytesAreNotSyntax) {
    // Shift-JIS 0x95 0x5C (trail byte '\') and 0x83 0x7B (trail byte '{').
    ExpectDoubleByteStylesLikeSingleByte(*Load(""), {
                                                        {"s = \"\x95\x5C$x\" + '\x83\x7B';\n", "s = \"A$x\" + 'B';\n"},
                                                        {"r = /\x95\x5C/;\n", "r = /A/;\n"},
                                                    });
}

TEST(LexGroovyTest, RestartsMatchAWholePass) {
    // Line ends fall where a restart has most to recover: in an open interpolation, in a
    // dollar-slashy string, between the brackets of a call and in a doc comment. The line "/ 2
    // /x/" starts with a slash whose meaning depends on the unclosed string on the line before.
    const std::string text = "s = \"a ${ [b: 1].b +\n"
                             "  \"${c}\"}\n"
                             "d\"\n"
                             "t = 'open\n"
                             "/ 2 /x/\n"
                             "r = $/x\n"
                             "y/$\n"
                             "f(a,\n"
                             "  b: 1)\n"
                             "/** doc\n"
                             "  @param x */ g(x) / 2\n";
    ExpectRestartsMatchWholePass("groovy", GroovyLists, text);
}

// Five interpolations open at a line end: the line state keeps the innermost
// four, and a whole pass keeps no more, so a restart below styles alike.
TEST(LexGroovyTest, DeepInterpolationsRestartAlike) {
    // The second line has five closing braces before the c, one more than the line state can hold.
    // The fifth is where a pass remembering all five levels would part from one restarted with
    // four, and the quotes, the division and the third line after it would show the difference.
    const std::string text = "s = \"${\"${\"${\"${\"${a +\n"
                             "b}\"}\"}\"}\"} c\"} d\" / 2\n"
                             "x / 2\n";
    ExpectRestartsMatchWholePass("groovy", GroovyLists, text);
}

} // namespace
} // namespace Tessera::Internal::LexGroovyTests
