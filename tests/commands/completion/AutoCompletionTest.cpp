// Word completion on the real editor core with the C/C++ lexer and the
// scheme records: the document scan, the contexts, the minimum lengths, the
// keep-or-rebuild rules and the messages that show the list.
#include "commands/completion/AutoCompletion.h"
#include "commands/completion/CompletionChecks.h"
#include "commands/scheme/SchemeIds.h"
#include "tests/commands/SchemeFixture.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace Korvelin::CommandsTest {
namespace {

using namespace Commands;
using namespace Tessera;

// Passes every message on and records the completion list's messages.
class ListRecorder : public ComponentCaller {
public:
    explicit ListRecorder(ComponentCaller &inner) : inner(inner) {}
    std::intptr_t Call(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override {
        if (message == ECM_AUTOC_SHOW) {
            shownPrefixLength = static_cast<int>(wParam);
            shownList = reinterpret_cast<const char *>(lParam);
            shows++;
        }
        if (message == ECM_AUTOC_SET_FILL_UPS)
            fillUps = reinterpret_cast<const char *>(lParam);
        if (message >= ECM_AUTOC_SHOW && message != ECM_AUTOC_ACTIVE && message < ECM_COLOURISE &&
            (message <= ECM_AUTOC_GET_LIST_STYLE || message == ECM_AUTOC_SET_MAX_HEIGHT ||
             message == ECM_AUTOC_SET_CASE_INSENSITIVE_BEHAVIOUR || message == ECM_AUTOC_SET_SORT_MODE))
            sent.push_back(message);
        return inner.Call(message, wParam, lParam);
    }
    ComponentCaller &inner;
    std::vector<unsigned> sent;
    std::string shownList;
    std::string fillUps;
    int shownPrefixLength = -1;
    int shows = 0;
};

// The settings as the program's defaults have them.
void DefaultCompletionSettings(FakeSettings &settings) {
    settings.numbers[u"AutoCompleteOption"] =
        CompleteOption::CloseTags | CompleteOption::WhileTyping | CompleteOption::ScanDocument;
    settings.numbers[u"AutoCompleteScope"] = 0xFF;
    settings.numbers[u"AutoCScanWordsTimeout"] = 500;
    settings.numbers[u"AutoCVisibleItemCount"] = 16;
    settings.numbers[u"AutoCMinWordLength"] = 1;
    settings.numbers[u"AutoCMinNumberLength"] = 3;
    settings.numbers[u"AutoCFillUpMask"] = 0xF;
    settings.texts[u"AutoCFillUpPunctuation"] = u";,()[]{}\\/a";
}

struct Completion {
    SchemeFixture fixture;
    ListRecorder recorder{fixture.view};
    CommandShell shell{recorder, fixture.standIns.messages, fixture.standIns.callTips, fixture.standIns.clipboard,
                       fixture.standIns.settings};
    CompletionState state;
    CompletionContext context{shell, fixture.facts, fixture.clock, state, {"alpha Alpha beta", "8ball airplane"}};

