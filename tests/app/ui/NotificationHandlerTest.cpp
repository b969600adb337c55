// The main window's reactions to the edit view's notifications: typed
// characters, selection updates with brace highlighting, code-page changes,
// completion choices and zoom.
#include "tests/app/ui/FakeEditView.h"

#include "app/core/ui/CharacterClassTables.h"
#include "app/core/ui/NotificationHandler.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace Korvelin::App;
using Korvelin::AppTest::FakeEditView;
using namespace Tessera;

namespace {

// Plays the main window for the handler: the public fields hold the answers a test wants to give,
// and most actions append one word to the log, so a test can compare what was asked for and in
// what order. Methods with an empty body, or that only answer a question, leave no entry, so an
// empty log says nothing about them. The text itself lives in FakeEditView; nothing here edits it.
class RecordingServices : public NotificationServices {
public:
    std::vector<std::string> log;
    int eolMode = 0;
    bool marked = false;
    bool selectionByMarking = false;
    bool pairMatched = true;
    // The answer AutoInsertClosingCharacter gives. True makes the handler remember a partner, but
    // no character is written, so a test has to put the pair into the view's text itself.
    bool partnerInserted = false;
    bool escaped = false;
    // The last scanStart handed to IsInsertedBracePairMatched; it stays -1 while that method has
    // not been called.
    std::intptr_t pairScanStart = -1;

    void AutoIndentAndCloseBlock() override { log.push_back("indent"); }
    std::intptr_t AutoCloseMarkupTag() override {
        log.push_back("close-tag");
        return 0;
    }
    // The entry joins the character and its kind: '(' of kind 0 gives "pair (0" and ',' of kind 7
    // gives "pair ,7". It is logged whatever partnerInserted answers.
    bool AutoInsertClosingCharacter(int character, int kind, const Korvelin::Commands::BeforeTyping &) override {
        log.push_back("pair " + std::string(1, static_cast<char>(character)) + std::to_string(kind));
        return partnerInserted;
    }
    bool IsEscapedAtCaret(int) override { return escaped; }
    bool IsCompletionWordCharacter(int character) override { return std::isalnum(character) || character == '_'; }
    void AutoCompleteAfterCharacter(bool) override { log.push_back("complete"); }
    void ClearCompletionState() override { log.push_back("clear-completion"); }
    bool RebuildCompletionAfterDelete() override { return false; }
    bool IsInsertedBracePairMatched(std::intptr_t, std::intptr_t scanStart) override {
        pairScanStart = scanStart;
        return pairMatched;
    }
    bool OccurrencesMarked() override { return marked; }
    // Reading the flag also clears it, so setting it once covers exactly one selection update.
    bool TakeSelectionByMarking() override { return std::exchange(selectionByMarking, false); }
    void MarkSelectionOccurrences(bool force, int) override { log.push_back(force ? "mark-force" : "mark"); }
    void ClearOccurrenceMarks() override { log.push_back("clear-marks"); }
    void HandleFoldNavigationKey(int, int) override { log.push_back("fold-key"); }
    void ToggleBookmarkAt(std::intptr_t) override { log.push_back("bookmark"); }
    void ShowColorLiteralCallTip(std::intptr_t) override {}
    void EditColorLiteral() override {}
    void OpenItemAtCaret() override { log.push_back("open-item"); }
    void SetControlCharacterRepresentations(bool) override { log.push_back("control-chars"); }
    void RebuildFindTextsIfReady() override {}
    void ApplyGlobalViewMetrics() override { log.push_back("metrics"); }
    void UpdateFoldMarginWidth() override {}
    int AnsiCodePage() override { return 1252; }
    void SetDocumentModified(bool modified) override { log.push_back(modified ? "modified" : "unmodified"); }
    void TakeCurrentEncodingAsLoaded() override { log.push_back("encoding-loaded"); }
    int EolMode() override { return eolMode; }
    void RefreshTitle() override { log.push_back("title"); }
    void RefreshToolbar() override { log.push_back("toolbar"); }
    void RefreshStatus() override { log.push_back("status"); }
    void UpdateLineNumberMarginWidth() override { log.push_back("line-margin"); }
    void UpdateSymbolMarginWidth() override {}
    void RestartAutosaveTimer() override { log.push_back("autosave"); }
    void PostRestoreSelection(std::intptr_t, std::intptr_t) override { log.push_back("restore-selection"); }

