// Tests of the Go colouriser and folder through the catalogue lexer "go":
// style runs of snippets (signatures, declarations, composite literals,
// strings with escapes and printf verbs), line states, fold levels, a
// double-byte document and restarts inside raw strings.
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "lexers/LexerHarness.h"
#include "lexers/LexerSnippetRuns.h"
#include "lexers/cfamily/LexGo.h"

namespace Tessera::Internal::LexGoTests {
namespace {

constexpr TestKeywordList GoLists[] = {
    {0, "break case chan const continue default defer else fallthrough for func go goto if import interface map "
        "package range return select struct switch type var"},
    {1, "any bool byte complex128 error float64 int int64 rune string uint uint8"},
    {2, "append( cap( close( copy( delete( len( make( new( panic( print( println( recover("},
    {3, "Duration Time"},
    {4, "Mutex WaitGroup"},
    {5, "Reader Writer"},
    {6, "false iota nil true"},
};

std::unique_ptr<LexerHarness> Load(std::string_view text, int codePage = 65001) {
    return LoadSnippet("go", GoLists, text, codePage);
}

void ExpectRuns(std::initializer_list<SnippetRuns> cases) {
    ExpectSnippetRuns("go", GoLists, std::span<const SnippetRuns>(cases.begin(), cases.end()));
}

TEST(LexGoTest, SignaturesAndDeclarations) {
    ExpectRuns({
        {"func (r *T) Name(a int) (int, error) {",
         "15'func' 0' ' 11'(' 14'r' 0' ' 11'*' 18'T' 11')' 0' ' 23'Name' 11'(' 14'a' 0' ' 16'int' 11')' 0' ' "
         "11'(' 16'int' 11',' 0' ' 16'error' 11')' 0' ' 11'{'"},
        {"type Point struct {", "15'type' 0' ' 19'Point' 0' ' 15'struct' 0' ' 11'{'"},
        {"type Reader interface {", "15'type' 0' ' 20'Reader' 0' ' 15'interface' 0' ' 11'{'"},
        {"type ID int", "15'type' 0' ' 18'ID' 0' ' 16'int'"},
        {"const Max = 10", "15'const' 0' ' 21'Max' 0' ' 11'=' 0' ' 10'10'"},
        // The kind handed on by "const (" reaches the first name of the next line only.
        {"const (\n\tA = iota\n\tB\n)",
         "15'const' 0' ' 11'(' 0'\\n\\t' 21'A' 0' ' 11'=' 0' ' 21'iota' 0'\\n\\t' 14'B' 0'\\n' 11')'"},
        {"goto done", "15'goto' 0' ' 13'done'"},
        {"}\ndone:", "11'}' 0'\\n' 13'done' 11':'"},
        {"p := Point{Name: 1}", "14'p' 0' ' 11':=' 0' ' 18'Point' 11'{' 24'Name' 11':' 0' ' 10'1' 11'}'"},
        {"m := {\"key\": 1}", "14'm' 0' ' 11':=' 0' ' 11'{' 24'\"key\"' 11':' 0' ' 10'1' 11'}'"},
        {"len(x)", "17'len' 11'(' 14'x' 11')'"},
        {"new(T)", "17'new' 11'(' 18'T' 11')'"},
        {"println(x)", "17'println' 11'(' 14'x' 11')'"},
        {"f(x)", "22'f' 11'(' 14'x' 11')'"},
    });
}

TEST(LexGoTest, TypesFromTheSurroundingText) {
    ExpectRuns({
        {"p := &Point{1, 2}", "14'p' 0' ' 11':=' 0' ' 11'&' 18'Point' 11'{' 10'1' 11',' 0' ' 10'2' 11'}'"},
        {"x := Point{1, 2}", "14'x' 0' ' 11':=' 0' ' 18'Point' 11'{' 10'1' 11',' 0' ' 10'2' 11'}'"},
        {"if a && b {", "15'if' 0' ' 14'a' 0' ' 11'&&' 0' ' 14'b' 0' ' 11'{'"},
        {"x = T{}", "14'x' 0' ' 11'=' 0' ' 18'T' 11'{}'"},
        {"if x == y {", "15'if' 0' ' 14'x' 0' ' 11'==' 0' ' 14'y' 0' ' 11'{'"},
        {"v := x.(*T)", "14'v' 0' ' 11':=' 0' ' 14'x' 11'.(*' 18'T' 11')'"},
        {"var p *T", "15'var' 0' ' 14'p' 0' ' 11'*' 18'T'"},
        {"a*b", "14'a' 11'*' 14'b'"},
        {"m map[string]Time", "14'm' 0' ' 15'map' 11'[' 16'string' 11']' 18'Time'"},
        {"x.y.z", "14'x' 11'.' 14'y' 11'.' 14'z'"},
    });
}

TEST(LexGoTest, CommentsAndDirectives) {
    ExpectRuns({
        {"// +build linux", "1'// ' 2'+build linux'"},
        {"//go:generate x", "1'//' 2'go:generate x'"},
        // Only blanks may stand between the "//" and the directive, code before it may.
        {"x // go:embed", "14'x' 0' ' 1'// ' 2'go:embed'"},
        {"// x go:not", "1'// x go:not'"},
        {"// TODO: fix", "1'// ' 4'TODO' 1': fix'"},
        {"/*/ x */y", "3'/*/ x */' 14'y'"},
        {"/* a\nb */", "3'/* a\\nb */'"},
    });
    auto harness = Load("// a\nx // b\n");
    EXPECT_EQ(harness->LineStatesHex(), "1 0 0");
}

TEST(LexGoTest, StringsEscapesAndVerbs) {
    ExpectRuns({
        {"\"%d\"", "6'\"' 9'%d' 6'\"'"},
        {"\"%%\"", "6'\"' 9'%%' 6'\"'"},
        {"\"100% sure\"", "6'\"100% sure\"'"},
        {"\"%-08.3f %[1]d %*d\"", "6'\"' 9'%-08.3f' 6' ' 9'%[1]d' 6' ' 9'%*d' 6'\"'"},
        {"\"%w %[1\"", "6'\"%w %[1\"'"},
        {"\"http://a/%41 %4d\"", "6'\"http://a/%41 ' 9'%4d' 6'\"'"},
        {"\"%s://x\"", "6'\"' 9'%s' 6'://x\"'"},
        {"\"\\x41\\u00e9\\U0001F600\\101\\n\"", "6'\"' 8'\\x41\\u00e9\\U0001F600\\101\\n' 6'\"'"},
        {"\"\\x4g\"", "6'\"' 8'\\x4' 6'g\"'"},
        {"'\\''", "5''' 8'\\'' 5'''"},
        {"\"ab\\\nx", "6'\"ab\\\\n' 14'x'"},
        {"\"open\nx", "6'\"open\\n' 14'x'"},
        {"`a\nb\\` x", "7'`a\\nb\\`' 0' ' 14'x'"},
        {"`%v`", "7'`' 9'%v' 7'`'"},
    });
}

TEST(LexGoTest, Numbers) {
    ExpectRuns({
        {"1e+5", "10'1e+5'"},
        {"0x1p-2", "10'0x1p-2'"},
        {"1+5", "10'1' 11'+' 10'5'"},
        {"a[1:]", "14'a' 11'[' 10'1' 11':]'"},
        {"x[1..]", "14'x' 11'[' 10'1' 11'..]'"},
        {".5", "10'.5'"},
    });
}

TEST(LexGoTest, FoldLevels) {
    struct FoldCase {
        const char *text;
        const char *levels;
    } cases[] = {
        {"func f() {\n}\n", "4012400 4000401 400"},
        {"// a\n// b\n// c\nx\n", "4012400 4010401 4000401 4000400 400"},
        {"// a\nx\n", "4000400 4000400 400"},
        {"/* a\nb\nc\nd */\nx\n", "4012400 4010401 4010401 4000401 4000400 400"},
        {"x := `a\nb`\n", "4012400 4000401 400"},
        {"if x\n{\n}\n", "4012400 4010401 4000401 400"},
    };
    for (const FoldCase &c : cases)
        EXPECT_EQ(Load(c.text)->FoldLevelsHex(), c.levels) << "text: " << c.text;
}

// In a double-byte document a trail byte equal to a backslash, quote or brace
// is part of its character and never ends a string or an escape.
TEST(LexGoTest, DoubleByteTrailBytesAreNotSyntax) {
    // Shift-JIS 0x95 0x5C (trail byte '\') and 0x83 0x7B (trail byte '{').
    const std::string text = "s := \"\x95\x5C\" + `\x83\x7B` // \x95\x5C\nx := T{}\n";
    auto harness = Load(text, 932);
    EXPECT_EQ(RenderStyleRuns(text, harness->Styles()),
              "14's' 0' ' 11':=' 0' ' 6'\"\x95\x5C\"' 0' ' 11'+' 0' ' 7'`\x83\x7B`' 0' ' 1'// \x95\x5C\\n' "
              "14'x' 0' ' 11':=' 0' ' 18'T' 11'{}' 0'\\n'");
}

// Restyling from a line inside a raw string or after "const (" gives what a
// whole pass gives.
TEST(LexGoTest, RestartInsideMultiLineConstructs) {
    const std::string text = "const (\n\tA = 1\n)\nx := `a\nb %d\nc`\ny := 1\nz := {`a,\n`\"k\": 1}\n";
    ExpectRestartsMatchWholePass("go", GoLists, text);
}

} // namespace
} // namespace Tessera::Internal::LexGoTests
