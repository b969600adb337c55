// The optional system libraries' paths, run against stand-in libraries built
// for the tests (the machines running them have neither): character names
// and categories from the Unicode database library with and without it, and
// transliteration through the linguistic services library, which checks the
// records' sizes and gets both of its blocks back.
#include "app/win32/base/AppProcess.h"
#include "app/win32/main/StartUp.h"
#include "app/win32/text/IcuCharacterNames.h"
#include "app/win32/text/WindowsTextMapping.h"

#include <gtest/gtest.h>

#include <string>

namespace Korvelin::App {
namespace {

// The stand-ins' folder beside the test program.
std::wstring StandInPath(const wchar_t *name) {
    wchar_t program[MAX_PATH]{};
    const DWORD length = GetModuleFileNameW(nullptr, program, MAX_PATH);
    std::wstring path(program, length);
    path.resize(path.find_last_of(L'\\') + 1);
    return path + L"standins\\" + name;
}

HMODULE LoadByPath(const wchar_t *path) {
    return LoadLibraryExW(path, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

class StandInLibraries : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (Process().moduleFolder.empty())
            PrepareProcess(GetModuleHandleW(nullptr));
    }
};

TEST_F(StandInLibraries, CharacterInfoWithAndWithoutTheUnicodeDatabase) {
    const std::wstring path = StandInPath(L"icu.dll");
    IcuCharacterNames withDatabase(path.c_str(), LoadByPath);
    IcuCharacterNames withoutDatabase(L"korvelin-absent-icu.dll");
    struct Case {
        int value;
        const char *described; // "" for no description
    } const cases[] = {
        {0x41, "\nName: LATIN CAPITAL LETTER A\nCategory: Lu Uppercase_Letter"},
        {0x1F600, "\nName: GRINNING FACE\nCategory: So Other_Symbol"},
        {0x42, "\nName: \nCategory: Cn Unassigned"},
    };
    for (const Case &c : cases) {
        const std::string plain = Commands::CharacterInfoText(c.value, 65001, &withoutDatabase);
        EXPECT_EQ(plain.find("Name:"), std::string::npos) << c.value;
        EXPECT_EQ(Commands::CharacterInfoText(c.value, 65001, &withDatabase), plain + c.described) << c.value;
    }
    EXPECT_EQ(Commands::CharacterInfoText(0x41, 65001, &withoutDatabase),
              "Unicode: U+0041\nUTF-16: 0041\nUTF-8: 41\nHTML: &#65;");
}

TEST_F(StandInLibraries, TransliterationThroughTheLinguisticServices) {
    const std::wstring path = StandInPath(L"elscore.dll");
    WindowsTextMapping mapping(path.c_str(), LoadByPath);
    EXPECT_EQ(mapping.Transliterate(Commands::TransliterationService::CyrillicToLatin, u"\u0431\u0430\u0434 x"),
              u"bad x");
    // A service the library does not offer gives nothing.
    EXPECT_EQ(mapping.Transliterate(Commands::TransliterationService::HangulDecomposition, u"\uD55C"), u"");
    const HMODULE library = GetModuleHandleW(path.c_str());
    ASSERT_NE(library, nullptr);
    using OutstandingFunction = LONG (*)();
    const auto outstanding = reinterpret_cast<OutstandingFunction>(
        reinterpret_cast<void *>(GetProcAddress(library, "StandInOutstandingBlocks")));
    ASSERT_NE(outstanding, nullptr);
    EXPECT_EQ(outstanding(), 0) << "a service list or a property bag was not freed";

    WindowsTextMapping withoutServices(L"korvelin-absent-elscore.dll");
    EXPECT_EQ(withoutServices.Transliterate(Commands::TransliterationService::CyrillicToLatin, u"\u0431"), u"");
}

} // namespace
} // namespace Korvelin::App
