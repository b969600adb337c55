// Typing aids on the real editor core: pairs and the comma's blank, closing
// tags, and the indentation and block ends after Enter.
#include "commands/typing/AutoInsert.h"
#include "commands/bookmarks/Bookmarks.h"
#include "commands/scheme/SchemeIds.h"
#include "commands/typing/InsertedPartners.h"
#include "commands/typing/MarkupTags.h"
#include "tests/commands/SchemeFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace Korvelin::CommandsTest {
namespace {

using namespace Commands;
using namespace Tessera;

// The text with "|" at the caret.
std::string Shown(SchemeFixture &fixture) {
    std::string text = fixture.Text();
    text.insert(static_cast<std::size_t>(fixture.Caret()), "|");
    return text;
}

// Loads and styles the text, puts the caret at "|".
void LoadAtCaret(SchemeFixture &fixture, const std::string &text) {
    const std::size_t caret = text.find('|');
    std::string plain = text;
    plain.erase(caret, 1);
    fixture.Load(plain);
    fixture.PutCaret(static_cast<std::intptr_t>(caret));
}

int KindOf(char typed) {
    switch (typed) {
    case '(':
        return PairKind::Parenthesis;
    case '{':
        return PairKind::Brace;
    case '[':
        return PairKind::Bracket;
    case '<':
        return PairKind::Angle;
    case '"':
        return PairKind::DoubleQuote;
    case '\'':
        return PairKind::Apostrophe;
    case '`':
        return PairKind::Backquote;
    default:
        return PairKind::Comma;
    }
}

TEST(AutoInsert, PairsQuotesAndTheCommasBlank) {
    struct Case {
        int scheme;
        const char *text;
        char typed;
        const char *expected;
    } const cases[] = {
        {Schemes::BuiltinCppSource, "|x", '(', "(|)x"},
        {Schemes::BuiltinCppSource, "|)", '(', "(|)"},    // the ")" had no partner
        {Schemes::BuiltinCppSource, "(|)", '(', "((|))"}, // inside a pair
        {Schemes::BuiltinCppSource, "a |", '[', "a [|]"},
        {Schemes::BuiltinCppSource, "a |", '{', "a {|}"},
        {Schemes::BuiltinCppSource, "a |", '"', "a \"|\""},
        {Schemes::BuiltinCppSource, "f(a|b)", ',', "f(a, |b)"},
        {Schemes::BuiltinCppSource, "f(a| b)", ',', "f(a,| b)"},
        {Schemes::BuiltinCppSource, "c = '|'", ',', "c = ',|'"},
        // Apostrophes after string prefixes.
        {Schemes::BuiltinCppSource, "x = L|", '\'', "x = L'|'"},
        {Schemes::BuiltinCppSource, "x = u8|", '\'', "x = u8'|'"},
        {Schemes::BuiltinCppSource, "x = ab|", '\'', "x = ab'|"},
        {Schemes::BuiltinCppSource, "x = |", '\'', "x = '|'"},
        {Schemes::BuiltinTextFile, "word|", '\'', "word'|"},
        {Schemes::BuiltinPythonScript, "x = r|", '\'', "x = r'|'"},
        {Schemes::BuiltinPythonScript, "x = rb|", '\'', "x = rb'|'"},
        {Schemes::BuiltinPythonScript, "x = rr|", '\'', "x = rr'|"},
        // Lifetimes and sized numbers.
        {Schemes::BuiltinRustSource, "fn f<|", '\'', "fn f<'|"},
        {Schemes::BuiltinRustSource, "x: & |", '\'', "x: & '|"},
        {Schemes::BuiltinVerilogSource, "4 |", '\'', "4 '|"},
        {Schemes::BuiltinVerilogSource, "a |", '`', "a `|"},
        {Schemes::BuiltinMarkdown, "a |", '`', "a `|`"},
    };
    for (const Case &c : cases) {
        SchemeFixture fixture(c.scheme);
        LoadAtCaret(fixture, c.text);
        fixture.Type(std::string(1, c.typed));
        AutoInsertClosingCharacter(fixture, fixture.facts, c.typed, KindOf(c.typed));
        EXPECT_EQ(Shown(fixture), c.expected) << c.text << " + " << c.typed;
    }
}

// Typing as the program wires it: a character is typed over a remembered
// partner, or goes in and may bring its partner, which is remembered; the
// remembered positions follow the component's modifications, and a caret
// that left the pair (or its line) forgets it.
class PartnerTyping {
public:
    explicit PartnerTyping(const std::string &text) { LoadAtCaret(fixture, text); }

