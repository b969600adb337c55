// Tests of the JavaScript colouriser and folder through the catalogue lexer
// "js": style runs of snippets (regular expression or division, templates
// with nested expressions, JSX, strings and escapes, names typed from their
// context, doc tags), line states, fold levels, a double-byte document and
// restarts inside templates and JSX.
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "lexers/LexerHarness.h"
#include "lexers/LexerSnippetRuns.h"
#include "lexers/cfamily/LexJs.h"

namespace Tessera::Internal::LexJsTests {
namespace {

// The style of a listed word shows which list it came from: class from list 0 expects 30, string
// from list 1 expects 31, import from list 2 expects 40, Math from list 3 expects 41 and NaN from
// list 6 expects 44.
constexpr TestKeywordList JsLists[] = {
    {0, "async await break case catch class const continue default delete do else enum export extends false "
        "finally for function if in instanceof interface let new null return static super switch this throw true "
        "try type typeof var void while yield"},
    {1, "any boolean number string"},
    {2, "as export from import require"},
    {3, "Array Date Math Object Promise"},
    {4, "Iterable"},
    {5, "Direction"},
    {6, "Infinity NaN undefined"},
};

// Keywords and properties have to be stored before StyleAll, since that single pass is what the
// tests read back. A harness from Load("") therefore has keywords, folding and dialect set and can
// be given another text.
std::unique_ptr<LexerHarness> Load(std::string_view text, const char *dialect = nullptr, int codePage = 65001) {
    auto harness = std::make_unique<LexerHarness>("js");
    for (const TestKeywordList &list : JsLists)
        harness->StoreKeywords(list.index, list.words);
    harness->StoreProperty("fold", "1");
    // A null dialect leaves lexer.lang unset. The JSX tests pass "1", and the class field case in
    // NamesFromTheirContext passes "2".
    if (dialect != nullptr)
        harness->StoreProperty("lexer.lang", dialect);
    harness->SetText(text, codePage);
    harness->StyleAll();
    return harness;
}

// Each case is styled in a harness of its own, so nothing left open by one snippet, such as an
// unclosed string or tag, can reach the next. The dialect goes into the failure message because
// the same text can style differently under another one.
void ExpectRuns(const char *dialect, std::initializer_list<SnippetRuns> cases) {
    for (const SnippetRuns &c : cases) {
        auto harness = Load(c.text, dialect);
        EXPECT_EQ(RenderStyleRuns(c.text, harness->Styles()), c.runs)
            << "text: " << c.text << " dialect: " << (dialect ? dialect : "none");
    }
}

// A slash divides after a value: a name, a number, a string, a closing bracket or ++. After = or
// return, or at the start of the text, it opens a regular expression, and a comment before it does
// not change that. In /[/]\// only the last slash closes. A slash directly before the line end is
// an operator, but once some text follows it, as in /open, the unclosed expression runs to the
// line end.
TEST(LexJsTest, SlashIsRegexOrDivision) {
    ExpectRuns(nullptr,
               {
                   {"x = a / b / c", "23'x' 0' ' 21'=' 0' ' 23'a' 0' ' 21'/' 0' ' 23'b' 0' ' 21'/' 0' ' 23'c'"},
                   {"x = /a+/gi;", "23'x' 0' ' 21'=' 0' ' 14'/a+/gi' 21';'"},
                   {"return /x/", "30'return' 0' ' 14'/x/'"},
                   {"f(a) / 2", "29'f' 21'(' 23'a' 21')' 0' ' 21'/' 0' ' 9'2'"},
                   {"a[i] / 2", "23'a' 21'[' 23'i' 21']' 0' ' 21'/' 0' ' 9'2'"},
                   {"i++ / 2", "23'i' 20'++' 0' ' 21'/' 0' ' 9'2'"},
                   {"/[/]\\//.test(s)", "14'/[/]\\//' 21'.' 29'test' 21'(' 23's' 21')'"},
                   {"/* c */ /x/", "3'/* c */' 0' ' 14'/x/'"},
                   {"x = /\ny", "23'x' 0' ' 21'=' 0' ' 21'/' 0'\\n' 23'y'"},
                   {"x = /open\ny", "23'x' 0' ' 21'=' 0' ' 14'/open\\n' 23'y'"},
                   {"\"s\" / 2", "16'\"s\"' 0' ' 21'/' 0' ' 9'2'"},
               });
}

// Inside ${ } operators have style 22 instead of 21, which shows where the lexer believes the
// expression ends. The object braces in the first case must pair up, or its first closing brace
// would return to the template text too early. A closing brace with no template open is an
// ordinary operator.
TEST(LexJsTest, TemplatesAndNestedExpressions) {
    ExpectRuns(nullptr, {
                            {"`a${ {b: 1}.b }c`",
                             "13'`a' 22'${' 0' ' 22'{' 45'b' 22':' 0' ' 9'1' 22'}.' 23'b' 0' ' 22'}' 13'c`'"},
                            {"`x${`y${z}`}w`", "13'`x' 22'${' 13'`y' 22'${' 23'z' 22'}' 13'`' 22'}' 13'w`'"},
                            {"`a\nb` + 1", "13'`a\\nb`' 0' ' 21'+' 0' ' 9'1'"},
                            {"} x", "21'}' 0' ' 23'x'"},
                        });
    // Lines inside an open interpolation carry bit 3; the template's
    // continuation lines do not.
    EXPECT_EQ(Load("`a\n${b +\nc}\nd`\n")->LineStatesHex(), "0 8 0 0 0");
}

// An escape takes only the digits that fit: in \x4g it ends after the 4 and the g is text. A
// backslash before the line feed carries the string on. Without it the string ends there, so d is
// a name and the quote after it opens a new string. A quoted string before a colon is a property
// name (45) in an object, but in x ? 'b' : c it stays a string (15).
TEST(LexJsTest, StringsAndEscapes) {
    ExpectRuns(nullptr, {
                            {"\"\\u{1F600}\"", "16'\"' 19'\\u{1F600}' 16'\"'"},
                            {"\"\\x4g\"", "16'\"' 19'\\x4' 16'g\"'"},
                            {"'\\u0041\\n'", "15''' 19'\\u0041\\n' 15'''"},
                            {"'abc\\\nd' x", "15''abc\\\\nd'' 0' ' 23'x'"},
                            {"'abc\nd' x", "15''abc\\n' 23'd' 15'' x'"},
                            {"{ a: 1, 'b': 2 }",
                             "21'{' 0' ' 45'a' 21':' 0' ' 9'1' 21',' 0' ' 45''b'' 21':' 0' ' 9'2' 0' ' 21'}'"},
                            {"x ? 'b' : c", "23'x' 0' ' 21'?' 0' ' 15''b'' 0' ' 21':' 0' ' 23'c'"},
                        });
    // A backslash continuation sets bit 4 on the line it ends.
    EXPECT_EQ(Load("'a\\\nb'\nc\n")->LineStatesHex(), "10 0 0 0");
}

// The dots in a..b and 1..toString() stay one operator run, and the number 1 takes neither of
// them, though .5 starts with its dot. In a+++b the first two plus signs form the increment (20)
// and the third is a plain operator.
TEST(LexJsTest, NumbersAndOperators) {
    ExpectRuns(nullptr, {
                            {"0x1F 1e-5 1_000n .5 a..b", "9'0x1F' 0' ' 9'1e-5' 0' ' 9'1_000n' 0' ' 9'.5' 0' ' 23'a' "
                                                         "21'..' 23'b'"},
                            {"1..toString()", "9'1' 21'..' 29'toString' 21'()'"},
                            {"a+++b", "23'a' 20'++' 21'+' 23'b'"},
                        });
}

// After a dot a keyword loses its usual style 30: catch before a bracket is a method call (29),
// and default without one is 31. The name run is a definition (28) after async and a call (29)
// after a dot. The look ahead for a bracket crosses line ends, so f above (x) is still a call. A
// name before a colon is a label (46) after a semicolon or a closing brace, and so is the name
// after break.
TEST(LexJsTest, NamesFromTheirContext) {
    ExpectRuns(nullptr, {
                            {"class Foo extends Bar", "30'class' 0' ' 41'Foo' 0' ' 30'extends' 0' ' 41'Bar'"},
                            {"function f(", "30'function' 0' ' 28'f' 21'('"},
                            {"obj.run(", "23'obj' 21'.' 29'run' 21'('"},
                            {"obj.catch(", "23'obj' 21'.' 29'catch' 21'('"},
                            {"obj.default", "23'obj' 21'.' 31'default'"},
                            {"new a.B()", "30'new' 0' ' 23'a' 21'.' 41'B' 21'()'"},
                            {"return f(x)", "30'return' 0' ' 29'f' 21'(' 23'x' 21')'"},
                            {"async run() {}", "30'async' 0' ' 28'run' 21'()' 0' ' 21'{}'"},
                            {"};\nlabel: for", "21'};' 0'\\n' 46'label' 21':' 0' ' 30'for'"},
                            {"x;\nlabel: for", "23'x' 21';' 0'\\n' 46'label' 21':' 0' ' 30'for'"},
                            {"} label: for", "21'}' 0' ' 46'label' 21':' 0' ' 30'for'"},
                            {"break outer;", "30'break' 0' ' 46'outer' 21';'"},
                            {"import x from 'y'", "40'import' 0' ' 23'x' 0' ' 40'from' 0' ' 15''y''"},
                            {"Math.max(NaN)", "41'Math' 21'.' 29'max' 21'(' 44'NaN' 21')'"},
                            {"@Component.x y", "27'@Component' 22'.' 27'x' 0' ' 23'y'"},
                            {"a.@b", "23'a' 21'.' 26'@b'"},
                            {"#priv = 1", "23'#priv' 0' ' 21'=' 0' ' 9'1'"},
                            {"foo?.(x)", "23'foo' 21'?.(' 23'x' 21')'"},
                            {"T[] x", "41'T' 21'[]' 0' ' 23'x'"},
                            {"f\n(x)", "29'f' 0'\\n' 21'(' 23'x' 21')'"},
                        });
    // A class field: after ';' TypeScript takes the name as a property.
    ExpectRuns("2", {{"x;\nname: string", "23'x' 21';' 0'\\n' 45'name' 21':' 0' ' 31'string'"}});
}

// Even with JSX on, the < in a < b must stay a comparison, while after = or return, or at the
// start of the text, it opens a tag. Attribute names may hold a hyphen, so c-d is one run. Text
// between tags has style 12, and braces in it switch back to code, where a further tag may begin,
// as <b> does after the question mark.
TEST(LexJsTest, Jsx) {
    ExpectRuns("1",
               {
                   {"<div className=\"a\">{x}</div>",
                    "24'<div' 11' ' 25'className' 22'=' 18'\"a\"' 24'>' 22'{' 23'x' 22'}' 24'</div>'"},
                   {"a < b", "23'a' 0' ' 21'<' 0' ' 23'b'"},
                   {"return <br/>;", "30'return' 0' ' 24'<br/>' 21';'"},
                   {"x = <><a.b c-d='e'/></>", "23'x' 0' ' 21'=' 0' ' 24'<><a' 22'.' 24'b' 11' ' 25'c-d' 22'=' "
                                               "17''e'' 24'/></>'"},
                   {"<p>t {a ? <b>x</b> : y} u</p>",
                    "24'<p>' 12't ' 22'{' 23'a' 0' ' 22'?' 0' ' 24'<b>' 12'x' 24'</b>' 0' ' 22':' 0' ' 23'y' 22'}' 12' "
                    "u' 24'</p>'"},
               });
    // With no dialect set the same text is no tag: the angle brackets are operators and div is
    // styled as a type.
    ExpectRuns(nullptr, {{"<div>", "21'<' 41'div' 21'>'"}});
    // The tag level is kept from bit 5 on; a stray closing tag takes it below 0.
    EXPECT_EQ(Load("<a>\n<b>\nx</b>\n</a>\n", "1")->LineStatesHex(), "20 40 20 0 0");
    // One stray closing tag makes the level -1; shifted left by 5 that is -32, or FFFFFFE0 as 32
    // bits, and the lines after it keep the value. In the balanced text above, one open tag gives
    // 20, two give 40, and closing the inner one gives 20 again.
    EXPECT_EQ(Load("</a>\nx\n", "1")->LineStatesHex(), "FFFFFFE0 FFFFFFE0 FFFFFFE0");
}

TEST(LexJsTest, CommentsAndDocTags) {
    ExpectRuns(nullptr, {
                            {"/** @param {@link X} */", "4'/** ' 6'@param' 4' ' 6'{@link' 4' X' 6'}' 4' */'"},
                            {"/// <reference path=\"x\" />", "2'/// ' 7'<reference' 2' path=\"x\" ' 7'/>'"},
                            {"// TODO: x", "1'// ' 8'TODO' 1': x'"},
                            {"/*! keep */", "4'/*! keep */'"},
                            {"//// x", "1'//// x'"},
                            {"#!/usr/bin/env node\nx", "1'#!/usr/bin/env node\\n' 23'x'"},
                        });
    // A line assigning the result of require counts as an import, like the import line above it,
    // and both give 2. The comment after code on the second line leaves that line at 0.
    EXPECT_EQ(Load("// a\nx; // b\nimport a;\nconst b = require('b');\n")->LineStatesHex(), "1 0 2 2 0");
    // The hash-bang line has the same state as a line holding only a comment.
    EXPECT_EQ(Load("#!/bin/node\nx\n")->LineStatesHex(), "1 0 0");
}

// Consecutive comment lines and import lines fold under the first of them, and so do strings
// continued by a backslash and templates over several lines. In the JSX case the self-closing <b/>
// adds no level: its line is 4010401, at 401 before and after, and </a> brings the level back to
// 400.
TEST(LexJsTest, FoldLevels) {
    struct FoldCase {
        const char *text;
        const char *dialect;
        const char *levels;
    } cases[] = {
        {"if (x)\n{\n}\n", nullptr, "4012400 4010401 4000401 400"},
        {"import a;\nimport b;\nx\n", nullptr, "4012400 4000401 4000400 400"},
        {"// a\n// b\nx\n", nullptr, "4012400 4000401 4000400 400"},
        {"s = 'a\\\nb\\\nc';\nx\n", nullptr, "4012400 4010401 4000401 4000400 400"},
        {"t = `a\nb\nc`;\n", nullptr, "4012400 4010401 4000401 400"},
        {"<a>\n<b/>\n</a>\n", "1", "4012400 4010401 4000401 400"},
    };
    for (const FoldCase &c : cases)
        EXPECT_EQ(Load(c.text, c.dialect)->FoldLevelsHex(), c.levels) << "text: " << c.text;
}

// In a double-byte document a trail byte equal to a backslash, quote,
// bracket or brace is part of its character.
TEST(LexJsTest, DoubleByteTrailBytesAreNotSyntax) {
    // Shift-JIS 0x95 0x5C (trail byte '\'), 0x83 0x7B (trail '{'), 0x83 0x5D (trail ']').
    ExpectDoubleByteStylesLikeSingleByte(*Load("", "1"), {
                                                             {"s = '\x95\x5C' + `\x83\x7B`;\n", "s = 'A' + `B`;\n"},
                                                             {"x\x83\x5D / 2 /y/\n", "xC / 2 /y/\n"},
                                                             {"<a>\x83\x7B</a>\n", "<a>D</a>\n"},
                                                         });
}

TEST(LexJsTest, RestartsMatchAWholePass) {
    const std::string text = "const s = `a${ {b: 1}.b +\n"
                             "  `${c}`}\n"
                             "d`;\n"
                             "x = { 'k\\\n"
                             "ey': 1 };\n"
                             "y = 'open\n"
                             "/ 2 /z/;\n"
                             "q = /unterminated\n"
                             "/ 3;\n"
                             "/* block\n"
                             "   comment */ f(x) / 2;\n";
    ExpectRestartsMatchWholePass("js", JsLists, text);
}

// Styling may stop anywhere in a line (the view asks up to a position); the
// rest styled afterwards from its line start must give a whole pass's result,
// also when the stop falls inside a name, a string, a comment or blanks.
TEST(LexJsTest, RangesEndingInsideTokens) {
    const std::string text = "let name = 'some text';   // TODO: x\n/* plain comment */ f(name) / 2;\n";
    // This single pass over the whole text is the reference for every stop below.
    const std::string whole = Load(text)->StyleRuns();
    // Stops run from 1 to one before the end, so neither of the two ranges is ever empty.
    for (Position stop = 1; stop < static_cast<Position>(text.size()); stop++) {
        // Loading the text itself would already style all of it. The harness is therefore set up
        // with an empty text, which still stores the keywords and the fold property, and receives
        // the real text afterwards. A new one for each stop keeps styles of an earlier round from
        // hiding a difference.
        auto harness = Load("");
        harness->SetText(text);
        harness->StyleRange(0, stop);
        harness->StyleRange(stop, harness->Length());
        EXPECT_EQ(harness->StyleRuns(), whole) << "stop " << stop;
    }
}

} // namespace
} // namespace Tessera::Internal::LexJsTests
