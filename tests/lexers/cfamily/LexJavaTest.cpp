// Tests of the Java colouriser and folder through the catalogue lexer "java":
// style runs of snippets (templates and interpolations, format specifiers,
// placeholders, escapes, annotations, names typed from their context), doc
// tags, fold levels, a double-byte document and restarts inside templates.
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "lexers/LexerHarness.h"
#include "lexers/LexerSnippetRuns.h"
#include "lexers/cfamily/LexJava.h"

namespace Tessera::Internal::LexJavaTests {
namespace {

// Each list leads to a style of its own in the cases below: class from list 0 gives 21, void from
// list 1 gives 23, requires from list 2 gives 24 and String from list 3 gives 25. Names such as
// STR, F and Foo are deliberately in no list; their styles have to come from context, and adding
// them here would empty those cases of meaning.
constexpr TestKeywordList JavaLists[] = {
    {0, "abstract break case catch class continue default do else enum extends final for if implements import "
        "instanceof interface new package permits private public record return sealed static this throws try "
        "while yield"},
    {1, "boolean byte char double float int long short var void"},
    {2, "exports module opens requires"},
    {3, "Integer Object String System"},
    {4, "Comparable Runnable"},
    {5, "ElementType TimeUnit"},
    {6, "MAX_VALUE"},
};

std::unique_ptr<LexerHarness> Load(std::string_view text, int codePage = 65001) {
    return LoadSnippet("java", JavaLists, text, codePage);
}

void ExpectRuns(std::initializer_list<SnippetRuns> cases) {
    ExpectSnippetRuns("java", JavaLists, std::span<const SnippetRuns>(cases.begin(), cases.end()));
}

// The name and dot before the quote make a template. In STR."..." the sequence \{ opens an
// interpolation (9) whose content is styled as code, while in a plain string the same two
// characters are an escape (14) and x} stays text. In \{m({})} the inner braces pair up, so only
// the last one returns to the text block.
TEST(LexJavaTest, TemplatesAndInterpolations) {
    ExpectRuns({
        {"s = STR.\"x = \\{x + 1} y\";",
         "20's' 0' ' 8'=' 0' ' 28'STR' 8'.' 11'\"x = ' 9'\\{' 20'x' 0' ' 9'+' 0' ' 18'1' 9'}' 11' y\"' 8';'"},
        {"s = \"\\{x}\";", "20's' 0' ' 8'=' 0' ' 10'\"' 14'\\{' 10'x}\"' 8';'"},
        {"t = F.\"\"\"\na\\{m({})}\n\"\"\";",
         "20't' 0' ' 8'=' 0' ' 28'F' 8'.' 13'\"\"\"\\na' 9'\\{' 28'm' 9'({})}' 13'\\n\"\"\"' 8';'"},
    });
    // The open interpolation is carried in the line states of the lines inside it.
    auto harness = Load("t = F.\"\"\"\n\\{a +\nb}\n\"\"\";\n");
    // Only the second line, which ends inside the interpolation, has a state other than 0. The
    // first line ends inside the template's text block and still gives 0.
    EXPECT_EQ(harness->LineStatesHex(), "0 1900 0 0 0");
}

// Some texts merely look like specifiers. In "100% sure" a blank flag and an s would fit the
// pattern, and in the address %20b could be width 20 with conversion b, yet both must stay text.
// %q is no conversion, while %tQ is one. A placeholder holds digits only, so {0x} is text.
TEST(LexJavaTest, FormatSpecifiersAndPlaceholders) {
    ExpectRuns({
        {"\"%-08.3f|%1$s|%<d|%tY|%n\"",
         "10'\"' 15'%-08.3f' 10'|' 15'%1$s' 10'|' 15'%<d' 10'|' 15'%tY' 10'|' 15'%n' 10'\"'"},
        {"\"100% sure\"", "10'\"100% sure\"'"},
        {"\"x://a/%20b\"", "10'\"x://a/%20b\"'"},
        {"\"%q %tQ\"", "10'\"%q ' 15'%tQ' 10'\"'"},
        {"\"{0} of {1}\"", "10'\"' 16'{0}' 10' of ' 16'{1}' 10'\"'"},
        {"\"{0x}\"", "10'\"{0x}\"'"},
    });
}

// An unclosed string ends with its line feed, so the x below it is a name again. In a text block a
// single quote mark closes nothing. 1..2 splits into 1, one dot as operator and the number .2.
TEST(LexJavaTest, EscapesAndLiterals) {
    ExpectRuns({
        {"'\\u0041' '\\101' '\\n'", "17''' 14'\\u0041' 17''' 0' ' 17''' 14'\\101' 17''' 0' ' 17''' 14'\\n' 17'''"},
        {"\"open\nx", "10'\"open\\n' 20'x'"},
        {"\"\"\"\na\"b\n\"\"\" x", "12'\"\"\"\\na\"b\\n\"\"\"' 0' ' 20'x'"},
        {"1e-5 0x1F 1_000L 1..2", "18'1e-5' 0' ' 18'0x1F' 0' ' 18'1_000L' 0' ' 18'1' 8'.' 18'.2'"},
    });
}

// non-sealed is one keyword despite its hyphen, but only as a whole word: non-sealedX falls apart
// into name, operator and name. A single name in brackets before another name is read as a cast,
// which makes Foo a type (25), unless a keyword such as if stands before the bracket. The name run
// is a declaration (30) after void and a call (28) after a dot, and return before f( still leaves
// a call.
TEST(LexJavaTest, KeywordsAnnotationsAndNames) {
    ExpectRuns({
        {"sealed interface A permits B", "21'sealed' 0' ' 21'interface' 0' ' 26'A' 0' ' 21'permits' 0' ' 20'B'"},
        {"non-sealed class C", "21'non-sealed' 0' ' 21'class' 0' ' 25'C'"},
        {"non-sealedX", "20'non' 8'-' 20'sealedX'"},
        {"@interface Marker", "21'@interface' 0' ' 19'Marker'"},
        {"@Override", "19'@Override'"},
        {"@java.lang.Deprecated", "19'@java' 8'.' 19'lang' 8'.' 19'Deprecated'"},
        {"@inject x", "19'@inject' 0' ' 20'x'"},
        {"(String) obj", "8'(' 25'String' 8')' 0' ' 20'obj'"},
        {"(Foo) obj", "8'(' 25'Foo' 8')' 0' ' 20'obj'"},
        {"if (x) y", "21'if' 0' ' 8'(' 20'x' 8')' 0' ' 20'y'"},
        {"Foo name", "25'Foo' 0' ' 20'name'"},
        {"Box<?> b", "25'Box' 8'<?>' 0' ' 20'b'"},
        {"Box[] a", "25'Box' 8'[]' 0' ' 20'a'"},
        {"class A { void run() {} }",
         "21'class' 0' ' 25'A' 0' ' 8'{' 0' ' 23'void' 0' ' 30'run' 8'()' 0' ' 8'{}' 0' ' 8'}'"},
        {"obj.run()", "20'obj' 8'.' 28'run' 8'()'"},
        {"return f(x);", "21'return' 0' ' 28'f' 8'(' 20'x' 8');'"},
        {"{ label: for", "8'{' 0' ' 31'label' 8':' 0' ' 21'for'"},
        {"Foo::bar", "25'Foo' 8'::' 20'bar'"},
        {"enum E { A }", "21'enum' 0' ' 27'E' 0' ' 8'{' 0' ' 20'A' 0' ' 8'}'"},
        {"requires x;", "24'requires' 0' ' 20'x' 8';'"},
    });
}

// Three slashes start a doc comment (2) in which tags are marked; a fourth slash makes it an
// ordinary line comment (1).
TEST(LexJavaTest, CommentsAndDocTags) {
    ExpectRuns({
        {"/** @param x {@link Y} <b>z</b> */",
         "4'/** ' 5'@param' 4' x ' 5'{@link' 4' Y' 5'}' 4' ' 6'<b>' 4'z' 6'</b>' 4' */'"},
        {"/* TODO: x */", "3'/* ' 7'TODO' 3': x */'"},
        {"/// @see x", "2'/// ' 5'@see' 2' x'"},
        {"//// x", "1'//// x'"},
        {"#!/bin/java\nx", "1'#!/bin/java\\n' 20'x'"},
    });
    auto harness = Load("// a\nx; // b\nimport a;\n");
    EXPECT_EQ(harness->LineStatesHex(), "1 0 2 0");
}

// A brace alone on its line gives the fold to the line before it: "if (x)" is the header and the
// brace line is already at 401. After a line ending in a comma the brace line is the header
// itself. In the nested case the method line is 4022401, a header at 401 followed by 402, and its
// closing brace at 402 leads back to 401.
TEST(LexJavaTest, FoldLevels) {
    struct FoldCase {
        const char *text;
        const char *levels;
    } cases[] = {
        {"if (x)\n{\n}\n", "4012400 4010401 4000401 400"},
        {"x = 1,\n{\n}\n", "4000400 4012400 4000401 400"},
        {"import a;\nimport b;\nx\n", "4012400 4000401 4000400 400"},
        {"/* a\nb\nc\nd */\n", "4012400 4010401 4010401 4000401 400"},
        {"class A {\n  void f() {\n  }\n}\n", "4012400 4022401 4010402 4000401 400"},
    };
    for (const FoldCase &c : cases)
        EXPECT_EQ(Load(c.text)->FoldLevelsHex(), c.levels) << "text: " << c.text;
}

// In a double-byte document a trail byte equal to a backslash, quote or brace
// is part of its character.
TEST(LexJavaTest, DoubleByteTrailBytesAreNotSyntax) {
    // Shift-JIS 0x95 0x5C (trail byte '\') and 0x83 0x7B (trail byte '{').
    const std::string text = "s = \"\x95\x5C\" + '\x83\x7B';\n";
    // Code page 932 makes the lexer read these bytes as Shift-JIS pairs. Taken singly, the 5C
    // would escape the quote after it, and the string would run on over the plus sign.
    auto harness = Load(text, 932);
    EXPECT_EQ(RenderStyleRuns(text, harness->Styles()),
              "20's' 0' ' 8'=' 0' ' 10'\"\x95\x5C\"' 0' ' 8'+' 0' ' 17''\x83\x7B'' 8';' 0'\\n'");
}

TEST(LexJavaTest, RestartInsideTemplatesAndTextBlocks) {
    // The text block opened on the third line lies inside an interpolation of the template. The
    // same three quotes open it there, close it on the fourth line and close the outer template on
    // the sixth, so a restart must know which level it is in to tell them apart.
    const std::string text = "t = F.\"\"\"\na \\{ f(\n\"\"\"\nx\"\"\"\n) } b\n\"\"\";\n/* c\nd */ int y;\n";
    ExpectRestartsMatchWholePass("java", JavaLists, text);
}

} // namespace
} // namespace Tessera::Internal::LexJavaTests
