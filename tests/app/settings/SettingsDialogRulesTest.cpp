// The settings dialogs' rules apart from their windows: the ranges typed
// numbers are kept in, the autosave period's text, the zoom and scan-time
// texts, what the word-wrap, long-line and file-change choices store, and the
// tab settings with the scheme keys written or deleted.
#include "app/core/settings/SettingsDialogRules.h"
#include "app/core/settings/AutoSavePeriodText.h"
#include "app/core/settings/TabSettingsChoice.h"

#include <gtest/gtest.h>

#include <string>

namespace Korvelin::App {
namespace {

// Each row sends one unsigned number through the clamping function for its setting and compares
// the int that comes back. The rows sit mostly at or beyond the ends of a range, so a changed
// limit shows up here.
TEST(SettingsDialogRules, TypedNumbersAreKeptInTheirRanges) {
    struct Case {
        Setting setting; // Count: the Column Wrap column
        unsigned typed;
        int kept;
    };
    // The rows pin column wrap to 1..512, the long-line limit to 0..4096, tab width to 1..256 and
    // indentation to 0..256. Zero is a real value for indentation and for the long-line limit, but
    // becomes 1 for a tab width. The last row needs the clamp to compare before it converts:
    // 4000000000 turned into a 32-bit int first would be -294967296 and would end at 0, not 256.
    const Case cases[] = {
        {.setting = Setting::Count, .typed = 0, .kept = 1},
        {.setting = Setting::Count, .typed = 1000, .kept = 512},
        {.setting = Setting::Count, .typed = 80, .kept = 80},
        {.setting = Setting::LongLinesLimit, .typed = 5000, .kept = 4096},
        {.setting = Setting::LongLinesLimit, .typed = 0, .kept = 0},
        {.setting = Setting::AutoCVisibleItemCount, .typed = 3, .kept = 8},
        {.setting = Setting::AutoCVisibleItemCount, .typed = 20, .kept = 20},
        {.setting = Setting::AutoCMinWordLength, .typed = 0, .kept = 1},
        {.setting = Setting::AutoCMinNumberLength, .typed = 0, .kept = 0},
        {.setting = Setting::TabWidth, .typed = 0, .kept = 1},
        {.setting = Setting::TabWidth, .typed = 300, .kept = 256},
        {.setting = Setting::IndentWidth, .typed = 0, .kept = 0},
        {.setting = Setting::IndentWidth, .typed = 4'000'000'000u, .kept = 256}, // beyond int
    };
    for (const Case &c : cases) {
        // Setting::Count serves here as a marker and not as a setting, so it must be sent to
        // ClampColumnWrap and must not reach ClampTypedSetting.
        const int kept = c.setting == Setting::Count ? ClampColumnWrap(c.typed) : ClampTypedSetting(c.setting, c.typed);
        EXPECT_EQ(kept, c.kept) << static_cast<int>(c.setting) << " typed " << c.typed;
    }
}

// The two texts treat a number out of range differently. A zoom outside 10..500 is refused with no
// value, while a scan time that is too short is raised to the least one allowed. Both stop reading
// at the first character after the number, so the unit may be there or be left out.
TEST(SettingsDialogRules, ZoomAndScanTimeTakeTheLeadingNumber) {
    struct ZoomCase {
        std::u16string_view text;
        // An empty optional means that the text gives no usable zoom, either because it has no
        // leading number or because the number is out of range.
        std::optional<int> zoom;
    };
    // Both ends are included: 10 and 500 are taken, 5 and 501 are refused and not moved to the
    // nearest end.
    const ZoomCase zooms[] = {
        {.text = u"55%", .zoom = 55},
        {.text = u"500%", .zoom = 500},
        {.text = u"10", .zoom = 10},
        {.text = u"5%", .zoom = std::nullopt},
        {.text = u"501%", .zoom = std::nullopt},
        {.text = u"%", .zoom = std::nullopt},
        {.text = u"", .zoom = std::nullopt},
    };
    for (const ZoomCase &c : zooms)
        EXPECT_EQ(ZoomFromText(c.text), c.zoom) << std::string(c.text.begin(), c.text.end());

    EXPECT_EQ(ScanTimeoutText(500), u"500 ms");
    // The leading 20 is below the least scan time, so the result is 50 and not an empty optional.
    EXPECT_EQ(ScanTimeoutFromText(u"20 ms"), 50);
    EXPECT_EQ(ScanTimeoutFromText(u"750"), 750);
    // The number has to come first. Text in front of it gives no value, even though a number
    // follows.
    EXPECT_EQ(ScanTimeoutFromText(u"ms 750"), std::nullopt);
}

// The text is a count of seconds with optional sign, fraction and exponent, and the result is
// whole milliseconds. Results other than zero are held between 1000 and 86400000, which is one
// second to one day. Only a text without any digits in its number gives no value.
TEST(SettingsDialogRules, AutoSavePeriodIsReadAsDecimalSeconds) {
    struct Case {
        std::u16string_view text;
        // An empty optional and zero must stay apart: the first says that nothing could be read,
        // the second is a period in its own right.
        std::optional<std::uint32_t> milliseconds;
    };
    // The exponent moves the decimal point before the cut to milliseconds, so "1500e-3" is 1.5
    // seconds and gives 1500, and ".5e1" is 5 seconds and gives 5000. An exponent or a digit
    // string too large for any integer type must still end at the one-day limit and not wrap
    // round. Negative numbers go to the lower limit of 1000, not to 0, because 0 has its own
    // meaning.
    const Case cases[] = {
        {.text = u"2.5", .milliseconds = 2500},
        {.text = u"90", .milliseconds = 90'000},
        {.text = u"8.19", .milliseconds = 8190},   // no binary rounding down to 8189
        {.text = u"0.1", .milliseconds = 1000},    // below a second
        {.text = u"1.0009", .milliseconds = 1000}, // truncated, not rounded
        {.text = u"12.3456789", .milliseconds = 12'345},
        {.text = u" 7.", .milliseconds = 7000},
        {.text = u".5e1", .milliseconds = 5000},
        {.text = u"3e2", .milliseconds = 300'000},
        {.text = u"1500e-3", .milliseconds = 1500},
        {.text = u"86400", .milliseconds = 86'400'000},
        {.text = u"86401", .milliseconds = 86'400'000},
        {.text = u"1e30", .milliseconds = 86'400'000},
        {.text = u"1e999999999999", .milliseconds = 86'400'000},
        {.text = u"99999999999999999999999999999", .milliseconds = 86'400'000},
        {.text = u"-5", .milliseconds = 1000},
        {.text = u"-0.5", .milliseconds = 1000},
        {.text = u"0", .milliseconds = 0}, // the stored period's "off"
        {.text = u"4s", .milliseconds = 4000},
        {.text = u"", .milliseconds = std::nullopt},
        {.text = u"abc", .milliseconds = std::nullopt},
        {.text = u".", .milliseconds = std::nullopt},
        {.text = u"e5", .milliseconds = std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(AutoSavePeriodFromText(c.text), c.milliseconds) << std::string(c.text.begin(), c.text.end());

    // Whole seconds are shown with one decimal and other periods with three, so no millisecond is
    // lost in the text.
    EXPECT_EQ(AutoSavePeriodText(90'000), u"90.0");
    EXPECT_EQ(AutoSavePeriodText(2500), u"2.500");
    EXPECT_EQ(AutoSavePeriodText(8190), u"8.190");
    // A value such as 1.005 has no exact binary form, and 1.005 times 1000 in double arithmetic
    // falls just below 1005. The trip from period to text and back, checked next, therefore relies
    // on the reader working in decimal.
    EXPECT_EQ(AutoSavePeriodText(1005), u"1.005");
    // What is shown reads back as the same period.
    for (const std::uint32_t period : {1000u, 1005u, 8190u, 90'000u, 86'400'000u})
        EXPECT_EQ(AutoSavePeriodFromText(AutoSavePeriodText(period)), period);
}

// The choice has one mode number where 0 means no wrapping, while the settings keep a WordWrap
// flag and a separate mode. The test first stores a choice without wrapping, then one with it, on
// the same settings, so the second half starts from what the first half left behind.
TEST(SettingsDialogRules, WordWrapChoiceStoresModeOnlyWhenWrapping) {
    SettingsValues settings;
    settings.SetNumber(Setting::WordWrapMode, 3);
    // The two symbol boxes share one number: the tens digit is the symbol after the line and the
    // ones digit the symbol before it. A stored 21 therefore means before 1 and after 2.
    settings.SetNumber(Setting::WordWrapSymbols, 21);
    settings.SetFlag(Setting::ShowWordWrapSymbols, false);
    // The ones digit is the highlight mode and an added 10 stands for highlighting the sub-line,
    // so 12 is mode 2 with the sub-line.
    settings.SetNumber(Setting::HighlightCurrentLine, 12);

    WordWrapChoice choice = WordWrapChoiceFromSettings(settings);
    EXPECT_EQ(choice.mode, 3);
    EXPECT_EQ(choice.symbolsBefore, 0); // symbols off: both boxes at their first item
    EXPECT_EQ(choice.symbolsAfter, 0);
    EXPECT_TRUE(choice.highlightSubLine);

    // "No wrap" turns wrapping off, keeps the mode and the old symbol value.
    choice.mode = 0;
    choice.highlightSubLine = false;
    // The return value tells whether wrapping is now on, which is the same answer as the WordWrap
    // flag checked next.
    EXPECT_FALSE(StoreWordWrapChoice(settings, choice));
    EXPECT_FALSE(settings.Flag(Setting::WordWrap));
    EXPECT_EQ(settings.Number(Setting::WordWrapMode), 3);
    // Both boxes stand at 0 because the symbols were hidden when the choice was read. Packing them
    // would store 0 and lose the 21, so the old number has to be left alone.
    EXPECT_EQ(settings.Number(Setting::WordWrapSymbols), 21);
    // Clearing the sub-line box takes away only the 10: 12 becomes 2 and the highlight mode stays.
    EXPECT_EQ(settings.Number(Setting::HighlightCurrentLine), 2);

    choice = {
        .indent = 5, .symbolsBefore = 1, .symbolsAfter = 3, .mode = 2, .selectSubLine = true, .highlightSubLine = true};
    EXPECT_TRUE(StoreWordWrapChoice(settings, choice));
    EXPECT_TRUE(settings.Flag(Setting::WordWrap));
    EXPECT_EQ(settings.Number(Setting::WordWrapMode), 2);
    EXPECT_EQ(settings.Number(Setting::WordWrapIndent), 5);
    EXPECT_TRUE(settings.Flag(Setting::ShowWordWrapSymbols));
    // After 3 and before 1 are packed as 3 * 10 + 1 = 31.
    EXPECT_EQ(settings.Number(Setting::WordWrapSymbols), 31);
    EXPECT_TRUE(settings.Flag(Setting::WordWrapSelectSubLine));
    // The sub-line box adds 10 to the mode 2 kept from the step before, which gives 12 again.
    EXPECT_EQ(settings.Number(Setting::HighlightCurrentLine), 12);
    // Reading back shows the two boxes only because storing them also set ShowWordWrapSymbols.
    // With that flag off both would read as 0, as at the start of the test.
    const WordWrapChoice back = WordWrapChoiceFromSettings(settings);
    EXPECT_EQ(back.symbolsBefore, 1);
    EXPECT_EQ(back.symbolsAfter, 3);
}

// Three small packings are checked together: the limit and mode of long lines, the file-change
// option, and the two halves of the completion scope.
TEST(SettingsDialogRules, LongLineFileChangeAndScopeChoices) {
    SettingsValues settings;
    // The function returns the limit it stored, after clamping, so a caller can show 4096 where
    // 5000 was typed. The last argument picks the mode: false stores 2 and true stores 1.
    EXPECT_EQ(StoreLongLineChoice(settings, 5000, false), 4096);
    EXPECT_EQ(settings.Number(Setting::LongLinesLimit), 4096);
    EXPECT_EQ(settings.Number(Setting::LongLineMode), 2);
    EXPECT_EQ(StoreLongLineChoice(settings, 72, true), 72);
    EXPECT_EQ(settings.Number(Setting::LongLineMode), 1);

    StoreFileChangeChoice(settings,
                          {.mode = 1, .monitorContinuously = false, .keepAtEnd = true, .resetOnNewFile = true});
    EXPECT_EQ(settings.Number(Setting::FileWatchingMode), 1);
    // With continuous monitoring off and keep-at-end on, the two boxes are stored as the single
    // number 2. Reading the choice back must split it into the same two answers.
    EXPECT_EQ(settings.Number(Setting::FileWatchingOption), 2);
    EXPECT_TRUE(settings.Flag(Setting::ResetFileWatching));
    const FileChangeChoice back = FileChangeChoiceFromSettings(settings);
    EXPECT_EQ(back.mode, 1);
    EXPECT_FALSE(back.monitorContinuously);
    EXPECT_TRUE(back.keepAtEnd);

    // The first argument fills the low four bits and the second the high four, and bit 8 is set in
    // both halves whatever is chosen. So (0, 0) gives 0x88, and (5, 2) gives 8|5 = 0xD below and
    // 8|2 = 0xA above, which is 0xAD.
    EXPECT_EQ(CompletionScope(0, 0), 0x88);
    EXPECT_EQ(CompletionScope(1 | 4, 2), 0xAD);
}

// A scheme of width 4, indentation 2, tabs kept, without its own tab settings.
constexpr Schemes::SchemeRecord TabScheme{.tabWidth = 4, .indentWidth = 2};
// This scheme differs from TabScheme in each of its tab defaults, so the same choice can need a
// written key for one scheme and none for the other.
constexpr Schemes::SchemeRecord OwnTabScheme{.attributes = Schemes::SchemeAttribute::TabsAsSpaces |
                                                           Schemes::SchemeAttribute::OwnTabSettings,
                                             .tabWidth = 8,
                                             .indentWidth = 4};

// SchemeTabKeys compares each chosen value with the scheme's own default. A value that differs
// comes back as text to write, and an equal one comes back empty, which stands for deleting the
// key.
TEST(TabSettingsChoice, SchemeKeysEqualToTheDefaultsAreDeleted) {
    using Values = std::array<std::optional<std::u16string>, 4>;
    struct Case {
        const Schemes::SchemeRecord *scheme;
        Schemes::TabSettings tabs;
        bool usesGlobal;
        Values values; // TabWidth, IndentWidth, TabsAsSpaces, UseGlobalTabSettings
    };
    // In the third row all four choices differ from the scheme (3 against 8, 0 against 4, tabs
    // against spaces, global against own), so four texts are written, and "0" is among them as a
    // real value. In the fourth row width 4 and the use of global settings match TabScheme, so
    // only "256" and "1" are written.
    const Case cases[] = {
        // "Use global settings" unchecked, values at the defaults: only the flag is written.
        {.scheme = &TabScheme,
         .tabs = {.tabWidth = 4, .indentWidth = 2, .tabsAsSpaces = false},
         .usesGlobal = false,
         .values = {std::nullopt, std::nullopt, std::nullopt, u"0"}},
        // ...and nothing at all where the scheme has its own settings by default.
        {.scheme = &OwnTabScheme,
         .tabs = {.tabWidth = 8, .indentWidth = 4, .tabsAsSpaces = true},
         .usesGlobal = false,
         .values = {std::nullopt, std::nullopt, std::nullopt, std::nullopt}},
        {.scheme = &OwnTabScheme,
         .tabs = {.tabWidth = 3, .indentWidth = 0, .tabsAsSpaces = false},
         .usesGlobal = true,
         .values = {u"3", u"0", u"0", u"1"}},
        {.scheme = &TabScheme,
         .tabs = {.tabWidth = 4, .indentWidth = 256, .tabsAsSpaces = true},
         .usesGlobal = true,
         .values = {std::nullopt, u"256", u"1", std::nullopt}},
    };
    for (const Case &c : cases) {
        const auto keys = SchemeTabKeys(*c.scheme, c.tabs, c.usesGlobal);
        // The values below are compared by position, so the order of the four keys is checked
        // first.
        EXPECT_EQ(keys[0].key, u"TabWidth");
        EXPECT_EQ(keys[1].key, u"IndentWidth");
        EXPECT_EQ(keys[2].key, u"TabsAsSpaces");
        EXPECT_EQ(keys[3].key, u"UseGlobalTabSettings");
        for (std::size_t i = 0; i < keys.size(); ++i)
            EXPECT_EQ(keys[i].value, c.values[i]) << "case " << (&c - cases) << " key " << i;
    }
}

// One call stores three levels in turn: the global values are clamped, the scheme takes them or
// its own, and the document takes the scheme's result or its own.
TEST(TabSettingsChoice, GroupsInheritDownwardsAndClamp) {
    SettingsValues settings;
    Schemes::TabSettings schemeTabs{.tabWidth = 2, .indentWidth = 2, .tabsAsSpaces = false};
    bool schemeUsesGlobal = false;
    Schemes::FileVariables document;
    document.found = Schemes::FileVariableFound::Encoding;
    // The targets refer to the four local objects, so each store changes them directly. They have
    // to outlive the targets, and the second store starts from the state left by the first.
    const TabSettingsTargets targets{
        .settings = settings, .schemeTabs = schemeTabs, .schemeUsesGlobal = schemeUsesGlobal, .document = document};

    // The scheme uses the global values and the document the scheme's.
    TabSettingsChoice choice{.global = {.tabWidth = 0, .indentWidth = 999, .tabsAsSpaces = true},
                             .schemeUsesGlobal = true,
                             .scheme = {.tabWidth = 7, .indentWidth = 7, .tabsAsSpaces = false},
                             .fileUsesScheme = true,
                             .tabIndents = false,
                             .backspaceUnindents = true,
                             .backspaceSmartDelete = true,
                             .detectIndentation = false};
    // The global width 0 becomes 1 and the indentation 999 becomes 256 before they are handed
    // down. The scheme's own 7 is ignored here because the scheme follows the global values.
    StoreTabSettingsChoice(choice, targets);
    EXPECT_EQ(settings.Number(Setting::TabWidth), 1);
    EXPECT_EQ(settings.Number(Setting::IndentWidth), 256);
    EXPECT_TRUE(settings.Flag(Setting::TabsAsSpaces));
    EXPECT_TRUE(schemeUsesGlobal);
    EXPECT_EQ(schemeTabs.tabWidth, 1);
    EXPECT_EQ(schemeTabs.indentWidth, 256);
    EXPECT_EQ(document.tabWidth, 1);
    EXPECT_TRUE(document.tabsAsSpaces);
    // A document that follows its scheme gets the values but no found bits for them, and the
    // Encoding bit set earlier must survive.
    EXPECT_EQ(document.found, Schemes::FileVariableFound::Encoding);
    EXPECT_FALSE(settings.Flag(Setting::TabIndents));
    // Unindenting counts 1 and smart delete counts 2, so both boxes together store 3.
    EXPECT_EQ(settings.Number(Setting::BackspaceUnindents), 3);
    EXPECT_FALSE(settings.Flag(Setting::DetectIndentation));

    // Own values for the scheme, then the document's own.
    choice.schemeUsesGlobal = false;
    choice.fileUsesScheme = false;
    choice.file = {.tabWidth = 3, .indentWidth = 0, .tabsAsSpaces = false};
    choice.backspaceSmartDelete = false;
    StoreTabSettingsChoice(choice, targets);
    // The global numbers in the choice are the same as before, but the scheme now takes its own 7
    // and the document its own 3.
    EXPECT_FALSE(schemeUsesGlobal);
    EXPECT_EQ(schemeTabs.tabWidth, 7);
    EXPECT_FALSE(schemeTabs.tabsAsSpaces);
    EXPECT_EQ(document.tabWidth, 3);
    EXPECT_EQ(document.indentWidth, 0);
    // A document with its own tab values marks all three as found, next to the Encoding bit, and
    // this holds for an indentation of 0 as well.
    EXPECT_EQ(document.found, Schemes::FileVariableFound::Encoding | Schemes::FileVariableFound::TabWidth |
                                  Schemes::FileVariableFound::IndentWidth | Schemes::FileVariableFound::TabsAsSpaces);
    // With smart delete cleared only the 1 for unindenting is left.
    EXPECT_EQ(settings.Number(Setting::BackspaceUnindents), 1);
}

} // namespace
} // namespace Korvelin::App
