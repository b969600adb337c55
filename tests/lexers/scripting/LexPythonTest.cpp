// Tests of the Python colouriser through the catalogue lexer "python": style
// runs of snippets, line states, the indentation folder's levels over them,
// double-byte text and restarts inside strings and fields.
#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "lexers/LexerHarness.h"
#include "lexers/StyleRunText.h"
#include "lexers/scripting/LexPython.h"

namespace Tessera::Internal::LexPythonTests {
namespace {

// Stand-ins for the scheme's lists (list index, words).
struct KeywordList {
    int index;
    const char *words;
};

constexpr KeywordList PythonLists[] = {
    {0, "and as assert async await break case class continue def del elif else except finally for from global if "
        "import in is lambda lazy match nonlocal not or pass print raise return try type while with yield"},
    {1, "bool bytearray bytes complex dict float frozenset int list object set str tuple xrange"},
    {2, "Ellipsis False None NotImplemented True __debug__ __main__ self"},
    {3, "abs( all( any( enumerate( isinstance( len( open( print( range( super( type("},
    {4, "__all__ __dict__ __doc__ __file__ __name__"},
    {5, "__add__( __eq__( __init__( __repr__( __str__("},
    {6, "ABC ArgumentParser AttributeError BaseException Exception ValueError"},
};

std::unique_ptr<LexerHarness> Load(std::string_view text, int codePage = 65001) {
    auto harness = std::make_unique<LexerHarness>("python");
    for (const KeywordList &list : PythonLists)
        harness->StoreKeywords(list.index, list.words);
    harness->StoreProperty("fold", "1");
    harness->SetText(text, codePage);
    harness->StyleAll();
    return harness;
}

std::string Lex(std::string_view text) {
    return RenderStyleRuns(text, Load(text)->Styles());
}

struct RunCase {
    const char *text;
    const char *runs;
};

void ExpectRuns(std::initializer_list<RunCase> cases) {
    for (const RunCase &c : cases)
        EXPECT_EQ(Lex(c.text), c.runs) << "text: " << c.text;
}

TEST(LexPythonTest, FStringFieldsAndFormatSpecs) {
    ExpectRuns({
        {"f'{x!r:>10}'", "48'f'' 11'{' 12'x' 20'!r:>10' 11'}' 48'''"},
        {"f'{a:{b}}'", "48'f'' 11'{' 12'a' 20':' 11'{' 12'b' 11'}}' 48'''"},
        // "=" ends the expression (debug form); "!=" stays an operator.
        {"f'{x=}'", "48'f'' 11'{' 12'x' 48'=' 11'}' 48'''"},
        {"f'{x!=y}'", "48'f'' 11'{' 12'x' 11'!=' 12'y' 11'}' 48'''"},
        // Brackets keep ":" inside the expression; "#" in a field is a comment.
        {"f'{d[1:2]:x}'", "48'f'' 11'{' 12'd' 11'[' 5'1' 11':' 5'2' 11']' 20':x' 11'}' 48'''"},
        {"f'{{x}}'", "48'f'' 19'{{' 48'x' 19'}}' 48'''"},
        {"f'a}b'", "48'f'a' 11'}' 48'b''"},
        // A nested f-string pushes its own field record.
        {"f'{f\"{y}\"}'", "48'f'' 11'{' 49'f\"' 11'{' 12'y' 11'}' 49'\"' 11'}' 48'''"},
        {"f'{x:%Y}'", "48'f'' 11'{' 12'x' 20':%Y' 11'}' 48'''"},
        {"f'{x:*^+#012_.3f}'", "48'f'' 11'{' 12'x' 20':*^+#012_.3f' 11'}' 48'''"},
        {"rf'{x}\\d'", "52'rf'' 11'{' 12'x' 11'}' 52'\\d''"},
    });
}

TEST(LexPythonTest, PlaceholdersAndPercentDirectives) {
    ExpectRuns({
        {"'{0[1]:>5}'", "40''' 21'{0[1]' 20':>5' 21'}' 40'''"},
        {"'{name.attr}'", "40''' 21'{name.attr}' 40'''"},
        {"'{a b}'", "40''{a b}''"},
        {"'{{x}}'", "40''' 19'{{' 40'x' 19'}}' 40'''"},
        {"'{}{!r}'", "40''' 21'{}{' 20'!r' 21'}' 40'''"},
        {"'%(name)s'", "40''' 20'%' 21'(name)' 20's' 40'''"},
        {"'%prog'", "40''' 20'%' 21'prog' 40'''"},
        {"'%default'", "40''' 20'%' 21'default' 40'''"},
        {"'100% sure'", "40''100% sure''"},
        {"'%5.2f'", "40''' 20'%5.2f' 40'''"},
        {"'%Y-%m-%d'", "40''' 20'%Y' 40'-' 20'%m' 40'-' 20'%d' 40'''"},
        {"'%% %:z %q'", "40''' 20'%%' 40' ' 20'%:z' 40' %q''"},
        // Escaped bytes of a URL are no directives until a blank ends the URL.
        {"'http://a/%20b %s'", "40''http://a/%20b ' 20'%s' 40'''"},
        {"'${name}$x$$'", "40''' 22'${name}$x' 19'$$' 40'''"},
        {"b'{x}$y'", "56'b'{x}$y''"},
    });
}

TEST(LexPythonTest, EscapesAndPrefixes) {
    ExpectRuns({
        {"r'\\''", "44'r'\\'''"},
        {"b'\\u1234'", "56'b'' 19'\\u' 56'1234''"},
        {"'\\101\\x41g\\N'", "40''' 19'\\101\\x41' 40'g' 19'\\N' 40'''"},
        {"'\\u00e9\\U0001F600F'", "40''' 19'\\u00e9\\U0001F600' 40'F''"},
        {"rb'x' BR'x' Rb'x'", "60'rb'x'' 0' ' 60'BR'x'' 0' ' 60'Rb'x''"},
        {"ur'x' t'x' u\"x\" B\"x\"", "44'ur'x'' 0' ' 48't'x'' 0' ' 41'u\"x\"' 0' ' 57'B\"x\"'"},
        {"rbx = bar", "12'rbx' 0' ' 10'=' 0' ' 12'bar'"},
        {"'''a\nb''' \"\"\"c\"\"\"", "42''''a\\nb'''' 0' ' 43'\"\"\"c\"\"\"'"},
        {"f'''{\nx}'''", "50'f'''' 11'{' 0'\\n' 12'x' 11'}' 50'''''"},
        // An unclosed one-line string ends at the line end unless a backslash
        // continues it.
        {"'abc\nx", "40''abc\\n' 12'x'"},
        {"'abc\\\nx'", "40''abc\\\\nx''"},
    });
}

TEST(LexPythonTest, DictionaryKeys) {
    ExpectRuns({
        {"{'a': 1, 'b': 2}", "10'{' 23''a'' 10':' 0' ' 5'1' 10',' 0' ' 23''b'' 10':' 0' ' 5'2' 10'}'"},
        {"f('a', 'b')", "18'f' 10'(' 40''a'' 10',' 0' ' 40''b'' 10')'"},
        // A u-prefixed string takes part like a bare one.
        {"{u'a': 1}", "10'{' 23'u'a'' 10':' 0' ' 5'1' 10'}'"},
        {"{b'a': 1}", "10'{' 56'b'a'' 10':' 0' ' 5'1' 10'}'"},
        // A key continued over a backslash is no longer a one-line string.
        {"{'a\\\nb': 1}", "10'{' 40''a\\\\nb'' 10':' 0' ' 5'1' 10'}'"},
    });
}

TEST(LexPythonTest, WordsKeywordsAndSoftKeywords) {
    ExpectRuns({
        {"def __init__(self):", "6'def' 0' ' 17'__init__' 10'(' 15'self' 10'):'"},
        {"def run():", "6'def' 0' ' 9'run' 10'():'"},
        {"raise MyError(1)", "6'raise' 0' ' 8'MyError' 10'(' 5'1' 10')'"},
        {"class A(B): pass", "6'class' 0' ' 8'A' 10'(' 12'B' 10'):' 0' ' 6'pass'"},
        {"x = len(s) + str.y + __doc__", "12'x' 0' ' 10'=' 0' ' 14'len' 10'(' 12's' 10')' 0' ' 10'+' 0' ' 7'str' "
                                         "10'.' 12'y' 0' ' 10'+' 0' ' 16'__doc__'"},
        {"type X = int", "6'type' 0' ' 12'X' 0' ' 10'=' 0' ' 7'int'"},
        {"type(x)", "14'type' 10'(' 12'x' 10')'"},
        {"match = 3", "12'match' 0' ' 10'=' 0' ' 5'3'"},
        {"match x:", "6'match' 0' ' 12'x' 10':'"},
        {"case [a, b]:", "6'case' 0' ' 10'[' 12'a' 10',' 0' ' 12'b' 10']:'"},
        {"y.match(z)", "12'y' 10'.' 18'match' 10'(' 12'z' 10')'"},
        {"match -x:", "6'match' 0' ' 10'-' 12'x' 10':'"},
        {"match += 1", "12'match' 0' ' 10'+=' 0' ' 5'1'"},
        {"x = 1; match y:", "12'x' 0' ' 10'=' 0' ' 5'1' 10';' 0' ' 12'match' 0' ' 12'y' 10':'"},
        // Long names are looked up by their first 31 bytes.
        {"abcdefghijklmnopqrstuvwxyzABCDEFG", "12'abcdefghijklmnopqrstuvwxyzABCDEFG'"},
    });
}

TEST(LexPythonTest, NumbersOperatorsDecoratorsComments) {
    ExpectRuns({
        {"1..2 0x1F 1_000 1e-5 2j 3.14j", "5'1' 10'.' 5'.2' 0' ' 5'0x1F' 0' ' 5'1_000' 0' ' 5'1e-5' 0' ' 5'2j' 0' ' "
                                          "5'3.14j'"},
        {"@property\n@app.route\na @ b", "13'@property' 0'\\n' 13'@app' 10'.' 13'route' 0'\\n' 12'a' 0' ' 10'@' 0' ' "
                                         "12'b'"},
        {"x # TODO: y\n", "12'x' 0' ' 1'# ' 4'TODO' 1': y\\n'"},
        {"# NOTE this", "1'# ' 4'NOTE' 1' this'"},
        {"# f'{x}'", "1'# f'{x}''"},
        {"f'{x # c\n}'", "48'f'' 11'{' 12'x' 0' ' 1'# c\\n' 11'}' 48'''"},
    });
}

TEST(LexPythonTest, DocTagsInTripleQuotedStrings) {
    ExpectRuns({
        {"'''\n:param x: text\n:returns: y\n:Param z\n@raise E\n'''",
         "42''''\\n' 3':param' 42' x: text\\n' 3':returns:' 42' y\\n:Param z\\n' 3'@raise' 42' E\\n''''"},
        // Only at the start of a line and not in bytes.
        {"'''a :param x'''", "42''''a :param x''''"},
        {"b'''\n:param x'''", "58'b'''\\n:param x''''"},
    });
}

struct StateCase {
    const char *text;
    const char *states;
    const char *levels;
};

TEST(LexPythonTest, LineStatesAndFolds) {
    const StateCase cases[] = {
        {"if x:\n    y", "0 40000", "2400 404"},
        // Continuation lines sit one column deeper than their first line.
        {"x = a + \\\n  b + \\\n  c\ny", "10 10010 10000 0", "2400 401 401 400"},
        // Blank, comment and closing-bracket lines.
        {"a = (\n  1\n)\n\n# c\n", "0 20000 8 1 2 1", "2400 402 402 400 400 400"},
        // Triple-quoted strings continue; an unclosed field marks 0x20.
        {"s = '''\nx\n'''", "4 4 0", "2400 401 401"},
        {"f'''{\nx\n}'''", "24 24 0", "2400 401 401"},
        {"\t x = 1", "50000", "405"},
    };
    for (const StateCase &c : cases) {
        auto harness = Load(c.text);
        EXPECT_EQ(harness->LineStatesHex(), c.states) << c.text;
        EXPECT_EQ(harness->FoldLevelsHex(), c.levels) << c.text;
    }
}

TEST(LexPythonTest, IndentationIsCappedAtItsField) {
    // 40000 columns of indentation stay inside the 16-bit field.
    std::string text(40000, ' ');
    text += "x\n";
    auto harness = Load(text);
    EXPECT_EQ(harness->LineStates()[0], 0x7FFF0000);
}

// Shift-JIS characters whose trail byte is an ASCII quote-like or bracket byte.
#define SJIS_HYOU "\x95\x5C"  // trail "\"
#define SJIS_SO "\x83\x5C"    // trail "\"
#define SJIS_NOU "\x94\x5C"   // trail "\"
#define SJIS_PO "\x83\x7C"    // trail "|"
#define SJIS_CHOON "\x81\x5B" // trail "["
#define SJIS_PLUS "\x81\x7B"  // trail "{"
#define SJIS_PM "\x81\x7D"    // trail "}"
#define SJIS_WAVE "\x81\x60"  // trail "`"

TEST(LexPythonTest, DoubleByteTextMatchesSingleByteText) {
    struct DbcsCase {
        const char *dbcs;
        const char *ascii; // the same text with each double-byte character as "ab"
    };
    const DbcsCase cases[] = {
        {"s = '" SJIS_HYOU "'\nt = 1", "s = 'ab'\nt = 1"},
        {"s = r'" SJIS_SO "'\nt", "s = r'ab'\nt"},
        {"s = '" SJIS_NOU "\nt'", "s = 'ab\nt'"},
        {"s = '" SJIS_NOU "\r\nt'", "s = 'ab\r\nt'"},
        {"s = '" SJIS_SO "\\x41'", "s = 'ab\\x41'"},
        {"f'" SJIS_PM "{x}" SJIS_PLUS "'", "f'ab{x}ab'"},
        {"f'{" SJIS_HYOU "}'", "f'{ab}'"},
        {"'{" SJIS_HYOU ":>3}' '" SJIS_PLUS "x}'", "'{ab:>3}' 'abx}'"},
        {"'%(" SJIS_PO ")s' '" SJIS_CHOON "%d'", "'%(ab)s' 'ab%d'"},
        {"x = " SJIS_HYOU " + 1 # TODO " SJIS_WAVE "\ny", "x = ab + 1 # TODO ab\ny"},
        {"'''" SJIS_SO "\n:param x: y'''", "'''ab\n:param x: y'''"},
        {"{'" SJIS_HYOU "': 1, '" SJIS_SO "': 2}", "{'ab': 1, 'ab': 2}"},
    };
    for (const DbcsCase &c : cases) {
        auto dbcs = Load(c.dbcs, 932);
        auto ascii = Load(c.ascii, 932);
        EXPECT_EQ(FormatStyleRuns(dbcs->Styles()), FormatStyleRuns(ascii->Styles())) << c.ascii;
        EXPECT_EQ(dbcs->LineStatesHex(), ascii->LineStatesHex()) << c.ascii;
    }
    // A double-byte fill character of a format spec is one character.
    auto fill = Load("f'{x:" SJIS_CHOON "<5}'", 932);
    EXPECT_EQ(FormatStyleRuns(fill->Styles()), "48:2 11:1 12:1 20:5 11:1 48:1");
}

TEST(LexPythonTest, RestartInsideFieldBacksUpToItsLine) {
    // Restyling from inside a field that spans lines starts again before it.
    const std::string text = "a = 1\nf'''{\nx +\ny}'''\nb = {'k': 2}\n";
    auto whole = Load(text);
    auto part = Load(text);
    LexerDocument &document = part->Document();
    // Forget everything from line 2 on, then restyle from there.
    document.SetLineStateOfLine(2, 0);
    document.BeginStylingAt(document.StartOfLine(2));
    std::vector<unsigned char> zeros(static_cast<std::size_t>(part->Length() - document.StartOfLine(2)), 0);
    document.WriteStyles(static_cast<Position>(zeros.size()), zeros.data());
    part->StyleRange(document.StartOfLine(2), part->Length());
    EXPECT_EQ(FormatStyleRuns(part->Styles()), FormatStyleRuns(whole->Styles()));
    EXPECT_EQ(part->LineStatesHex(), whole->LineStatesHex());
}

} // namespace
} // namespace Tessera::Internal::LexPythonTests
