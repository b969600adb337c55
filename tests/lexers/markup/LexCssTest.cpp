// Tests of the style-sheet lexer through the catalogue lexer "css": style runs
// in the four dialects, the nesting it carries in line states, fold levels,
// double-byte text and nesting deeper than the line-state fields hold.
#include <memory>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "lexers/LexerHarness.h"
#include "lexers/StyleRunText.h"
#include "lexers/markup/LexCss.h"

namespace Tessera::Internal::LexCssTests {
namespace {

// Stand-ins for the scheme's lists: properties, Less at-rules, pseudo-classes,
// pseudo-elements and math functions.
constexpr const char *CssProperties = "background color display font-size margin padding width";
constexpr const char *CssLessAtRules = "import media";
constexpr const char *CssPseudoClasses = "first-child hover not( nth-child(";
constexpr const char *CssPseudoElements = "after before";
constexpr const char *CssMathFunctions = "calc( clamp( max( min(";

std::unique_ptr<LexerHarness> Load(std::string_view text, int dialect = CssDialectCss, int codePage = 65001) {
    auto harness = std::make_unique<LexerHarness>("css");
    harness->StoreKeywords(0, CssProperties);
    harness->StoreKeywords(1, CssLessAtRules);
    harness->StoreKeywords(2, CssPseudoClasses);
    harness->StoreKeywords(3, CssPseudoElements);
    harness->StoreKeywords(4, CssMathFunctions);
    harness->StoreProperty("fold", "1");
    harness->StoreProperty("lexer.lang", std::to_string(dialect).c_str());
    harness->SetText(text, codePage);
    harness->StyleAll();
    return harness;
}

struct RunCase {
    const char *text;
    const char *runs;
    int dialect = CssDialectCss;
};

void ExpectRuns(std::initializer_list<RunCase> cases) {
    for (const RunCase &c : cases)
        EXPECT_EQ(RenderStyleRuns(c.text, Load(c.text, c.dialect)->Styles()), c.runs)
            << "text: " << c.text << " dialect " << c.dialect;
}

TEST(LexCssTest, RuleWithOneDeclaration) {
    auto harness = Load("a{color:red}");
    EXPECT_EQ(harness->StyleRuns(), "27:1 6:1 23:5 6:1 14:3 6:1");
    EXPECT_EQ(harness->LineStatesHex(), "0");
    EXPECT_EQ(harness->FoldLevelsHex(), "4000400");
}

TEST(LexCssTest, SelectorsPropertiesAndValues) {
    ExpectRuns({
        // Only a name after "{" or ";" can be a property.
        {"color: red", "27'color' 6':' 0' ' 14'red'"},
        {"div:hover p::before a:foo", "27'div' 20':hover' 0' ' 27'p' 21'::before' 0' ' 27'a' 25':foo'"},
        {"li:nth-child(2n) {}", "27'li' 20':nth-child' 6'(' 8'2n' 6')' 0' ' 6'{}'"},
        {"#main .box [href=x] {}", "6'#' 28'main' 0' ' 6'.' 29'box' 0' ' 6'[' 30'href' 6'=' 14'x' 6']' 0' ' 6'{}'"},
        {"a { colour: #fff; --gap: 1px !important }",
         "27'a' 0' ' 6'{' 0' ' 24'colour' 6':' 0' ' 8'#fff' 6';' 0' ' 24'--gap' 6':' 0' ' 8'1px' 0' ' 6'!' "
         "15'important' 0' ' 6'}'"},
        {"a{margin:0 ! IMPORTANT}", "27'a' 6'{' 23'margin' 6':' 8'0' 0' ' 6'!' 0' ' 15'IMPORTANT' 6'}'"},
        {"a{width:10%;font-size:1.5e-3em}",
         "27'a' 6'{' 23'width' 6':' 8'10%' 6';' 23'font-size' 6':' 8'1.5e-3em' 6'}'"},
        {"a{margin:1px-a}", "27'a' 6'{' 23'margin' 6':' 16'1px-a' 6'}'"},
        {"a{x:U+0025-00FF, u+4??}", "27'a' 6'{' 24'x' 6':' 9'U+0025-00FF' 6',' 0' ' 9'u+4??' 6'}'"},
        {"a{x:y U+1}", "27'a' 6'{' 24'x' 6':' 14'y' 0' ' 14'U' 6'+' 8'1' 6'}'"},
    });
}

TEST(LexCssTest, FunctionsUrlsAndMath) {
    ExpectRuns({
        {"a{b:url(a.png)}", "27'a' 6'{' 24'b' 6':' 22'url' 6'(' 13'a.png' 6')}'"},
        {"a{b:url('a.png') url()}", "27'a' 6'{' 24'b' 6':' 22'url' 6'(' 11''a.png'' 6')' 0' ' 22'url' 6'()}'"},
        {"a{width:calc(1px + 2px)}", "27'a' 6'{' 23'width' 6':' 22'calc' 6'(' 8'1px' 0' ' 7'+' 0' ' 8'2px' 6')}'"},
        {"a{width:calc(a + b)}", "27'a' 6'{' 23'width' 6':' 22'calc' 6'(' 19'a' 0' ' 6'+' 0' ' 19'b' 6')}'"},
        {"a{width:min((1px) * 2)}", "27'a' 6'{' 23'width' 6':' 22'min' 6'((' 8'1px' 6')' 0' ' 7'*' 0' ' 8'2' 6')}'"},
    });
}

TEST(LexCssTest, StringsEscapesAndComments) {
    ExpectRuns({
        {"a{b:'a\\41 b' \"c\\\"d\"}",
         "27'a' 6'{' 24'b' 6':' 11''a' 10'\\41' 11' b'' 0' ' 12'\"c' 10'\\\"' 12'd\"' 6'}'"},
        // Strings do not end at a line end.
        {"'a\nb' c", "11''a\\nb'' 0' ' 27'c'"},
        {"/**/ /*! a */ /* b */", "4'/**/' 0' ' 4'/*! a */' 0' ' 3'/* b */'"},
        {"// a\n//! b\n/// c\nd", "1'// a\\n' 2'//! b\\n/// c\\n' 27'd'"},
        {"<!-- a -->", "5'<!--' 0' ' 27'a' 0' ' 5'-->'"},
    });
}

TEST(LexCssTest, PreprocessorDialects) {
    ExpectRuns({
        // "$" starts a variable in every dialect but CSS.
        {"$x: 1;", "6'$' 27'x' 6':' 0' ' 8'1' 6';'", CssDialectCss},
        {"$x: 1;", "17'$x' 6':' 0' ' 8'1' 6';'", CssDialectScss},
        {"$x: 1;", "17'$x' 6':' 0' ' 8'1' 6';'", CssDialectHss},
        {"a{b:'x#{$y}z'}", "27'a' 6'{' 24'b' 6':' 11''x' 6'#{' 17'$y' 6'}' 11'z'' 6'}'", CssDialectScss},
        {"%ph {} .a { @extend %ph; }",
         "6'%' 31'ph' 0' ' 6'{}' 0' ' 6'.' 29'a' 0' ' 6'{' 0' ' 18'@extend' 0' ' 6'%' 31'ph' 6';' 0' ' 6'}'",
         CssDialectScss},
        {"a{b:url($u)}", "27'a' 6'{' 24'b' 6':' 22'url' 6'(' 17'$u' 6')}'", CssDialectScss},
        {"@media x; @w: 1; .@{n} {}",
         "18'@media' 0' ' 27'x' 6';' 0' ' 17'@w' 6':' 0' ' 8'1' 6';' 0' ' 6'.@{' 17'n' 6'}' 0' ' 6'{}'",
         CssDialectLess},
        {"a{b:'@{v}'}", "27'a' 6'{' 24'b' 6':' 11''' 6'@{' 17'v' 6'}' 11''' 6'}'", CssDialectLess},
    });
}

TEST(LexCssTest, NestingAndMediaBlocksFold) {
    const std::string scss = ".nav {\n"
                             "  color: red;\n"
                             "  &:hover {\n"
                             "    a { margin: 0 }\n"
                             "  }\n"
                             "}\n";
    auto nested = Load(scss, CssDialectScss);
    EXPECT_EQ(RenderStyleRuns(scss, nested->Styles()),
              "6'.' 29'nav' 0' ' 6'{' 0'\\n  ' 23'color' 6':' 0' ' 14'red' 6';' 0'\\n  ' 6'&' 20':hover' 0' ' 6'{' "
              "0'\\n    ' 27'a' 0' ' 6'{' 0' ' 23'margin' 6':' 0' ' 8'0' 0' ' 6'}' 0'\\n  ' 6'}' 0'\\n' 6'}' 0'\\n'");
    EXPECT_EQ(nested->FoldLevelsHex(), "4012400 4010401 4022401 4020402 4010402 4000401 4000400");

    const std::string media = "@media (min-width: 100px) {\n"
                              "  .a { width: 1px }\n"
                              "}\n";
    auto block = Load(media);
    EXPECT_EQ(RenderStyleRuns(media, block->Styles()),
              "18'@media' 0' ' 6'(' 23'min-width' 6':' 0' ' 8'100px' 6')' 0' ' 6'{' 0'\\n  ' 6'.' 29'a' 0' ' 6'{' "
              "0' ' 23'width' 6':' 0' ' 8'1px' 0' ' 6'}' 0'\\n' 6'}' 0'\\n'");
    EXPECT_EQ(block->FoldLevelsHex(), "4012400 4010401 4000401 4000400");
    // Surplus closing braces never take a level below the base.
    EXPECT_EQ(Load("}}}\na\n")->FoldLevelsHex(), "4000400 4000400 4000400");
}

TEST(LexCssTest, LineStatesCarryTheNesting) {
    auto harness = Load("a[b=\nc] d{e:\nf;\ng:calc(\n(1)\n)}\n");
    EXPECT_EQ(harness->LineStatesHex(), "2 1 0 105 105 0 0");
}

// Nesting deeper than a line-state field holds stops at the field's maximum,
// so the fields next to it stay as they are and a restyle from the next line
// gives what the full pass gave.
TEST(LexCssTest, DeepNestingSaturatesItsField) {
    const std::string text = "[x=calc(" + std::string(300, '(') + "\n" + std::string(100, ')') + ":y]\nz\n";
    auto harness = Load(text);
    EXPECT_EQ(harness->LineStatesHex().substr(0, 5), "FFFE ");
    const std::vector<unsigned char> styles = harness->Styles();
    const std::string states = harness->LineStatesHex();
    const std::string levels = harness->FoldLevelsHex();
    harness->StyleRange(harness->Document().StartOfLine(1), harness->Length());
    EXPECT_EQ(FormatStyleRuns(harness->Styles()), FormatStyleRuns(styles));
    EXPECT_EQ(harness->LineStatesHex(), states);
    EXPECT_EQ(harness->FoldLevelsHex(), levels);
}

// Shift-JIS characters whose trail bytes are '\' (表, ソ) or '|' (ポ) are
// whole characters in strings, comments, names and attribute values.
#define SJIS_HYOU "\x95\x5C"
#define SJIS_SO "\x83\x5C"
#define SJIS_PO "\x83\x7C"

TEST(LexCssTest, DoubleByteTrailBytesAreNoQuotesOrBackslashes) {
    struct DbcsCase {
        const char *dbcs;
        const char *ascii;
    };
    const DbcsCase cases[] = {
        {"a{content:'" SJIS_SO "'}\nb{}", "a{content:'ab'}\nb{}"},
        {"a{content:\"" SJIS_HYOU "\"}", "a{content:\"ab\"}"},
        {"[title=" SJIS_PO "] {}", "[title=ab] {}"},
        {"[title='" SJIS_PO SJIS_SO "'] {}", "[title='abab'] {}"},
        {"/* " SJIS_HYOU " */ ." SJIS_SO " {}", "/* ab */ .ab {}"},
        {"a{b:url(" SJIS_SO ")}", "a{b:url(ab)}"},
    };
    for (const DbcsCase &c : cases) {
        auto dbcs = Load(c.dbcs, CssDialectCss, 932);
        auto ascii = Load(c.ascii, CssDialectCss, 932);
        EXPECT_EQ(dbcs->StyleRuns(), ascii->StyleRuns()) << c.ascii;
        EXPECT_EQ(dbcs->LineStatesHex(), ascii->LineStatesHex()) << c.ascii;
        EXPECT_EQ(dbcs->FoldLevelsHex(), ascii->FoldLevelsHex()) << c.ascii;
    }
}

} // namespace
} // namespace Tessera::Internal::LexCssTests
