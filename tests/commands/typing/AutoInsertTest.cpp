// Typing aids on the real editor core: pairs and the comma's blank, closing
// tags, and the indentation and block ends after Enter; and code typed key by
// key through the program's notification handler: what typing inserted and
// goes over, escapes, literals and Backspace.
#include "commands/typing/AutoInsert.h"
#include "app/core/settings/SettingsSection.h"
#include "app/core/ui/NotificationHandler.h"
#include "commands/bookmarks/Bookmarks.h"
#include "commands/completion/AutoCompletion.h"
#include "commands/completion/CompletionChecks.h"
#include "commands/scheme/SchemeIds.h"
#include "commands/typing/InsertedPartners.h"
#include "commands/typing/MarkupTags.h"
#include "schemes/choose/ChooseScheme.h"
#include "tests/commands/SchemeFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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
        const BeforeTyping before = LookBeforeTyping(fixture);
        fixture.Type(std::string(1, c.typed));
        AutoInsertClosingCharacter(fixture, fixture.facts, c.typed, KindOf(c.typed), before);
        EXPECT_EQ(Shown(fixture), c.expected) << c.text << " + " << c.typed;
    }
}

// The line ends as the document's mode names them.
constexpr int CrLfMode = 0;
constexpr int LfMode = 2;

// The styles a key finds depend on how fast the keys come: the program's
// core styles text when the window paints and in idle time, both of which
// wait while keys are queued. Typed fast, each key finds the text typed before
// it unstyled; typed slowly, idle styling has finished after each key.
enum class KeysCome {
    Fast,
    Slowly
};

struct TypingSetup {
    bool completeWords = false;
    int eolMode = LfMode;
    KeysCome keysCome = KeysCome::Fast;
    int subScheme = 0;
};

// A comma gets its blank where the language reads past blanks; none where a
// blank after it is text of a value, word or argument, or of data.
TEST(AutoInsert, ACommaGetsNoBlankWhereTheBlankWouldChangeTheText) {
    struct Case {
        int scheme;
        int subScheme;
        const char *text; // before the "," typed at "|"
        const char *expected;
    } const cases[] = {
        {Schemes::BuiltinCsvFile, 0, "x1|", "x1,|"},
        {Schemes::BuiltinDiffFile, 0, "+f(a|", "+f(a,|"},
        {Schemes::BuiltinIniConfigFile, 0, "[a]\nk=a|", "[a]\nk=a,|"},
        {Schemes::BuiltinConfigFile, 0, "Options Indexes|", "Options Indexes,|"},
        {Schemes::BuiltinMakefile, 0, "X := $(subst a|", "X := $(subst a,|"},
        {Schemes::BuiltinShellScript, 0, "cut -f1|", "cut -f1,|"},
        {Schemes::BuiltinShellScript, SubScheme::CShell, "echo {a|", "echo {a,|"},
        {Schemes::BuiltinBatchFile, 0, "set L=a|", "set L=a,|"},
        {Schemes::BuiltinCMakeScript, 0, "set(L $<IF:c|", "set(L $<IF:c,|"},
        {Schemes::BuiltinTclScript, 0, "set m(1|", "set m(1,|"},
        {Schemes::BuiltinJamfile, 0, "Echo a|", "Echo a,|"},
        {Schemes::BuiltinVimScript, 0, "set backspace=indent|", "set backspace=indent,|"},
        {Schemes::BuiltinLispScript, 0, "`(a |", "`(a ,|"},
        {Schemes::BuiltinRebolScript, 0, "x: 1|", "x: 1,|"},
        // Languages that read past the blank keep it.
        {Schemes::BuiltinShellScript, SubScheme::M4, "define(a|", "define(a, |"},
        {Schemes::BuiltinCppSource, 0, "f(a|", "f(a, |"},
        {Schemes::BuiltinPowerShellScript, 0, "$a = @(1|", "$a = @(1, |"},
        {Schemes::BuiltinYamlDocument, 0, "k: [a|", "k: [a, |"},
        {Schemes::BuiltinAwkScript, 0, "{ print a|", "{ print a, |"},
        {Schemes::BuiltinLatexFile, 0, "\\cite{a|", "\\cite{a, |"},
        {Schemes::BuiltinTextFile, 0, "a|", "a, |"},
    };
    for (const Case &c : cases) {
        SchemeFixture fixture(c.scheme, {}, c.subScheme);
        LoadAtCaret(fixture, c.text);
        const BeforeTyping before = LookBeforeTyping(fixture);
        fixture.Type(",");
        AutoInsertClosingCharacter(fixture, fixture.facts, ',', PairKind::Comma, before);
        EXPECT_EQ(Shown(fixture), c.expected) << c.text << " scheme " << c.scheme;
    }
}

