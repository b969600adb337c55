// [Settings], [Settings2], the window-position section and Save Settings Now.
#include "app/core/settings/SettingsSection.h"
#include "app/core/settings/SaveSettings.h"
#include "app/core/settings/Settings2Section.h"
#include "app/core/settings/WindowPosition.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

using namespace Korvelin::App;

namespace {

// Fixed folders stand in for those of the user, so the defaults of OpenWithDir and Favorites are
// the same on each machine.
const SettingsFolders Folders{.desktop = u"C:\\Users\\u\\Desktop", .documents = u"C:\\Users\\u\\Documents"};

// Reads a section of a single line, so all other settings hold their defaults and a test sees the
// effect of that line alone.
SettingsValues Read(std::u16string line) {
    return ReadSettings(IniLines{std::move(line)}, Folders);
}

TEST(SettingsSection, EmptySectionGivesDefaultsAndWritesOnlyTheAlwaysKeys) {
    const SettingsValues values = ReadSettings({}, Folders);
    EXPECT_TRUE(values.Flag(Setting::SaveSettings));
    EXPECT_EQ(values.Number(Setting::TabWidth), 4);
    EXPECT_EQ(values.Number(Setting::WordWrapMode), 4);
    EXPECT_EQ(values.Number(Setting::CaretBlinkPeriod), -1);
    EXPECT_EQ(values.Text(Setting::ToolbarButtons), DefaultToolbarButtons);
    EXPECT_EQ(values.Text(Setting::OpenWithDir), Folders.desktop);
    // Capacity and remember bit are kept in one number, so the defaults checked here, 32 and
    // false, correspond to a stored 64.
    EXPECT_EQ(values.RecentFilesCapacity(), 32);
    EXPECT_FALSE(values.RememberRecentFiles());
    EXPECT_EQ(values.AutoCompleteScopeLow(), 15);
    EXPECT_EQ(values.AutoCompleteScopeHigh(), 15);
    // The two folder lines are written even when they equal their defaults. The second argument
    // decides whether the window position keys go along with them: false writes both, true leaves
    // them out.
    EXPECT_EQ(WriteSettings(values, false),
              (IniLines{u"OpenWithDir=C:\\Users\\u\\Desktop", u"Favorites=C:\\Users\\u\\Documents", u"WindowPosX=0",
                        u"WindowPosY=0"}));
    EXPECT_EQ(WriteSettings(values, true),
              (IniLines{u"OpenWithDir=C:\\Users\\u\\Desktop", u"Favorites=C:\\Users\\u\\Documents"}));
}

// A stored value keeps its blanks after '='; numbers are read past them, the
// same way the scheme sections read "TabWidth= 8".
TEST(SettingsSection, NumbersAfterBlanksAreRead) {
    EXPECT_EQ(Read(u"TabWidth= 8").Number(Setting::TabWidth), 8);
    EXPECT_EQ(Read(u"TabWidth=\t6").Number(Setting::TabWidth), 6);
    // Skipping blanks does not make a number out of other text, so the default 4 stays.
    EXPECT_EQ(Read(u"TabWidth= x").Number(Setting::TabWidth), 4);
}

// Every table's defaults survive their own rules and every key is named once,
// so a missing key reads as its default and is never written back.
TEST(SettingsSection, TablesAreConsistent) {
    // The tables differ in length but share one record type, so the same checks run over all
    // three.
    const std::span<const SettingKey> tables[] = {SettingsKeys, Settings2Keys, WindowKeys};
    for (const std::span<const SettingKey> table : tables) {
        for (std::size_t i = 0; i < table.size(); ++i) {
            const SettingKey &key = table[i];
            const std::string name(key.key.begin(), key.key.end());
            // Applying the rules to a default must not change it. Otherwise an absent key could
            // read as something else than its default and would then be written into the file.
            if (key.kind == SettingKind::Number)
                EXPECT_EQ(ApplyNumberRules(key, key.defaultValue), key.defaultValue) << name;
            if (key.kind == SettingKind::Flag)
                EXPECT_TRUE(key.defaultValue == 0 || key.defaultValue == 1) << name;
            // A default longer than its own limit would be cut when it is read from the file and
            // would no longer equal itself.
            if (key.kind == SettingKind::Text)
                EXPECT_LE(key.defaultText.size(), static_cast<std::size_t>(key.maxUnits)) << name;
            // The inner loop begins after the current key, so each pair is compared once. A
            // repeated name would make two settings compete for one line.
            for (std::size_t j = i + 1; j < table.size(); ++j)
                EXPECT_NE(key.key, table[j].key) << name;
        }
    }
    // Adding or removing a key has to be matched by a change of these counts.
    EXPECT_EQ(std::size(SettingsKeys), 98u);
    EXPECT_EQ(std::size(Settings2Keys), 31u);
}

// Single numbers are either held at the ends of their range or, when they hold no number, set to
// the default. Numbers that pack several values are repaired part by part, so one bad part does
// not throw away the others.
TEST(SettingsSection, NumbersAreClampedAndPackedValuesNormalised) {
    struct Case {
        // SaveRecentFiles is the capacity times 2 plus the remember bit. The 101 is capacity 50
        // with the bit set and is kept. In 1 the capacity is 0 and is replaced by 32, giving 32 *
        // 2 + 1 = 65, and in 10 the capacity 5 is too small, giving 64 with the bit clear.
        std::u16string line;
        Setting setting;
        // WordWrapSymbols is repaired digit by digit, with 3 the most for the tens and 2 the most
        // for the ones: 29 becomes 22 and 77 becomes 32. HighlightCurrentLine keeps 11 as mode 1
        // with the added 10, while a plain 5 goes down to 2.
        int expected;
    } const cases[] = {
        {u"TabWidth=0", Setting::TabWidth, 1},
        {u"TabWidth=999", Setting::TabWidth, 256},
        {u"TabWidth=abc", Setting::TabWidth, 4},
        {u"IndentWidth=0", Setting::IndentWidth, 0},
        {u"ZoomLevel=5", Setting::ZoomLevel, 10},
        {u"AutoCScanWordsTimeout=10", Setting::AutoCScanWordsTimeout, 50},
        {u"AutoCVisibleItemCount=2", Setting::AutoCVisibleItemCount, 8},
        {u"LongLinesLimit=5000", Setting::LongLinesLimit, 4096},
        {u"SaveRecentFiles=1", Setting::SaveRecentFiles, 65},
        {u"SaveRecentFiles=101", Setting::SaveRecentFiles, 101},
        {u"SaveRecentFiles=10", Setting::SaveRecentFiles, 64},
        // The capacity is held at its most; the remember bit stays as written.
        {u"SaveRecentFiles=2147483646", Setting::SaveRecentFiles, MaximumRecentFiles * 2},
        {u"SaveRecentFiles=2147483647", Setting::SaveRecentFiles, MaximumRecentFiles * 2 + 1},
        {u"SaveRecentFiles=99999999999", Setting::SaveRecentFiles, MaximumRecentFiles * 2 + 1},
        {u"AutoCVisibleItemCount=2147483647", Setting::AutoCVisibleItemCount, 100},
        {u"AutoScaleToolbar=25000", Setting::AutoScaleToolbar, 288},
        {u"AutoScaleToolbar=192", Setting::AutoScaleToolbar, 192},
        {u"WordWrapSymbols=-4", Setting::WordWrapSymbols, 0},
        {u"WordWrapSymbols=29", Setting::WordWrapSymbols, 22},
        {u"WordWrapSymbols=77", Setting::WordWrapSymbols, 32},
        {u"HighlightCurrentLine=5", Setting::HighlightCurrentLine, 2},
        {u"HighlightCurrentLine=11", Setting::HighlightCurrentLine, 11},
        {u"CaretStyle=112", Setting::CaretStyle, 112},
        {u"CaretStyle=9", Setting::CaretStyle, 3},
        {u"PrintMarginTop=-20", Setting::PrintMarginTop, -1},
        {u"PrintMarginTop=15", Setting::PrintMarginTop, 15},
        {u"RenderingTechnology=9", Setting::RenderingTechnology, 4},
        {u"DefaultEncoding=1252", Setting::DefaultEncoding, 1252},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Read(c.line).Number(c.setting), c.expected) << std::string(c.line.begin(), c.line.end());
}

TEST(SettingsSection, PackedValuesTakenApart) {
    const SettingsValues caret = Read(u"CaretStyle=112");
    // The decimal digits of 112 are read separately: the ones digit 2 is the kind of caret, and
    // the 100 and the 10 are the two block caret switches, both on here.
    EXPECT_TRUE(caret.BlockCaretInSelection());
    EXPECT_TRUE(caret.BlockCaretInOverstrike());
    EXPECT_EQ(caret.CaretKind(), 2);
    const SettingsValues recent = Read(u"SaveRecentFiles=101");
    EXPECT_TRUE(recent.RememberRecentFiles());
    // 101 halves to a capacity of 50, and the 1 left over is the remember bit.
    EXPECT_EQ(recent.RecentFilesCapacity(), 50);
    EXPECT_EQ(Read(u"SaveRecentFiles=1").RecentFilesCapacity(), 32);
    // Numbers are decimal only. Reading stops at the 'x', so this text gives 0 and not 53.
    const SettingsValues find = Read(u"FindReplaceOption=0x35");
    EXPECT_EQ(find.FindOption(), 0);
    const SettingsValues find2 = Read(u"FindReplaceOption=53");
    // 53 is 3 * 16 + 5: the low four bits hold the option 5 and the bits above them the flags 3.
    EXPECT_EQ(find2.FindOption(), 5);
    EXPECT_EQ(find2.FindFlagsUpperBits(), 3);
}

// Two flags with opposite defaults are given the same word, and each keeps its own default. Only
// the 0 in the last line changes a flag.
TEST(SettingsSection, FlagsKeepTheirDefaultForOtherWords) {
    EXPECT_TRUE(Read(u"ShowLineNumbers=yes").Flag(Setting::ShowLineNumbers));
    EXPECT_FALSE(Read(u"ShowBookmarkMargin=yes").Flag(Setting::ShowBookmarkMargin));
    EXPECT_FALSE(Read(u"ShowLineNumbers=0").Flag(Setting::ShowLineNumbers));
}

TEST(SettingsSection, KeysAreCaseSensitiveAndDuplicatesTakenInTurn) {
    // The key in small letters matches nothing, so the tab width stays at its default of 4.
    EXPECT_EQ(Read(u"tabwidth=8").Number(Setting::TabWidth), 4);
    IniKeyList list(IniLines{u"ab=1", u"ab=2", u"no equals", u"c=x=y"});
    // The line without '=' is not an entry, which leaves three of the four.
    EXPECT_EQ(list.Size(), 3u);
    // Taking a value uses up its entry. The first of two equal keys is handed out first, the
    // second on the next call, and then there is none.
    EXPECT_EQ(list.TakeValue(u"ab"), u"1");
    EXPECT_EQ(list.TakeValue(u"ab"), u"2");
    EXPECT_FALSE(list.TakeValue(u"ab").has_value());
    // Only the first '=' separates key and value, so the value may contain more of them.
    EXPECT_EQ(list.TakeValue(u"c"), u"x=y");
}

TEST(SettingsSection, TextsAreCutAndCompareAsTheRuleSays) {
    const SettingsValues punctuation = Read(u"AutoCFillUpPunctuation=" + std::u16string(40, u'.'));
    // A text longer than its key allows is cut to the limit, which is 31 units here, and is not
    // replaced by the default.
    EXPECT_EQ(punctuation.Text(Setting::AutoCFillUpPunctuation).size(), 31u);
    SettingsValues values = ReadSettings({}, Folders);
    // Setting a text to its default value does not make it count as changed, so no line is written
    // for it.
    values.SetText(Setting::AutoCFillUpPunctuation, std::u16string(DefaultFillUpPunctuation));
    values.SetText(Setting::ToolbarButtons, u"1 2 3");
    const IniLines lines = WriteSettings(values, true);
    EXPECT_EQ(lines.back(), u"ToolbarButtons=1 2 3");
    // The three lines are the two folders that are written each time and the changed toolbar
    // buttons.
    EXPECT_EQ(lines.size(), 3u);
}

TEST(SettingsSection, FindFlagsOnlyWithRememberedFindAndReplace) {
    // FindReplaceFlag depends on SaveFindReplace. While that is off the stored 5 is ignored on
    // reading, and further down it is left out on writing too.
    EXPECT_EQ(Read(u"FindReplaceFlag=5").Number(Setting::FindReplaceFlag), 0);
    const SettingsValues remembered = ReadSettings({u"SaveFindReplace=1", u"FindReplaceFlag=5"}, Folders);
    EXPECT_EQ(remembered.Number(Setting::FindReplaceFlag), 5);
    const IniLines lines = WriteSettings(remembered, true);
    EXPECT_NE(std::find(lines.begin(), lines.end(), u"FindReplaceFlag=5"), lines.end());
    // The copy still holds the flags, so this shows that the writer checks the switch itself and
    // does not rely on the reader having cleared the number.
    SettingsValues forgotten = remembered;
    forgotten.SetFlag(Setting::SaveFindReplace, false);
    const IniLines without = WriteSettings(forgotten, true);
    EXPECT_EQ(std::find(without.begin(), without.end(), u"FindReplaceFlag=5"), without.end());
}

TEST(SettingsSection, RightToLeftEditLayoutForcesGdi) {
    // The layout setting overrides the stored technology 2 and makes it 0. The check after it
    // reads the same 2 without that layout, and there it is kept.
    EXPECT_EQ(
        ReadSettings({u"EditLayoutRTL=1", u"RenderingTechnology=2"}, Folders).Number(Setting::RenderingTechnology), 0);
    EXPECT_EQ(Read(u"RenderingTechnology=2").Number(Setting::RenderingTechnology), 2);
}

// What is written reads back to the same values, and a value equal to its
// default is never written, so removing it changes nothing.
TEST(SettingsSection, WrittenSectionReadsBackTheSame) {
    // The lines mix flags, plain numbers, packed numbers and a text. ZoomLevel holds its default
    // on purpose, to show that such a line disappears on writing.
    const IniLines stored = {u"SaveSettings=0",       u"TabWidth=8",           u"CaretStyle=112",
                             u"SaveRecentFiles=101",  u"WordWrap=0",           u"ZoomLevel=100",
                             u"DefaultEncoding=1252", u"ToolbarButtons=1 0 2", u"HighlightCurrentLine=1"};
    const SettingsValues values = ReadSettings(stored, Folders);
    const IniLines written = WriteSettings(values, true);
    EXPECT_EQ(std::find(written.begin(), written.end(), u"ZoomLevel=100"), written.end());
    EXPECT_NE(std::find(written.begin(), written.end(), u"DefaultEncoding=1252"), written.end());
    const SettingsValues again = ReadSettings(written, Folders);
    for (const SettingKey &key : SettingsKeys) {
        // Both the number and the text are compared for each key whatever its kind, so a value
        // that lands in the wrong place is noticed. The casts are needed because the table keeps a
        // plain id shared by several enumerations.
        EXPECT_EQ(again.Number(static_cast<Setting>(key.id)), values.Number(static_cast<Setting>(key.id)))
            << std::string(key.key.begin(), key.key.end());
        EXPECT_EQ(again.Text(static_cast<Setting>(key.id)), values.Text(static_cast<Setting>(key.id)));
    }
    // Writing again must give the same lines in the same order, so that repeated saving does not
    // change the section.
    EXPECT_EQ(WriteSettings(again, true), written);
}

TEST(Settings2Section, DefaultsAndRules) {
    const Settings2Values defaults = ReadSettings2({}, {});
    EXPECT_EQ(defaults.Number(Setting2::UILanguage), UserDefaultLanguage);
    EXPECT_TRUE(defaults.Flag(Setting2::SingleFileInstance));
    EXPECT_TRUE(defaults.Flag(Setting2::PortableMyDocs));
    EXPECT_EQ(defaults.Number(Setting2::OpacityLevel), 75);
    EXPECT_EQ(defaults.Text(Setting2::ShellAppUserModelID), DefaultAppUserModelId);

    // An opacity out of range goes back to the default 75 and not to the nearest end, which for
    // 150 would be 100. Zero is within the range and is kept.
    EXPECT_EQ(ReadSettings2({u"OpacityLevel=150"}, {}).Number(Setting2::OpacityLevel), 75);
    EXPECT_EQ(ReadSettings2({u"OpacityLevel=0"}, {}).Number(Setting2::OpacityLevel), 0);
    EXPECT_EQ(ReadSettings2({u"FindReplaceOpacityLevel=-1"}, {}).Number(Setting2::FindReplaceOpacityLevel), 75);
    // Without its own value PortableMyDocs follows RelativeFileMRU, even when that was the last entry.
    EXPECT_FALSE(ReadSettings2({u"RelativeFileMRU=0"}, {}).Flag(Setting2::PortableMyDocs));
    // A value of its own for PortableMyDocs wins over the one it would take from RelativeFileMRU.
    EXPECT_TRUE(ReadSettings2({u"RelativeFileMRU=0", u"PortableMyDocs=1"}, {}).Flag(Setting2::PortableMyDocs));
    // An id without a language of the program falls back to the user's default language, whereas
    // 1031 is known and is kept.
    EXPECT_EQ(ReadSettings2({u"UILanguage=9999"}, {}).Number(Setting2::UILanguage), UserDefaultLanguage);
    EXPECT_EQ(ReadSettings2({u"UILanguage=1031"}, {}).Number(Setting2::UILanguage), 1031);
}

// A number of [Settings2] read outside its key's range is brought back into
// it: a negative AutoReloadTimeout was kept as it was and, made unsigned by the
// watch, was a quiet time that never passed, so automatic reload stopped.
TEST(Settings2Section, NumbersOutOfRangeAreBroughtIntoTheirKeysRanges) {
    constexpr int Largest = std::numeric_limits<int>::max();
    // Two kinds of repair are mixed in the rows. Timeouts, intervals and thresholds move to the
    // nearest end of their range, while opacities and the language return to their default. For
    // the language the whole number has to be checked: 66567 is 65536 + 1031, so cutting it to 16
    // bits would wrongly give the valid id 1031.
    struct Case {
        Setting2 key;
        const char16_t *text;
        int value;
    } const cases[] = {
        {Setting2::AutoReloadTimeout, u"-1", 0},
        {Setting2::AutoReloadTimeout, u"-99999999999", 0},
        {Setting2::AutoReloadTimeout, u"0", 0},
        {Setting2::AutoReloadTimeout, u"99999999999", Largest},
        {Setting2::FileCheckInterval, u"-5", 1},
        {Setting2::FileCheckInterval, u"0", 1},
        {Setting2::FileCheckInterval, u"99999999999", Largest},
        {Setting2::UrlThreshold, u"-1", 0},
        {Setting2::UrlThreshold, u"99999999999", Largest},
        {Setting2::OpacityLevel, u"-99999999999", 75},
        {Setting2::OpacityLevel, u"101", 75},
        {Setting2::OpacityLevel, u"100", 100},
        {Setting2::FindReplaceOpacityLevel, u"99999999999", 75},
        // Beyond 16 bits, with the low bits of a language that has a command (German).
        {Setting2::UILanguage, u"-1017", UserDefaultLanguage},
        {Setting2::UILanguage, u"66567", UserDefaultLanguage},
        {Setting2::UILanguage, u"99999999999", UserDefaultLanguage},
    };
    for (const Case &c : cases) {
        // The enumerator is used as an index into the table, which is right only while
        // Settings2Keys is in the same order as Setting2.
        const std::u16string line = std::u16string(Settings2Keys[static_cast<int>(c.key)].key) + u"=" + c.text;
        EXPECT_EQ(ReadSettings2({line}, {}).Number(c.key), c.value) << std::string(line.begin(), line.end());
    }
    // Every number of the section has a range, and the extremes read land in it.
    for (const SettingKey &key : Settings2Keys) {
        // Flags and texts have no number range to check.
        if (key.kind != SettingKind::Number)
            continue;
        const std::string name(key.key.begin(), key.key.end());
        // NoMinimum marks a number without a lower limit. A new number key added to this section
        // needs a real minimum to pass.
        EXPECT_NE(key.minimum, NoMinimum) << name;
        // Both texts are beyond the range of an int, so they also cover the step that limits the
        // digits before the key's own range is applied.
        for (const std::u16string_view text : {u"-99999999999", u"99999999999"}) {
            const int read = ReadSettings2({std::u16string(key.key) + u"=" + std::u16string(text)}, {})
                                 .Number(static_cast<Setting2>(key.id));
            EXPECT_GE(read, key.minimum) << name;
            EXPECT_LE(read, key.maximum) << name;
        }
    }
}

// A choice made on the command line takes precedence, so the matching line in the section is
// passed over. The same three lines are read with and without such choices to show the difference.
TEST(Settings2Section, CommandLineChoicesKeepTheirKeysUnread) {
    const IniLines section = {u"MultiFileArg=1", u"ShellAppUserModelID=Other", u"ShellUseSystemMRU=0"};
    const Settings2Values read = ReadSettings2(section, {});
    EXPECT_TRUE(read.Flag(Setting2::MultiFileArg));
    EXPECT_EQ(read.Text(Setting2::ShellAppUserModelID), u"Other");
    EXPECT_FALSE(read.Flag(Setting2::ShellUseSystemMRU));
    const Settings2Values skipped =
        ReadSettings2(section, {.multiFileArgGiven = true, .appIdGiven = true, .systemMruGiven = true});
    // The skipped keys show their defaults and not the values from the command line, because
    // ReadSettings2 is told only that a choice was given.
    EXPECT_FALSE(skipped.Flag(Setting2::MultiFileArg));
    EXPECT_EQ(skipped.Text(Setting2::ShellAppUserModelID), DefaultAppUserModelId);
    EXPECT_TRUE(skipped.Flag(Setting2::ShellUseSystemMRU));
}

// The limit counts each entry, including keys that the program does not know. ReuseWindow is entry
// 65 and is not seen; after one filler is removed it is entry 64 and is read.
TEST(Settings2Section, OnlyTheFirst64EntriesAreRead) {
    IniLines section;
    for (int i = 0; i < 64; ++i)
        section.push_back(u"Filler" + DecimalText(i) + u"=1");
    section.push_back(u"ReuseWindow=1");
    EXPECT_FALSE(ReadSettings2(section, {}).Flag(Setting2::ReuseWindow));
    section.erase(section.begin());
    EXPECT_TRUE(ReadSettings2(section, {}).Flag(Setting2::ReuseWindow));
}

// Several ids can share a command: 1028, 0x0C04 and 0x1404 all lead to 40653, and 2052 and 0x1004
// to 40652. The ids 1024 and 1030 have no command of their own and give 40650.
TEST(Settings2Section, LanguageCommands) {
    struct Case {
        int id;
        int command;
    } const cases[] = {
        {1028, 40653}, {2052, 40652}, {1031, 40655}, {0x0C04, 40653}, {0x1404, 40653}, {0x1004, 40652}, {1033, 40651},
        {1036, 40659}, {1041, 40654}, {1045, 40661}, {2070, 40658},   {1024, 40650},   {1030, 40650},
    };
    for (const Case &c : cases)
        EXPECT_EQ(LanguageCommand(c.id), c.command) << c.id;
}

TEST(SettingsWindowPosition, SectionPerMonitorSize) {
    // The monitor's size is part of the section name, so each screen size keeps its own window
    // position.
    EXPECT_EQ(WindowPositionSectionName(1920, 1080), u"Window Position 1920x1080");
    EXPECT_NE(WindowPositionSectionName(1920, 1080), WindowPositionSectionName(2560, 1440));
}

TEST(SettingsWindowPosition, DefaultsAndWriting) {
    WindowValues values = ReadWindowPosition({}, true);
    EXPECT_EQ(values.Number(WindowKey::WindowPosX), UseDefaultPosition);
    // The four window keys are written even when they hold the default, which is the smallest int.
    // Other keys appear only when they differ from theirs.
    EXPECT_EQ(WriteWindowPosition(values), (IniLines{u"WindowPosX=-2147483648", u"WindowPosY=-2147483648",
                                                     u"WindowSizeX=-2147483648", u"WindowSizeY=-2147483648"}));
    values = ReadWindowPosition({u"WindowPosX=10", u"WindowMaximized=1", u"RunDlgSizeX=300", u"WindowSizeY=600"}, true);
    // The lines come out in a fixed order and not in the order read: WindowSizeY was read last but
    // stands before the dialog's size.
    EXPECT_EQ(WriteWindowPosition(values),
              (IniLines{u"WindowPosX=10", u"WindowPosY=-2147483648", u"WindowSizeX=-2147483648", u"WindowSizeY=600",
                        u"WindowMaximized=1", u"RunDlgSizeX=300"}));
    // A position from the command line leaves the window keys unread.
    const WindowValues dialogsOnly = ReadWindowPosition({u"WindowPosX=10", u"RunDlgSizeX=300"}, false);
    // The stored 10 is ignored because of the false argument, while the dialog's size in the same
    // section is still read.
    EXPECT_EQ(dialogsOnly.Number(WindowKey::WindowPosX), UseDefaultPosition);
    EXPECT_EQ(dialogsOnly.Number(WindowKey::RunDlgSizeX), 300);
}

TEST(SettingsWindowPosition, StickyPositionWritesOnlySettings) {
    const SettingsValues settings = ReadSettings({}, Folders);
    const WindowValues window = ReadWindowPosition({}, true);
    // The position section comes first and [Settings] second, and callers get both in one list.
    // With the last argument true only [Settings] remains, so a stored position is left as it is.
    const auto both = SettingsSectionsToWrite(settings, window, {.monitorWidth = 1280, .monitorHeight = 1024}, false);
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(both[0].name, u"Window Position 1280x1024");
    EXPECT_EQ(both[1].name, u"Settings");
    const auto sticky = SettingsSectionsToWrite(settings, window, {.monitorWidth = 1280, .monitorHeight = 1024}, true);
    ASSERT_EQ(sticky.size(), 1u);
    EXPECT_EQ(sticky[0].name, u"Settings");
}

// Writing the sections whole into an ini text replaces [Settings] (dropping
// the write-test key) and leaves the other sections alone.
TEST(SettingsWindowPosition, SectionsReplaceTheirOldTextInTheFile) {
    // The text starts with a byte order mark, which does not appear in the text expected at the
    // end.
    Korvelin::IniDocument ini(u"\xFEFF[Korvelin]\r\n[Settings]\r\nWriteTest=ok\r\nTabWidth=8\r\n"
                              u"[Styles]\r\nDefaultScheme=1\r\n");
    // The section is read before it is replaced. That is how TabWidth=8 survives, while WriteTest,
    // which is no known key, has no place in the new lines.
    const SettingsValues settings = ReadSettings(*ini.Section(u"Settings"), Folders);
    const WindowValues window = ReadWindowPosition({u"WindowPosX=5"}, true);
    for (const SectionText &section :
         SettingsSectionsToWrite(settings, window, {.monitorWidth = 800, .monitorHeight = 600}, false))
        ini.ReplaceSection(section.name, section.lines);
    // A section that exists is replaced where it stands, and one that does not is added at the
    // end. That is why the position comes after [Styles] although it was the first to be written.
    // A blank line is put between the sections.
    EXPECT_EQ(ini.Text(), u"[Korvelin]\r\n\r\n"
                          u"[Settings]\r\nOpenWithDir=C:\\Users\\u\\Desktop\r\nFavorites=C:\\Users\\u\\Documents\r\n"
                          u"WindowPosX=0\r\nWindowPosY=0\r\nTabWidth=8\r\n\r\n"
                          u"[Styles]\r\nDefaultScheme=1\r\n\r\n"
                          u"[Window Position 800x600]\r\nWindowPosX=5\r\nWindowPosY=-2147483648\r\n"
                          u"WindowSizeX=-2147483648\r\nWindowSizeY=-2147483648\r\n");
}

// Records the calls of a save so the order of checks and messages shows.
class RecordingSaveHost : public SettingsSaveHost {
public:
    // The answer given to the write test. Setting it to false plays a file that cannot be written.
    bool writable = true;
    // Answers for PrepareIniFile, used from the front, one per call. When they run out the answer
    // is true, so a test lists only the calls it cares about.
    std::vector<bool> prepareResults = {true, true};
    // The calls of all methods go into this one list, so their order across methods can be
    // compared.
    std::vector<std::string> calls;

