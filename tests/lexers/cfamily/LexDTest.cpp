// Tests of the D colouriser and folder: snippets styled through the catalogue
// lexer "d", compared as runs of "style'text'", and fold levels.
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "lexers/LexerSnippetRuns.h"
#include "lexers/cfamily/LexD.h"

namespace Tessera::Internal::LexDTests {
namespace {

// Runs D snippets through the lexer and checks the styles, fold levels and line states it
// produces. ExpectRuns serves the tables of style runs, Load the tests that need a code page or
// per-line results, and both pass on the same keyword lists. An entry with a leading caret matches
// by prefix: ^is gives isSomething the style 31 that the full word allMembers also gets.
constexpr TestKeywordList DLists[] = {
    {0, "__traits asm break class else enum goto import interface new public return struct union void"},
    {1, "int string"},
    {4, "Exception"},
    {8, "^is allMembers"},
    {10, "__LINE__"},
    {11, "db"},
    {12, "EAX"},
};

std::unique_ptr<LexerHarness> Load(std::string_view text, int codePage = 65001) {
    return LoadSnippet("d", DLists, text, codePage);
}

void ExpectRuns(std::span<const SnippetRuns> cases) {
    ExpectSnippetRuns("d", DLists, cases);
}

TEST(LexDTest, CommentsAndStrings) {
    // Nested delimiters must pair up before a construct ends: the first comment closes at its
    // second +/, and q"(a (b) c)" at the outer parenthesis. In the q"EOS form an EOS" after other
    // text is content; the one that starts a line closes the string.
    const SnippetRuns cases[] = {
        {"/+ a /+ b +/ c +/ d", "5'/+ a /+ b +/ c +/' 0' ' 22'd'"},
        {"/++ x +/ /** x */ /*** x */", "6'/++ x +/' 0' ' 4'/** x */' 0' ' 4'/*** x */'"},
        {"q\"(a (b) c)\" x", "19'q\"(a (b) c)\"' 0' ' 22'x'"},
        {"q\"/abc/\" x", "19'q\"/abc/\"' 0' ' 22'x'"},
        {"x = q\"EOS\ntext EOS\"\nEOS\" y", "22'x' 0' ' 21'=' 0' ' 19'q\"EOS\\ntext EOS\"\\nEOS\"' 0' ' 22'y'"},
        {"\"abc\"w `a\\b` r\"a\\b\" x\"0A 0B\"", "15'\"abc\"w' 0' ' 18'`a\\b`' 0' ' 17'r\"a\\b\"' 0' ' 16'x\"0A 0B\"'"},
        {"\"x://y/%20z\" \"%20s\"", "15'\"x://y/%20z\"' 0' ' 15'\"' 13'%20s' 15'\"'"},
        {"\"\\x41\\u00e9\\U0001F600\\101\\n\"", "15'\"' 12'\\x41\\u00e9\\U0001F600\\101\\n' 15'\"'"},
        {"\"\\8\"", "15'\"' 12'\\8' 15'\"'"},
        {"'\\'' 'a' \"a\\\"b\"", "11''' 12'\\'' 11''' 0' ' 11''a'' 0' ' 15'\"a' 12'\\\"' 15'b\"'"},
        {"// TODO: x", "1'// ' 9'TODO' 1': x'"},
        {"#!/usr/bin/rdmd\nx", "1'#!/usr/bin/rdmd\\n' 22'x'"},
    };
    ExpectRuns(cases);
}

TEST(LexDTest, FormatSpecifiersAndDocSections) {
    // A percent sign that leads to no conversion, as in 100% or 50 % 3, stays text. A doc section
    // is a single word before the colon: Params: gets 7, but "the value:" does not.
    const SnippetRuns cases[] = {
        {"\"%s=%5.2f%%\"", "15'\"' 13'%s' 15'=' 13'%5.2f%%' 15'\"'"},
        {"\"%-(%s, %)\"", "15'\"' 13'%-(%s' 15', ' 13'%)' 15'\"'"},
        {"\"%1$s %2:3$d\"", "15'\"' 13'%1$s' 15' ' 13'%2:3$d' 15'\"'"},
        {"\"100%\" \"50 % 3\"", "15'\"100%\"' 0' ' 15'\"50 % 3\"'"},
        {"/// Params:\n/**\n * Returns: x\n */\n/// the value: x",
         "2'/// ' 7'Params:' 2'\\n' 4'/**\\n * ' 7'Returns:' 4' x\\n */' 0'\\n' 2'/// the value: x'"},
    };
    ExpectRuns(cases);
}

TEST(LexDTest, NamesAndAssembler) {
    // In the asm row mov and jmp start a statement and get 45 though they are in no list, while L1
    // is 44 where it is defined and 22 after jmp. In 1..5 the first dot is an operator and the
    // second begins the number .5.
    const SnippetRuns cases[] = {
        {"import std.stdio;\npublic import a;\n",
         "25'import' 0' ' 22'std' 21'.' 22'stdio' 21';' 0'\\n' 25'public' 0' ' 25'import' 0' ' 22'a' 21';' 0'\\n'"},
        {"class Foo : Bar", "25'class' 0' ' 27'Foo' 0' ' 21':' 0' ' 22'Bar'"},
        {"struct S union U interface I enum E",
         "25'struct' 0' ' 28'S' 0' ' 25'union' 0' ' 29'U' 0' ' 25'interface' 0' ' 30'I' 0' ' 25'enum' 0' ' 40'E'"},
        {"IRange r; Range r;", "30'IRange' 0' ' 22'r' 21';' 0' ' 27'Range' 0' ' 22'r' 21';'"},
        {"void run() x = run() return run()",
         "25'void' 0' ' 43'run' 21'()' 0' ' 22'x' 0' ' 21'=' 0' ' 42'run' 21'()' 0' ' 25'return' 0' ' 42'run' 21'()'"},
        {"to!string(x) isSomething!T", "27'to' 21'!' 26'string' 21'(' 22'x' 21')' 0' ' 31'isSomething' 21'!' 22'T'"},
        {"__traits(allMembers, T)", "25'__traits' 21'(' 31'allMembers' 21',' 0' ' 22'T' 21')'"},
        {"asm { mov EAX, 1; L1: jmp L1; }\nx", "25'asm' 0' ' 21'{' 0' ' 45'mov' 0' ' 46'EAX' 21',' 0' ' 10'1' 21';' 0' "
                                               "' 44'L1' 21':' 0' ' 45'jmp' 0' ' 22'L1' 21';' 0' ' 21'}' 0'\\n' 22'x'"},
        {"asm { \"nop\"; }", "25'asm' 0' ' 21'{' 0' ' 15'\"nop\"' 21';' 0' ' 21'}'"},
        {"goto done; done:", "25'goto' 0' ' 44'done' 21';' 0' ' 44'done' 21':'"},
        {"@safe #line @ x", "24'@safe' 0' ' 23'#line' 0' ' 21'@' 0' ' 22'x'"},
        {"1..5", "10'1' 21'.' 10'.5'"},
    };
    ExpectRuns(cases);
}

TEST(LexDTest, DoubleByteTrailBytesAreNotPunctuation) {
    // Code page 932: the trail byte 0x5C is a backslash, 0x60 a backquote.
    const std::string text = "\"\x95\x5C\" x `\x83\x60` y";
    auto harness = Load(text, 932);
    harness->StyleAll();
    // The real closing backquote follows 0x60. If the trail byte ended the string, that backquote
    // would open a new one and swallow y.
    EXPECT_EQ(RenderStyleRuns(text, harness->Styles()), "15'\"\x95\\\"' 0' ' 22'x' 0' ' 18'`\x83``' 0' ' 22'y'");
}

TEST(LexDTest, FoldLevelsAndLineStates) {
    const std::string text = "import a;\nimport b;\nvoid f()\n{\n  /+ a /+\n  +/ +/\n  auto s = q\"EOS\nx\nEOS\";\n}\n"
                             "asm\n{\n}\n";
    auto harness = Load(text);
    harness->StyleAll();
    // The line "/+ a /+" opens two comments, so its value 4032401 goes from level 401 to 403, and
    // the next line, which closes both, returns to 401.
    EXPECT_EQ(harness->FoldLevelsHex(),
              "4012400 4000401 4012400 4010401 4032401 4010403 4022401 4020402 4010402 4000401 4012400 4010401 "
              "4000401 400");
    // The 200 stands for two nested comments left open, and 4 marks a line end inside the q"EOS
    // string. The word asm leaves 8 until its brace arrives; 10 then holds while the block is
    // open.
    EXPECT_EQ(harness->LineStatesHex(), "2 2 0 0 200 0 4 4 0 0 8 10 0 0");
}

} // namespace
} // namespace Tessera::Internal::LexDTests
