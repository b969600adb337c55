// Tests of the C# colouriser and folder: snippets styled through the catalogue
// lexer "csharp", compared as runs of "style'text'", and fold levels.
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "lexers/LexerSnippetRuns.h"
#include "lexers/cfamily/LexCsharp.h"

namespace Tessera::Internal::LexCsharpTests {
namespace {

// Styles short C# snippets and compares the outcome with expectations written out by hand.
// ExpectRuns checks tables of snippets against their style runs, and Load returns a harness where
// a test needs another code page, fold levels or line states; both pass on these keyword lists. In
// an expected string the number is the style and the quoted part the text it covers. Neighbours of
// equal style join into one run, and a line end appears as \n.
constexpr TestKeywordList CsharpLists[] = {
    {0, "abstract as await class else enum goto if interface is new public record return static struct "
        "using while yield"},
    {1, "bool int string void"},
    {4, "Obsolete"},
    {6, "DateTime"},
    {7, "IDisposable"},
    {8, "DayOfWeek"},
};

std::unique_ptr<LexerHarness> Load(std::string_view text, int codePage = 65001) {
    return LoadSnippet("csharp", CsharpLists, text, codePage);
}

void ExpectRuns(std::span<const SnippetRuns> cases) {
    ExpectSnippetRuns("csharp", CsharpLists, cases);
}

TEST(LexCsharpTest, InterpolatedStrings) {
    // The number of dollar signs sets how many braces open a hole. With $$ the pair {{y}} is a
    // hole and {x} is not, and of the three braces after x in {{x}}} the third is text. With a
    // single $ doubled braces are an escape, style 19.
    const SnippetRuns cases[] = {
        {"$\"a{x}b\"", "12'$\"a' 9'{' 24'x' 9'}' 12'b\"'"},
        {"$\"{x:N2}\"", "12'$\"' 9'{' 24'x' 20':N2' 9'}' 12'\"'"},
        {"$\"{x,-5}\"", "12'$\"' 9'{' 24'x' 20',-5' 9'}' 12'\"'"},
        {"$\"{{x}}\"", "12'$\"' 19'{{' 12'x' 19'}}' 12'\"'"},
        {"$\"{a}{b:X}\" \"c\"", "12'$\"' 9'{' 24'a' 9'}{' 24'b' 20':X' 9'}' 12'\"' 0' ' 11'\"c\"'"},
        {"x = $@\"{a}\"\"b\";", "24'x' 0' ' 8'=' 0' ' 18'$@\"' 9'{' 24'a' 9'}' 19'\"\"' 18'b\"' 8';'"},
        // A hole may span lines; the string goes on after it closes.
        {"$\"a{\nx\n}b\";", "12'$\"a' 9'{' 0'\\n' 24'x' 0'\\n' 9'}' 12'b\"' 8';'"},
        {"$$\"\"\"a{x}b{{y}}\"\"\"", "14'$$\"\"\"a' 21'{x}' 14'b' 9'{{' 24'y' 9'}}' 14'\"\"\"'"},
        {"$$\"\"\"\n{{x}}}\n\"\"\"", "16'$$\"\"\"\\n' 9'{{' 24'x' 9'}}' 16'}\\n\"\"\"'"},
    };
    ExpectRuns(cases);
}

TEST(LexCsharpTest, OtherStrings) {
    // In @"C:\dir\" the backslash is plain text, so the quote after it ends the string; only a
    // doubled quote is an escape there. A numbered placeholder is split into styles 21 and 20, but
    // the unclosed {x stays text.
    const SnippetRuns cases[] = {
        {"x = \"\"\"\n  a\n  \"\"\";", "24'x' 0' ' 8'=' 0' ' 15'\"\"\"\\n  a\\n  \"\"\"' 8';'"},
        // In the multi-line form a quote run after text on its line closes nothing.
        {"\"\"\"\na \"\"\"\n\"\"\" b", "15'\"\"\"\\na \"\"\"\\n\"\"\"' 0' ' 24'b'"},
        {"\"\"\"a\"\"\" b", "13'\"\"\"a\"\"\"' 0' ' 24'b'"},
        {"\"abc\"u8;", "11'\"abc\"u8' 8';'"},
        {"\"\"", "11'\"\"'"},
        {"@\"C:\\dir\\\" x", "17'@\"C:\\dir\\\"' 0' ' 24'x'"},
        {"@\"say \"\"hi\"\"\"", "17'@\"say ' 19'\"\"' 17'hi' 19'\"\"' 17'\"'"},
        {"\"{0,-10:yyyy-MM-dd}\"", "11'\"' 21'{0' 20',-10:yyyy-MM-dd' 21'}' 11'\"'"},
        {"\"{x\"", "11'\"{x\"'"},
        {"'\\n' '\\x41'", "10''' 19'\\n' 10''' 0' ' 10''' 19'\\x41' 10'''"},
        {"\"a\\u0041b\"", "11'\"a' 19'\\u0041' 11'b\"'"},
        // An unterminated string ends at its line end.
        {"\"a\nb", "11'\"a\\n' 24'b'"},
    };
    ExpectRuns(cases);
}

TEST(LexCsharpTest, CommentsAndDirectives) {
    const SnippetRuns cases[] = {
        {"/// <summary>Text</summary>", "2'/// ' 5'<summary>' 2'Text' 5'</summary>'"},
        {"// TODO: x", "1'// ' 6'TODO' 1': x'"},
        {"/**/ /***/ ////", "4'/**/' 0' ' 3'/***/' 0' ' 1'////'"},
        {"#region Main part\n#endregion", "25'#region' 0' ' 22'Main part\\n' 25'#endregion'"},
        {"#pragma warning disable CS0168", "25'#pragma' 0' ' 44'warning' 0' ' 24'disable' 0' ' 24'CS0168'"},
        {"# if DEBUG", "25'#' 0' ' 25'if' 0' ' 24'DEBUG'"},
        {"#!/run\nx", "1'#!/run\\n' 24'x'"},
    };
    ExpectRuns(cases);
}

TEST(LexCsharpTest, NameClassification) {
    // Neighbouring text decides many results, since Foo and Run are in no list. Run( is 43 after
    // void but 42 after a dot or return. A name before a colon is a label, 45, after a semicolon
    // but stays 24 inside an argument list.
    const SnippetRuns cases[] = {
        {"class Foo : Bar", "26'class' 0' ' 28'Foo' 0' ' 8':' 0' ' 24'Bar'"},
        {"Foo bar = new Foo();", "28'Foo' 0' ' 24'bar' 0' ' 8'=' 0' ' 26'new' 0' ' 28'Foo' 8'();'"},
        {"IFoo x;", "29'IFoo' 0' ' 24'x' 8';'"},
        {"void Run(", "27'void' 0' ' 43'Run' 8'('"},
        {"x.Run(", "24'x' 8'.' 42'Run' 8'('"},
        {"return Run(", "26'return' 0' ' 42'Run' 8'('"},
        {"(Foo)x", "8'(' 28'Foo' 8')' 24'x'"},
        {"if (x) y", "26'if' 0' ' 8'(' 24'x' 8')' 0' ' 24'y'"},
        {"[Obsolete] void M()", "8'[' 23'Obsolete' 8']' 0' ' 27'void' 0' ' 43'M' 8'()'"},
        {"x; done:", "24'x' 8';' 0' ' 45'done' 8':'"},
        {"f(name: 1)", "42'f' 8'(' 24'name' 8':' 0' ' 7'1' 8')'"},
        {"@foo = 1.5e+3f;", "24'@foo' 0' ' 8'=' 0' ' 7'1.5e+3f' 8';'"},
        {"DateTime d; DayOfWeek w;", "30'DateTime' 0' ' 24'd' 8';' 0' ' 31'DayOfWeek' 0' ' 24'w' 8';'"},
        // Only the first 23 bytes of a word are compared.
        {"DayOfWeekXXXXXXXXXXXXXXX;", "24'DayOfWeekXXXXXXXXXXXXXXX' 8';'"},
    };
    ExpectRuns(cases);
}

TEST(LexCsharpTest, DoubleByteTrailBytesAreNotPunctuation) {
    // Code page 932: the trail bytes 0x5C and 0x7B are a backslash and a brace.
    const std::string text = "\"\x95\x5C\" x $\"\x81\x7B{y}\" '\x95\x5C' @\"\x95\x5C\"\"\" z";
    auto harness = Load(text, 932);
    harness->StyleAll();
    // In the first string 0x5C stands right before the closing quote; read as a backslash it would
    // escape that quote and carry the string on over x. Likewise 0x7B before the real brace would
    // look like the escape {{, and y would lose its hole.
    EXPECT_EQ(RenderStyleRuns(text, harness->Styles()),
              "11'\"\x95\\\"' 0' ' 24'x' 0' ' 12'$\"\x81{' 9'{' 24'y' 9'}' 12'\"' 0' ' 10''\x95\\'' 0' ' "
              "17'@\"\x95\\' 19'\"\"' 17'\"' 0' ' 24'z'");
}

TEST(LexCsharpTest, FoldLevelsAndLineTypes) {
    const std::string text = "#region A\nclass C\n{\n  /* a\n  b */\n}\n#endregion\n// a\n// b\nusing A;\n"
                             "using B;\n#if X\n#else\n#endif\n";
    auto harness = Load(text);
    harness->StyleAll();
    // Each value is hexadecimal: the low three digits are the line's own level from a base of 400,
    // a 2 before them marks a line that opens a fold, and the digits above give the next line's
    // level. So 4022401 on "class C" means level 401, a fold opening, 402 next; the brace line
    // below it opens nothing.
    EXPECT_EQ(harness->FoldLevelsHex(),
              "4012400 4022401 4020402 4032402 4020403 4010402 4000401 4012400 4000401 4012400 4000401 4012400 "
              "4010401 4000401 400");
    // State 1 falls on the two comment lines and 2 on the two using lines, the same pairs that
    // fold as groups above.
    EXPECT_EQ(harness->LineStatesHex(), "0 0 0 0 0 0 0 1 1 2 2 0 0 0 0");
}

TEST(LexCsharpTest, LineStateCarriesRawCountsAndOpenHoles) {
    const std::string text = "f($$$\"\"\"\"\nx\n\"\"\"\" +\n$\"{\na}\");\n";
    auto harness = Load(text);
    harness->StyleAll();
    // Raw string: 4 quotes, 3 dollars, inside one bracket; then a hole open at a line end.
    EXPECT_EQ(harness->LineStatesHex(), "103040 103040 100000 100004 0 0");
}

} // namespace
} // namespace Tessera::Internal::LexCsharpTests