    bool WriteTestKey(std::u16string_view section) override {
        calls.push_back("test " + std::string(section.begin(), section.end()));
        return writable;
    }
    bool PrepareIniFile() override {
        calls.push_back("prepare");
        const bool result = prepareResults.empty() ? true : prepareResults.front();
        // Erasing from an empty vector is undefined, so the answer is removed only when there was
        // one.
        if (!prepareResults.empty())
            prepareResults.erase(prepareResults.begin());
        return result;
    }
    void BeginSaving() override { calls.push_back("begin"); }
    void EndSaving() override { calls.push_back("end"); }
    void SaveSchemeSettings() override { calls.push_back("schemes"); }
    void SaveAllSettings() override { calls.push_back("all"); }
    void WriteSaveSettingsOff() override { calls.push_back("off"); }
    // Records the id, the icon and whether the system error was asked for in one text. The fixed
    // answer 7 differs from the 1 of a save without a message, so a test can tell that the
    // message's result was passed on.
    int ShowMessage(int id, MessageIcon icon, bool withSystemError) override {
        calls.push_back("message " + std::to_string(id) + (icon == MessageIcon::Warning ? " warning" : " info") +
                        (withSystemError ? " +error" : ""));
        return 7;
    }
};

// A save tests whether the section can be written, marks the start, prepares the file, stores,
// marks the end and then reports. The four blocks follow it through a failed test, a full save, a
// quiet save of the schemes and a failed preparation.
TEST(SettingsSaveNow, OrderOfChecksAndMessages) {
    using Calls = std::vector<std::string>;
    {
        RecordingSaveHost host;
        host.writable = false;
        EXPECT_EQ(SaveSettingsNow(host, false, false), 7);
        // The failed test ends the save before it begins, so there is neither "begin" nor "end",
        // only the warning with the system error.
        EXPECT_EQ(host.calls, (Calls{"test Settings", "message 50038 warning +error"}));
    }
    {
        RecordingSaveHost host;
        EXPECT_EQ(SaveSettingsNow(host, false, false), 7);
        // A full save prepares the file twice before it stores. The message follows "end", so
        // saving is already over while the message is shown.
        EXPECT_EQ(host.calls,
                  (Calls{"test Settings", "begin", "prepare", "prepare", "all", "end", "message 50036 info"}));
    }
    {
        RecordingSaveHost host;
        // The first flag saves only the schemes, and then [Styles] is the section tested. The
        // second leaves out the message of success, and the result is 1.
        EXPECT_EQ(SaveSettingsNow(host, true, true), 1);
        EXPECT_EQ(host.calls, (Calls{"test Styles", "begin", "prepare", "schemes", "end"}));
    }
    {
        RecordingSaveHost host;
        host.prepareResults = {false};
        EXPECT_EQ(SaveSettingsNow(host, false, true), 7);
        // The quiet flag does not hide a failure. Nothing is stored, but "end" still has to follow
        // "begin", and it comes before the warning.
        EXPECT_EQ(host.calls, (Calls{"test Settings", "begin", "prepare", "end", "message 50037 warning +error"}));
    }
}

// On exit there is no write test, no begin and end, and no message, only the preparation and one
// write.
TEST(SettingsSaveNow, ExitWritesAllOrOnlyTheSwitch) {
    using Calls = std::vector<std::string>;
    RecordingSaveHost on;
    SaveSettingsOnExit(on, true);
    EXPECT_EQ(on.calls, (Calls{"prepare", "all"}));
    RecordingSaveHost off;
    SaveSettingsOnExit(off, false);
    // With saving turned off the settings are left alone and only the switch itself is written, so
    // that the next start finds it off.
    EXPECT_EQ(off.calls, (Calls{"prepare", "off"}));
    RecordingSaveHost readOnly;
    readOnly.prepareResults = {false};
    SaveSettingsOnExit(readOnly, true);
    // If the file cannot be prepared nothing is written, and the exit goes on without telling the
    // user.
    EXPECT_EQ(readOnly.calls, (Calls{"prepare"}));
}

} // namespace