    // Compares whole entries, so looking for "mark" does not find "mark-force".
    bool Logged(const std::string &entry) const { return std::find(log.begin(), log.end(), entry) != log.end(); }
};

// The empty braces zero each field, so the handler sees no position, modifier or text beyond the
// code set here.
ComponentNotification Note(unsigned code) {
    ComponentNotification n{};
    n.code = code;
    return n;
}

// The handler is built from the four members above it, so it must stay declared last: members are
// constructed in the order of declaration. Each test, and each row of most tables, makes a new
// fixture, so no log entry or remembered partner carries over.
struct Fixture {
    FakeEditView view;
    RecordingServices services;
    SettingsValues settings;
    StatusFeed status;
    NotificationHandler handler{view, services, settings, status};

    void Notify(ComponentNotification n) { handler.Handle(n); }
    // Sends only the report that a character was added. The view's text and caret do not move, so
    // tests that depend on them set both beforehand.
    void Typed(int character, int source = 0, int listType = 0) {
        ComponentNotification n{};
        n.code = ECN_CHAR_ADDED;
        n.character = character;
        n.characterSource = source;
        n.listType = listType;
        Notify(n);
    }
    // The component's report of text inserted (0x1) or deleted (0x2).
    void Modified(int type, std::intptr_t position, std::intptr_t length) {
        ComponentNotification n{};
        n.code = ECN_MODIFIED;
        n.modificationType = type;
        n.position = position;
        n.length = length;
        Notify(n);
    }
    // The overtype state travels in listType, the same field that Typed uses for its ignore flag.
    void Updated(int updated, int overtype = 0) {
        ComponentNotification n{};
        n.code = ECN_UPDATE_UI;
        n.updated = updated;
        n.listType = overtype;
        Notify(n);
    }
};

// Each row switches on just enough settings to show which one a character depends on, and expects
// one aid or none.
TEST(NotificationCharAdded, StartsTheRightAid) {
    struct Case {
        const char *name;
        int character;
        // 0 is a CR+LF document and 2 an LF one. With CR+LF both characters may be reported for
        // one line break, so only the CR indents; otherwise the indent would run twice.
        int eolMode;
        // One bit for each kind of character: kind 0, the parenthesis, needs 0x1 and kind 7, the
        // comma, needs 0x80, which is 1 shifted left by 7. 0x1FE has the bits above the lowest, so
        // the parenthesis gets no partner.
        int autoInsertMask;
        // Also a set of bits: 1 lets '>' close a tag, 2 lets word characters complete, and 0x10
        // withholds completion from input-method characters. So 4 does nothing for '>', and 0x12
        // stops an 'a' from source 1 although bit 2 is set.
        int autoComplete;
        int source;
        int listType;
        const char *expected; // nullptr: no aid at all
    } const cases[] = {
        {"paren with its bit", '(', 0, 0x1, 7, 0, 0, "pair (0"},
        {"paren without its bit", '(', 0, 0x1FE, 7, 0, 0, nullptr},
        {"comma kind 7", ',', 0, 0x80, 7, 0, 0, "pair ,7"},
        {"CR in a CR+LF document", '\r', 0, 0, 7, 0, 0, "indent"},
        {"LF in a CR+LF document", '\n', 0, 0, 7, 0, 0, nullptr},
        {"LF in an LF document", '\n', 2, 0, 7, 0, 0, "indent"},
        {"tag close", '>', 0, 0, 1, 0, 0, "close-tag"},
        {"tag close off", '>', 0, 0, 4, 0, 0, nullptr},
        {"word character", 'a', 0, 0, 2, 0, 0, "complete"},
        {"completion off", 'a', 0, 0, 1, 0, 0, nullptr},
        {"input method ASCII", 'a', 0, 0, 2, 1, 0, "complete"},
        {"input method ASCII, bit 0x10", 'a', 0, 0, 0x12, 1, 0, nullptr},
        {"input method above 0x7F", 0x4E00, 0, 0, 2, 1, 0, nullptr},
        {"ignored by its flag", '(', 0, 0x1, 7, 0, 1, nullptr},
        {"punctuation", ';', 0, 0x1FF, 7, 0, 0, nullptr},
    };
    for (const Case &c : cases) {
        Fixture f;
        f.services.eolMode = c.eolMode;
        // The handler already exists when the settings are written, so it has to look them up when
        // the notification arrives; values kept from its construction would fail these rows.
        f.settings.SetNumber(Setting::AutoInsertMask, c.autoInsertMask);
        f.settings.SetNumber(Setting::AutoCompleteOption, c.autoComplete);
        f.Typed(c.character, c.source, c.listType);
        // The whole log is compared, so a second aid started by the same character fails the row
        // too.
        if (c.expected)
            EXPECT_EQ(f.services.log, std::vector<std::string>{c.expected}) << c.name;
        else
            EXPECT_TRUE(f.services.log.empty()) << c.name;
        // This bit is expected in each row, also where the character is ignored or starts no aid,
        // so it must be set before any early return.
        EXPECT_TRUE(f.status.dirty & 0x2000) << c.name;
    }
}

// For 0xE9, above the ASCII range, the class comes from the view: 3 counts as a word character and
// starts completion, 2 does not. These are the numbers PackedClassOf gives for word and
// punctuation.
TEST(NotificationCharAdded, WideCharactersAskTheComponentForTheirClass) {
    Fixture f;
    f.settings.SetNumber(Setting::AutoCompleteOption, 2);
    f.view.answers[ECM_GET_CHARACTER_CLASS] = 3;
    f.Typed(0xE9);
    EXPECT_TRUE(f.services.Logged("complete"));
    // Without this the entry from the first character would still be there and the last check
    // would fail.
    f.services.log.clear();
    f.view.answers[ECM_GET_CHARACTER_CLASS] = 2;
    f.Typed(0xE9);
    EXPECT_TRUE(f.services.log.empty());
}

TEST(NotificationUpdateUi, ScrollingAloneRefreshesNothing) {
    Fixture f;
    f.Updated(UPDATE_VERTICAL_SCROLL | UPDATE_HORIZONTAL_SCROLL);
    EXPECT_TRUE(f.services.log.empty());
    // Not even a query may reach the view, since this notification comes with each scroll step and
    // any work here would be repeated as often.
    EXPECT_TRUE(f.view.calls.empty());
}

// The two masks differ by 0x400 (0x41E against 0x1E). That bit is raised only when the overtype
// state changes, so the second update, again with state 1, leaves it out.
TEST(NotificationUpdateUi, SelectionUpdateRefreshesChromeAndOvertype) {
    Fixture f;
    f.Updated(UPDATE_SELECTION | UPDATE_LINE_COUNT, 1);
    EXPECT_TRUE(f.services.Logged("toolbar"));
    EXPECT_TRUE(f.services.Logged("line-margin"));
    EXPECT_TRUE(f.services.Logged("status"));
    EXPECT_EQ(f.status.overtypeText, u"OVR");
    EXPECT_EQ(f.status.dirty, 0x41Eu);
    // Cleared by hand so that the next check sees only the bits of the second update. The
    // handler's memory of the overtype state is not touched by this.
    f.status.dirty = 0;
    f.Updated(UPDATE_SELECTION, 1);
    EXPECT_EQ(f.status.dirty, 0x1Eu) << "overtype unchanged";
}

// Covers the three outcomes for a selection: marked by force when the content changed as well,
// marked without force when only the selection moved, and marks removed once the selection is
// empty.
TEST(NotificationUpdateUi, OccurrenceMarking) {
    Fixture f;
    f.view.text = "abc abc";
    f.view.anchor = 0;
    f.view.caret = 3;
    f.Updated(UPDATE_SELECTION | UPDATE_CONTENT);
    EXPECT_TRUE(f.services.Logged("mark-force"));

    f.services.log.clear();
    // Says that the selection came from the marking itself. The handler takes the flag and skips
    // this update, as marking again in answer to its own selection would be wasted; the following
    // update marks as usual.
    f.services.selectionByMarking = true;
    f.Updated(UPDATE_SELECTION);
    EXPECT_FALSE(f.services.Logged("mark"));
    f.Updated(UPDATE_SELECTION);
    EXPECT_TRUE(f.services.Logged("mark")) << "only the next update is skipped";

    f.services.log.clear();
    // The selection collapses to a caret while marks are reported as present, so they must go.
    f.view.anchor = f.view.caret;
    f.services.marked = true;
    f.Updated(UPDATE_SELECTION);
    EXPECT_TRUE(f.services.Logged("clear-marks"));
}

// The brace may stand before the caret or at it. In "f(a, b) x" the caret at 7 has the closing
// brace before it, at 6, and its partner at 1; in "  {x}" the caret at 2 stands on the brace
// itself.
TEST(NotificationUpdateUi, BraceHighlight) {
    struct Case {
        const char *name;
        std::string text;
        std::intptr_t caret;
        // The first is the brace next to the caret and the second its partner, so the numbers need
        // not rise: the first row expects 6 and then 1.
        std::intptr_t highlightFrom, highlightTo; // -1 -1: cleared
        std::intptr_t badLight;                   // -1: none
        // The smaller column of the two braces, as for 6 and 1, where it is 1. It is 0 when there
        // is no matched pair, which removes the guide.
        std::intptr_t guide;
    } const cases[] = {
        {"caret after the closing brace", "f(a, b) x", 7, 6, 1, -1, 1},
        {"caret on the opening brace", "  {x}", 2, 2, 4, -1, 2},
        {"lone brace", "f(a", 2, -1, -1, 1, 0},
        {"no brace near", "abc", 1, -1, -1, -1, 0},
    };
    for (const Case &c : cases) {
        Fixture f;
        f.view.text = c.text;
        f.view.caret = f.view.anchor = c.caret;
        f.Updated(UPDATE_SELECTION);
        const auto highlights = f.view.CallsOf(ECM_BRACE_HIGHLIGHT);
        const auto bad = f.view.CallsOf(ECM_BRACE_BAD_LIGHT);
        // A brace without a partner is reported through its own message. The other rows must send
        // the highlight message exactly once, with -1 and -1 where an earlier highlight has to be
        // cleared.
        if (c.badLight >= 0) {
            ASSERT_EQ(bad.size(), 1u) << c.name;
            EXPECT_EQ(static_cast<std::intptr_t>(bad[0].wParam), c.badLight) << c.name;
        } else {
            ASSERT_EQ(highlights.size(), 1u) << c.name;
            // wParam is unsigned, so it is cast back to a signed type before it can equal the -1
            // that means no brace.
            EXPECT_EQ(static_cast<std::intptr_t>(highlights[0].wParam), c.highlightFrom) << c.name;
            EXPECT_EQ(highlights[0].lParam, c.highlightTo) << c.name;
        }
        const auto guides = f.view.CallsOf(ECM_SET_HIGHLIGHT_GUIDE);
        // The guide is sent in each case, matched or not; leaving it out for the unmatched ones
        // would keep the old guide on screen.
        ASSERT_EQ(guides.size(), 1u) << c.name;
        EXPECT_EQ(static_cast<std::intptr_t>(guides[0].wParam), c.guide) << c.name;
    }
}

// Comparing the whole log fixes the order: the modified state is set first, and the title and
// toolbar are refreshed after it. Reaching the save point also takes the current encoding as the
// loaded one, before the title is refreshed.
TEST(NotificationSavePoint, ModifiedStateTitleAndToolbar) {
    Fixture f;
    f.Notify(Note(ECN_SAVE_POINT_LEFT));
    EXPECT_EQ(f.services.log, (std::vector<std::string>{"modified", "title", "toolbar"}));
    f.services.log.clear();
    f.Notify(Note(ECN_SAVE_POINT_REACHED));
    EXPECT_EQ(f.services.log, (std::vector<std::string>{"unmodified", "encoding-loaded", "title", "toolbar"}));
}

// The notification carries the code page that was left, while the view answers with the one now in
// force. Here 65001 was left for 0, the ANSI page, which the services give as 1252.
TEST(NotificationCodePage, Utf8ToAnsiSetsThePackedClassesAndDots) {
    Fixture f;
    f.view.codePage = 0;
    ComponentNotification n{};
    n.code = ECN_CODE_PAGE_CHANGED;
    n.codePage = 65001;
    f.Notify(n);
    const auto classes = f.view.CallsOf(ECM_SET_CHAR_CLASSES_PACKED);
    ASSERT_EQ(classes.size(), 1u);
    // The length of the table in bytes: four classes need two bits each, and the 128 characters
    // from 0x80 up take 256 bits, which is 32 bytes.
    EXPECT_EQ(classes[0].wParam, 32u);
    // The address travels as an integer, and the table is read after Notify has returned, so it
    // must not live in a local variable of the handler.
    const auto *table = reinterpret_cast<const std::uint8_t *>(classes[0].lParam);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table[0], 0xE2);
    const auto dots = f.view.CallsOf(ECM_SET_DEFAULT_FOLD_DISPLAY_TEXT);
    ASSERT_EQ(dots.size(), 1u);
    EXPECT_EQ(dots[0].text, "\xB7\xB7\xB7");
}

