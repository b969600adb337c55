// Tests of the Kotlin colouriser and folder through the catalogue lexer
// "kotlin": style runs of snippets (nested comments, templates under dollar
// prefixes, raw strings, labels, annotations, names typed from their
// context), line states, fold levels, a double-byte document and restarts
// inside comments, raw strings and templates.
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "lexers/LexerHarness.h"
#include "lexers/LexerSnippetRuns.h"
#include "lexers/cfamily/LexKotlin.h"

namespace Tessera::Internal::LexKotlinTests {
namespace {

// The number in front of each list is its slot in the lexer. The words of list 0 used below come
// out in style 18. A name found in none of the lists, such as Foo or println, can only get its
// style from the text around it, so adding it here would weaken those cases.
constexpr TestKeywordList KotlinLists[] = {
    {0, "annotation as break class continue else enum for fun if import in interface is null package return super "
        "this throw typealias val var when while"},
    {1, "Any Int String Unit"},
    {2, "ArrayList HashMap"},
    {3, "Comparable Runnable"},
    {4, "Iterable"},
    {5, "TimeUnit"},
};

std::unique_ptr<LexerHarness> Load(std::string_view text, int codePage = 65001) {
    return LoadSnippet("kotlin", KotlinLists, text, codePage);
}

// The span only points into the caller's braced list, whose array lives until the end of the full
// call expression, so it must not be kept after the call.
void ExpectRuns(std::initializer_list<SnippetRuns> cases) {
    ExpectSnippetRuns("kotlin", KotlinLists, std::span<const SnippetRuns>(cases.begin(), cases.end()));
}

TEST(LexKotlinTest, CommentsNest) {
    ExpectRuns({
        {"/* a /* b */ c */ x", "3'/* a /* b */ c */' 0' ' 15'x'"},
        {"/** @param x TODO */", "4'/** ' 5'@param' 4' x TODO */'"},
        {"// TODO: y", "1'// ' 6'TODO' 1': y'"},
        {"//! doc", "2'//! doc'"},
    });
    auto harness = Load("/* a /*\nb */\nc */\nx\n");
    EXPECT_EQ(harness->LineStatesHex(), "20 10 0 0 0");
}

TEST(LexKotlinTest, TemplatesAndDollarPrefixes) {
    // A dollar sign without a name or brace after it stays string text, and the inner braces of
    // "${m({})}" must not end the template. Under a $$ prefix a template needs two dollars, so
    // "$y" is text while "$$z" is not. An unclosed plain string ends with its line.
    ExpectRuns({
        {"\"a $b ${c + 1} $$ d\"", "11'\"a ' 9'$' 15'b' 11' ' 9'${' 15'c' 0' ' 9'+' 0' ' 7'1' 9'}' 11' $$ d\"'"},
        {"\"${m({})}\"", "11'\"' 9'${' 22'm' 9'({})}' 11'\"'"},
        {"$$\"\"\"$$value $y\n$$z\"\"\"", "12'$$\"\"\"' 9'$$' 15'value' 12' $y\\n' 9'$$' 15'z' 12'\"\"\"'"},
        {"\"\"\"\"quoted\"\"\"\"", "12'\"\"\"\"quoted\"\"\"\"'"},
        {"'\\u0041' \"\\n\"", "10''' 13'\\u0041' 10''' 0' ' 11'\"' 13'\\n' 11'\"'"},
        {"\"open\nx", "11'\"open\\n' 15'x'"},
        {"$$ x", "0'$$ ' 15'x'"},
    });
    // The dollar count of an open raw string rides in the line state.
    auto harness = Load("$$\"\"\"a\nb\"\"\"\n");
    // Two dollars give 0x2000. Without the count, a restart on the second line could not tell "$x"
    // from "$$x".
    EXPECT_EQ(harness->LineStatesHex(), "2000 0 0");
}

TEST(LexKotlinTest, LabelsAnnotationsAndNames) {
    // The same kind of name changes style with the word before it: 19 after class, 20 after
    // interface, 21 after enum class, 16 after annotation class. A name before a parenthesis is 22
    // in a call but 23 after fun.
    ExpectRuns({
        {"loop@ for (i in a) { break@loop }",
         "14'loop@' 0' ' 18'for' 0' ' 8'(' 15'i' 0' ' 18'in' 0' ' 15'a' 8')' 0' ' 8'{' 0' ' 18'break' 14'@loop' 0' ' "
         "8'}'"},
        {"this@Outer", "18'this' 8'@' 19'Outer'"},
        {"@file:JvmName(\"A\")", "16'@file' 8':' 16'JvmName' 8'(' 11'\"A\"' 8')'"},
        {"@Deprecated", "16'@Deprecated'"},
        {"class Foo", "18'class' 0' ' 19'Foo'"},
        {"interface Bar", "18'interface' 0' ' 20'Bar'"},
        {"enum class Color", "18'enum' 0' ' 18'class' 0' ' 21'Color'"},
        {"annotation class A", "18'annotation' 0' ' 18'class' 0' ' 16'A'"},
        {"typealias Name = String", "18'typealias' 0' ' 19'Name' 0' ' 8'=' 0' ' 19'String'"},
        {"fun String.greet(): String", "18'fun' 0' ' 19'String' 8'.' 23'greet' 8'():' 0' ' 19'String'"},
        {"println(x)", "22'println' 8'(' 15'x' 8')'"},
        {"val n: Foo? = null", "18'val' 0' ' 15'n' 8':' 0' ' 19'Foo' 8'?' 0' ' 8'=' 0' ' 18'null'"},
        {"Foo::bar", "19'Foo' 8'::' 15'bar'"},
        {"`a b` x", "17'`a b`' 0' ' 15'x'"},
    });
}

TEST(LexKotlinTest, Numbers) {
    // In "1..10" the first dot is followed by another, so the number stops at 1 and both dots
    // become an operator.
    ExpectRuns({
        {"1e-5", "7'1e-5'"},
        {"0x1F", "7'0x1F'"},
        {"1_000L", "7'1_000L'"},
        {"1.5f", "7'1.5f'"},
        {"1..10", "7'1' 8'..' 7'10'"},
    });
}

TEST(LexKotlinTest, FoldLevels) {
    // The low half of a word is the line's own level, counted from 400, with 2000 added on a line
    // that opens a fold; the high half is the level of the next line. So 4012400 is an opening
    // line at 400 followed by 401.
    struct FoldCase {
        const char *text;
        const char *levels;
    } cases[] = {
        {"fun f() {\n}\n", "4012400 4000401 400"},
        // The nested opening raises the level once more.
        {"/* a\n/* b\n*/\n*/\n", "4012400 4022401 4010402 4000401 400"},
        {"import a\nimport b\nx\n", "4012400 4000401 4000400 400"},
        {"val s = \"\"\"\na\n\"\"\"\n", "4012400 4010401 4000401 400"},
    };
    for (const FoldCase &c : cases)
        EXPECT_EQ(Load(c.text)->FoldLevelsHex(), c.levels) << "text: " << c.text;
}

TEST(LexKotlinTest, DoubleByteTrailBytesAreNotSyntax) {
    // Shift-JIS 0x95 0x5C (trail byte '\') and 0x83 0x7B (trail byte '{').
    const std::string text = "s = \"\x95\x5C\" + \"$\x83\x7B\"\n";
    // Read as single bytes, the 0x5C would escape the closing quote and "$" with 0x7B would open a
    // template block. Code page 932 keeps each pair whole, so the second pair is a name after the
    // dollar.
    auto harness = Load(text, 932);
    EXPECT_EQ(RenderStyleRuns(text, harness->Styles()),
              "15's' 0' ' 8'=' 0' ' 11'\"\x95\x5C\"' 0' ' 8'+' 0' ' 11'\"' 9'$' 15'\x83\x7B' 11'\"' 0'\\n'");
}

TEST(LexKotlinTest, RestartInsideCommentsRawStringsAndTemplates) {
    // Line starts fall inside a nested comment, a raw string with two dollars, and templates left
    // open in a raw and in a plain string. "${y" has one dollar too few to be a template here, so
    // the brace on the next line closes nothing.
    const std::string text =
        "/* a /*\nb */\nc */\nval s = $$\"\"\"\n$$x ${y\n}\n$${f(\n1)} \"\"\"\nfun g() = \"${\nz}\"\nx\n";
    ExpectRestartsMatchWholePass("kotlin", KotlinLists, text);
}

} // namespace
} // namespace Tessera::Internal::LexKotlinTests
