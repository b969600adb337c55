// The light and dark style sets in the ini files: loading with fallbacks,
// custom colours, saving what changed to the right file, reset and the ini
// text itself.
#include <gtest/gtest.h>

#include "SchemeTestSupport.h"
#include "schemes/apply/ApplyScheme.h"
#include "schemes/apply/StyleReload.h"
#include "schemes/ini/StyleSets.h"

namespace KorvelinTests {
namespace {

// Has to equal the path derived from the fixture's main ini: same folder, with " DarkTheme" put
// before the extension. The start-up test compares the two.
constexpr std::u16string_view DarkIni = u"C:\\data\\Korvelin DarkTheme.ini";

// Values are stored in the same order as the scheme's entries, so the index of a name finds its
// value. The scheme must have been loaded before, or at throws. An unknown name gives a text that
// no expected style matches.
std::u16string ValueOf(EngineFixture &f, BuiltinScheme which, std::u16string_view name) {
    const SchemeRecord &scheme = f.Scheme(which);
    const SchemeState &state = f.engine.table.State(scheme);
    for (std::size_t i = 0; i < scheme.styles.size(); i++) {
        if (scheme.styles[i].name == name)
            return state.styleValues.at(i);
    }
    return u"<missing>";
}

// Reads the record and not the state, so it gives the default whatever has been loaded or edited.
std::u16string DefaultOf(EngineFixture &f, BuiltinScheme which, std::u16string_view name) {
    for (const StyleEntry &entry : f.Scheme(which).styles) {
        if (entry.name == name)
            return std::u16string(entry.defaultValue);
    }
    return u"<missing>";
}

TEST(StyleSets, LightThemeWithoutASectionGivesDefaults) {
    EngineFixture f;
    // Set explicitly so that the last check does not depend on the value the state starts with.
    f.engine.table.State(f.Scheme(BuiltinCppSource)).useDefaultCodeStyle = false;
    LoadSchemeStyles(f.engine, f.Scheme(BuiltinCppSource));
    EXPECT_EQ(ValueOf(f, BuiltinCppSource, u"Keyword"), u"fore:#0000FF");
    EXPECT_FALSE(f.engine.table.State(f.Scheme(BuiltinCppSource)).useDefaultCodeStyle);
}

TEST(StyleSets, DarkThemeFallsBackToTheBuiltInText) {
    EngineFixture f;
    f.engine.theme = ThemeDark;
    f.engine.darkIniPath = std::u16string(DarkIni);
    LoadSchemeStyles(f.engine, f.Scheme(BuiltinCppSource));
    // This value comes from the built-in dark section, as no dark ini exists yet. The light
    // default of the same entry is #0000FF.
    EXPECT_EQ(ValueOf(f, BuiltinCppSource, u"Keyword"), u"fore:#00B050");
    EXPECT_EQ(ValueOf(f, BuiltinCppSource, u"Comment"), DefaultOf(f, BuiltinCppSource, u"Comment"));

    // A section in the dark-theme ini replaces the built-in one entirely.
    f.ini.files[std::u16string(DarkIni)] = IniDocument(u"[C/C++ Source]\nString=fore:#ABCDEF\n");
    LoadSchemeStyles(f.engine, f.Scheme(BuiltinCppSource));
    EXPECT_EQ(ValueOf(f, BuiltinCppSource, u"String"), u"fore:#ABCDEF");
    // The new section names only String. Keyword therefore drops to its ordinary default and not
    // to the built-in dark #00B050, which shows that the two sections are not merged.
    EXPECT_EQ(ValueOf(f, BuiltinCppSource, u"Keyword"), u"fore:#0000FF");
}

TEST(StyleSets, EveryBuiltInDarkSectionNamesASchemeAndItsEntries) {
    EngineFixture f;
    for (const SchemeRecord *scheme : BuiltinSchemes()) {
        const auto body = FindBuiltinDarkSection(scheme->name);
        // Stops the test when a section is missing, because the loop below reads the body.
        ASSERT_TRUE(body.has_value()) << std::string(scheme->name.begin(), scheme->name.end());
        for (const std::u16string &line : *body) {
            // Takes the part before the first equals sign. A line without one is taken whole and
            // then fails as an unknown name.
            const std::u16string key = line.substr(0, line.find(u'='));
            const bool known = std::any_of(scheme->styles.begin(), scheme->styles.end(),
                                           [&key](const StyleEntry &entry) { return entry.name == key; });
            EXPECT_TRUE(known) << std::string(key.begin(), key.end());
        }
    }
    EXPECT_TRUE(FindBuiltinDarkSection(u"custom colors").has_value()); // headers match without case
}

TEST(StyleSets, ValuesAreCheckedAsTheyAreRead) {
    EngineFixture f;
    const std::u16string longValue(200, u'x');
    // The colour keys count from 1, so 02 sets index 1. Keys 17 and 0 lie outside the sixteen
    // places, and the value of 05 lacks the leading #, so all three lines are passed over.
    f.ini.files[f.engine.mainIniPath] = IniDocument(u"[C/C++ Source]\nUseDefaultCodeStyle=yes\nKeyword=" + longValue +
                                                    u"\n[Custom Colors]\n"
                                                    u"17=#FFFFFF\n0=#FFFFFF\n05=ABCDEF\n02=#010203\n");
    LoadSchemeStyles(f.engine, f.Scheme(BuiltinCppSource));
    EXPECT_TRUE(f.engine.table.State(f.Scheme(BuiltinCppSource)).useDefaultCodeStyle);
    // The value of 200 characters is shortened to 127 and still used, not thrown away.
    EXPECT_EQ(ValueOf(f, BuiltinCppSource, u"Keyword").size(), 127u);
    // Loading one scheme does not bring in the custom colours; this reload does, and
    // Reload::NoSchemes leaves the schemes out of it.
    ReloadStyles(f.engine, Reload::NoSchemes);
    // The text #010203 is red 1, green 2, blue 3, and red goes into the low byte, which gives
    // 0x030201.
    EXPECT_EQ(f.engine.customColours[1], 0x030201u);
    EXPECT_EQ(f.engine.customColours[4], BuiltinCustomColours[4]);
    EXPECT_EQ(f.engine.customColours[15], BuiltinCustomColours[15]);
}

TEST(StyleSets, SavingWritesTheThemesFileOnly) {
    EngineFixture f;
    // The light file gets a section for the same scheme, so a save to the wrong file would show up
    // as a changed line.
    f.ini.files[f.engine.mainIniPath] = IniDocument(u"[C/C++ Source]\nKeyword=fore:#111111\n");
    f.engine.theme = ThemeDark;
    f.engine.darkIniPath = std::u16string(DarkIni);
    const SchemeRecord &cpp = f.Scheme(BuiltinCppSource);
    LoadSchemeStyles(f.engine, cpp);
    SchemeState &state = f.engine.table.State(cpp);
    // Index 1 is the Comment entry, as the saved line below confirms.
    state.styleValues[1] = u"fore:#222222";
    // Two marks are needed: this one says which scheme changed, and SomeSchemes on the engine says
    // that there is a changed scheme to look for.
    state.dirty = true;
    f.engine.dirtyFlags |= StyleDirty::SomeSchemes;
    SaveSchemeSettings(f.engine);
    const auto dark = f.ini.ReadSection(DarkIni, u"C/C++ Source");
    ASSERT_TRUE(dark.has_value());
    EXPECT_NE(std::find(dark->begin(), dark->end(), u"Comment=fore:#222222"), dark->end());
    EXPECT_EQ(*f.ini.ReadSection(f.engine.mainIniPath, u"C/C++ Source"), IniLines{u"Keyword=fore:#111111"});
    EXPECT_FALSE(state.dirty);

    // A dark-theme ini that cannot be created stops the save with a message.
    f.ini.unwritable.push_back(std::u16string(DarkIni));
    // The first save has already cleared the mark on the scheme, so a new change is flagged to
    // give the second save something to write.
    f.engine.dirtyFlags |= StyleDirty::CustomColours;
    SaveSchemeSettings(f.engine);
    EXPECT_EQ(f.host.shownError, ErrorCreatingConfigFile);
}

TEST(StyleSets, TabSettingsAreSavedOnlyInTheLightTheme) {
    for (const int theme : {ThemeLight, ThemeDark}) {
        EngineFixture f;
        f.engine.darkIniPath = std::u16string(DarkIni);
        // Makes C/C++ the current scheme, since the tab settings held by the engine belong to that
        // one.
        ApplyScheme(f.engine, &f.Scheme(BuiltinCppSource), ApplyMode::Chosen);
        f.engine.theme = theme;
        LoadSchemeStyles(f.engine, f.Scheme(BuiltinCppSource));
        f.engine.schemeTabs.tabWidth = 2;
        f.engine.table.State(f.Scheme(BuiltinCppSource)).dirty = true;
        f.engine.dirtyFlags |= StyleDirty::SomeSchemes;
        SaveSchemeSettings(f.engine);
        // ThemeIniPath picks the file for the theme of this round. A section that was not written
        // counts as an empty list, so the search below works for both themes.
        const auto lines = f.ini.ReadSection(ThemeIniPath(f.engine), u"C/C++ Source").value_or(IniLines{});
        const bool saved = std::find(lines.begin(), lines.end(), u"TabWidth=2") != lines.end();
        EXPECT_EQ(saved, theme == ThemeLight);
    }
}

TEST(StyleSets, ResetThenSaveLeavesOnlyTheCurrentTabKeys) {
    EngineFixture f;
    f.ini.files[f.engine.mainIniPath] =
        IniDocument(u"[C/C++ Source]\nKeyword=fore:#111111\n[Python Script]\nComment=bold\n"
                    u"[File Extensions]\nPython Script=py\n[Custom Colors]\n01=#000000\n");
    ApplyScheme(f.engine, &f.Scheme(BuiltinCppSource), ApplyMode::Chosen);
    // The width is changed before the reset and is still expected in the file, so the reset must
    // leave the current tab settings alone.
    f.engine.schemeTabs.tabWidth = 3;
    ResetAllSchemes(f.engine, true);
    SaveSchemeSettings(f.engine);
    // The old Keyword line is gone because the section is replaced as a whole; only the tab width
    // differs from the defaults.
    EXPECT_EQ(*f.ini.ReadSection(f.engine.mainIniPath, u"C/C++ Source"), IniLines{u"TabWidth=3"});
    // A scheme back at its defaults has nothing to store, so its section disappears and does not
    // stay behind empty.
    EXPECT_FALSE(f.ini.ReadSection(f.engine.mainIniPath, u"Python Script").has_value());
    EXPECT_FALSE(f.ini.ReadSection(f.engine.mainIniPath, u"File Extensions").has_value());
    EXPECT_FALSE(f.ini.ReadSection(f.engine.mainIniPath, u"Custom Colors").has_value());
    // The empty list of favourites is written out as a key, unlike the sections above, which are
    // removed.
    EXPECT_EQ(*f.ini.ReadSection(f.engine.mainIniPath, u"Styles"), IniLines{u"FavoriteSchemes="});
}

TEST(StyleSets, StartUpSettingsAndThemeSwitch) {
    EngineFixture f;
    f.ini.files[f.engine.mainIniPath] =
        IniDocument(u"[Styles]\nFavoriteSchemes=32 1\nDefaultScheme=1\nStyleTheme=5\nAutoSelect=0\n"
                    u"[File Extensions]\nPython Script=py; pyw; xyz\n");
    LoadStyleSettings(f.engine);
    // The file asks for 5, which is out of range, and 1 is used instead.
    EXPECT_EQ(f.engine.styleTheme, 1);
    EXPECT_FALSE(f.engine.autoSelect);
    // Found by its number and not by position: C/C++ is also the second favourite, so the sort has
    // moved it.
    EXPECT_EQ(f.engine.DefaultScheme().name, u"C/C++ Source");
    // Number 32 leads the list of favourites, and position 3 is the first one after the fixed
    // schemes.
    EXPECT_EQ(f.engine.table.At(3).name, u"Python Script");
    EXPECT_EQ(f.engine.table.State(f.Scheme(BuiltinPythonScript)).extensions, u"py; pyw; xyz");
    EXPECT_EQ(f.engine.darkIniPath, DarkIni);

    // A switch with unsaved changes saves them first.
    ApplyScheme(f.engine, nullptr, ApplyMode::Chosen);
    f.engine.dirtyFlags |= StyleDirty::CustomColours;
    SetStyleTheme(f.engine, 0);
    // The host only counts the request, so this shows that the save was asked for once, before the
    // checks on the new theme.
    EXPECT_EQ(f.host.savedQuietly, 1);
    EXPECT_EQ(f.engine.theme, ThemeLight);
    // While this dialog is open a switch is refused, so the theme stays light in the last check
    // although dark was asked for.
    f.engine.customizeDialogOpen = true;
    SetStyleTheme(f.engine, 1);
    EXPECT_EQ(f.engine.theme, ThemeLight);
}

TEST(IniDocument, SectionsReadAndReplaced) {
    // Packs the awkward input into one text: a byte order mark before the first header, a comment,
    // CRLF line ends, an empty line, and spaces around lines as well as around an equals sign.
    IniDocument ini(u"\xFEFF[Korvelin]\r\n; comment\r\n[A]\r\n  x=1  \r\n\r\ny = 2\r\n[b]\r\nz=3\r\n");
    // Spaces at the ends of a line are trimmed, but those around the equals sign stay. The name of
    // the section matches without regard to case.
    EXPECT_EQ(*ini.Section(u"a"), (IniLines{u"x=1", u"y = 2"}));
    // An empty list removes the section altogether, header included.
    ini.ReplaceSection(u"B", {});
    EXPECT_FALSE(ini.Section(u"b").has_value());
    // Replacing a section that does not exist adds it.
    ini.ReplaceSection(u"C", {u"k=v"});
    // Parsing the produced text again checks that what is written can also be read.
    EXPECT_EQ(IniDocument(ini.Text()).Section(u"C"), IniLines{u"k=v"});
    IniKeyList keys(*ini.Section(u"A"));
    EXPECT_EQ(keys.TakeValue(u"x"), u"1");
    EXPECT_EQ(keys.TakeValue(u"x"), std::nullopt); // taken keys are gone
    // The line was read as "y = 2", so its key is "y" followed by a space and does not match.
    EXPECT_EQ(keys.TakeValue(u"y"), std::nullopt); // keys match exactly
}

} // namespace
} // namespace KorvelinTests