// The opposite direction, 0 left for 65001. A length of 0 with no table tells the view to drop the
// packed classes, and the dots become UTF-8, where each middle dot takes the two bytes C2 B7.
TEST(NotificationCodePage, AnsiToUtf8ResetsTheClassesToWord) {
    Fixture f;
    f.view.codePage = 65001;
    ComponentNotification n{};
    n.code = ECN_CODE_PAGE_CHANGED;
    n.codePage = 0;
    f.Notify(n);
    const auto classes = f.view.CallsOf(ECM_SET_CHAR_CLASSES_PACKED);
    ASSERT_EQ(classes.size(), 1u);
    EXPECT_EQ(classes[0].wParam, 0u);
    EXPECT_EQ(classes[0].lParam, 0);
    EXPECT_EQ(f.view.CallsOf(ECM_SET_DEFAULT_FOLD_DISPLAY_TEXT)[0].text, "\xC2\xB7\xC2\xB7\xC2\xB7");
}

// Code page 932 has no packed table, so the lookup may return null and callers have to check it.
// 874 has a table, yet its fold text falls back to three full stops.
TEST(CharacterClassTables, PackedClassesAndFoldDots) {
    const PackedClasses *cp1252 = PackedClassesForAnsiCodePage(1252);
    ASSERT_NE(cp1252, nullptr);
    EXPECT_EQ(PackedClassOf(*cp1252, 0x80), 2) << "euro sign: punctuation";
    EXPECT_EQ(PackedClassOf(*cp1252, 0x83), 3) << "f with hook: word";
    EXPECT_EQ(PackedClassOf(*cp1252, 0xA0), 0) << "no-break space: blank";
    EXPECT_EQ(PackedClassOf(*cp1252, 0xE9), 3) << "e acute: word";
    EXPECT_EQ(PackedClassesForAnsiCodePage(932), nullptr);
    ASSERT_NE(PackedClassesForAnsiCodePage(874), nullptr);

    struct Case {
        // The document's code page decides the dots unless it is 0; then the ANSI one does, as in
        // the rows for 1250 and 874. Where a dot takes two bytes the text is six bytes long. The
        // second byte of a dot may be a plain ASCII one, such as the P used for 950.
        int documentCodePage, ansiCodePage;
        std::string dots;
    } const cases[] = {
        {932, 932, "\xA5\xA5\xA5"},
        {936, 936, "\xA1\xA4\xA1\xA4\xA1\xA4"},
        {950, 950, "\xA1P\xA1P\xA1P"},
        {0, 1250, "\xB7\xB7\xB7"},
        {0, 874, "..."},
        {65001, 1252, "\xC2\xB7\xC2\xB7\xC2\xB7"},
        {1361, 1252, "\xD9\x34\xD9\x34\xD9\x34"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FoldDisplayText(c.documentCodePage, c.ansiCodePage), c.dots) << c.documentCodePage;
}

// The handler replaces the typed word with the choice itself and drops those of the choice's
// brackets that the text, or the character typed next, already supplies. Each row gives the text
// before, the choice, and the text and caret expected after, before any completing character has
// gone in.
TEST(NotificationCompletion, InsertsAroundExistingBraces) {
    struct Case {
        const char *name;
        std::string text;
        // What lies between wordStart and the caret is replaced. In "(pr)" that is 1 to 3, so the
        // outer brackets stay.
        std::intptr_t wordStart, caret;
        const char *chosen;
        int completing; // the character that took the choice
        // The answer to whether the inserted opening bracket pairs with a closing one further on.
        // If so, the choice's own closing bracket is left out: "pr x" becomes "printf( x" when
        // matched and "printf() x" when not.
        bool pairMatched;
        std::string result;
        // The caret ends where the next character belongs. For "pr (x)" the existing bracket is
        // used and the caret goes past it, to 8; taken with ';' it stays at 6, right after the
        // word. For "f(a)" taken with '(' the text is "fa)" and the caret 1, so the bracket typed
        // next lands between f and a.
        std::intptr_t caretAfter;
    } const cases[] = {
        {"plain word", "pri x", 0, 3, "printf", 0, true, "printf x", 6},
        {"opening brace follows", "pr (x)", 0, 2, "printf()", 0, true, "printf (x)", 8},
        {"partnerless closing follows", "pr)", 0, 2, "printf()", 0, true, "printf()", 7},
        {"closing with a partner follows", "(pr)", 1, 3, "printf()", 0, true, "(printf())", 8},
        {"markup", "di x", 0, 2, "div<a>", 0, true, "div<a> x", 4},
        {"empty pair, matched", "pr x", 0, 2, "printf()", 0, true, "printf( x", 7},
        {"empty pair, unmatched", "pr x", 0, 2, "printf()", 0, false, "printf() x", 7},
        // Taken with the bracket that is typed next: the choice goes in without it.
        {"empty pair, taken with (", "pr x", 0, 2, "printf()", '(', true, "printf x", 6},
        {"arguments, taken with (", "pr x", 0, 2, "f(a)", '(', true, "fa) x", 1},
        {"partnerless closing follows, taken with (", "pr)", 0, 2, "printf()", '(', true, "printf)", 6},
        {"closing with a partner follows, taken with (", "(pr)", 1, 3, "printf()", '(', true, "(printf)", 7},
        // Taken with another character, typed next: it goes after the word
        // and the brackets the choice brings, never between them.
        {"empty pair, taken with ;", "pr x", 0, 2, "printf()", ';', true, "printf() x", 8},
        {"empty pair, taken with a blank", "pr", 0, 2, "printf()", ' ', false, "printf()", 8},
        {"taken with another bracket", "pr x", 0, 2, "printf()", '[', false, "printf() x", 8},
        {"arguments, taken with ,", "pr x", 0, 2, "f(a)", ',', true, "f(a) x", 4},
        {"opening brace follows, taken with ;", "pr (x)", 0, 2, "printf()", ';', true, "printf (x)", 6},
        {"partnerless closing follows, taken with ;", "pr)", 0, 2, "printf()", ';', true, "printf()", 8},
        {"closing with a partner follows, taken with ;", "(pr)", 1, 3, "printf()", ';', true, "(printf())", 9},
        // The closing bracket typed next closes the empty pair itself.
        {"empty pair, taken with )", "pr x", 0, 2, "printf()", ')', false, "printf( x", 7},
    };
    for (const Case &c : cases) {
        Fixture f;
        f.view.text = c.text;
        f.view.caret = f.view.anchor = c.caret;
        f.services.pairMatched = c.pairMatched;
        ComponentNotification n{};
        n.code = ECN_AUTOC_SELECTION;
        n.position = c.wordStart;
        n.text = c.chosen;
        n.character = c.completing;
        // Method 1 goes with a completing character; 0 leaves the way of choosing unsaid.
        n.completionMethod = c.completing != 0 ? 1 : 0;
        f.Notify(n);
        EXPECT_EQ(f.view.text, c.result) << c.name;
        EXPECT_EQ(f.view.caret, c.caretAfter) << c.name;
        // Removing the word and inserting the choice are separate edits, so they are grouped for a
        // single undo step.
        EXPECT_TRUE(f.view.Sent(ECM_BEGIN_UNDO_GROUP) && f.view.Sent(ECM_END_UNDO_GROUP)) << c.name;
        // The handler has put the choice in, so the list must be cancelled or the view would
        // insert its word as well.
        EXPECT_TRUE(f.view.Sent(ECM_AUTOC_CANCEL)) << c.name;
    }
}

// The closing bracket of an empty pair goes only when the inserted opening
// one pairs with a partnerless closing bracket further on: the look starts
// past the pair's own closing bracket.
TEST(NotificationCompletion, AnEmptyPairsClosingBracketIsLookedPast) {
    Fixture f;
    f.view.text = "print_su";
    f.view.caret = f.view.anchor = 8;
    f.services.pairMatched = false;
    ComponentNotification n{};
    n.code = ECN_AUTOC_SELECTION;
    // The position stays 0, so the eight characters of "print_su" are replaced by the fifteen of
    // the choice.
    n.text = "print_summary()";
    n.completionMethod = 4;
    // Method 4 inserts the choice only when the mask allows it, so the bits are set here; the next
    // test shows the key with its bit missing.
    f.settings.SetNumber(Setting::AutoCFillUpMask, 0xF);
    f.Notify(n);
    EXPECT_EQ(f.view.text, "print_summary()");
    // Between the brackets: the word takes 13 characters and the opening bracket sits at 13.
    EXPECT_EQ(f.view.caret, 14);
    // One past the choice's own closing bracket at 14. Starting at 14 would find that bracket and
    // wrongly count it as the partner further on.
    EXPECT_EQ(f.services.pairScanStart, 15);
}

// Each mask lacks the bit of the key used, so the choice is dropped, the list is closed and the
// key's normal action is sent to the view instead: a new line for method 4, a tab for method 3.
TEST(NotificationCompletion, EnterAndTabWithoutFillUpOnlyCloseTheList) {
    struct Case {
        int method, fillUpMask, latex;
        unsigned followUp;
        // The argument of the follow-up message. For the tab it is 1, and the LaTeX input setting
        // adds 2, giving 3.
        std::uintptr_t followUpArgument;
    } const cases[] = {
        {4, 0x2, 0, ECM_NEW_LINE, 0},
        {3, 0x1, 0, ECM_TAB, 1},
        {3, 0x1, 1, ECM_TAB, 3},
    };
    for (const Case &c : cases) {
        Fixture f;
        f.view.text = "pr";
        f.view.caret = f.view.anchor = 2;
        f.settings.SetNumber(Setting::AutoCFillUpMask, c.fillUpMask);
        f.settings.SetNumber(Setting::LaTeXInputMethod, c.latex);
        ComponentNotification n{};
        n.code = ECN_AUTOC_SELECTION;
        n.text = "printf";
        n.completionMethod = c.method;
        f.Notify(n);
        // The fake only records the follow-up message, so the text shows that the choice was not
        // inserted.
        EXPECT_EQ(f.view.text, "pr");
        const auto followUps = f.view.CallsOf(c.followUp);
        ASSERT_EQ(followUps.size(), 1u);
        EXPECT_EQ(followUps[0].wParam, c.followUpArgument);
    }
}

// Whether the caret was moved one character right.
bool MovedRight(const FakeEditView &view) {
    // Exactly one move counts, so a handler that stepped twice would fail just like one that did
    // not step.
    return view.CallsOf(ECM_CHAR_RIGHT).size() == 1;
}

// A closing character typed at the partner that typing inserted moves over
// it, as long as the caret stayed inside the pair; a shown list first takes
// its word when the character is one that takes it.
TEST(NotificationTypeOver, AClosingCharacterMovesOverTheInsertedPartner) {
    struct Case {
        const char *name;
        const char *text; // the pair's opening character typed at 1
        bool inserted;    // its partner came from auto-insert
        int typed;
        bool listShown;
        unsigned listMessage; // sent before the move, 0: none
        bool typedOver;
    } const cases[] = {
        {"its partner", "f()", true, ')', false, 0, true},
        {"a quote's partner", "f\"\"", true, '"', false, 0, true},
        {"another closing character", "f()", true, ']', false, 0, false},
        {"a partner typed by the user", "f()", false, ')', false, 0, false},
        {"a list shown, a character that takes its word", "f()", true, ')', true, ECM_AUTOC_COMPLETE, true},
        {"a list shown, a character that does not take it", "f\"\"", true, '"', true, ECM_AUTOC_CANCEL, true},
    };
    for (const Case &c : cases) {
        Fixture f;
        f.view.text = c.text;
        // The caret stands between the pair: the opening character is at 1 and the partner at 2,
        // as just after typing the opening one.
        f.view.caret = f.view.anchor = 2;
        f.view.answers[ECM_GET_SELECTIONS] = 1;
        f.view.answers[ECM_AUTOC_ACTIVE] = c.listShown ? 1 : 0;
        f.services.partnerInserted = c.inserted;
        f.settings.SetNumber(Setting::AutoInsertMask, 0x1FF);
        // The text holds the pair already; this only reports its opening character, which is when
        // the handler notes the partner at the caret.
        f.Typed(c.text[1]);
        EXPECT_EQ(f.handler.TypeOverClosingCharacter(c.typed), c.typedOver) << c.name;
        EXPECT_EQ(MovedRight(f.view), c.typedOver) << c.name;
        // Typing over never edits the text. When the result is false the character still has to be
        // inserted, and that is left to the caller.
        EXPECT_EQ(f.view.text, c.text) << c.name;
        // At most one of the two messages may be sent, and neither where listMessage is 0. ')'
        // takes the listed word before the move, while '"' only closes the list.
        for (const unsigned message : {ECM_AUTOC_COMPLETE, ECM_AUTOC_CANCEL})
            EXPECT_EQ(f.view.Sent(message), message == c.listMessage) << c.name;
    }
}

TEST(NotificationTypeOver, ThePartnerFollowsTheTextAndIsForgottenWhenTheCaretLeaves) {
    Fixture f;
    f.view.text = "()";
    f.view.caret = f.view.anchor = 1;
    f.view.answers[ECM_GET_SELECTIONS] = 1;
    f.services.partnerInserted = true;
    f.settings.SetNumber(Setting::AutoInsertMask, 0x1FF);
    f.Typed('(');
    // "ab" typed inside the pair.
    f.view.text = "(ab)";
    // The fake does not report edits by itself, so the test changes the text and then sends the
    // report. Two characters inserted at 1 push the remembered partner from 1 to 3, where the
    // caret is placed next.
    f.Modified(0x1, 1, 2);
    f.view.caret = f.view.anchor = 3;
    // The caret is still inside the pair, so this update must keep the partner.
    f.Updated(UPDATE_SELECTION | UPDATE_CONTENT);
    EXPECT_TRUE(f.handler.TypeOverClosingCharacter(')'));
    EXPECT_TRUE(MovedRight(f.view));

    // A caret that left the pair and came back finds its partner forgotten.
    f.view.text = "()";
    f.view.caret = f.view.anchor = 1;
    f.Typed('(');
    // Position 0 lies before the opening character and so outside the pair. The update there drops
    // the partner, and the return to 1 does not bring it back.
    f.view.caret = f.view.anchor = 0;
    f.Updated(UPDATE_SELECTION);
    f.view.caret = f.view.anchor = 1;
    f.Updated(UPDATE_SELECTION);
    EXPECT_FALSE(f.handler.TypeOverClosingCharacter(')'));

    // So is a partner whose opening character went.
    f.Typed('(');
    // Deletes the opening character at 0. The closing one now stands right at the caret, so only
    // the forgotten partner can make the result false.
    f.Modified(0x2, 0, 1);
    f.view.text = ")";
    f.view.caret = f.view.anchor = 0;
    EXPECT_FALSE(f.handler.TypeOverClosingCharacter(')'));
}

// A quote the scheme's escape character escapes is text of its string: it
// goes in, and a shown list is left to the view.
TEST(NotificationTypeOver, AnEscapedQuoteGoesIn) {
    Fixture f;
    f.view.text = "f\"\"";
    f.view.caret = f.view.anchor = 2;
    f.view.answers[ECM_GET_SELECTIONS] = 1;
    f.view.answers[ECM_AUTOC_ACTIVE] = 1;
    f.services.partnerInserted = true;
    // All else matches a case that types over, so this answer alone turns the result. The escape
    // has to be checked before the list is touched, or the list would already be completed or
    // cancelled.
    f.services.escaped = true;
    f.settings.SetNumber(Setting::AutoInsertMask, 0x1FF);
    f.Typed('"');
    EXPECT_FALSE(f.handler.TypeOverClosingCharacter('"'));
    EXPECT_FALSE(MovedRight(f.view));
    EXPECT_FALSE(f.view.Sent(ECM_AUTOC_COMPLETE));
    EXPECT_FALSE(f.view.Sent(ECM_AUTOC_CANCEL));
}

// Backspace between an inserted pair's characters deletes both, unless a
// shown list is to answer it; after a partner the user typed it is the view's.
TEST(NotificationTypeOver, BackspaceRightAfterAnInsertedPairTakesBoth) {
    struct Case {
        const char *name;
        bool inserted;
        bool listShown;
        bool taken;
    } const cases[] = {
        {"an inserted partner", true, false, true},
        {"a list shown", true, true, false},
        {"a partner the user typed", false, false, false},
    };
    for (const Case &c : cases) {
        Fixture f;
        f.view.text = "m()";
        f.view.caret = f.view.anchor = 2;
        f.view.answers[ECM_GET_SELECTIONS] = 1;
        f.view.answers[ECM_AUTOC_ACTIVE] = c.listShown ? 1 : 0;
        // Without a remembered partner the same text "m()" is not enough: the handler goes by what
        // was inserted, not by the characters around the caret.
        f.services.partnerInserted = c.inserted;
        f.settings.SetNumber(Setting::AutoInsertMask, 0x1FF);
        f.Typed('(');
        // True means that the key has been dealt with; false leaves the backspace to the view, and
        // then no deletion may have been sent.
        EXPECT_EQ(f.handler.DeleteInsertedPairBack(), c.taken) << c.name;
        const auto deletions = f.view.CallsOf(ECM_DELETE_RANGE);
        ASSERT_EQ(deletions.size(), c.taken ? 1u : 0u) << c.name;
        if (c.taken) {
            // Start 1 and length 2 cover both brackets in a single deletion, although the caret
            // stands between them at 2.
            EXPECT_EQ(deletions[0].wParam, 1u);
            EXPECT_EQ(deletions[0].lParam, 2);
        }
    }
}

TEST(NotificationZoom, StoresTheLevelAndKeepsTheTopLine) {
    Fixture f;
    f.view.answers[ECM_GET_ZOOM] = 30;
    f.view.answers[ECM_GET_FIRST_VISIBLE_LINE] = 12;
    f.view.answers[ECM_DOC_LINE_FROM_DISPLAY_LINE] = 10;
    f.Notify(Note(ECN_ZOOM));
    EXPECT_EQ(f.settings.Number(Setting::ZoomLevel), 30);
    EXPECT_EQ(f.status.zoomText, u"30%");
    EXPECT_EQ(f.view.CallsOf(ECM_SET_VIEW_DRAW_OPTION)[0].wParam, 1u);
    EXPECT_EQ(f.view.CallsOf(ECM_SET_FIRST_VISIBLE_LINE)[0].wParam, 12u);
    EXPECT_EQ(f.view.CallsOf(ECM_ENSURE_VISIBLE)[0].wParam, 10u);
    EXPECT_TRUE(f.status.dirty & 0x800);
}

// The same click is sent twice, changing one condition between, so that condition alone explains
// the action: the Ctrl modifier for a link, the visible margin for a bookmark.
TEST(NotificationClicks, LinksNeedCtrlAndBookmarksTheirMargin) {
    Fixture f;
    f.view.text = "see http://x";
    ComponentNotification click{};
    click.code = ECN_HOTSPOT_CLICK;
    click.position = 5;
    f.Notify(click);
    EXPECT_TRUE(f.services.log.empty());
    // 2 is the modifier value for Ctrl; without it the click leaves the log empty.
    click.modifiers = 2;
    f.Notify(click);
    EXPECT_EQ(f.services.log, (std::vector<std::string>{"open-item", "restore-selection"}));
    // The item is opened at the caret, so the handler has to move the caret to the clicked
    // position first.
    EXPECT_EQ(f.view.caret, 5);

    f.services.log.clear();
    ComponentNotification margin{};
    margin.code = ECN_MARGIN_CLICK;
    margin.margin = 1;
    f.Notify(margin);
    EXPECT_TRUE(f.services.log.empty()) << "bookmark margin hidden";
    f.settings.SetNumber(Setting::ShowBookmarkMargin, 1);
    f.Notify(margin);
    EXPECT_TRUE(f.services.Logged("bookmark"));
}

} // namespace