// Typing as the program wires it: the main window's notification handler
// over the commands and the real editor core with the scheme's lexer. Each
// key reaches the handler first, as the edit window's hook shows it, and
// then, unless the handler took it, the core; the core's notifications reach
// the handler as soon as the call that caused them returns (the list's
// choice, which the core waits on, as it is sent), those of the handler's own
// calls before any the key brought that still wait, and a selection update
// follows each key. Word completion is off unless asked for; the rest is as
// the program starts the first time.
class ProgramTyping : public App::NotificationServices {
    // The edit view as the handler and the commands call it.
    class RelayingView : public ComponentCaller {
    public:
        explicit RelayingView(ProgramTyping &typing) : typing(typing) {}
        std::intptr_t Call(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override {
            const std::size_t before = typing.fixture.editor.notifications.size();
            const std::intptr_t result = typing.fixture.Call(message, wParam, lParam);
            typing.Relay(before);
            return result;
        }

    private:
        ProgramTyping &typing;
    };

public:
    ProgramTyping(int scheme, const std::string &text, TypingSetup typingSetup = {})
        : fixture(scheme, {}, typingSetup.subScheme), setup(typingSetup) {
        fixture.Call(ECM_SET_EOL_MODE, static_cast<std::uintptr_t>(setup.eolMode));
        fixture.Call(ECM_SET_IDLE_STYLING, IdleStylingEverything);
        if (!setup.completeWords)
            settings.SetNumber(App::Setting::AutoCompleteOption, CompleteOption::CloseTags);
        // The commands read the settings the handler reads, as in the program.
        for (const App::SettingKey &row : App::SettingsKeys) {
            fixture.standIns.settings.numbers[std::u16string(row.key)] = settings.SettingStore::Number(row.id);
            fixture.standIns.settings.texts[std::u16string(row.key)] = settings.SettingStore::Text(row.id);
        }
        fixture.editor.whileSent = [this](const ComponentNotification &n) {
            if (n.code == ECN_AUTOC_SELECTION)
                Relay();
        };
        LoadAtCaret(fixture, text);
        relayed.assign(fixture.editor.notifications.size(), true);
    }

    // Keys: characters typed one by one; "⌫" Backspace, the keys of KeyCommands
    // below; "\n" is Enter.
    void Type(std::string_view keys) {
        while (!keys.empty()) {
            const auto command = std::find_if(std::begin(KeyCommands), std::end(KeyCommands),
                                              [&](const KeyCommand &k) { return keys.starts_with(k.key); });
            if (TakeKey(keys, "⌫")) {
                if (!handler.DeleteInsertedPairBack())
                    fixture.Call(ECM_DELETE_BACK);
            } else if (command != std::end(KeyCommands)) {
                keys.remove_prefix(command->key.size());
                fixture.Call(command->message);
            } else if (keys.front() == '\n') {
                keys.remove_prefix(1);
                fixture.Call(ECM_NEW_LINE);
            } else {
                const char key = keys.front();
                keys.remove_prefix(1);
                if (!handler.TypeOverClosingCharacter(static_cast<unsigned char>(key)))
                    fixture.editor.TypeCharacter(&key, 1, 0);
            }
            Relay();
            // The window's update after the key.
            ComponentNotification update{};
            update.code = ECN_UPDATE_UI;
            update.updated = UPDATE_CONTENT | UPDATE_SELECTION;
            handler.Handle(update);
            if (setup.keysCome == KeysCome::Slowly)
                LetIdleStylingFinish();
        }
    }
    std::string Shown() { return CommandsTest::Shown(fixture); }
    // Undoes, or redoes, every change: the texts on the way, first to last.
    std::vector<std::string> UndoAll() { return Replay("↶", ECM_CAN_UNDO); }
    std::vector<std::string> RedoAll() { return Replay("↷", ECM_CAN_REDO); }

    // The commands, as the program calls them.
    void AutoIndentAndCloseBlock() override { Commands::AutoIndentAndCloseBlock(view, fixture.facts); }
    std::intptr_t AutoCloseMarkupTag() override { return Commands::AutoCloseMarkupTag(completion); }
    bool AutoInsertClosingCharacter(int character, int kind, const BeforeTyping &before) override {
        return Commands::AutoInsertClosingCharacter(view, fixture.facts, character, kind, before);
    }
    bool IsEscapedAtCaret(int character) override { return Commands::IsEscapedAtCaret(view, fixture.facts, character); }
    bool IsInsertedBracePairMatched(std::intptr_t openingBrace, std::intptr_t scanStart) override {
        return Commands::IsInsertedBracePairMatched(view, openingBrace, scanStart);
    }
    bool IsCompletionWordCharacter(int character) override {
        return Commands::IsCompletionWordCharacter(view, fixture.facts, character);
    }
    void AutoCompleteAfterCharacter(bool listShown) override {
        Commands::AutoCompleteAfterCharacter(completion, listShown ? 1 : 0, false);
    }
    void ClearCompletionState() override { completionState.lastListCount = 0; }
    bool RebuildCompletionAfterDelete() override {
        return Commands::ShowAutoCompletion(completion, CompletionMode::AfterDelete, false);
    }
    int EolMode() override { return setup.eolMode; }
    // What typing code does not reach.
    bool OccurrencesMarked() override { return false; }
    bool TakeSelectionByMarking() override { return false; }
    void MarkSelectionOccurrences(bool, int) override {}
    void ClearOccurrenceMarks() override {}
    void HandleFoldNavigationKey(int, int) override {}
    void ToggleBookmarkAt(std::intptr_t) override {}
    void ShowColorLiteralCallTip(std::intptr_t) override {}
    void EditColorLiteral() override {}
    void OpenItemAtCaret() override {}
    void SetControlCharacterRepresentations(bool) override {}
    void RebuildFindTextsIfReady() override {}
    void ApplyGlobalViewMetrics() override {}
    void UpdateFoldMarginWidth() override {}
    int AnsiCodePage() override { return 1252; }
    void SetDocumentModified(bool) override {}
    void TakeCurrentEncodingAsLoaded() override {}
    void RefreshTitle() override {}
    void RefreshToolbar() override {}
    void RefreshStatus() override {}
    void UpdateLineNumberMarginWidth() override {}
    void UpdateSymbolMarginWidth() override {}
    void RestartAutosaveTimer() override {}
    void PostRestoreSelection(std::intptr_t, std::intptr_t) override {}

private:
    // As the program sets up its view: idle time styles the whole document.
    static constexpr int IdleStylingEverything = 3;