    Completion(int builtin, const std::string &text) : fixture(builtin, text) {
        DefaultCompletionSettings(fixture.standIns.settings);
    }
    // Loads and styles the text, puts the caret at its marker "|" and types
    // `typed` there, unstyled as freshly typed text is.
    void Load(const std::string &text, const std::string &typed = {}) {
        const std::size_t caret = text.find('|');
        std::string plain = text;
        plain.erase(caret, 1);
        fixture.Load(plain);
        fixture.PutCaret(static_cast<std::intptr_t>(caret));
        fixture.Type(typed);
    }
    // The list shown for the text and the typed word; "-" for none.
    std::string ListFor(const std::string &text, const std::string &typed) {
        Load(text, typed);
        recorder.shownList = "-";
        state.lastListCount = 0;
        ShowAutoCompletion(context, CompletionMode::Fresh, false);
        return recorder.shownList;
    }
    int Number(std::u16string_view key) { return fixture.standIns.settings.numbers[std::u16string(key)]; }
    void SetNumber(std::u16string_view key, int value) {
        fixture.standIns.settings.numbers[std::u16string(key)] = value;
    }
};

// Plain text: only document words, so the members, suffixes and case show alone.
TEST(AutoCompletion, DocumentWordsJoinMembersAndKeepCallSuffixes) {
    struct Case {
        const char *text;
        const char *typed;
        const char *expected;
    } const cases[] = {
        {"obj.member = 1;\n|", "ob", "obj\nobj.member"},
        {"obj.member = 1;\n|", "me", "member"},
        {"ptr->next->value;\n|", "pt", "ptr\nptr->next\nptr->next->value"},
        {"ptr->next->value;\n|", "ne", "next\nnext->value"},
        {"std::vector<int> v;\n|", "st", "std\nstd::vector"},
        {"a.b.c. end.\n|", "en", "end"},
        {"compute(1); compute (2); computer\n|", "comp", "compute()\ncomputer"},
        {"if (x) {} iffy\n|", "if", "if ()\niffy"},
        {"Value value VALUE\n|", "Val", "Value"},
        {"|", "zeb", "-"}, // the word being typed is not offered
    };
    for (const Case &c : cases) {
        Completion completion(Schemes::BuiltinTextFile, "");
        EXPECT_EQ(completion.ListFor(c.text, c.typed), c.expected) << c.text << c.typed;
    }
}

// A word typed straight in front of another is not offered joined to it, so
// a blank after it cannot take that joined word; the same word written
// elsewhere is offered.
TEST(AutoCompletion, AWordTypedBeforeAnotherIsNotOfferedJoinedToIt) {
    struct Case {
        int scheme;
        const char *text;
        const char *typed;
        const char *expected;
    } const cases[] = {
        {Schemes::BuiltinTextFile, "|line 1 of the file\nline 2 of the file\n", "NEW", "-"},
        {Schemes::BuiltinTextFile, "|line 1 of the file\nNEWline 2 of the file\n", "NEW", "NEWline"},
        // In the middle of a word the word being typed runs from its start.
        {Schemes::BuiltinTextFile, "foo|bar fooxy\n", "x", "fooxy"},
        {Schemes::BuiltinCppSource, "int f() {\n    |return 0;\n}\n", "uint8", "uint8_t"},
    };
    for (const Case &c : cases) {
        Completion completion(c.scheme, "");
        EXPECT_EQ(completion.ListFor(c.text, c.typed), c.expected) << c.text << c.typed;
    }
}

TEST(AutoCompletion, DocumentWordsFarApartAreReadWithTheirNeighbours) {
    // Words, members and call suffixes far from each other and from the
    // start, one with its "(" behind a long run of blanks.
    const std::string far(700, ' ');
    const std::string text = far + "ptr->next;" + far + "%ptr->nexus(1);" + far + "ptrace" + far + "(x);" +
                             std::string(450, '\n') + "ptr.x\n|";
    Completion completion(Schemes::BuiltinTextFile, "");
    EXPECT_EQ(completion.ListFor(text, "pt"), "ptr\nptr->next\nptr->nexus()\nptr.x\nptrace()");
}

TEST(AutoCompletion, KeywordListsAndDocumentWordsOfACFile) {
    Completion completion(Schemes::BuiltinCppSource, "");
    const std::string list = completion.ListFor("int printer_count;\n|", "printe");
    EXPECT_EQ(list, "printer_count");
    const std::string keywords = completion.ListFor("|", "stat");
    EXPECT_NE(keywords.find("\nstatic\nstatic_assert\n"), std::string::npos) << keywords;
    // Rust macro calls keep their "!" and gain "()".
    Completion rust(Schemes::BuiltinRustSource, "");
    rust.fixture.facts.completionLists = 0;
    EXPECT_EQ(rust.ListFor("my_macro!(x);\n|", "my_m"), "my_macro!()");
}

TEST(AutoCompletion, ContextsOfCFiles) {
    struct Case {
        const char *text;
        const char *typed;
        const char *expected;
    } const cases[] = {
        // "#" first on a line offers only the directives; after other text the general words.
        {"|", "#inc", "include\ninclude_next"},
        {"|", "  #  elif", "elif\nelifdef\nelifndef"},
        {"x = |", "#defin", "defined\ndefined()"},
        // An escape swallows the "n" of "\name"; a raw string does not.
        {"int amend, namely;\nconst char *t = \"\\n|\";", "am", "amend"},
    };
    for (const Case &c : cases) {
        Completion completion(Schemes::BuiltinCppSource, "");
        EXPECT_EQ(completion.ListFor(c.text, c.typed), c.expected) << c.text << c.typed;
    }
}

TEST(AutoCompletion, ARawStringKeepsTheLetterAfterTheBackslash) {
    Completion completion(Schemes::BuiltinCppSource, "");
    EXPECT_EQ(completion.ListFor("int amend, namely;\nconst char *t = R\"(\\n|)\";", "am"), "namely\nnamespace");
    EXPECT_EQ(completion.recorder.shownPrefixLength, 3);
}

TEST(AutoCompletion, MinimumLengthsOfWordsAndNumbers) {
    struct Case {
        const char *typed;
        int minWord;
        int minNumber;
        const char *expected;
    } const cases[] = {
        {"0x12", 1, 3, "-"}, // 3 digits plus the 2 of "0x"
        {"0x123", 1, 3, "0x1234\n0x1239"},
        {"0X123", 1, 3, "0x1234\n0x1239"},
        {"123", 1, 3, "12345\n12399"},
        {"12", 1, 3, "-"},
        {"123", 1, 0, "-"},
        {"123", 1, -4, "-"},
        {"pr", 3, 3, "-"},
        {"pri", 3, 3, "printer\nprivate"},
        {"p", 0, 3, "printer\nprivate"},
    };
    for (const Case &c : cases) {
        Completion completion(Schemes::BuiltinTextFile, "");
        completion.SetNumber(u"AutoCMinWordLength", c.minWord);
        completion.SetNumber(u"AutoCMinNumberLength", c.minNumber);
        EXPECT_EQ(completion.ListFor("0x1234 0x1239 12345 12399 printer private\n|", c.typed), c.expected) << c.typed;
    }
}

TEST(AutoCompletion, OneCandidateEqualToThePrefixShowsNothing) {
    Completion completion(Schemes::BuiltinTextFile, "");
    EXPECT_EQ(completion.ListFor("zebra |", "zeb"), "zebra");
    EXPECT_EQ(completion.ListFor("zebra |", "zebra"), "-");
}

TEST(AutoCompletion, ScopeAndDocumentOnlyOptions) {
    Completion completion(Schemes::BuiltinCppSource, "");
    // In a comment with the comment bit of the scope off: nothing.
    completion.SetNumber(u"AutoCompleteScope", 0xFE);
    EXPECT_EQ(completion.ListFor("int total;\n// | more\n", "tot"), "-");
    completion.SetNumber(u"AutoCompleteScope", 0xFF);
    EXPECT_EQ(completion.ListFor("int total;\n// | more\n", "tot"), "total");
    // Words in comments are not collected when the collection bit is off.
    completion.SetNumber(u"AutoCompleteScope", 0xEF);
    EXPECT_EQ(completion.ListFor("// totem\n|", "tot"), "-");
    // Document words only, without case.
    completion.SetNumber(u"AutoCompleteScope", 0xFF);
    completion.SetNumber(u"AutoCompleteOption", CompleteOption::ScanDocument | CompleteOption::DocumentWordsOnly);
    EXPECT_EQ(completion.ListFor("Printer PRINT\n|", "pri"), "PRINT\nPrinter");
}

TEST(AutoCompletion, AMemberPrefixThatFindsNothingFallsBackToThePartAfterTheDot) {
    Completion completion(Schemes::BuiltinCssStyleSheet, "");
    // CSS counts "-" and "." as word characters: the prefix is "x.fon".
    EXPECT_EQ(completion.fixture.facts.wordCharacters['-'], true);
    const std::string list = completion.ListFor("a { }\n|", "x-fon");
    EXPECT_NE(list.find("font"), std::string::npos) << list;
    EXPECT_EQ(completion.recorder.shownPrefixLength, 3);
}

TEST(AutoCompletion, TheListIsShownWithItsMessagesInOrder) {
    Completion completion(Schemes::BuiltinCppSource, "");
    const std::string list = completion.ListFor("|", "pr");
    EXPECT_NE(list.find("\nprintf()\n"), std::string::npos) << list;
    const std::vector<unsigned> expected = {ECM_AUTOC_SET_SORT_MODE,
                                            ECM_AUTOC_SET_IGNORE_CASE,
                                            ECM_AUTOC_SET_CASE_INSENSITIVE_BEHAVIOUR,
                                            ECM_AUTOC_SET_FILL_UPS,
                                            ECM_AUTOC_SET_MAX_HEIGHT,
                                            ECM_AUTOC_SET_CANCEL_AT_START,
                                            ECM_AUTOC_SET_CHOOSE_SINGLE,
                                            ECM_AUTOC_SHOW};
    EXPECT_EQ(completion.recorder.sent, expected);
    EXPECT_EQ(completion.recorder.fillUps, " ;,()[]{}\\/");
    EXPECT_TRUE(completion.fixture.Call(ECM_AUTOC_ACTIVE));
}

// A small list is narrowed by the component; one of more than twice the
// visible rows is rebuilt as characters are typed.
TEST(AutoCompletion, SmallListsAreKeptAndLargeOnesRebuilt) {
    std::string words;
    for (int i = 0; i < 40; i++)
        words += "item" + std::to_string(i) + (i < 3 ? "x " : " ");
    Completion completion(Schemes::BuiltinTextFile, "");
    completion.SetNumber(u"AutoCompleteScope", 0xFF);
    completion.Load(words + "\n|", "it");
    AutoCompleteAfterCharacter(completion.context, 0, false);
    EXPECT_EQ(completion.recorder.shows, 1);
    EXPECT_EQ(completion.state.lastListCount, 40);
    completion.fixture.Type("em1");
    AutoCompleteAfterCharacter(completion.context, 1, false);
    EXPECT_EQ(completion.recorder.shows, 2); // 40 > 32: rebuilt
    EXPECT_EQ(completion.state.lastListCount, 11);
    completion.fixture.Type("0");
    AutoCompleteAfterCharacter(completion.context, 1, false);
    EXPECT_EQ(completion.recorder.shows, 2); // 11 <= 32: the component narrows it
    // After a deletion in the list, a list no longer than the last is kept.
    completion.fixture.Call(ECM_DELETE_BACK);
    AutoCompleteAfterCharacter(completion.context, 2, false);
    EXPECT_EQ(completion.recorder.shows, 2);
    // Nothing left: the list is cancelled.
    completion.fixture.Type("qq");
    AutoCompleteAfterCharacter(completion.context, 2, false);
    EXPECT_EQ(completion.state.lastListCount, 0);
    EXPECT_FALSE(completion.fixture.Call(ECM_AUTOC_ACTIVE));
}

// A visible-row count past what a screen shows is held at 100 rows: the list
// is no taller, and one of more than twice that is rebuilt as characters are
// typed (twice the count read as it stands would overflow).
TEST(AutoCompletion, TheVisibleRowsAreHeldToWhatAScreenShows) {
    std::string words;
    for (int i = 0; i < 300; i++)
        words += "item" + std::to_string(i) + " ";
    Completion completion(Schemes::BuiltinTextFile, "");
    completion.SetNumber(u"AutoCVisibleItemCount", std::numeric_limits<int>::max());
    completion.Load(words + "\n|", "it");
    AutoCompleteAfterCharacter(completion.context, 0, false);
    ASSERT_EQ(completion.state.lastListCount, 300);
    EXPECT_EQ(completion.fixture.Call(ECM_AUTOC_GET_MAX_HEIGHT), MaximumVisibleItems);
    completion.fixture.Type("em1");
    AutoCompleteAfterCharacter(completion.context, 1, false);
    EXPECT_EQ(completion.recorder.shows, 2) << "300 > 200: rebuilt";
    EXPECT_EQ(completion.state.lastListCount, 111);
}

TEST(AutoCompletion, LatexAndEmojiNamesFollowTheInputMethod) {
    Completion completion(Schemes::BuiltinTextFile, "");
    completion.SetNumber(u"LaTeXInputMethod", 1);
    EXPECT_EQ(completion.ListFor("|", "\\al"), "alpha");
    EXPECT_EQ(completion.ListFor("|", "\\:ai"), "airplane");
    completion.SetNumber(u"LaTeXInputMethod", 0);
    EXPECT_EQ(completion.ListFor("|", "\\al"), "-");
}

TEST(AutoCompletion, ASpentBudgetCollectsNoDocumentWords) {
    Completion completion(Schemes::BuiltinTextFile, "");
    completion.fixture.clock.expired = true;
    EXPECT_EQ(completion.ListFor("zebra zeal |", "ze"), "-");
    completion.fixture.clock.expired = false;
    completion.SetNumber(u"AutoCScanWordsTimeout", 10);
    EXPECT_EQ(completion.ListFor("zebra zeal |", "ze"), "zeal\nzebra");
    EXPECT_EQ(completion.fixture.clock.armedFor, MinimumScanBudget);
}

TEST(AutoCompletion, FillUpPunctuationKeepsAsciiPunctuation) {
    EXPECT_EQ(FilterFillUpPunctuation(u";a,(Z)\u00e9[]{}\\/ ~"), u";,()[]{}\\/~");
    EXPECT_EQ(FilterFillUpPunctuation(std::u16string(40, u';')).size(), 32u);
    EXPECT_EQ(FillUpCharacters(FillUpKey::Space, u";,"), " ");
    EXPECT_EQ(FillUpCharacters(FillUpKey::Punctuation | FillUpKey::Enter, u";,"), ";,");
}

// A bracket typed before an unpartnered ")" pairs with it; inside a
// complete pair it does not.
TEST(AutoCompletion, InsertedBracePairs) {
    struct Case {
        const char *text;
        std::intptr_t position;
        bool matched;
    } const cases[] = {
        {"f(x)", 1, true},   // "(" with its own ")": the ")" had no partner before
        {"f((x)", 1, false}, // the ")" already pairs with the inner "("
        {"f(x", 1, false},   // nothing to pair with
        {"(x)", 0, true},
    };
    for (const Case &c : cases) {
        SchemeFixture fixture(Schemes::BuiltinCppSource, c.text);
        EXPECT_EQ(IsInsertedBracePairMatched(fixture, c.position, c.position + 1), c.matched) << c.text;
    }
}

} // namespace
} // namespace Korvelin::CommandsTest
