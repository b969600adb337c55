// The template a new data folder receives as its ini file: it opens with the
// section a new ini is seeded with, sets nothing, and lists every [Settings2]
// key as a comment line whose value, once the semicolon is removed, reads as
// that key's default.
#include "app/core/settings/Settings2Section.h"
#include "common/IniDocument.h"
#include "tests/app/RepositoryFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

using namespace Korvelin::App;

namespace {

std::u16string TemplateText() {
    const std::string text = Korvelin::Testing::ReadRepositoryFile("app/resources/IniTemplate.ini");
    // The template's source is plain ASCII; the build converts it to UTF-16.
    std::u16string wide;
    for (const char c : text) {
        EXPECT_GE(static_cast<unsigned char>(c), 0x09) << "control byte in the template";
        EXPECT_LT(static_cast<unsigned char>(c), 0x80) << "non-ASCII byte in the template";
        wide.push_back(static_cast<char16_t>(static_cast<unsigned char>(c)));
    }
    return wide;
}

// The lines of a section as written, comments included.
std::vector<std::u16string> RawSectionLines(const std::u16string &text, std::u16string_view section) {
    std::vector<std::u16string> lines;
    bool inside = false;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(u'\n', start);
        if (end == std::u16string::npos)
            end = text.size();
        std::u16string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == u'\r')
            line.pop_back();
        start = end + 1;
        if (!line.empty() && line.front() == u'[') {
            inside = line == u"[" + std::u16string(section) + u"]";
            continue;
        }
        if (inside && !line.empty())
            lines.push_back(line);
    }
    return lines;
}

TEST(IniTemplate, OpensWithTheSeedSectionAndSetsNothing) {
    const std::u16string text = TemplateText();
    EXPECT_EQ(text.rfind(u"[Korvelin]\n", 0), 0u);
    const Korvelin::IniDocument document(text);
    ASSERT_TRUE(document.Section(Settings2SectionName).has_value());
    EXPECT_TRUE(document.Section(Settings2SectionName)->empty()) << "the template sets a [Settings2] key";
}

TEST(IniTemplate, ListsEveryKeyOfSettings2WithItsDefault) {
    const std::vector<std::u16string> raw = RawSectionLines(TemplateText(), Settings2SectionName);
    IniLines uncommented;
    std::set<std::u16string> listed;
    std::map<std::u16string, std::u16string> shownText;
    for (const std::u16string &line : raw) {
        ASSERT_EQ(line.front(), u';') << std::string(line.begin(), line.end());
        const std::u16string body = line.substr(1);
        const std::size_t equals = body.find(u'=');
        ASSERT_NE(equals, std::u16string::npos) << std::string(line.begin(), line.end());
        EXPECT_TRUE(listed.insert(body.substr(0, equals)).second) << "listed twice";
        shownText[body.substr(0, equals)] = body.substr(equals + 1);
        uncommented.push_back(body);
    }
    for (const SettingKey &key : Settings2Keys)
        EXPECT_EQ(listed.count(std::u16string(key.key)), 1u) << std::string(key.key.begin(), key.key.end());
    EXPECT_EQ(listed.size(), std::size(Settings2Keys)) << "a listed key the program does not read";

    // Every value shown, taken as it stands, is what the program uses without it.
    const Settings2Values shown = ReadSettings2(uncommented, CommandLineChoices{});
    const Settings2Values defaults = ReadSettings2(IniLines{}, CommandLineChoices{});
    for (const SettingKey &key : Settings2Keys) {
        const std::string name(key.key.begin(), key.key.end());
        if (key.kind == SettingKind::Text) {
            // An empty text reads as the default too: the line must show the default itself.
            EXPECT_EQ(shownText[std::u16string(key.key)], key.defaultText) << name;
            EXPECT_EQ(shown.SettingStore::Text(key.id), defaults.SettingStore::Text(key.id)) << name;
        } else {
            EXPECT_EQ(shown.SettingStore::Number(key.id), defaults.SettingStore::Number(key.id)) << name;
        }
    }
}

} // namespace