    // The idle styling a paint leaves to idle time, run to its end.
    void LetIdleStylingFinish() {
        fixture.editor.SetIdleStylingNeeded(false);
        for (int step = 0; step < 100000 && fixture.editor.RunIdleStep(); step++) {
        }
        Relay();
    }
    // The keys the view answers with a command of its own.
    struct KeyCommand {
        std::string_view key;
        unsigned message;
    };
    static constexpr KeyCommand KeyCommands[] = {
        {.key = "←", .message = ECM_CHAR_LEFT}, {.key = "→", .message = ECM_CHAR_RIGHT},
        {.key = "↓", .message = ECM_LINE_DOWN}, {.key = "⇥", .message = ECM_TAB},
        {.key = "↶", .message = ECM_UNDO},      {.key = "↷", .message = ECM_REDO},
    };

    std::vector<std::string> Replay(std::string_view key, unsigned can) {
        // Far more than the keys of a case bring: a history that never ends fails.
        constexpr std::size_t MostSteps = 1000;
        std::vector<std::string> texts{fixture.Text()};
        while (fixture.Call(can) != 0 && texts.size() <= MostSteps) {
            Type(key);
            texts.push_back(fixture.Text());
        }
        return texts;
    }
    static bool TakeKey(std::string_view &keys, std::string_view key) {
        if (!keys.starts_with(key))
            return false;
        keys.remove_prefix(key.size());
        return true;
    }
    // The core's notifications from `from` on that have not reached the
    // handler yet, in their order.
    void Relay(std::size_t from = 0) {
        const auto &sent = fixture.editor.notifications;
        for (std::size_t i = from; i < sent.size(); i++) {
            relayed.resize(sent.size(), false);
            if (relayed[i])
                continue;
            relayed[i] = true;
            const ComponentNotification n = sent[i].record;
            handler.Handle(n);
        }
    }

