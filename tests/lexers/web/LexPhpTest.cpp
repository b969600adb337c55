// Tests of the PHP lexer through the catalogue lexer "php": PHP tokens and
// word classes, strings with interpolation, heredocs, the PHP tags inside
// markup, script and style content, double-byte text and the folder.
#include <memory>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "lexers/LexerHarness.h"
#include "lexers/StyleRunText.h"
#include "lexers/web/LexPhp.h"

namespace Tessera::Internal::LexPhpTests {
namespace {

// Word lists for the "php" lexer, stored by Load in the slot that each index names. A name in slot
// 4 has no "$" although the text has one: "$this" is expected as 157 through "this". "__tostring("
// carries its parenthesis, and the call "__toString()" is expected as 155 where the unlisted
// "bar()" gives 159. An expected style below can depend on a word here, so changing a list can
// break tests far from it.
const std::vector<TestKeywordList> PhpKeywords = {
    {0,
     "abstract array( as class const echo else enum extends function goto if implements interface namespace new return "
     "static trait use"},
    {1, "bool int string void"},
    {2, "stdclass exception"},
    {3, "countable"},
    {4, "_GET _POST GLOBALS this"},
    {5, "__CLASS__ __LINE__ PHP_EOL"},
    {6, "__construct( __tostring("},
    {10, "br hr img input meta"},
    {11, "function new return var let const if"},
    {12, "import export"},
    {13, "Math Object"},
};

// Builds a fresh harness for one text, so no style, fold level or line state carries over from
// another case. Keywords and properties go in before StyleAll, because the single pass it makes
// must already see them. The caller owns the harness and reads styles, fold levels or line states
// from that same pass. The default code page 65001 is UTF-8.
std::unique_ptr<LexerHarness> Load(std::string_view text, int codePage = 65001) {
    auto harness = std::make_unique<LexerHarness>("php");
    // Slots 4 and 5 hold names with capitals, such as "_GET" and "PHP_EOL", and are stored without
    // the lower-case flag. The other slots get the flag, which is why "__tostring(" can stand for
    // "__toString(" in the text.
    for (const TestKeywordList &list : PhpKeywords)
        harness->StoreKeywords(list.index, list.words, list.index == 4 || list.index == 5 ? 0 : KeywordSet::LowerCase);
    // Folding is on for the style tests too, so that FoldLevels can use the same loader as they
    // do.
    harness->StoreProperty("fold", "1");
    harness->SetText(text, codePage);
    harness->StyleAll();
    return harness;
}

// One text and its expected rendering: each run is a style number followed by its bytes in single
// quotes, with runs parted by a space. Neighbouring bytes of the same style share a run even
// across tokens, so ");" is one run.
struct RunCase {
    const char *text;
    // A line end is written as a backslash and "n", while quotes and backslashes of the text stand
    // unescaped. The two characters "\n" in a text and a real line end therefore look alike here,
    // as in the nowdoc case, where one follows the other.
    const char *runs;
};

void ExpectRuns(std::initializer_list<RunCase> cases, int codePage = 65001) {
    // The temporary harness lives until the whole comparison ends, so its styles can be read in
    // the same expression. EXPECT_EQ lets the remaining cases run after a failure, and the message
    // names the text that failed. Texts are C strings and end at the first zero byte.
    for (const RunCase &c : cases)
        EXPECT_EQ(RenderStyleRuns(c.text, Load(c.text, codePage)->Styles()), c.runs) << "text: " << c.text;
}

TEST(LexPhpTest, PhpBlockInMarkup) {
    // The last case holds both outcomes of that comparison. After "<?PHP" the "x" is styled 3,
    // like an attribute name in a tag. After "<?php" the PHP code starts at once, so the "x"
    // touching it becomes a PHP word, 147. "?>" and the next "<?php" share style 16 and merge into
    // one run.
    ExpectRuns({
        {"<?php $x = 1; ?>", "16'<?php' 126' ' 146'$x' 126' ' 133'=' 126' ' 132'1' 133';' 126' ' 16'?>'"},
        {"a<?= $b ?>c", "0'a' 16'<?=' 126' ' 146'$b' 126' ' 16'?>' 0'c'"},
        // Only the three bytes after "<?" are compared, in exact case.
        {"<?PHP x ?><?phpx y ?>", "16'<?PHP' 8' ' 3'x' 8' ' 16'?><?php' 147'x' 126' ' 147'y' 126' ' 16'?>'"},
    });
}

// The comment style stops before the line end, which is already markup (0), so the tag on the next
// line is recognised as usual. The PHP block has no "?>" and runs to the end of the text.
TEST(LexPhpTest, ShebangLineIsACommentBeforeTheMarkup) {
    auto harness = Load("#!/usr/bin/php -q\n<p><?php echo 1;\n");
    EXPECT_EQ(RenderStyleRuns("#!/usr/bin/php -q\n<p><?php echo 1;\n", harness->Styles()),
              "127'#!/usr/bin/php -q' 0'\\n' 1'<p>' 16'<?php' 126' ' 149'echo' 126' ' 132'1' 133';' 126'\\n'");
}

// The same kind of name gets its style from its neighbours: the word before it ("class" 151,
// "interface" 152, "trait" 153, "enum" 154, "function" 158) or what follows it, as "(" for the
// call "bar" (159), "::" for "Baz" (151), a variable for "Q" (151) and ":" for the label "done"
// (161).
TEST(LexPhpTest, WordClasses) {
    ExpectRuns({
        {"<?php class A extends B implements Countable {}",
         "16'<?php' 126' ' 149'class' 126' ' 151'A' 126' ' 149'extends' 126' ' 151'B' 126' ' 149'implements' 126' ' "
         "152'Countable' 126' ' 133'{}'"},
        {"<?php interface I {} trait T {} enum E {} function f() {} new stdClass;",
         "16'<?php' 126' ' 149'interface' 126' ' 152'I' 126' ' 133'{}' 126' ' 149'trait' 126' ' 153'T' 126' ' 133'{}' "
         "126' ' 149'enum' 126' ' 154'E' 126' ' 133'{}' 126' ' 149'function' 126' ' 158'f' 133'()' 126' ' 133'{}' 126' "
         "' 149'new' 126' ' 151'stdClass' 133';'"},
        {"<?php function __construct() {} __toString(); bar(); $this; $_GET; __LINE__;",
         "16'<?php' 126' ' 149'function' 126' ' 155'__construct' 133'()' 126' ' 133'{}' 126' ' 155'__toString' "
         "133'();' 126' ' 159'bar' 133'();' 126' ' 157'$this' 133';' 126' ' 157'$_GET' 133';' 126' ' 156'__LINE__' "
         "133';'"},
        {"<?php FOO; Baz::x; Q $v; int $i; x; { done: }",
         "16'<?php' 126' ' 160'FOO' 133';' 126' ' 151'Baz' 133'::' 147'x' 133';' 126' ' 151'Q' 126' ' 146'$v' 133';' "
         "126' ' 150'int' 126' ' 146'$i' 133';' 126' ' 147'x' 133';' 126' ' 133'{' 126' ' 161'done' 133':' 126' ' "
         "133'}'"},
        // After "const" a name before "=" is the constant; a type name before it makes the next name the constant.
        {"<?php const MAX = 1; const Type name = 2;",
         "16'<?php' 126' ' 149'const' 126' ' 160'MAX' 126' ' 133'=' 126' ' 132'1' 133';' 126' ' 149'const' 126' ' "
         "147'Type' 126' ' 160'name' 126' ' 133'=' 126' ' 132'2' 133';'"},
        {"<?php #[Attr(1), Other] $a[1];", "16'<?php' 126' ' 148'#' 133'[' 148'Attr' 133'(' 132'1' 133'),' 126' ' "
                                           "148'Other' 133']' 126' ' 146'$a' 133'[' 132'1' 133'];'"},
        {"<?php use A\\B;\nuse C;",
         "16'<?php' 126' ' 149'use' 126' ' 160'A' 133'\\' 160'B' 133';' 126'\\n' 149'use' 126' ' 160'C' 133';'"},
    });
}

// A variable directly in a string is 144, but inside "{$...}" it is 146 as in plain code, and the
// operators of both forms are 134. Single quotes take only the escape "\'" here: "\n" and "$x"
// stay plain string text, yet "%d" is still marked as a specifier. "5% 7" shows that a percent
// sign followed by a space is not one.
TEST(LexPhpTest, StringsInterpolationAndSpecifiers) {
    ExpectRuns({
        {"<?php \"a $b[1] {$c->d} ${e} $f->g\";",
         "16'<?php' 126' ' 139'\"a ' 144'$b' 134'[' 132'1' 134']' 139' ' 134'{' 146'$c' 134'->' 147'd' 134'}' 139' ' "
         "134'${' 147'e' 134'}' 139' ' 144'$f' 134'->' 145'g' 139'\"' 133';'"},
        {"<?php \"\\n\\x41\\101\\u{1F600}\\q\";",
         "16'<?php' 126' ' 139'\"' 135'\\n\\x41\\101\\u{1F600}\\q' 139'\"' 133';'"},
        {"<?php 'it\\'s \\n $x %d';", "16'<?php' 126' ' 137''it' 135'\\'' 137's \\n $x ' 136'%d' 137''' 133';'"},
        {"<?php `ls $dir`;", "16'<?php' 126' ' 138'`ls ' 144'$dir' 138'`' 133';'"},
        {"<?php \"%05.2f %1$'*10s %% 5% 7 %x\";",
         "16'<?php' 126' ' 139'\"' 136'%05.2f' 139' ' 136'%1$'*10s' 139' ' 136'%%' 139' 5% 7 ' 136'%x' 139'\"' 133';'"},
        // A "%" in a URL is an escape of the URL, not a specifier.
        {"<?php \"http://a/%20b %s\";", "16'<?php' 126' ' 139'\"http://a/%20b ' 136'%s' 139'\"' 133';'"},
    });
}

// The opening label has a style of its own (142, or 143 for a nowdoc), while the closing one keeps
// the body style. It may be indented, as "  EOT", and must be a whole word: "QX" does not end a
// heredoc labelled "Q". The ";" styled 133 afterwards proves that the body has ended.
TEST(LexPhpTest, HeredocsAndNowdocs) {
    ExpectRuns({
        {"<?php $a = <<<EOT\nx $y {$z}\n  EOT;\n",
         "16'<?php' 126' ' 146'$a' 126' ' 133'=' 126' ' 140'<<<' 142'EOT' 140'\\nx ' 144'$y' 140' ' 134'{' 146'$z' "
         "134'}' 140'\\n  EOT' 133';' 126'\\n'"},
        {"<?php $a = <<<\"Q\"\nQX\nQ;\n",
         "16'<?php' 126' ' 146'$a' 126' ' 133'=' 126' ' 140'<<<\"' 142'Q' 140'\"\\nQX\\nQ' 133';' 126'\\n'"},
        {"<?php $b = <<<'N'\n$z %s \\n\nN;\n", "16'<?php' 126' ' 146'$b' 126' ' 133'=' 126' ' 141'<<<'' 143'N' "
                                               "141''\\n$z ' 136'%s' 141' \\n\\nN' 133';' 126'\\n'"},
    });
}

// "?>" ends both kinds of one-line comment and returns to markup, but is ordinary content in a
// block comment or a string. In the documentation comment the "}" that ends "{@see" takes the tag
// style 130 again, while the text between stays 129.
TEST(LexPhpTest, CloseTagInsideStringsAndComments) {
    ExpectRuns({
        {"<?php // c ?> <b>", "16'<?php' 126' ' 127'// c ' 16'?>' 0' ' 1'<b>'"},
        {"<?php # c ?>t", "16'<?php' 126' ' 127'# c ' 16'?>' 0't'"},
        {"<?php /* ?> */ \"?>\" '?>' ?>t",
         "16'<?php' 126' ' 128'/* ?> */' 126' ' 139'\"?>\"' 126' ' 137''?>'' 126' ' 16'?>' 0't'"},
        {"<?php /* TODO: x */ # FIXME(y)",
         "16'<?php' 126' ' 128'/* ' 131'TODO' 128': x */' 126' ' 127'# ' 131'FIXME' 127'(y)'"},
        {"<?php /** @param x {@see y} */",
         "16'<?php' 126' ' 129'/** ' 130'@param' 129' x ' 130'{@see' 129' y' 130'}' 129' */'"},
    });
}

TEST(LexPhpTest, Markup) {
    // In the third case "<!-->" does not close itself: the second comment runs on over "still" up
    // to the "-->" that ends "<!--->". In "<a <b>" a new "<" starts a tag although the first was
    // never closed. PHP inside an attribute value hands back to the value's style 6 after "?>",
    // and its ";" is expected as 134 there instead of 133.
    ExpectRuns({
        {"<!DOCTYPE html>\n", "22'<!DOCTYPE' 21' ' 23'html' 22'>' 0'\\n'"},
        {"<a href=\"x\" t='y' v=1 w=k>&amp; &x &#38;</a>",
         "1'<a' 8' ' 3'href' 8'=' 6'\"x\"' 8' ' 3't' 8'=' 7''y'' 8' ' 3'v' 8'=' 17'1' 8' ' 3'w' 8'=' 3'k' 1'>' "
         "10'&amp;' 0' ' 2'&x' 0' ' 10'&#38;' 1'</a>'"},
        {"<!-- c --><!-->still<!--->t", "9'<!-- c --><!-->still<!--->' 0't'"},
        {"<![CDATA[ <x> ]]><?xml v=\"1\"?>", "15'<![CDATA[ <x> ]]>' 16'<?xml' 8' ' 3'v' 8'=' 6'\"1\"' 16'?>'"},
        {"<a <b>", "1'<a' 8' ' 1'<b>'"},
        {"<a href=\"<?php echo $u; ?>\">",
         "1'<a' 8' ' 3'href' 8'=' 6'\"' 16'<?php' 126' ' 149'echo' 126' ' 146'$u' 134';' 126' ' 16'?>' 6'\"' 1'>'"},
    });
}

// In the template string the inner "}" closes only the object, and the second one ends "${", so
// the lexer must count braces to find its way back to style 60. "k:" inside the object is a key
// (92), while "x:" at statement level is a label (93). A script tag ending in "/>" has no content,
// so the "t" after it is markup. "</style>" inside a quoted style string does not end the sheet.
TEST(LexPhpTest, ScriptAndStyleContent) {
    ExpectRuns({
        {"<script>var a = 'x' + `t${ {k: 1} }`; f(1); // TODO c\n/** @p */ x: 2</script>t",
         "1'<script>' 77'var' 47' ' 70'a' 47' ' 68'=' 47' ' 62''x'' 47' ' 68'+' 47' ' 60'`t' 69'${' 47' ' 69'{' 92'k' "
         "68':' 47' ' 56'1' 69'}' 47' ' 69'}' 60'`' 68';' 47' ' 76'f' 68'(' 56'1' 68');' 47' ' 48'// ' 55'TODO' 48' c' "
         "47'\\n' 51'/** ' 53'@p' 51' */' 47' ' 93'x' 68':' 47' ' 56'2' 1'</script>' 0't'"},
        {"<script>s = '<?php echo 1 ?>';</script>", "1'<script>' 70's' 47' ' 68'=' 47' ' 62''' 16'<?php' 126' ' "
                                                    "149'echo' 126' ' 132'1' 126' ' 16'?>' 62''' 68';' 1'</script>'"},
        {"<script src=a />t", "1'<script' 8' ' 3'src' 8'=' 3'a' 8' ' 1'/>' 0't'"},
        {"<style>p.c, #i { color: red; width: 2px } /* c */ @media x</style>t",
         "1'<style>' 121'p' 100'.' 123'c' 100',' 94' ' 100'#' 122'i' 94' ' 100'{' 94' ' 117'color' 100':' 94' ' "
         "108'red' 100';' 94' ' 117'width' 100':' 94' ' 102'2px' 94' ' 100'}' 94' ' 97'/* c */' 94' ' 112'@media' 94' "
         "' 121'x' 1'</style>' 0't'"},
        {"<style>a { content: '</style>' }</style>",
         "1'<style>' 121'a' 94' ' 100'{' 94' ' 117'content' 100':' 94' ' 105''</style>'' 94' ' 100'}' 1'</style>'"},
    });
}

// One colon gives 114 and two give 115, with the colons inside the run. The ":y" after a value is
// expected as 114 as well, so that style is not confined to selectors. "IMPORTANT" matches in
// capitals.
TEST(LexPhpTest, StyleSelectorsAndImportant) {
    ExpectRuns({
        {"<style>a:hover, p::first-line { color: red !IMPORTANT; b: x:y }</style>",
         "1'<style>' 121'a' 114':hover' 100',' 94' ' 121'p' 115'::first-line' 94' ' 100'{' 94' ' 117'color' 100':' 94' "
         "' 108'red' 94' ' 100'!' 109'IMPORTANT' 100';' 94' ' 117'b' 100':' 94' ' 108'x' 114':y' 94' ' 100'}' "
         "1'</style>'"},
    });
}

TEST(LexPhpTest, StyleValuesUrlsAndRanges) {
    // Blanks inside a bare url belong to its run, and the escaped "\)" does not end it. In
    // "u+1234567" the range stops after "123456" and the "7" becomes a number. The "\?" in the
    // literals keeps two question marks and a quote from being read as a trigraph where a compiler
    // still replaces those.
    ExpectRuns({
        // A bare url argument is a string of its own; a quoted one is an ordinary string.
        {"<style>a { b: url( x\\)y.png ) c; d: URL('q') }</style>",
         "1'<style>' 121'a' 94' ' 100'{' 94' ' 117'b' 100':' 94' ' 116'url' 100'(' 107' x' 104'\\)' 107'y.png ' "
         "100')' 94' ' 108'c' 100';' 94' ' 117'd' 100':' 94' ' 116'URL' 100'(' 105''q'' 100')' 94' ' 100'}' "
         "1'</style>'"},
        {"<style>a { b: url() rgb(1, 2) }</style>",
         "1'<style>' 121'a' 94' ' 100'{' 94' ' 117'b' 100':' 94' ' 116'url' 100'()' 94' ' 116'rgb' 100'(' 102'1' "
         "100',' 94' ' 102'2' 100')' 94' ' 100'}' 1'</style>'"},
        // Unicode ranges after ":" or ",", at most six digits a side.
        {"<style>a { r: U+0025-00ff, u+4?\?, u+1234567 }</style>",
         "1'<style>' 121'a' 94' ' 100'{' 94' ' 117'r' 100':' 94' ' 103'U+0025-00ff' 100',' 94' ' 103'u+4?\?' "
         "100',' 94' ' 103'u+123456' 102'7' 94' ' 100'}' 1'</style>'"},
        // Not a range: outside a declaration, or after a value.
        {"<style>u+a { b: x u+1 }</style>",
         "1'<style>' 121'u' 100'+' 121'a' 94' ' 100'{' 94' ' 117'b' 100':' 94' ' 108'x' 94' ' 108'u' 100'+' 102'1' "
         "94' ' 100'}' 1'</style>'"},
        // Dimensions: units belong to the number, a "-name" after it makes a dimension.
        {"<style>a { w: 2px 50% 1e3-x .5em }</style>",
         "1'<style>' 121'a' 94' ' 100'{' 94' ' 117'w' 100':' 94' ' 102'2px' 94' ' 102'50%' 94' ' 110'1e3-x' 94' ' "
         "102'.5em' 94' ' 100'}' 1'</style>'"},
        // A byte above 0x7F in a number turns it into a dimension too.
        {"<style>a { w: 2\xC3\xA9x }</style>",
         "1'<style>' 121'a' 94' ' 100'{' 94' ' 117'w' 100':' 94' ' 110'2\xC3\xA9x' 94' ' 100'}' 1'</style>'"},
    });
}

TEST(LexPhpTest, StyleColoursAndMarkupComments) {
    // A single hexadecimal digit is enough for a colour, as in "#1". In the last case "<!--" and
    // "-->" are tokens of their own (99) and do not hide what stands between them: "a {}" is still
    // styled as a rule.
    ExpectRuns({
        // "#" and hexadecimal digits are a colour in a value, an id in a selector.
        {"<style>#a0 { c: #A0f; --v: #1 !important }</style>",
         "1'<style>' 100'#' 122'a0' 94' ' 100'{' 94' ' 117'c' 100':' 94' ' 102'#A0f' 100';' 94' ' 117'--v' 100':' "
         "94' ' 102'#1' 94' ' 100'!' 109'important' 94' ' 100'}' 1'</style>'"},
        // Only "!" right before it makes "important" special.
        {"<style>a { b: important }</style>",
         "1'<style>' 121'a' 94' ' 100'{' 94' ' 117'b' 100':' 94' ' 108'important' 94' ' 100'}' 1'</style>'"},
        {"<style><!-- a {} --></style>", "1'<style>' 99'<!--' 94' ' 121'a' 94' ' 100'{}' 94' ' 99'-->' 1'</style>'"},
    });
}

TEST(LexPhpTest, StyleDeclarationsInNestedRules) {
    // Blanks between a property and its colon do not matter, as "--x :" shows. The name "i" in the
    // parentheses of "f" gets 113, not the 108 of a plain value.
    ExpectRuns({
        // A property at the start of a declaration opens it, ";" and braces close it,
        // so the rule inside an at-rule's block is a selector again.
        {"<style>@media print { a { color:red; --x : f(i) } }</style>",
         "1'<style>' 112'@media' 94' ' 121'print' 94' ' 100'{' 94' ' 121'a' 94' ' 100'{' 94' ' 117'color' 100':' "
         "108'red' 100';' 94' ' 117'--x' 94' ' 100':' 94' ' 116'f' 100'(' 113'i' 100')' 94' ' 100'}' 94' ' 100'}' "
         "1'</style>'"},
    });
}

TEST(LexPhpTest, StyleSelectorParentheses) {
    ExpectRuns({
        // Names inside ":not(...)" are elements; inside "[...]" attributes.
        {"<style>a:not(p, [t]) {}</style>",
         "1'<style>' 121'a' 114':not' 100'(' 121'p' 100',' 94' ' 100'[' 124't' 100'])' 94' ' 100'{}' 1'</style>'"},
        // Features of a media query are properties.
        {"<style>@media (min-width: 2em) {}</style>",
         "1'<style>' 112'@media' 94' ' 100'(' 117'min-width' 100':' 94' ' 102'2em' 100')' 94' ' 100'{}' "
         "1'</style>'"},
    });
}

// What precedes a "/" decides its meaning: after "=" or "return" it opens a regular expression,
// after a name, a number or ")" it divides. A slash in square brackets or after a backslash does
// not close the expression, and the flags "gi" belong to it. An unclosed one ends with its line,
// so "k" is a word again. "-->" at the start of the script makes the rest of that line a comment.
TEST(LexPhpTest, ScriptRegularExpressionsAndDivision) {
    ExpectRuns({
        {"<script>r = /a[/]\\//gi; x = a / 2 / (b) / c; return /x/;</script>",
         "1'<script>' 70'r' 47' ' 68'=' 47' ' 61'/a[/]\\//gi' 68';' 47' ' 70'x' 47' ' 68'=' 47' ' 70'a' 47' ' 68'/' "
         "47' ' 56'2' 47' ' 68'/' 47' ' 68'(' 70'b' 68')' 47' ' 68'/' 47' ' 70'c' 68';' 47' ' 77'return' 47' ' 61'/x/' "
         "68';' 1'</script>'"},
        {"<script>i++; q = /open\nk</script>",
         "1'<script>' 70'i' 67'++' 68';' 47' ' 70'q' 47' ' 68'=' 47' ' 61'/open' 47'\\n' 70'k' 1'</script>'"},
        {"<script>--> rest\nx</script>", "1'<script>' 48'--> rest' 47'\\n' 70'x' 1'</script>'"},
    });
}

// Code page 932 makes the lexer take lead and trail byte together. Read alone, the 0x5C before a
// closing quote would escape that quote, and the string would run on into the code after it.
TEST(LexPhpTest, DoubleByteCharactersAreNeverMarkupOrQuotes) {
    // 0x5C (backslash) and 0x7C ("|") as trail bytes of Shift-JIS characters.
    ExpectRuns(
        {{"<a t=\"\x95\x5C\">\x83\x5C</a><a t=\x83\x5C>\x83\x7C</a>",
          "1'<a' 8' ' 3't' 8'=' 6'\"\x95\\\"' 1'>' 0'\x83\\' 1'</a><a' 8' ' 3't' 8'=' 17'\x83\\' 1'>' 0'\x83|' "
          "1'</a>'"},
         {"<?php $s = '\x83\x5C'; $t = \"\x95\x5C\"; /* \x83\x7C */ ?>x",
          "16'<?php' 126' ' 146'$s' 126' ' 133'=' 126' ' 137''\x83\\'' 133';' 126' ' 146'$t' 126' ' 133'=' 126' ' "
          "139'\"\x95\\\"' 133';' 126' ' 128'/* \x83| */' 126' ' 16'?>' 0'x'"},
         {"<!-- \x95\x5C --><?php # \x83\x5C ?>y", "9'<!-- \x95\\ -->' 16'<?php' 126' ' 127'# \x83\\ ' 16'?>' 0'y'"},
         {"<?php $h = <<<E\n\x83\x5C\nE;\n",
          "16'<?php' 126' ' 146'$h' 126' ' 133'=' 126' ' 140'<<<' 142'E' 140'\\n\x83\\\\nE' 133';' 126'\\n'"},
         // A label of double-byte characters closes only when whole.
         {"<?php <<<\x95\x5C\n\x95\x5C\x83\x5C\n\x95\x5C;\n",
          "16'<?php' 126' ' 140'<<<' 142'\x95\\' 140'\\n\x95\\\x83\\\\n\x95\\' 133';' 126'\\n'"}},
        932);
}

TEST(LexPhpTest, FoldLevels) {
    struct FoldCase {
        const char *text;
        // One hexadecimal value for each line, including the empty one after the last line end, so
        // a text with five line ends needs six values.
        const char *levels;
    };
    // Two adjacent "//" lines fold (4022401, then 4010402), but the lone "#" line gets the same
    // 4010401 as the plain statement after it. For a brace on its own line the fold starts at the
    // "if" line above it. "f({" opens two levels at once, and "});" closes both.
    const FoldCase cases[] = {
        // A void element ending in "/>" neither opens nor closes a fold.
        {"<div>\n<br class=x />\n<br class=y />\n<hr class=\"z\" />\n</div>\n",
         "4012400 4010401 4010401 4010401 4000401 400"},
        {"<?php\nif (a)\n{\n  f();\n}\n?>\n", "4012400 4022401 4020402 4020402 4010402 4000401 400"},
        {"<?php\n// a\n// b\nx;\n# single\ny;\n", "4012400 4022401 4010402 4010401 4010401 4010401 400"},
        {"<?php\nuse A;\nuse B;\nuse C;\nx;\n", "4012400 4022401 4020402 4010402 4010401 400"},
        {"<?php\n$s = 'a\nb';\n/* c\nd */\n", "4012400 4022401 4010402 4022401 4010402 400"},
        {"<script>\nf({\n});\n</script>\n", "4012400 4032401 4010403 4000401 400"},
    };
    for (const FoldCase &c : cases)
        EXPECT_EQ(Load(c.text)->FoldLevelsHex(), c.levels) << "text: " << c.text;
}

TEST(LexPhpTest, LineStates) {
    struct StateCase {
        const char *text;
        // What is still open at the end of each line, in hexadecimal, again with a value for the
        // empty last line. "E;" closes the heredoc, so its own line already has 0.
        const char *states;
    };
    // In the url case the first line ends inside both the declaration and the parenthesis, 120.
    // The ")" on the next line leaves 20, and the "}" after it leaves 0. The nested pseudo-classes
    // start with 20200 and drop to 0 on the line that closes both parentheses.
    const StateCase cases[] = {
        // Heredoc bodies and open interpolations need their context: bit 2.
        {"<?php $a = <<<E\nx\nE;\n", "4 4 0 0"},
        {"<?php \"{$a\n}\";\n", "4 0 0"},
        // A script string continued by a backslash: bit 4; comment lines bit 0.
        {"<script>s = 'a\\\nb';\n// c\n</script>\n", "10 0 1 0 0"},
        // Style-sheet declaration and parenthesis depth.
        {"<style>a { b: f(\n1) }\n</style>\n", "120 0 0 0"},
        // Pseudo-class parentheses open across lines keep their own depth.
        {"<style>a:not(:is(\np)) {}\n</style>\n", "20200 0 0 0"},
        {"<style>a { b: url(\nx)\n}\n</style>\n", "120 20 0 0 0"},
        {"<?php #[A(\n1)]\n", "8 0 0"},
    };
    for (const StateCase &c : cases)
        EXPECT_EQ(Load(c.text)->LineStatesHex(), c.states) << "text: " << c.text;
}

} // namespace
} // namespace Tessera::Internal::LexPhpTests
