/*
 * Checks how the program finds its ini, fills one that is missing or nearly empty, and then reads
 * and writes sections in it. Temporary folders stand in for the program folder and the data
 * folder, so seeding and template copying run on real files whose bytes are compared afterwards.
 * Both seeding and later writes depend on the file being UTF-16 from its first two bytes on. The
 * last two tests cover starting another instance and loading a language library; the first of them
 * works on the process-wide record that PrepareProcess fills.
 */
#include "win32app/support/TempFolder.h"

#include "app/core/settings/IniValues.h"
#include "app/core/settings/Settings2Section.h"
#include "app/win32/base/AppProcess.h"
#include "app/win32/base/WideText.h"
#include "app/win32/main/StartUp.h"
#include "app/win32/settings/IniFile.h"
#include "app/win32/ui/system/NewInstances.h"
#include "commands/find/FindTextCommands.h"
#include "schemes/ini/StyleSets.h"
#include "schemes/theme/BuiltinDarkStyles.h"
#include "win32app/support/DialogTesting.h"

#include <gtest/gtest.h>

#include <cstring>

namespace Korvelin::App {
namespace {

using Testing::FileBytes;
using Testing::PutFile;
using Testing::TempFolder;

// The length is passed along with the pointer, so a zero byte inside the seed does not end the
// string early.
std::string Seed() {
    return std::string(reinterpret_cast<const char *>(IniSeed.data()), IniSeed.size());
}

// The file's presence decides, not its content: zero bytes are enough to keep the ini beside the
// program.
TEST(IniStartUp, AnIniBesideTheProgramIsUsedEvenWhenEmpty) {
    TempFolder program;
    PutFile(program.File(L"Korvelin.ini"), "");
    EXPECT_EQ(LocateIniFile(program.Path()), program.File(L"Korvelin.ini"));
}

TEST(IniStartUp, WithoutOneTheIniLivesInTheDataFolder) {
    TempFolder program;
    const std::wstring ini = LocateIniFile(program.Path());
    EXPECT_NE(ini, program.File(L"Korvelin.ini"));
    // Only the end is compared, because the folder in front of it depends on the account running
    // the test.
    EXPECT_TRUE(ini.ends_with(L"\\Korvelin\\Korvelin.ini"));
}

// When expectSeed is false, withTemplate selects which content is expected. A row with both false
// needs a non-null existing, since the result is compared with that text.
struct SeedCase {
    const char *name;
    const char *existing; // nullptr: no ini yet
    bool withTemplate;
    bool expectSeed;
};

// The rows sit on both sides of the size limit: "x" is still replaced by the seed, while "xy" is
// kept as it is.
constexpr SeedCase SeedCases[] = {
    {.name = "missing ini, no template", .existing = nullptr, .withTemplate = false, .expectSeed = true},
    {.name = "empty ini", .existing = "", .withTemplate = false, .expectSeed = true},
    {.name = "one byte", .existing = "x", .withTemplate = false, .expectSeed = true},
    {.name = "two bytes kept", .existing = "xy", .withTemplate = false, .expectSeed = false},
    {.name = "missing ini, template copied", .existing = nullptr, .withTemplate = true, .expectSeed = false},
};

TEST(IniStartUp, SeedsASmallOrMissingIniAndCopiesTheTemplates) {
    for (const SeedCase &c : SeedCases) {
        SCOPED_TRACE(c.name);
        TempFolder program;
        TempFolder data;
        // The folder "sub" is made below only for rows with existing content, so in the others
        // SeedIniFile has to create it.
        const std::wstring ini = data.File(L"sub\\Korvelin.ini");
        if (c.existing != nullptr) {
            CreateDirectoryW(data.File(L"sub").c_str(), nullptr);
            PutFile(ini, c.existing);
        }
        if (c.withTemplate) {
            PutFile(program.File(L"Korvelin.ini-default"), "[Settings]\r\nSaveSettings=1\r\n");
            PutFile(program.File(L"Korvelin DarkTheme.ini-default"), "[Styles]\r\n");
        }
        SeedIniFile(ini, program.Path());
        const std::string bytes = FileBytes(ini);
        if (c.expectSeed) {
            EXPECT_EQ(bytes, Seed());
            // A literal size, because Seed() would simply follow any change to IniSeed. The next
            // test relies on the same 26 to tell a template from the seed.
            EXPECT_EQ(bytes.size(), 26u);
        } else if (c.withTemplate) {
            EXPECT_EQ(bytes, "[Settings]\r\nSaveSettings=1\r\n");
            // The second template lands beside the ini, with "-default" dropped from its name.
            EXPECT_EQ(FileBytes(data.File(L"sub\\Korvelin DarkTheme.ini")), "[Styles]\r\n");
        } else {
            EXPECT_EQ(bytes, c.existing);
        }
    }
}

// The templates the build puts beside the program, copied into a new data
// folder: both are UTF-16 for the profile functions, the main one reads as
// the defaults, and the dark one holds the built-in dark style set.
TEST(IniStartUp, TheBuiltTemplatesSeedANewDataFolder) {
    const std::wstring programFolder = Testing::ProgramBeside().substr(0, Testing::ProgramBeside().rfind(L'\\'));
    ASSERT_NE(GetFileAttributesW((programFolder + L"\\Korvelin.ini-default").c_str()), INVALID_FILE_ATTRIBUTES);
    TempFolder data;
    const std::wstring path = data.File(L"new\\Korvelin.ini");
    SeedIniFile(path, programFolder);
    const IniFile ini(path);
    EXPECT_EQ(FileBytes(path).substr(0, 2), "\xFF\xFE");
    EXPECT_GT(FileBytes(path).size(), 26u) << "the template, not the seed";
    const Settings2Values values = ReadSettings2(ini.ReadSection(L"Settings2"), CommandLineChoices{});
    EXPECT_EQ(values.Number(Setting2::UILanguage), UserDefaultLanguage);
    EXPECT_EQ(values.Text(Setting2::TimeStamp), Korvelin::Commands::DefaultTimeStamp);
    // A value the program writes later keeps its characters: the file stays Unicode.
    ASSERT_TRUE(ini.WriteKey(L"Settings2", L"DefaultDirectory", L"C:\\\u6587\u6863"));
    // A new key goes at the end of its section, so the last line read is the one just written.
    EXPECT_EQ(ini.ReadSection(L"Settings2").back(), u"DefaultDirectory=C:\\\u6587\u6863");

    const std::wstring dark = data.File(L"new\\Korvelin DarkTheme.ini");
    const std::string bytes = FileBytes(dark);
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ(bytes.substr(0, 2), "\xFF\xFE");
    // The two mark bytes are left out and each character takes two bytes: a 10-byte file gives (10
    // - 2) / 2 = 4. The size assertion above keeps the unsigned subtraction from wrapping.
    std::u16string text((bytes.size() - 2) / 2, u'\0');
    std::memcpy(text.data(), bytes.data() + 2, text.size() * 2);
    std::u16string expected;
    // The built-in text ends lines with a bare line feed and the file with CR LF, so "a\nb" is
    // expected as "a\r\nb".
    for (const char16_t c : Schemes::BuiltinDarkStyleText()) {
        if (c == u'\n')
            expected += u'\r';
        expected += c;
    }
    EXPECT_EQ(text, expected);
    const IniFile darkIni(dark);
    for (const std::u16string_view section : {u"Global Styles", u"C/C++ Source", u"Custom Colors"}) {
        const std::wstring name = ToWide(section);
        EXPECT_EQ(darkIni.ReadSection(name), Schemes::FindBuiltinDarkSection(section).value_or(IniLines{}))
            << std::string(section.begin(), section.end());
    }
}

TEST(IniStartUp, SectionsGoThroughTheProfileFunctions) {
    TempFolder data;
    const IniFile ini(data.File(L"Korvelin.ini"));
    // Prepare has to come before the write: the profile functions keep an existing UTF-16 file in
    // that form, but would create a missing one as ANSI.
    ASSERT_TRUE(ini.Prepare());
    EXPECT_EQ(FileBytes(ini.Path()), Seed());
    ASSERT_TRUE(ini.WriteSection(L"Settings", {u"TabWidth=8", u"ShowToolbar=0"}));
    const IniLines lines = ini.ReadSection(L"Settings");
    EXPECT_EQ(lines, (IniLines{u"TabWidth=8", u"ShowToolbar=0"}));
    // The file stays UTF-16 after the seed.
    EXPECT_EQ(FileBytes(ini.Path()).substr(0, 2), "\xFF\xFE");

    SetFileAttributesW(ini.Path().c_str(), FILE_ATTRIBUTE_READONLY);
    EXPECT_FALSE(ini.Prepare()) << "a read-only ini takes no settings";
    EXPECT_TRUE(ini.ReadSection(L"Missing").empty());
}

} // namespace
} // namespace Korvelin::App

namespace Korvelin::App {
namespace {

TEST(StartUp, NewInstancesAreStartedFromTheProgramsOwnPath) {
    PrepareProcess(GetModuleHandleW(nullptr));
    ASSERT_FALSE(Process().modulePath.empty());
    // The child is this test program listing no test: it starts and ends at once, quietly.
    EXPECT_TRUE(StartNewInstance(L"--gtest_list_tests --gtest_filter=NoSuchTest.Nothing", false));
    const std::wstring kept = Process().modulePath;
    // Process() is shared by the whole test program, so the path is put back below. The check in
    // between is an EXPECT, which lets the restore run even when it fails.
    Process().modulePath.clear();
    EXPECT_FALSE(StartNewInstance(L"", false)) << "no guessing from the command line";
    Process().modulePath = kept;
}

// 0x0409 is US English, whose texts the program holds itself, so null is the normal result here
// and not an error.
TEST(StartUp, EnglishNeedsNoLanguageLibrary) {
    EXPECT_EQ(LoadLanguageLibrary(0x0409), nullptr);
}

} // namespace
} // namespace Korvelin::App
