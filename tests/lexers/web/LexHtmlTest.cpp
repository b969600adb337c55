// Tests of the HTML and XML lexer through the catalogue lexer "html": markup
// tokens under the web and XML option words, SGML declarations, JavaScript
// content, server blocks, fold levels, line states and double-byte text.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "lexers/LexerHarness.h"
#include "lexers/StyleRunText.h"
#include "lexers/web/LexHtml.h"

namespace Tessera::Internal::LexHtmlTests {
namespace {

// The option words as the scheme engine sends them: raw little-endian bytes.
constexpr const char *Web = "\x0E\x10";
// Read as a little-endian number this is 0x1001, where Web is 0x100E. The words travel as C
// strings, so neither byte may be zero or the value would be cut short there.
constexpr const char *Xml = "\x01\x10";
// Differs from Web in the high byte, and makes "<% %>" blocks VBScript without a language
// directive in the page.
constexpr const char *VbPages = "\x0E\x20";

// List 0 holds the known tags and list 7 the known attributes, where "^data-" matches as a prefix:
// "data-x" gets style 3, the unlisted "zz" gets 4. Tags that are also in list 1 open no fold,
// which is why "<p>" stays level in FoldLevels while "<div>" does not. List 5 serves VBScript.
const std::vector<TestKeywordList> HtmlLists = {
    {0, "a body br div head html img p script span style table"},
    {1, "br img input p"},
    {5, "dim end if rem then"},
    {7, "^data- class href id language src type"},
};

// Sets up lists and properties but no text, so that a caller can supply its own texts, as the
// double-byte test does.
std::unique_ptr<LexerHarness> MakeHarness(const char *option = Web) {
    auto harness = std::make_unique<LexerHarness>("html");
    StoreLowerKeywords(*harness, HtmlLists);
    // Script and SGML words keep their case.
    harness->StoreKeywords(2, "function new return var");
    harness->StoreKeywords(3, "import");
    harness->StoreKeywords(4, "Math");
    harness->StoreKeywords(6, "ATTLIST DOCTYPE ELEMENT ENTITY");
    harness->StoreProperty("fold", "1");
    harness->StoreProperty("lexer.lang", option);
    return harness;
}

// The lists and the option word must be in place before StyleAll, since they decide how the text
// is read. A new harness for each call keeps one case from leaking styles or line states into the
// next.
std::unique_ptr<LexerHarness> Load(std::string_view text, const char *option = Web) {
    auto harness = MakeHarness(option);
    harness->SetText(text);
    harness->StyleAll();
    return harness;
}

// The option comes last and has a default, so a case with two values runs under the Web word and
// XML cases name Xml explicitly.
struct RunCase {
    const char *text;
    const char *runs;
    const char *option = Web;
};

void ExpectRuns(std::initializer_list<RunCase> cases) {
    for (const RunCase &c : cases)
        EXPECT_EQ(RenderStyleRuns(c.text, Load(c.text, c.option)->Styles()), c.runs) << "text: " << c.text;
}

// Without the Xml word, "<!-->" is a complete comment and "--!>" also ends one. An entity needs
// its ";" to get style 10; "&amp" followed by a space gets 2, and a lone "&" is plain text.
TEST(LexHtmlTest, CommentsAndEntities) {
    ExpectRuns({
        {"<!-->", "9'<!-->'"},
        // Under XML rules the comment goes on to the next "-->".
        {"<!-->x-->y", "9'<!-->x-->' 0'y'", Xml},
        {"<!-- a -- b --!>c", "9'<!-- a -- b --!>' 0'c'"},
        {"&amp;", "10'&amp;'"},
        {"&amp x", "2'&amp' 0' x'"},
        {"& x &#38;", "0'& x ' 10'&#38;'"},
    });
}

// A tag missing from list 0 gets style 2, but "my-el" counts as known although it is not listed.
// Values differ by quoting: 6 for double quotes, 7 for single quotes and 17 for none.
TEST(LexHtmlTest, TagsAndAttributes) {
    ExpectRuns({
        {"<div class=\"a\" id='b' data-x=c zz=1>t</div>",
         "1'<div' 8' ' 3'class' 8'=' 6'\"a\"' 8' ' 3'id' 8'=' 7''b'' 8' ' 3'data-x' 8'=' 17'c' 8' ' 4'zz' 8'=' "
         "17'1' 1'>' 0't' 1'</div>'"},
        {"<x>y</x><my-el/>", "2'<x>' 0'y' 2'</x>' 1'<my-el/>'"},
        {"<DIV #a>", "1'<DIV' 8' ' 17'#a' 1'>'"},
        // "/" is part of an unquoted value.
        {"<br/><p a=b/>", "1'<br/><p' 8' ' 4'a' 8'=' 17'b/' 1'>'"},
        // Under XML rules every name is known and keeps its case.
        {"<Root attr='v'/>", "1'<Root' 8' ' 3'attr' 8'=' 7''v'' 1'/>'", Xml},
    });
}

// Inside CDATA, "]]" without ">" is content. The section word is case-sensitive: "cdata" is styled
// 31 and its section ends at the first "]>". An entity reference such as "%e;" is recognised
// between the brackets of a DOCTYPE, but after the declaration has closed it is plain text.
TEST(LexHtmlTest, ProcessingInstructionsCdataAndDeclarations) {
    ExpectRuns({
        {"<?xml version=\"1.0\"?>", "12'<?' 1'xml' 8' ' 3'version' 8'=' 6'\"1.0\"' 12'?>'", Xml},
        {"<![CDATA[a]]b]]>c", "21'<![' 22'CDATA' 21'[' 15'a]]b' 21']]>' 0'c'", Xml},
        {"<![cdata[x]>", "21'<![' 31'cdata' 21'[' 31'x' 21']>'", Xml},
        {"<!DOCTYPE html PUBLIC \"-//W3C\">", "21'<!' 22'DOCTYPE' 21' ' 23'html' 21' PUBLIC ' 24'\"-//W3C\"' 21'>'"},
        {"<!ELEMENT a (#PCDATA|b)* -- c -->",
         "21'<!' 22'ELEMENT' 21' ' 23'a' 21' (' 27'#PCDATA' 21'|b)* ' 29'-- c --' 21'>'", Xml},
        {"<!ATTLIST a #implied>", "21'<!' 22'ATTLIST' 21' ' 23'a' 21' ' 27'#' 26'implied' 21'>'", Xml},
        {"<!ENTITY % e \"x\"> %e; %f x", "21'<!' 22'ENTITY' 21' % ' 23'e' 21' ' 24'\"x\"' 21'>' 0' %e; %f x'", Xml},
        {"<!DOCTYPE r [ %e; %f ]>", "21'<!' 22'DOCTYPE' 21' ' 23'r' 21' [' 31' ' 28'%e;' 31' ' 26'%f ' 21']>'", Xml},
        {"<!FOO x>", "21'<!' 26'FOO x' 21'>'", Xml},
    });
}

// The "<p>" after the end tag is the real check: its style 1 shows that the lexer is back in
// ordinary markup, on the same line and on the next one.
TEST(LexHtmlTest, EndTagWithExclamationEndsAtItsAngleBracket) {
    // The name "!" used to leave the lexer in the declaration state for the
    // rest of the document.
    ExpectRuns({
        {"</! x><p>", "21'</! x>' 1'<p>'"},
        {"</!x y>\n<p>", "21'</!x y>' 0'\\n' 1'<p>'"},
    });
}

// Whether "/" starts a regular expression depends on what precedes it. At the script start and
// after "return" it does (style 61); after a name, ")", "]" or a closed template string it divides
// (style 68). Braces inside "${ }" are nested, so in "${ {b:1}.b }" the first "}" closes the
// object and the second one resumes the template.
TEST(LexHtmlTest, JavaScriptContent) {
    ExpectRuns({
        {"<script>/a/.test(x)</script>", "1'<script>' 61'/a/' 68'.' 76'test' 68'(' 70'x' 68')' 1'</script>'"},
        {"<script>a = b / c / 2; return /x/gi</script>",
         "1'<script>' 70'a' 47' ' 68'=' 47' ' 70'b' 47' ' 68'/' 47' ' 70'c' 47' ' 68'/' 47' ' 56'2' 68';' "
         "47' ' 77'return' 47' ' 61'/x/gi' 1'</script>'"},
        {"<script>(a)/2; [1]/2</script>",
         "1'<script>' 68'(' 70'a' 68')/' 56'2' 68';' 47' ' 68'[' 56'1' 68']/' 56'2' 1'</script>'"},
        {"<script>function f(x) { new Math(); new Q(); i++ }</script>",
         "1'<script>' 77'function' 47' ' 75'f' 68'(' 70'x' 68')' 47' ' 68'{' 47' ' 77'new' 47' ' 88'Math' "
         "68'();' 47' ' 77'new' 47' ' 88'Q' 68'();' 47' ' 70'i' 67'++' 47' ' 68'}' 1'</script>'"},
        {"<script>o = {\"k\" : 1, b: 'v'}; x.new;</script>",
         "1'<script>' 70'o' 47' ' 68'=' 47' ' 68'{' 92'\"k\"' 47' ' 68':' 47' ' 56'1' 68',' 47' ' 92'b' 68':' "
         "47' ' 62''v'' 68'};' 47' ' 70'x' 68'.' 78'new' 68';' 1'</script>'"},
        {"<script>'a\\x41\\n\\u00e9b'</script>", "1'<script>' 62''a' 66'\\x41\\n\\u00e9' 62'b'' 1'</script>'"},
        {"<script>`a${ {b:1}.b }c`/2</script>",
         "1'<script>' 60'`a' 68'${' 47' ' 68'{' 92'b' 68':' 56'1' 68'}.' 70'b' 47' ' 68'}' 60'c`' 68'/' 56'2' "
         "1'</script>'"},
        // An end tag inside a string does not end the script; inside a line
        // comment it does.
        {"<script>'</script>'</script>", "1'<script>' 62''</script>'' 1'</script>'"},
        {"<script>// c </script>x", "1'<script>' 48'// c ' 1'</script>' 0'x'"},
        {"<script>/**/ <!-- x\ny</script>", "1'<script>' 51'/**/' 47' ' 48'<!-- x' 47'\\n' 70'y' 1'</script>'"},
        {"<script src=a />x", "1'<script' 8' ' 3'src' 8'=' 17'a' 8' ' 1'/>' 0'x'"},
    });
}

// ":" has two roles: inside a declaration block it separates property and value, and before a name
// in a selector it belongs to the pseudo-class token. A number with a valid unit gets 102, but
// "2em-x" as a whole becomes 110. The argument of "url(" is 107 when bare and 106 when quoted.
TEST(LexHtmlTest, StyleSheetContent) {
    ExpectRuns({
        {"<style>a{color:red}</style>", "1'<style>' 121'a' 100'{' 117'color' 100':' 108'red' 100'}' 1'</style>'"},
        // ":hover" is one pseudo-class token.
        {"<style>p:hover::after{}</style>", "1'<style>' 121'p' 114':hover' 115'::after' 100'{}' 1'</style>'"},
        {"<style>.c #i [t=v]{}</style>",
         "1'<style>' 100'.' 123'c' 94' ' 100'#' 122'i' 94' ' 100'[' 124't' 100'=' 108'v' 100']{}' 1'</style>'"},
        {"<style>a{color:#fff;b:url(x.png) !important}</style>",
         "1'<style>' 121'a' 100'{' 117'color' 100':' 102'#fff' 100';' 117'b' 100':' 116'url' 100'(' 107'x.png' "
         "100')' 94' ' 100'!' 109'important' 100'}' 1'</style>'"},
        {"<style>a{width:50%;margin:1px 2em-x;unicode-range:u+0-7F}</style>",
         "1'<style>' 121'a' 100'{' 117'width' 100':' 102'50%' 100';' 117'margin' 100':' 102'1px' 94' ' 110'2em-x' "
         "100';' 117'unicode-range' 100':' 103'u+0-7F' 100'}' 1'</style>'"},
        {"<style>a{b:'x\\41y';--c:url(\"d\")}</style>",
         "1'<style>' 121'a' 100'{' 117'b' 100':' 105''x' 104'\\41' 105'y'' 100';' 117'--c' 100':' 116'url' 100'(' "
         "106'\"d\"' 100')}' 1'</style>'"},
        {"<style><!-- @media screen { } --></style>",
         "1'<style>' 99'<!--' 94' ' 112'@media' 94' ' 121'screen' 94' ' 100'{' 94' ' 100'}' 94' ' 99'-->' "
         "1'</style>'"},
        {"<style>/* a */</style>", "1'<style>' 97'/* a */' 1'</style>'"},
    });
}

// In the expected runs 62''' is style 62 on a single quote character. The line end itself already
// has the script's default style 47, both bytes of it for "\r\n".
TEST(LexHtmlTest, UnterminatedStringEndsAtItsLineEnd) {
    // A string whose opening quote is the last byte of its line used to run
    // on into the next line.
    ExpectRuns({
        {"<script>'\nx</script>", "1'<script>' 62''' 47'\\n' 70'x' 1'</script>'"},
        {"<script>\"\r\nx</script>", "1'<script>' 63'\"' 47'\\r\\n' 70'x' 1'</script>'"},
        {"<script>\"ab\nx</script>", "1'<script>' 63'\"ab' 47'\\n' 70'x' 1'</script>'"},
    });
}

// A language named in "<%@ %>" applies to the blocks after it, and a "language" attribute does the
// same for its script element. A server block may interrupt a client string: after "%>" the text
// c' goes on in the string style 62.
TEST(LexHtmlTest, ServerBlocksAndVbScript) {
    ExpectRuns({
        {"<%@ language=\"vbscript\" %><% dim x %>",
         "18'<%@' 19' language=\"vbscript\" ' 18'%><%' 40' ' 44'dim' 40' ' 43'x' 40' ' 18'%>'"},
        {"<% dim x %>", "18'<%' 40' ' 44'dim' 40' ' 43'x' 40' ' 18'%>'", VbPages},
        {"<%-- c --%>x", "18'<%--' 20' c --' 18'%>' 0'x'"},
        {"<script>'a<%= b %>c'</script>", "1'<script>' 62''a' 18'<%=' 47' ' 70'b' 47' ' 18'%>' 62'c'' 1'</script>'"},
        {"<script language=\"vbscript\">rem x\n\"s\" 1+2</script>",
         "1'<script' 8' ' 3'language' 8'=' 6'\"vbscript\"' 1'>' 41'rem x' 40'\\n' 45'\"s\"' 40' ' 42'1' 46'+' 42'2' "
         "1'</script>'"},
    });
}

TEST(LexHtmlTest, FoldLevels) {
    struct FoldCase {
        const char *text;
        const char *levels;
    };
    // Levels here have no upper half: 2400 is the base level 400 with the header flag 2000. Calls
    // spread over lines fold inside a script, so "f(" is 2401 within the element's own fold. An
    // end tag without a start tag leaves the level at 400 instead of going below the base.
    const FoldCase cases[] = {
        {"<div>\n</div>\n", "2400 401 400"},
        {"<p>\n<br>\n</p>\n", "400 400 400 400"},
        {"<div/>\n<x>\n</x>\n", "400 2400 401 400"},
        {"<!--\n-->\n<![CDATA[\n]]>\n", "2400 401 2400 401 400"},
        {"<script>\nf(\n)\n</script>\n", "2400 2401 402 401 400"},
        {"<!DOCTYPE a [\n]>\n", "400 400 400"},
        {"</div>\n", "400 400"},
    };
    for (const FoldCase &c : cases)
        EXPECT_EQ(Load(c.text)->FoldLevelsHex(), c.levels) << "text: " << c.text;
}

TEST(LexHtmlTest, LineStates) {
    struct StateCase {
        const char *text;
        const char *option;
        const char *states;
    };
    // States are hexadecimal, so bit 20 is the leading 1 in 100110. The vbscript directive turns
    // the second digit from the right from 1 into 2, and that value is carried to the next line.
    // An open comment leaves no mark: both of its lines read 110, as a line after a closed tag
    // does.
    const StateCase cases[] = {
        // Bit 20 marks a line that ends inside a start tag.
        {"<a\nhref=x>\n", Web, "100110 110 0"},
        // Server-block language, client language and script nesting.
        {"<script>\nx</script>\n", Web, "111 110 0"},
        {"<%@ language=vbscript %>\nx\n", Web, "120 120 0"},
        {"<!-- a\nb -->\n", Web, "110 110 0"},
        {"<!DOCTYPE r [\n<!ENTITY a 'b'>\n]>\n", Xml, "200110 21F110 110 0"},
        {"<?xml\n?>\n", Xml, "100112 110 0"},
    };
    for (const StateCase &c : cases)
        EXPECT_EQ(Load(c.text, c.option)->LineStatesHex(), c.states) << "text: " << c.text;
}

TEST(LexHtmlTest, RestartBeforeATagThatSpansLines) {
    const std::string text = "<p>\n<a href\n=\"x\">t</a>\n<b>\n";
    auto harness = Load(text);
    const std::string whole = harness->StyleRuns();
    const std::string levels = harness->FoldLevelsHex();
    // Restyle from the line that continues the tag: the call moves back to
    // the tag's first line.
    harness->StyleRange(harness->Document().StartOfLine(2), harness->Length());
    // Comparing with the first pass shows that the restart changes nothing. The written-out runs
    // further down are needed as well, because two passes that were wrong in the same way would
    // still agree.
    EXPECT_EQ(harness->StyleRuns(), whole);
    EXPECT_EQ(harness->FoldLevelsHex(), levels);
    EXPECT_EQ(RenderStyleRuns(text, harness->Styles()),
              "1'<p>' 0'\\n' 1'<a' 8' ' 3'href' 8'\\n=' 6'\"x\"' 1'>' 0't' 1'</a>' 0'\\n' 2'<b>' 0'\\n'");
}

TEST(LexHtmlTest, DoubleByteCharactersAreNeverMarkup) {
    // Shift-JIS: 表 is 0x95 0x5C, ソ 0x83 0x5C and ポ 0x83 0x7C; their trail
    // bytes are a backslash and "|". Each text styles as its single-byte twin
    // with every double-byte character replaced by "Q".
    const std::string cases[] = {
        "<a title=\"\x95\x5C\">x</a>",
        "<a title='\x83\x5C'>x</a>",
        "<a title=\x83\x7C>x</a>",
        "<!-- \x83\x5C -->x",
        "<![CDATA[\x83\x5C]]>x",
        "<script>x = /\x83\x7C/; '\x95\x5C' \"\x83\x5C\" // \x83\x5C\nx</script>",
        "<!DOCTYPE r \"\x95\x5C\" -- \x83\x5C -->x",
    };
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const std::string &text : cases) {
        std::string single = text;
        // Removes two bytes at each lead byte, since a trail byte such as 0x5C lies below 0x81 and
        // would otherwise be left in the twin. For 0x95 0x5C the string becomes one byte shorter,
        // and the loop goes on after the inserted "Q".
        for (std::size_t i = 0; i < single.size(); i++) {
            // The cast is needed where char is signed: 0x95 would then be negative and the
            // comparison would miss it.
            if (static_cast<unsigned char>(single[i]) >= 0x81)
                single.replace(i, 2, "Q");
        }
        pairs.emplace_back(text, single);
    }
    auto harness = MakeHarness();
    ExpectDoubleByteStylesLikeSingleByte(*harness, pairs);
}

} // namespace
} // namespace Tessera::Internal::LexHtmlTests