    SchemeFixture fixture;
    TypingSetup setup;
    RelayingView view{*this};
    CommandShell shell{fixture.standIns.ShellFor(view)};
    CompletionState completionState;
    CompletionContext completion{shell, fixture.facts, fixture.clock, completionState, {}};
    App::SettingsValues settings;
    App::StatusFeed status;
    App::NotificationHandler handler{view, *this, settings, status};
    std::vector<bool> relayed; // by notification
};

struct TypingCase {
    int scheme;
    const char *text; // "|" at the caret
    const char *keys;
    const char *expected;
    int subScheme = 0;
};

// Undo all and redo all pass the same texts.
void ExpectUndoAndRedoExact(ProgramTyping &typing, const std::string &what) {
    std::vector<std::string> undone = typing.UndoAll();
    const std::vector<std::string> redone = typing.RedoAll();
    std::reverse(undone.begin(), undone.end());
    EXPECT_EQ(redone, undone) << what;
}

// The same keys give the same text whether they come fast or slowly, and
// undo all and redo all pass the same texts.
void ExpectTyped(const TypingCase &c, bool completeWords = false) {
    for (const KeysCome keys : {KeysCome::Fast, KeysCome::Slowly}) {
        ProgramTyping typing(
            c.scheme, c.text,
            {.completeWords = completeWords, .eolMode = LfMode, .keysCome = keys, .subScheme = c.subScheme});
        typing.Type(c.keys);
        const std::string what =
            std::string(c.text) + " + " + c.keys + (keys == KeysCome::Fast ? ", typed fast" : ", typed slowly");
        EXPECT_EQ(typing.Shown(), c.expected) << what;
        ExpectUndoAndRedoExact(typing, what);
    }
}

TEST(TypingCode, AClosingCharacterTypedAtItsInsertedPartnerMovesOverIt) {
    const TypingCase cases[] = {
        {Schemes::BuiltinCppSource, "|", "f(x)", "f(x)|"},
        {Schemes::BuiltinCppSource, "|", "((1))", "((1))|"},
        {Schemes::BuiltinCppSource, "|", "a[b[0]]", "a[b[0]]|"},
        {Schemes::BuiltinCppSource, "|", "{5}", "{5}|"},
        {Schemes::BuiltinCppSource, "|", "\"4\"", "\"4\"|"},
        {Schemes::BuiltinCppSource, "|", "'6'", "'6'|"},
        {Schemes::BuiltinCppSource, "|", "`7`", "`7`|"},
        {Schemes::BuiltinCppSource, "|", "(\"a\")", "(\"a\")|"},
        {Schemes::BuiltinCppSource, "x|;", "(ab⌫)", "x(a)|;"},
        // A partner the user typed, another closing character.
        {Schemes::BuiltinCppSource, "(|)", ")", "()|)"},
        {Schemes::BuiltinCppSource, "|", "(]", "(]|)"},
        // A caret that left the pair forgets it.
        {Schemes::BuiltinCppSource, "|", "(←→)", "()|)"},
        {Schemes::BuiltinCppSource, "|", "(→)", "())|"},
        // An undo forgets what typing put there.
        {Schemes::BuiltinCppSource, "|", "(ab↶)", "()|)"},
    };
    for (const TypingCase &c : cases)
        ExpectTyped(c);
}

// A quote after an odd run of escape characters is text of its string: it
// goes in, and only the unescaped closing quote after it goes over the
// inserted partner.
TEST(TypingCode, AnEscapedQuoteDoesNotCloseItsString) {
    constexpr int C = Schemes::BuiltinCppSource;
    constexpr int Python = Schemes::BuiltinPythonScript;
    const TypingCase cases[] = {
        {C, "|", R"(s = "a\"b";)", R"(s = "a\"b";|)"},
        {C, R"(|)", R"(c = '\'';)", R"(c = '\'';|)"},
        {C, "|", R"(s = "\"";)", R"(s = "\"";|)"},
        {C, "|", R"(s = "\\\"";)", R"(s = "\\\"";|)"},
        // An even run escapes itself: the quote after it closes the string.
        {C, "|", R"(s = "\\";)", R"(s = "\\";|)"},
        {C, "|", R"(c = '\\';)", R"(c = '\\';|)"},
        {C, "|", R"(c = '\n';)", R"(c = '\n';|)"},
        {Python, "|", R"(z = "a\"b")", R"(z = "a\"b"|)"},
        {Python, "|", R"(w = 'a\'b')", R"(w = 'a\'b'|)"},
        {Python, "|", R"(s = "say \"hi\"")", R"(s = "say \"hi\""|)"},
        // No escapes in a Go raw string: its closing backquote is gone over.
        {Schemes::BuiltinGoSource, "|", R"(p := `C:\`)", R"(p := `C:\`|)"},
    };
    for (const TypingCase &c : cases)
        ExpectTyped(c);
}

// A bracket or quote typed as text of a string, character literal or comment
// gets no partner; one that opens a string, or stands in code, still does.
TEST(TypingCode, TextOfALiteralGetsNoPartner) {
    constexpr int C = Schemes::BuiltinCppSource;
    constexpr int Python = Schemes::BuiltinPythonScript;
    const TypingCase cases[] = {
        {C, "|", "x = '[';", "x = '[';|"},
        {C, "|", "x = '(';", "x = '(';|"},
        {C, "|", "x = '{';", "x = '{';|"},
        {C, "|", "x = '\"';", "x = '\"';|"},
        {C, "|", "s = \"[\";", "s = \"[\";|"},
        {C, "|", "s = \"(x)\";", "s = \"(x)\";|"},
        {C, "|", "/* f( [x */", "/* f( [x */|"},
        {C, "|", "// say \"hi", "// say \"hi|"},
        {C, "|", "f(\"a\", 'b', g[0]);", "f(\"a\", 'b', g[0]);|"},
        {Python, "|", "c = \"'\"", "c = \"'\"|"},
        {Python, "|", "d = '\"'", "d = '\"'|"},
        {Python, "|", "n = TEXT.count(\"'\")", "n = TEXT.count(\"'\")|"},
        {Python, "|", "# a (comment", "# a (comment|"},
        // Strings typed whole come out as typed; a quote that opens one still gets its partner.
        {C, "|", "f(\"a", "f(\"a|\")"},
        {Python, "|", "x = ['a", "x = ['a|']"},
        {Python, "|", "s = \"\"\"doc\"\"\"", "s = \"\"\"doc\"\"\"|"},
        {C, "|", "s = \"\";", "s = \"\";|"},
        {C, "|", "s = \"a\" \"b\";", "s = \"a\" \"b\";|"},
        {Schemes::BuiltinShellScript, "|", "echo \"$(date)\" 'a\"b'", "echo \"$(date)\" 'a\"b'|"},
        // An f-string's field is code.
        {Python, "|", "print(f\"{x!r}\")", "print(f\"{x!r}\")|"},
        {Python, "|", "t = f\"{d[\"k\"]}\"", "t = f\"{d[\"k\"]}\"|"},
        // In a template literal, past an interpolation.
        {Schemes::BuiltinJavaScript, "|", "s = `a${b}\"c`;", "s = `a${b}\"c`;|"},
    };
    for (const TypingCase &c : cases)
        ExpectTyped(c);
}

// A closer the program put in that Enter carried down to a later line is
// still the program's while the caret stays between it and its opener: the
// closer typed right before it goes over it, whatever lines came between.
TEST(TypingCode, AClosingCharacterCarriedDownByEnterIsStillGoneOver) {
    const TypingCase cases[] = {
        {Schemes::BuiltinRubyScript, "|", "xs.each { |x|\np x\n}\n7", "xs.each { |x|\np x\n}\n7|"},
        {Schemes::BuiltinPythonScript, "|", "def f7():\n\"\"\"Doc 8.\n\"\"\"\nreturn 9",
         "def f7():\n\t\"\"\"Doc 8.\n\t\"\"\"\n\treturn 9|"},
        {Schemes::BuiltinJavaScript, "|", "const s = `a\nb`;\n7", "const s = `a\nb`;\n7|"},
        {Schemes::BuiltinGoSource, "|", "s := `a\nb`\n7", "s := `a\nb`\n7|"},
        {Schemes::BuiltinKotlinSource, "|", "val s = \"\"\"\ntext\n\"\"\"\nval t = 1",
         "val s = \"\"\"\ntext\n\"\"\"\nval t = 1|"},
        {Schemes::BuiltinSwiftSource, "|", "let ys = xs.map { x in\n⇥x + 1\n⌫}", "let ys = xs.map { x in\n\tx + 1\n}|"},
        {Schemes::BuiltinTomlFile, "|", "k = '''\ntext\n'''\nv = 1", "k = '''\ntext\n'''\nv = 1|"},
        {Schemes::BuiltinJuliaScript, "|", "s = \"\"\"\ntext\n\"\"\"\nv = 1", "s = \"\"\"\ntext\n\"\"\"\nv = 1|"},
        {Schemes::BuiltinRCode, "|", "s <- \"a\nb\"\nv <- 1", "s <- \"a\nb\"\nv <- 1|"},
        {Schemes::BuiltinWebSourceCode, "|", "<p>\nx\n</p>", "<p>\nx\n</p>|"},
        // Enter after an opening bracket puts the closer on a line of its
        // own: one typed before that line goes in, one typed at it goes over it.
        {Schemes::BuiltinCppSource, "|", "{\n}", "{\n\t}|\n}"},
        {Schemes::BuiltinCppSource, "|", "f(\nx\n)", "f(\n\tx\n\t)|\n)"},
        {Schemes::BuiltinCppSource, "|", "f(\n←←→→→)", "f(\n\t\n)|"},
        // Moves inside the span keep the closer; a caret that left it, and
        // came back, finds the closer forgotten.
        {Schemes::BuiltinCppSource, "|", "a(b\n←←→→)", "a(b\n)|"},
        {Schemes::BuiltinCppSource, "|", "a(b\n←←←→→→)", "a(b\n)|)"},
    };
    for (const TypingCase &c : cases)
        ExpectTyped(c);
}

TEST(TypingCode, BackspaceRightAfterAnInsertedPairTakesBoth) {
    constexpr int C = Schemes::BuiltinCppSource;
    const TypingCase cases[] = {
        {C, "|", "m(⌫", "m|"},
        {C, "|", "m(⌫⌫", "|"},
        {C, "|", "q = \"⌫", "q = |"},
        {C, "|", "a[(⌫", "a[|]"},
        {C, "|", "(x⌫⌫", "|"},
        // Something between, a partner the user typed, a caret that left.
        {C, "|", "(x←⌫", "|x)"},
        {C, "(|)", "⌫", "|)"},
        {C, "|", "(←→⌫", "|)"},
        // A closing tag is no partner of one character.
        {Schemes::BuiltinWebSourceCode, "|", "<b>⌫", "<b|</b>"},
    };
    for (const TypingCase &c : cases)
        ExpectTyped(c);
}

// The closing tag of a markup element is inserted where tags are; a "<"
// typed as text of a string, template literal or comment opens none.
TEST(TypingCode, NoClosingTagInsideAStringOrComment) {
    constexpr int Js = Schemes::BuiltinJavaScript;
    constexpr int Html = Schemes::BuiltinWebSourceCode;
    const TypingCase cases[] = {
        {Js, "|", R"(`<div class="${obj.b.c}">${NAMES.join(", ")}</div>`;)",
         R"(`<div class="${obj.b.c}">${NAMES.join(", ")}</div>`;|)"},
        {Js, "|", R"(let t = "<b>";)", R"(let t = "<b>";|)"},
        {Js, "|", "// <b>", "// <b>|"},
        {Html, "|", "<!-- <b> -->", "<!-- <b> -->|"},
        {Html, "|", R"(<p title="<b>)", R"(<p title="<b>|")"},
        {Schemes::BuiltinCppSource, "|", R"(s = "<b>";)", R"(s = "<b>";|)"},
    };
    for (const TypingCase &c : cases)
        ExpectTyped(c);
}

// A closing tag typed where the program inserted it goes over it a character
// at a time; what turns out to begin another tag goes in before it.
TEST(TypingCode, AClosingTagTypedAtTheInsertedOneGoesOverIt) {
    constexpr int Html = Schemes::BuiltinWebSourceCode;
    constexpr int Xml = Schemes::BuiltinXmlDocument;
    const TypingCase cases[] = {
        {Html, "|", "<p>hi</p>", "<p>hi</p>|"},
        {Html, "|", "<ul><li>x</li></ul>", "<ul><li>x</li></ul>|"},
        {Html, "|", "<p><b>bold</b> text</p>", "<p><b>bold</b> text</p>|"},
        {Html, "|", "<p>a<br>b</p>", "<p>a<br>b</p>|"},
        {Html, "|", "<div>x</span>", "<div>x</span>|</div>"},
        {Html, "|", "<div><!-- c --></div>", "<div><!-- c --></div>|"},
        {Xml, "|", R"(<a href="x">y</a>)", R"(<a href="x">y</a>|)"},
        {Xml, "|", "<list><item>1</item></list>", "<list><item>1</item></list>|"},
        // Backspace goes back over what was gone over.
        {Html, "|", "<p>x</⌫⌫y</p>", "<p>xy</p>|"},
        // A caret that left the element forgets the tag.
        {Html, "|", "<p>x←←→→</p>", "<p>x</p>|</p>"},
    };
    for (const TypingCase &c : cases)
        ExpectTyped(c);
}

// A blank typed right after the blank that a comma brought goes over it.
TEST(TypingCode, ABlankTypedAfterTheCommasBlankGoesOverIt) {
    constexpr int C = Schemes::BuiltinCppSource;
    const TypingCase cases[] = {
        {C, "|", "f(1, 2);", "f(1, 2);|"},
        {C, "|", "g(a, b, c);", "g(a, b, c);|"},
        {Schemes::BuiltinJsonDocument, "|", R"({"a": [1, 2], "b": "x"})", R"({"a": [1, 2], "b": "x"}|)"},
        {Schemes::BuiltinPythonScript, "|", R"(print(f"{x!r}", end=""))", R"(print(f"{x!r}", end="")|)"},
        // Only the first blank, and only right after the comma's.
        {C, "|", "f(1,  2", "f(1,  2|)"},
        {C, "|", "f(1,x ", "f(1, x |)"},
        {C, "|", "f(1,← ", "f(1, | )"},
        {C, "|", "f(1,⌫ ", "f(1, |)"},
    };
    for (const TypingCase &c : cases)
        ExpectTyped(c);
}

// A list written an item a line leaves no line ending in a blank: Enter right
// after the blank a comma brought takes it back, as a blank typed there goes
// over it; a blank of the user's own stays. With either line end.
TEST(TypingCode, EnterRightAfterTheCommasBlankTakesItBack) {
    constexpr int C = Schemes::BuiltinCppSource;
    const TypingCase cases[] = {
        {Schemes::BuiltinRustSource, "|", "name: String,\nage: u8,\n", "name: String,\nage: u8,\n|"},
        {Schemes::BuiltinPhpScript, "|", "<?php\n$a = [1,\n2,\n", "<?php\n$a = [1,\n2,\n|]"},
        {C, "|", "f(a,\nb)", "f(a,\nb)|"},
        {C, "    |", "f(a,\n", "    f(a,\n    |)"},
        // The user's blank, a caret gone from the blank.
        {C, "|", "a, \n", "a, \n|"},
        {C, "|", "a,x\n", "a, x\n|"},
        {C, "|", "a,←\n", "a,\n| "},
    };
    for (const TypingCase &c : cases) {
        for (const int eolMode : {LfMode, CrLfMode}) {
            const auto withLineEnds = [&](std::string text) {
                for (std::size_t at = 0; eolMode == CrLfMode && (at = text.find('\n', at)) != text.npos; at += 2)
                    text.insert(at, "\r");
                return text;
            };
            ProgramTyping typing(c.scheme, withLineEnds(c.text), {.eolMode = eolMode});
            typing.Type(c.keys);
            EXPECT_EQ(typing.Shown(), withLineEnds(c.expected)) << c.text << " + " << c.keys << " eol " << eolMode;
            ExpectUndoAndRedoExact(typing, std::string(c.keys) + " eol " + std::to_string(eolMode));
        }
    }
}

// In a CSV file every comma delimits a field; in a Makefile a blank after a
// comma is part of the argument or value: no blank after the comma there.
TEST(TypingCode, ACommaInCsvOrAMakefileGetsNoBlank) {
    constexpr int Make = Schemes::BuiltinMakefile;
    const TypingCase cases[] = {
        {Schemes::BuiltinCsvFile, "|", "x1,y2,z3\n", "x1,y2,z3\n|"},
        {Make, "|", "COMMA := ,\n", "COMMA := ,\n|"},
        {Make, "|", "$(subst $(SPACE),$(COMMA),$(SRCS))", "$(subst $(SPACE),$(COMMA),$(SRCS))|"},
        {Make, "|", "$(call banner,clean,all)", "$(call banner,clean,all)|"},
    };
    for (const TypingCase &c : cases)
        ExpectTyped(c);
}

// Data typed key by key is what was typed: a comma typed as text of a
// string, character literal, regular expression or template literal gets no
// blank; in code, an interpolation and a comment it still does.
TEST(TypingCode, ACommaTypedAsDataGetsNoBlank) {
    constexpr int C = Schemes::BuiltinCppSource;
    constexpr int Js = Schemes::BuiltinJavaScript;
    const TypingCase cases[] = {
        {C, "|", R"(s = "a,b";)", R"(s = "a,b";|)"},
        {C, "|", "c = ',';", "c = ',';|"},
        {Schemes::BuiltinJsonDocument, "|", R"({"k": "a,b"})", R"({"k": "a,b"}|)"},
        {Schemes::BuiltinPythonScript, "|", "s = 'a,b'", "s = 'a,b'|"},
        {Js, "|", "r = /a,b/;", "r = /a,b/;|"},
        {Js, "|", "s = `a,b`;", "s = `a,b`;|"},
        {C, "|", "f(a,b);", "f(a, b);|"},
        {C, "|", "// a,b", "// a, b|"},
        {Js, "|", "s = `${f(a,b)}`;", "s = `${f(a, b)}`;|"},
    };
    for (const TypingCase &c : cases)
        ExpectTyped(c);
}

// The kinds of string a configuration has, found from its lexer and scheme:
// a quoted sample, put where a value goes, that the lexer styles as one run
// apart from the text after it and unlike the same text unquoted, in a style
// the scheme names a string.
struct QuotedSample {
    const char *opening;
    const char *closing;
    const char *after; // what follows on the line, or the next line
};
constexpr QuotedSample QuotedSamples[] = {
    {"\"", "\"", " x"},
    {"'", "'", " x"},
    {"`", "`", " x"},
    {"\"\"\"", "\"\"\"", " x"},
    {"'''", "'''", " x"},
    {"[[", "]]", " x"},
    {"@\"\n", "\n\"@", " x"},
    {"@'\n", "\n'@", " x"},
    // Strings left open at the line end.
    {"\"", "", "\nx"},
    {"'", "", "\nx"},
};
// Where a value goes: the text before it and after it.
constexpr std::pair<const char *, const char *> ValuePlaces[] = {
    {"", ""}, {"k = ", ""}, {"$k = ", ""}, {"echo ", ""}, {"<a b=", ""}, {"<?php $k = ", ""}, {"for /f %a in (", ")"},
};

struct StringKind {
    int style;
    std::string before; // the sample's text before "1,2"
    std::string after;
};

// The styles the scheme's entries name a string.
StyleSet StylesNamedString(int scheme) {
    StyleSet named;
    for (const Schemes::StyleEntry &entry : Schemes::BuiltinSchemes()[static_cast<std::size_t>(scheme)]->styles) {
        for (int k = 0; k < 4 && entry.name.find(u"String") != std::u16string_view::npos; k++) {
            const std::uint32_t number = (entry.styleNumbers >> (8 * k)) & 0xFF;
            if (k > 0 && number == 0)
                break;
            named.set(number);
        }
    }
    return named;
}

std::vector<StringKind> StringKindsOf(int scheme, int subScheme) {
    std::vector<StringKind> kinds;
    const StyleSet named = StylesNamedString(scheme);
    SchemeFixture fixture(scheme, {}, subScheme);
    for (const auto &[placeBefore, placeAfter] : ValuePlaces) {
        for (const QuotedSample &sample : QuotedSamples) {
            const std::string before = placeBefore + std::string(sample.opening);
            const std::string after = sample.closing + std::string(placeAfter) + sample.after;
            const auto at = static_cast<std::intptr_t>(before.size());
            fixture.Load(before + "1,2" + after + "\n");
            const int style = fixture.StyleAt(at + 1);
            const bool oneRun = style != 0 && fixture.StyleAt(at) == style && fixture.StyleAt(at + 2) == style;
            const bool apart = fixture.StyleAt(at + 3 + static_cast<std::intptr_t>(after.size()) - 1) != style;
            fixture.Load(placeBefore + std::string("1,2") + placeAfter + sample.after + "\n");
            const bool quoted = fixture.StyleAt(static_cast<std::intptr_t>(std::strlen(placeBefore)) + 1) != style;
            const bool known =
                std::any_of(kinds.begin(), kinds.end(), [&](const StringKind &kind) { return kind.style == style; });
            if (oneRun && apart && quoted && !known && named[static_cast<std::size_t>(style)])
                kinds.push_back({style, before, after});
        }
    }
    return kinds;
}

// A comma typed in a string of any kind, of every configuration (a scheme,
// or one of its sub-schemes), gets no blank: the configuration's string
// styles hold every kind.
TEST(TypingCode, ACommaInEveryKindOfStringGetsNoBlank) {
    constexpr int Yaml = Schemes::BuiltinYamlDocument;
    constexpr int PowerShell = Schemes::BuiltinPowerShellScript;
    const TypingCase cases[] = {
        {Yaml, "|", R"(k: "1,2")", R"(k: "1,2"|)"},
        {Yaml, "|", "k: '1,2'", "k: '1,2'|"},
        {PowerShell, "|", R"($k = "1,2")", R"($k = "1,2"|)"},
        {PowerShell, "|", R"(Write-Host "1,2")", R"(Write-Host "1,2"|)"},
        {PowerShell, "|", "$k = '3,4'", "$k = '3,4'|"},
    };
    for (const TypingCase &c : cases)
        ExpectTyped(c);

    std::vector<std::pair<int, int>> configurations;
    for (std::size_t scheme = 0; scheme < Schemes::BuiltinSchemes().size(); scheme++) {
        configurations.emplace_back(static_cast<int>(scheme), 0);
        for (const Schemes::SchemeCommandRange &range : Schemes::SchemeCommandRanges()) {
            if (range.scheme != static_cast<int>(scheme))
                continue;
            for (int command = range.first; command <= range.last; command++)
                configurations.emplace_back(static_cast<int>(scheme), command);
        }
    }
    for (const auto &[scheme, subScheme] : configurations) {
        const SchemeFacts facts = App::BuiltinCommandSchemeFacts(scheme, subScheme, {});
        const std::vector<StringKind> kinds = StringKindsOf(scheme, subScheme);
        // A scheme that names strings has some the samples find.
        EXPECT_EQ(StylesNamedString(scheme).any(), !kinds.empty())
            << "scheme " << scheme << " sub-scheme " << subScheme;
        for (const StringKind &kind : kinds) {
            EXPECT_TRUE(facts.stringStyles[static_cast<std::size_t>(kind.style)])
                << "scheme " << scheme << " sub-scheme " << subScheme << ": " << kind.before << "1,2" << kind.after;
            const std::string text = kind.before + "1|2" + kind.after;
            const std::string expected = kind.before + "1,|2" + kind.after;
            ExpectTyped({scheme, text.c_str(), ",", expected.c_str(), subScheme});
        }
    }
}

// A code fence or a span opened by two backquotes, typed key by key, is what
// was typed: a backquote typed right after a backquote gets no partner.
TEST(TypingCode, ABackquoteRightAfterABackquoteGetsNoPartner) {
    constexpr int Markdown = Schemes::BuiltinMarkdown;
    const TypingCase cases[] = {
        {Markdown, "|", "```c\nx\n```", "```c\nx\n```|"},
        {Markdown, "|", "``a`b``", "``a`b``|"},
        {Markdown, "|", "``a``", "``a``|"},
        {Schemes::BuiltinJavaScript, "|", "s = ``;", "s = ``;|"},
        // A backquote after anything else still gets its partner.
        {Markdown, "|", "a `b` c", "a `b` c|"},
        {Markdown, "|", "`x", "`x|`"},
    };
    for (const TypingCase &c : cases)
        ExpectTyped(c);
}

// TeX's closing quotes, a prime typed twice and a string opened by three
// apostrophes, typed key by key, are what was typed: as a backquote, an
// apostrophe typed right after an apostrophe gets no partner.
TEST(TypingCode, AnApostropheRightAfterAnApostropheGetsNoPartner) {
    constexpr int Latex = Schemes::BuiltinLatexFile;
    constexpr int Python = Schemes::BuiltinPythonScript;
    const TypingCase cases[] = {
        {Latex, "|", "``7'' 8\n9", "``7'' 8\n9|"},
        {Latex, "|", "$f'' = 0$", "$f'' = 0$|"},
        {Schemes::BuiltinTextFile, "|", "x'' y", "x'' y|"},
        {Python, "|", "s = '''", "s = '''|"},
        // Runs the user closes come out as typed.
        {Python, "|", "s = '''doc'''", "s = '''doc'''|"},
        {Python, "|", "s = ''", "s = ''|"},
        {Schemes::BuiltinSqlQuery, "|", "'it''s'", "'it''s'|"},
    };
    for (const TypingCase &c : cases)
        ExpectTyped(c);
}

// With words completed while typing: a completion taken by the closing
// bracket the program inserted goes in with its brackets, the caret after
// them, and the bracket then goes over the program's partner, as with the
// other characters that take the list's word.
TEST(TypingCode, ACompletionTakenByAnInsertedClosingBracketKeepsItsBrackets) {
    constexpr int Python = Schemes::BuiltinPythonScript;
    constexpr int C = Schemes::BuiltinCppSource;
    const TypingCase cases[] = {
        {Python, "def print_summary(counts):\n    pass\n|", "qq = ww[print_su]",
         "def print_summary(counts):\n    pass\nqq = ww[print_summary()]|"},
        {Python, "def print_summary(counts):\n    pass\n|", "qq = {print_su}",
         "def print_summary(counts):\n    pass\nqq = {print_summary()}|"},
        {Python, "def print_summary(counts):\n    pass\n|", "qq = ww(print_su);",
         "def print_summary(counts):\n    pass\nqq = ww(print_summary());|"},
        {C, "int sum_all(int n);\n|", "int tbl[] = {sum_al};", "int sum_all(int n);\nint tbl[] = {sum_all()};|"},
        {Schemes::BuiltinJavaScript, "function onClick(e) {}\n|", "const handlers = [onCli];",
         "function onClick(e) {}\nconst handlers = [onClick()];|"},
        // Taken by other characters, and by a bracket the user typed.
        {Python, "def print_summary(counts):\n    pass\n|", "qq = print_su;",
         "def print_summary(counts):\n    pass\nqq = print_summary();|"},
        {Python, "def print_summary(counts):\n    pass\n|", "qq = print_su(1)",
         "def print_summary(counts):\n    pass\nqq = print_summary(1)|"},
        {Python, "def print_summary(counts):\n    pass\nqq = ww[|]", "print_su]",
         "def print_summary(counts):\n    pass\nqq = ww[print_summary()]|]"},
    };
    for (const TypingCase &c : cases)
        ExpectTyped(c, true);
}

// With words completed while typing: the letters of an escape sequence or a
// format specifier are not the start of a word, whatever the styling has
// reached, so the next key (which would take an offered word) goes in as typed.
TEST(TypingCode, AnEscapesLettersAreNotCompleted) {
    struct Case {
        int scheme;
        const char *text; // words to complete, the caret at its end
        const char *keys; // come out as typed
    } const cases[] = {
        {Schemes::BuiltinCppSource, "int f(int name, int tab);\nq = ", R"x("7\n(";)x"},
        {Schemes::BuiltinCppSource, "int f(int name, int tab);\nq = ", R"x("7\t,";)x"},
        {Schemes::BuiltinCppSource, "int f(int name, int tab);\nq = ", R"x("7\t)";)x"},
        {Schemes::BuiltinCppSource, "int f(int name, int tab);\nq = ", R"x("7\n ";)x"},
        {Schemes::BuiltinRustSource, "let name = 1;\nlet v = ", R"x("0.75\n[bad]";)x"},
        {Schemes::BuiltinSwiftSource, "var newValue = 1\nlet t = ", R"x("\n\(1)")x"},
        {Schemes::BuiltinPhpScript, "<?php\n$see = 1;\nprintf(", R"x("(%s)")x"},
        {Schemes::BuiltinLuaScript, "local name, date = 1, 2\nx = s:match(", R"x("[^\n]+")x"},
        {Schemes::BuiltinLuaScript, "local name, date = 1, 2\nx = (", R"x("%d;")x"},
        {Schemes::BuiltinPerlScript, "my $sat = 1;\n@f = split ", R"x(/[\s,]/)x"},
    };
    for (const Case &c : cases) {
        const std::string text = std::string(c.text) + "|";
        const std::string expected = std::string(c.text) + c.keys + "|";
        ExpectTyped({c.scheme, text.c_str(), c.keys, expected.c_str()}, true);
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