    // "\b" deletes back; "<" and ">" move the caret one character.
    void Type(const std::string &keys) {
        for (const char key : keys) {
            if (key == '\b') {
                fixture.Call(ECM_DELETE_BACK);
            } else if (key == '<' || key == '>') {
                fixture.Call(key == '<' ? ECM_CHAR_LEFT : ECM_CHAR_RIGHT);
            } else if (!partners.TypeOver(fixture, key)) {
                fixture.Type(std::string(1, key));
                Relay();
                if (ClosingPartnerOf(key) != 0 &&
                    AutoInsertClosingCharacter(fixture, fixture.facts, key, KindOf(key))) {
                    Relay();
                    partners.Remember(fixture.Caret() - 1, fixture.Caret());
                }
            }
            Relay();
            partners.FollowCaret(fixture);
        }
    }
    std::string Shown() { return CommandsTest::Shown(fixture); }

private:
    void Relay() {
        const auto modified = fixture.editor.NotificationsOf(ECN_MODIFIED);
        for (; relayed < modified.size(); relayed++) {
            const ComponentNotification &n = modified[relayed].record;
            if (n.modificationType & 0x1)
                partners.TextInserted(n.position, n.length);
            else if (n.modificationType & 0x2)
                partners.TextDeleted(n.position, n.length);
        }
    }

