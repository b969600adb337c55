// Tests of the Haxe colouriser and folder through the catalogue lexer "haxe":
// style runs of snippets (conditional compilation, regular expressions,
// interpolating strings, metadata, names typed from their context), line
// states, fold levels and a double-byte document.
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "lexers/LexerHarness.h"
#include "lexers/LexerSnippetRuns.h"
#include "lexers/cfamily/LexHaxe.h"

namespace Tessera::Internal::LexHaxeTests {
namespace {

// List 1 holds the words recognised after a #. Some of them, such as else and if, are also in list
// 0, so the # decides which list applies. A word outside list 1 gives no directive: #line splits
// into an operator and a plain name, and #ifx is one plain name.
constexpr TestKeywordList HaxeLists[] = {
    {0, "abstract class else enum extends function if implements import interface macro new return typedef var"},
    {1, "else elseif end error if"},
    {2, "Array Int String"},
    {3, "Iterable"},
    {4, "ValueType"},
    {5, "null true"},
};

std::unique_ptr<LexerHarness> Load(std::string_view text, int codePage = 65001) {
    return LoadSnippet("haxe", HaxeLists, text, codePage);
}

void ExpectRuns(std::initializer_list<SnippetRuns> cases) {
    ExpectSnippetRuns("haxe", HaxeLists, std::span<const SnippetRuns>(cases.begin(), cases.end()));
}

// A regular expression needs ~ directly before the slash; with a blank after it, ~ is an operator.
// In ~/[/]\// neither the slash in the brackets nor the escaped one closes the expression, only
// the last. The flags belong to the same run, and an expression may run over a line end.
TEST(LexHaxeTest, ConditionalCompilationAndRegex) {
    ExpectRuns({
        {"#if debug f(); #elseif js g(); #else h(); #end",
         "18'#if' 0' ' 16'debug' 0' ' 25'f' 8'();' 0' ' 18'#elseif' 0' ' 16'js' 0' ' 25'g' 8'();' 0' ' 18'#else' 0' ' "
         "25'h' 8'();' 0' ' 18'#end'"},
        {"#line 1", "8'#' 16'line' 0' ' 7'1'"},
        {"#ifx", "16'#ifx'"},
        {"~/ab+c/gi.match(s)", "13'~/ab+c/gi' 8'.' 25'match' 8'(' 16's' 8')'"},
        {"~/[/]\\//", "13'~/[/]\\//'"},
        {"~/a\nb/ x", "13'~/a\\nb/' 0' ' 16'x'"},
        {"a ~ b", "16'a' 0' ' 8'~' 0' ' 16'b'"},
    });
}

// Only single-quoted strings interpolate; in double quotes $name, ${a} and $$ all stay text of
// style 10. Braces inside an interpolation are paired, so in '${ {x: 1}.x }' the first closing
// brace ends the inner object and the second the interpolation. $$ is taken as one escape, which
// leaves the 5 after it as text. Neighbouring escapes have the same style and so merge into one
// run.
TEST(LexHaxeTest, StringsAndInterpolation) {
    ExpectRuns({
        {"'Hello $name, ${a + b} costs $$5'",
         "11''Hello ' 14'$name' 11', ' 9'${' 16'a' 0' ' 9'+' 0' ' 16'b' 9'}' 11' costs ' 12'$$' 11'5''"},
        {"\"Hello $name, ${a} $$5\"", "10'\"Hello $name, ${a} $$5\"'"},
        {"'${ {x: 1}.x }'", "11''' 9'${' 0' ' 9'{' 16'x' 9':' 0' ' 7'1' 9'}.' 16'x' 0' ' 9'}' 11'''"},
        {"'a $ b'", "11''a ' 9'$' 11' b''"},
        {"'\\u{1F600}\\x41\\101\\n\\u0041z'", "11''' 12'\\u{1F600}\\x41\\101\\n\\u0041' 11'z''"},
        {"'a\nb' x", "11''a\\nb'' 0' ' 16'x'"},
    });
    // An interpolation open at a line end is kept in the line state.
    EXPECT_EQ(Load("s = '${a +\nb}';\n")->LineStatesHex(), "900 0 0");
}

// The word before a name chooses its style: Foo after class is 20, Baz after implements is 21 and
// Color after enum abstract is 22. The name run is 24 after function but 25 where it is merely
// followed by a bracket. A name that only ends in a listed word, as abcdefghijklmnopString does,
// has to stay plain. In 1...3 the number stops before the dots, though 1.5 is one number.
TEST(LexHaxeTest, NamesMetadataAndVariables) {
    ExpectRuns({
        {"class Foo extends Bar implements Baz",
         "19'class' 0' ' 20'Foo' 0' ' 19'extends' 0' ' 20'Bar' 0' ' 19'implements' 0' ' 21'Baz'"},
        {"enum abstract Color(Int)", "19'enum' 0' ' 19'abstract' 0' ' 22'Color' 8'(' 20'Int' 8')'"},
        {"function run()", "19'function' 0' ' 24'run' 8'()'"},
        {"run()", "25'run' 8'()'"},
        {"a.b.run()", "16'a' 8'.' 16'b' 8'.' 25'run' 8'()'"},
        {"new pack.Foo()", "19'new' 0' ' 16'pack' 8'.' 20'Foo' 8'()'"},
        {"var x:Array<Foo> = null", "19'var' 0' ' 16'x' 8':' 20'Array' 8'<' 20'Foo' 8'>' 0' ' 8'=' 0' ' 23'null'"},
        {"@:build(Macro.run())", "15'@:build' 8'(' 16'Macro' 8'.' 25'run' 8'())'"},
        {"@author.x y", "15'@author' 8'.' 15'x' 0' ' 16'y'"},
        {"macro $v{x}", "19'macro' 0' ' 17'$v' 8'{' 16'x' 8'}'"},
        {"abcdefghijklmnopString x", "16'abcdefghijklmnopString' 0' ' 16'x'"},
        {"0x1F 1e-5 1.5 1...3", "7'0x1F' 0' ' 7'1e-5' 0' ' 7'1.5' 0' ' 7'1' 8'...' 7'3'"},
    });
}

// Tags such as @author are marked in a doc comment only; in a line comment they remain part of its
// text.
TEST(LexHaxeTest, CommentsAndDocTags) {
    ExpectRuns({
        {"/** TODO: y @author x */", "4'/** ' 6'TODO' 4': y ' 5'@author' 4' x */'"},
        {"// @author x", "1'// @author x'"},
        {"/**/ x", "4'/**/' 0' ' 16'x'"},
        {"/*** x */", "3'/*** x */'"},
    });
    // The import state 2 needs the line to begin with the import. "x; import b;" has code before
    // it and gives 0.
    EXPECT_EQ(Load("// a\nimport a;\nx; import b;\n")->LineStatesHex(), "1 2 0 0");
}

// In the conditional case the #if line is a header at 400, the line inside is at 401, and #end is
// still at 401 but returns the level to 400 for what follows. A string over several lines folds in
// the same way, with its closing line inside the fold.
TEST(LexHaxeTest, FoldLevels) {
    struct FoldCase {
        const char *text;
        const char *levels;
    } cases[] = {
        {"class A {\n}\n", "4012400 4000401 400"},
        {"#if js\nx;\n#end\n", "4012400 4010401 4000401 400"},
        {"import a;\nimport b;\nx\n", "4012400 4000401 4000400 400"},
        {"s = '\na\n';\n", "4012400 4010401 4000401 400"},
    };
    for (const FoldCase &c : cases)
        EXPECT_EQ(Load(c.text)->FoldLevelsHex(), c.levels) << "text: " << c.text;
}

// The first text puts the backslash trail byte directly before $x and the second directly before
// the closing slash. Read as a real backslash, it would hide the interpolation or leave the
// expression open.
TEST(LexHaxeTest, DoubleByteTrailBytesAreNotSyntax) {
    // Shift-JIS 0x95 0x5C (trail byte '\') and 0x83 0x7B (trail byte '{').
    ExpectDoubleByteStylesLikeSingleByte(*Load(""), {
                                                        {"s = '\x95\x5C$x' + \"\x83\x7B\";\n", "s = 'A$x' + \"B\";\n"},
                                                        {"r = ~/\x95\x5C/g;\n", "r = ~/A/g;\n"},
                                                    });
}

TEST(LexHaxeTest, RestartsMatchAWholePass) {
    // In the first line the inner braces close before the line end but the interpolation does not,
    // so a restart on the second line needs the right depth to find which brace ends it. Later
    // line ends fall in the quoted string itself, in a regular expression and in a doc comment,
    // with a call after the comment's end to show that code styling resumes.
    const std::string text = "s = 'a ${ {b: 1}.b +\n"
                             "  '${c}'}\n"
                             "d';\n"
                             "r = ~/x\n"
                             "y/g;\n"
                             "/** doc\n"
                             "  @param x */ f(x);\n";
    ExpectRestartsMatchWholePass("haxe", HaxeLists, text);
}

} // namespace
} // namespace Tessera::Internal::LexHaxeTests
