// Ini value rules, the seed of a new ini file and where the files live.
#include "app/core/settings/DataFolder.h"
#include "app/core/settings/DefaultFonts.h"
#include "app/core/settings/IniSectionText.h"
#include "app/core/settings/IniValues.h"

#include <gtest/gtest.h>

using namespace Korvelin::App;

namespace {

// Reading stops at the first character that does not belong to the number. Text without any digits
// gives the fallback, and a number too large for an int is held at the nearest end of its range
// instead of wrapping.
TEST(SettingsIniRules, IntegersTakeTheLeadingNumber) {
    struct Case {
        std::u16string text;
        int expected;
    } const cases[] = {
        {u"12", 12},
        {u"-7", -7},
        {u"+3", 3},
        {u"42abc", 42},
        {u"abc", 99},
        {u"", 99},
        {u"-", 99},
        {u" 5", 5}, // blanks before the number, as the scheme sections read them
        {u"007", 7},
        {u"99999999999", 2147483647},
        {u"-99999999999", -2147483647 - 1},
    };
    // The fallback 99 is not the expected value of any row that has digits, so a row that falls
    // back by mistake is noticed.
    for (const Case &c : cases)
        EXPECT_EQ(ReadIniInt(&c.text, 99), c.expected) << std::string(c.text.begin(), c.text.end());
    // A null pointer stands for a key that is absent and gives the fallback, like a text without
    // digits.
    EXPECT_EQ(ReadIniInt(nullptr, 99), 99);
}

// Only a leading 1 or 0 decides, so "10" is true. Any other start, or no text at all, gives the
// fallback. The word "yes" is tried with both fallbacks to show that it does not count as true
// itself.
TEST(SettingsIniRules, FlagsDecideByTheFirstCharacter) {
    struct Case {
        std::u16string text;
        bool fallback;
        bool expected;
    } const cases[] = {
        {u"1", false, true},    {u"0", true, false}, {u"10", false, true},    {u"yes", true, true},
        {u"yes", false, false}, {u"", true, true},   {u"true", false, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ReadIniBool(&c.text, c.fallback), c.expected) << std::string(c.text.begin(), c.text.end());
    EXPECT_TRUE(ReadIniBool(nullptr, true));
}

TEST(SettingsIniRules, TextsAreCutAndEmptyMeansDefault) {
    const std::u16string longText = u"abcdefgh";
    const std::u16string empty;
    // The last argument is the most UTF-16 units kept, so eight letters are cut to three. An empty
    // value counts as missing and gives the default.
    EXPECT_EQ(ReadIniText(&longText, u"d", 3), u"abc");
    EXPECT_EQ(ReadIniText(&empty, u"d", 3), u"d");
    EXPECT_EQ(ReadIniText(nullptr, u"d", 3), u"d");
}

TEST(SettingsIniSeed, IsAUtf16HeaderOf26Bytes) {
    // The size is 2 bytes for the byte order mark plus 12 units of 2 bytes: ten for the section
    // name with its brackets and two for CR LF. The check is fatal because the loop below reads
    // the bytes in pairs.
    ASSERT_EQ(IniSeed.size(), 26u);
    EXPECT_EQ(IniSeed[0], 0xFF);
    EXPECT_EQ(IniSeed[1], 0xFE);
    std::u16string text;
    // Each unit is stored low byte first, as the mark FF FE announces, so the second byte of a
    // pair is shifted up by eight.
    for (std::size_t i = 2; i < IniSeed.size(); i += 2)
        text += static_cast<char16_t>(IniSeed[i] | IniSeed[i + 1] << 8);
    EXPECT_EQ(text, u"[Korvelin]\r\n");
}

// A file shorter than two bytes has no content worth keeping and gets the seed. With two bytes it
// is used as it is. No path, a folder, or an empty file that cannot be written is refused, because
// the seed could not be put there.
TEST(SettingsIniSeed, PreparationFollowsTheFileState) {
    struct Case {
        const char *name;
        std::u16string path;
        IniFileFacts facts;
        IniPreparation expected;
    } const cases[] = {
        {"no path", u"", {}, IniPreparation::Refuse},
        {"missing", u"C:\\a\\Korvelin.ini", {}, IniPreparation::WriteSeed},
        {"empty", u"C:\\a\\Korvelin.ini", {.exists = true, .size = 0}, IniPreparation::WriteSeed},
        {"one byte", u"C:\\a\\Korvelin.ini", {.exists = true, .size = 1}, IniPreparation::WriteSeed},
        {"content", u"C:\\a\\Korvelin.ini", {.exists = true, .size = 2}, IniPreparation::Ready},
        {"read-only", u"C:\\a\\Korvelin.ini", {.exists = true, .readOnly = true, .size = 0}, IniPreparation::Refuse},
        {"folder", u"C:\\a\\Korvelin.ini", {.exists = true, .directory = true}, IniPreparation::Refuse},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DecideIniPreparation(c.path, c.facts), c.expected) << c.name;
}

TEST(SettingsDataFolder, IniIsPortableBesideTheProgramElsePerUser) {
    EXPECT_EQ(ChooseIniPath(u"C:\\Tools", true, u"C:\\Users\\u\\AppData\\Local"), u"C:\\Tools\\Korvelin.ini");
    // Without a portable ini the file goes into a Korvelin folder below the per-user one.
    EXPECT_EQ(ChooseIniPath(u"C:\\Tools", false, u"C:\\Users\\u\\AppData\\Local"),
              u"C:\\Users\\u\\AppData\\Local\\Korvelin\\Korvelin.ini");
    // When the per-user folder is unknown, the program's folder is used even though no ini is
    // there yet.
    EXPECT_EQ(ChooseIniPath(u"C:\\Tools", false, std::nullopt), u"C:\\Tools\\Korvelin.ini");
}

TEST(SettingsDataFolder, DarkThemeIniBesideTheIni) {
    EXPECT_EQ(DarkThemeIniPath(u"C:\\Users\\u\\Korvelin\\Korvelin.ini"),
              u"C:\\Users\\u\\Korvelin\\Korvelin DarkTheme.ini");
}

// Both separators count, and a drive root keeps its own: the dark theme's file
// was put in the current folder for an ini path written with slashes.
TEST(SettingsDataFolder, DarkThemeIniBesideAnyIniPath) {
    // The folder part is kept as written and joined with a backslash, so a path with slashes ends
    // up with both kinds.
    EXPECT_EQ(DarkThemeIniPath(u"C:/Users/u/Korvelin.ini"), u"C:/Users/u\\Korvelin DarkTheme.ini");
    // The root already ends in a separator, so none is added.
    EXPECT_EQ(DarkThemeIniPath(u"C:\\Korvelin.ini"), u"C:\\Korvelin DarkTheme.ini");
    EXPECT_EQ(DarkThemeIniPath(u"\\\\srv\\share\\Korvelin.ini"), u"\\\\srv\\share\\Korvelin DarkTheme.ini");
}

TEST(SettingsDefaultFonts, FirstInstalledCodeFontAndTheMessageFont) {
    // Builds a test for installed fonts that knows exactly one face. The captured view stays valid
    // because the callers pass string literals.
    const auto only = [](std::u16string_view have) {
        return [have](std::u16string_view face) { return face == have; };
    };
    EXPECT_EQ(ChooseDefaultCodeFont(only(u"DejaVu Sans Mono")), u"DejaVu Sans Mono");
    EXPECT_EQ(ChooseDefaultCodeFont(only(u"Cascadia Mono")), u"Cascadia Mono");
    // Consolas is the last resort and is returned without being reported as installed. An empty
    // function, as in the next check, leads to the same answer and must not be called.
    EXPECT_EQ(ChooseDefaultCodeFont(only(u"Courier New")), u"Consolas");
    EXPECT_EQ(ChooseDefaultCodeFont(nullptr), u"Consolas");
    EXPECT_EQ(ChooseDefaultTextFont(u"Tahoma"), u"Tahoma");
    EXPECT_EQ(ChooseDefaultTextFont(u""), u"Segoe UI");
}

TEST(SettingsDataFolder, VersionFolderUnderLocalAppDataOrTemp) {
    const std::u16string version = VersionFolderName(0, 1, 0);
    EXPECT_EQ(version, u"0.1.0");
    EXPECT_EQ(VersionDataFolder(u"C:\\L", u"C:\\T\\", version), u"C:\\L\\Korvelin\\0.1.0");
    // The temporary folder comes with a trailing backslash, which must not be doubled when the
    // name is added.
    EXPECT_EQ(VersionDataFolder(std::nullopt, u"C:\\T\\", version), u"C:\\T\\Korvelin\\0.1.0");
    // A folder of 260 units leads to a path that is too long, which gives no value and not a cut
    // path.
    EXPECT_FALSE(VersionDataFolder(std::u16string(260, u'x'), u"", version).has_value());
}

// Regional variants share a folder: the Chinese ids are split between the two scripts, and both
// Portuguese ids lead to "pt-BR". The id of US English gives an empty name.
TEST(SettingsDataFolder, LanguageLibraryFolders) {
    struct Case {
        int id;
        std::u16string_view folder;
    } const cases[] = {
        {0x0404, u"zh-Hant"}, {0x0C04, u"zh-Hant"}, {0x1404, u"zh-Hant"}, {0x0804, u"zh-Hans"},
        {0x1004, u"zh-Hans"}, {0x0416, u"pt-BR"},   {0x0816, u"pt-BR"},   {0x0407, u"de"},
        {0x0409, u""},        {0x0424, u"sl"},      {0x0419, u"ru"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(LanguageFolderName(c.id), c.folder) << std::hex << c.id;
}

TEST(SettingsIniSectionText, SplitAndJoinTheProfileForm) {
    using namespace std::string_view_literals;
    // The suffix keeps the zeros inside the literal, as a plain literal would end at the first
    // one. Each line ends with a zero and a second zero ends the section, so "junk" after it must
    // not be read.
    const std::u16string_view buffer = u"a=1\0b=x=y\0\0junk\0"sv;
    const IniLines lines = SplitSectionText(buffer);
    EXPECT_EQ(lines, (IniLines{u"a=1", u"b=x=y"}));
    EXPECT_EQ(JoinSectionText(lines), u"a=1\0b=x=y\0\0"sv);
    // An empty section is still written as one zero, the one that ends the list.
    EXPECT_EQ(JoinSectionText({}), u"\0"sv);
    EXPECT_TRUE(SplitSectionText(u"").empty());
    // A last line without its zero is taken as well.
    EXPECT_EQ(SplitSectionText(u"k=v"), IniLines{u"k=v"});
}

TEST(SettingsIniSectionText, EntriesInOrderWithQuotesStripped) {
    const IniLines lines = {u"01=\"C:\\a b.txt\"", u"comment", u"02=\"", u"03=plain", u"04=\"\""};
    const std::vector<IniEntry> quoted = ParseEntries(lines, 64, IniEntryFlags::StripQuotes);
    // Of the five lines "comment" has no '=' and is dropped, so four entries are left in their
    // order.
    ASSERT_EQ(quoted.size(), 4u);
    EXPECT_EQ(quoted[0].key, u"01");
    EXPECT_EQ(quoted[0].value, u"C:\\a b.txt");
    // A single quote is not a pair and stays, whereas two quotes with nothing between them become
    // an empty value.
    EXPECT_EQ(quoted[1].value, u"\"");
    EXPECT_EQ(quoted[2].value, u"plain");
    EXPECT_EQ(quoted[3].value, u"");
    EXPECT_EQ(ParseEntries(lines, 64, 0)[0].value, u"\"C:\\a b.txt\"");
    // The limit counts entries and not lines: the first two lines alone would give one entry, as
    // the second is dropped.
    EXPECT_EQ(ParseEntries(lines, 2, 0).size(), 2u);
}

} // namespace