    SchemeFixture fixture{Schemes::BuiltinCppSource};
    InsertedPartners partners;
    std::size_t relayed = 0;
};

TEST(AutoInsert, AClosingCharacterTypedAtItsInsertedPartnerMovesOverIt) {
    struct Case {
        const char *text;
        const char *typed;
        const char *expected;
    } const cases[] = {
        {"|", "f(x)", "f(x)|"},
        {"|", "((1))", "((1))|"},
        {"|", "a[b[0]]", "a[b[0]]|"},
        {"|", "{5}", "{5}|"},
        {"|", "\"4\"", "\"4\"|"},
        {"|", "'6'", "'6'|"},
        {"|", "`7`", "`7`|"},
        {"|", "(\"a\")", "(\"a\")|"},
        {"x|;", "(ab\b)", "x(a)|;"},
        // A partner the user typed, another closing character.
        {"(|)", ")", "()|)"},
        {"|", "(]", "(]|)"},
        // A caret that left the pair, or its line, forgets it.
        {"|", "(<>)", "()|)"},
        {"|", "(>)", "())|"},
        {"|", "{\n}", "{\n}|}"},
    };
    for (const Case &c : cases) {
        PartnerTyping typing(c.text);
        typing.Type(c.typed);
        EXPECT_EQ(typing.Shown(), c.expected) << c.text << " + " << c.typed;
    }
}

TEST(AutoInsert, ClosingTags) {
    struct Case {
        int scheme;
        const char *text; // before the ">" typed at "|"
        const char *expected;
    } const cases[] = {
        {Schemes::BuiltinWebSourceCode, "<div class=x|", "<div class=x>|</div>"},
        {Schemes::BuiltinWebSourceCode, "<br|", "<br>|"},
        {Schemes::BuiltinWebSourceCode, "<img src=a|", "<img src=a>|"},
        {Schemes::BuiltinWebSourceCode, "<a|", "<a>|</a>"},
        {Schemes::BuiltinWebSourceCode, "<p|", "<p>|</p>"},
        {Schemes::BuiltinWebSourceCode, "<br/|", "<br/>|"},
        {Schemes::BuiltinWebSourceCode, "<ns:x-y.z|", "<ns:x-y.z>|</ns:x-y.z>"},
        {Schemes::BuiltinXmlDocument, "<br|", "<br>|</br>"},
        {Schemes::BuiltinCppSource, "#include <stdio.h|", "#include <stdio.h>|"},
        {Schemes::BuiltinTextFile, "a > b <c|", "a > b <c>|</c>"},
        {Schemes::BuiltinTextFile, "a < b > c|", "a < b > c>|"},
    };
    for (const Case &c : cases) {
        SchemeFixture fixture(c.scheme);
        fixture.standIns.settings.numbers[u"AutoCompleteOption"] = CompleteOption::CloseTags;
        LoadAtCaret(fixture, c.text);
        fixture.Type(">");
        CompletionState state;
        CompletionContext context{fixture.shell, fixture.facts, fixture.clock, state, {}};
        AutoCloseMarkupTag(context);
        EXPECT_EQ(Shown(fixture), c.expected) << c.text;
    }
}

TEST(AutoInsert, OneVoidElementLookUpServesTagsAndInsertTag) {
    struct Case {
        const char16_t *opening;
        int scheme;
        const char16_t *closing;
    } const cases[] = {
        {u"<div class=\"x\">", SchemeId::WebSourceCode, u"</div>"},
        {u"<br>", SchemeId::WebSourceCode, u""},
        {u"<BR>", SchemeId::WebSourceCode, u""},
        {u"<img src=a>", SchemeId::WebSourceCode, u""},
        {u"<p>", SchemeId::WebSourceCode, u"</p>"},
        {u"<br/>", SchemeId::WebSourceCode, u""},
        {u"<br>", SchemeId::XMLDocument, u"</br>"},
        {u"<tag", SchemeId::WebSourceCode, u""},
        {u"<>", SchemeId::WebSourceCode, u""},
        {u"x <span>", SchemeId::WebSourceCode, u"</span>"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ClosingTagFor(c.opening, c.scheme), c.closing);
    EXPECT_TRUE(IsVoidElement("wbr", SchemeId::WebSourceCode));
    EXPECT_FALSE(IsVoidElement("b", SchemeId::WebSourceCode)); // "br" is an entry, "b" is not
    EXPECT_FALSE(IsVoidElement("rea", SchemeId::WebSourceCode));
}

// Enter: the component has inserted the line break, the caret stands at the new line's start.
struct EnterCase {
    int scheme;
    int subScheme;
    const char *text;
    const char *expected;
};

void PressEnter(SchemeFixture &fixture) {
    fixture.Type("\n");
    AutoIndentAndCloseBlock(fixture, fixture.facts);
}

TEST(AutoInsert, EnterIndentsAndClosesBlocks) {
    const EnterCase cases[] = {
        {Schemes::BuiltinCppSource, 0, "int f() {|}", "int f() {\n\t|\n}"},
        {Schemes::BuiltinCppSource, 0, "    call(|", "    call(\n    \t|"},
        {Schemes::BuiltinCppSource, 0, "    x = 1;|", "    x = 1;\n    |"},
        {Schemes::BuiltinCppSource, 0, "  /**|", "  /**\n   *|"},
        {Schemes::BuiltinCppSource, 0, "  /*!|", "  /*!\n   *|"},
        {Schemes::BuiltinCppSource, 0, "x|", "x\n|"},
        {Schemes::BuiltinCppSource, 0, "|", "\n|"},
        {Schemes::BuiltinPythonScript, 0, "  if x:|", "  if x:\n  \t|"},
        {Schemes::BuiltinShellScript, 0, "if [ x ]; then|", "if [ x ]; then\n\t|\nfi"},
        {Schemes::BuiltinShellScript, 0, "  case $x in|", "  case $x in\n  \t|\n  esac"},
    };
    for (const EnterCase &c : cases) {
        SchemeFixture fixture(c.scheme, {}, c.subScheme);
        fixture.Call(ECM_SET_EOL_MODE, 2);
        LoadAtCaret(fixture, c.text);
        PressEnter(fixture);
        EXPECT_EQ(Shown(fixture), c.expected) << c.text;
    }
}

TEST(AutoInsert, ABlockClosedFurtherDownGetsOnlyTheIndentedLine) {
    SchemeFixture fixture(Schemes::BuiltinShellScript);
    fixture.Call(ECM_SET_EOL_MODE, 2);
    LoadAtCaret(fixture, "if [ x ]; then|\n    y\nfi\n");
    PressEnter(fixture);
    EXPECT_EQ(Shown(fixture), "if [ x ]; then\n\t|\n    y\nfi\n");
}

TEST(AutoInsert, IndentationUnits) {
    struct Case {
        App::CommandTabSettings tabs;
        const char *expected;
    } const cases[] = {
        {{.tabWidth = 8, .indentWidth = 2, .tabsAsSpaces = false, .tabIndents = false}, "{\n  |\n}"},
        {{.tabWidth = 8, .indentWidth = 2, .tabsAsSpaces = true, .tabIndents = true}, "{\n        |\n}"},
        {{.tabWidth = 8, .indentWidth = 0, .tabsAsSpaces = false, .tabIndents = false}, "{\n|\n}"},
    };
    for (const Case &c : cases) {
        SchemeFixture fixture(Schemes::BuiltinCppSource, {}, 0, c.tabs);
        fixture.Call(ECM_SET_EOL_MODE, 2);
        LoadAtCaret(fixture, "{|}");
        PressEnter(fixture);
        EXPECT_EQ(Shown(fixture), c.expected);
    }
}

// SQL has no lexer here: the keyword style and the fold levels are written
// as its lexer would write them.
TEST(AutoInsert, SqlBlocksCloseByTheirKeyword) {
    struct Case {
        const char *line;
        const char *closing;
    } const cases[] = {
        {"BEGIN TRANSACTION;", "COMMIT;"}, {"begin", "END"},      {"start transaction", "COMMIT;"}, {"start", nullptr},
        {"IF x THEN", "END IF;"},          {"loop", "END LOOP;"},
    };
    for (const Case &c : cases) {
        SchemeFixture fixture(Schemes::BuiltinSqlQuery);
        fixture.Call(ECM_SET_EOL_MODE, 2);
        const std::string line = c.line;
        fixture.Load(line + "\n");
        const std::size_t keyword = line.find(' ');
        const auto keywordLength = static_cast<std::intptr_t>(keyword == std::string::npos ? line.size() : keyword);
        fixture.SetStyleRun(0, keywordLength, fixture.facts.blockKeywordStyle);
        fixture.SetStyleRun(keywordLength, static_cast<std::intptr_t>(line.size()) + 1 - keywordLength, 0);
        fixture.SetFoldLevels({0x400}, {true});
        fixture.PutCaret(static_cast<std::intptr_t>(line.size()) + 1);
        AutoIndentAndCloseBlock(fixture, fixture.facts);
        const std::string expected = c.closing ? line + "\n\t|\n" + c.closing : line + "\n|";
        EXPECT_EQ(Shown(fixture), expected) << c.line;
    }
}

TEST(AutoInsert, ABookmarkFollowsItsTextDown) {
    SchemeFixture fixture(Schemes::BuiltinTextFile);
    fixture.Call(ECM_SET_EOL_MODE, 2);
    fixture.Load("a\nx\n");
    fixture.Call(ECM_MARKER_ADD, 1, BookmarkMarker);
    fixture.PutCaret(2);
    PressEnter(fixture);
    EXPECT_EQ(fixture.Text(), "a\n\nx\n");
    EXPECT_EQ(fixture.Call(ECM_MARKER_GET, 1) & BookmarkMarkerMask, 0);
    EXPECT_NE(fixture.Call(ECM_MARKER_GET, 2) & BookmarkMarkerMask, 0);
}

} // namespace
} // namespace Korvelin::CommandsTest
