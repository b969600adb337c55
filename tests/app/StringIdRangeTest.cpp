// The string tables of the resource scripts read as data: every text's id is
// either one of the numbers the program's texts are known by (general texts,
// toolbar texts, messages, encoding names, labels, line-ending names, scheme
// names) or one of the program's own, which all come from one range; no id
// is given twice, and each web-search page sits at its command's id plus the
// shared offset.
#include "tests/app/RepositoryFiles.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

using Korvelin::Testing::ReadRepositoryFile;
using Korvelin::Testing::RepositoryRoot;

// Every numeric define of the resource headers and of the headers they include.
std::map<std::string, long> ResourceDefines() {
    std::map<std::string, long> defines;
    std::set<std::filesystem::path> seen;
    std::vector<std::filesystem::path> pending;
    for (const auto &entry : std::filesystem::directory_iterator(RepositoryRoot / "app/resources")) {
        if (entry.path().extension() == ".h")
            pending.push_back(std::filesystem::relative(entry.path(), RepositoryRoot));
    }
    const std::regex define(R"(#define\s+(\w+)\s+(\d+))");
    const std::regex include(R"re(#include\s+"([\w/]+\.h)")re");
    while (!pending.empty()) {
        const std::filesystem::path header = pending.back();
        pending.pop_back();
        if (!seen.insert(header).second)
            continue;
        const std::string text = ReadRepositoryFile(header);
        for (auto it = std::sregex_iterator(text.begin(), text.end(), define); it != std::sregex_iterator(); ++it)
            defines[(*it)[1]] = std::stol((*it)[2]);
        for (auto it = std::sregex_iterator(text.begin(), text.end(), include); it != std::sregex_iterator(); ++it) {
            const std::string name = (*it)[1];
            pending.push_back(name.find('/') == std::string::npos ? header.parent_path() / name
                                                                  : std::filesystem::path(name));
        }
    }
    return defines;
}

struct StringEntry {
    std::string script;
    std::string key; // as written: a name or a number
    long id;
};

// The entries of every STRINGTABLE block of the resource scripts of a
// folder: the program's own, or a language library's translated copies.
std::vector<StringEntry> StringTableEntries(const std::map<std::string, long> &defines,
                                            const std::filesystem::path &folder = "app/resources") {
    std::vector<StringEntry> entries;
    const std::regex entry(R"re(^\s*(\w+)\s*,?\s*")re");
    for (const auto &file : std::filesystem::directory_iterator(RepositoryRoot / folder)) {
        if (file.path().extension() != ".rc")
            continue;
        // Read line by line: a pattern over a whole block recurses once a
        // line and overflows the stack on the longer tables.
        std::istringstream lines(ReadRepositoryFile(std::filesystem::relative(file.path(), RepositoryRoot)));
        enum class Place {
            Outside,
            Header,
            Inside
        } place = Place::Outside;
        std::string line;
        while (std::getline(lines, line)) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            if (place == Place::Outside) {
                if (line.starts_with("STRINGTABLE"))
                    place = Place::Header;
                continue;
            }
            if (place == Place::Header) {
                if (line == "BEGIN")
                    place = Place::Inside;
                continue;
            }
            if (line == "END") {
                place = Place::Outside;
                continue;
            }
            std::smatch match;
            if (!std::regex_search(line, match, entry))
                continue;
            const std::string key = match[1];
            const auto defined = defines.find(key);
            const long id = defined != defines.end()                           ? defined->second
                            : std::isdigit(static_cast<unsigned char>(key[0])) ? std::stol(key)
                                                                               : -1;
            entries.push_back({file.path().filename().string(), key, id});
        }
    }
    return entries;
}

struct IdRange {
    const char *what;
    long first;
    long last;
};

// The numbers the program's texts are known by outside the program itself.
constexpr IdRange KnownRanges[] = {
    {.what = "general texts", .first = 10000, .last = 10029},
    {.what = "toolbar texts", .first = 40600, .last = 40626},
    {.what = "messages", .first = 50000, .last = 50046},
    {.what = "encoding names", .first = 61000, .last = 61092},
    {.what = "labels", .first = 61200, .last = 61221},
    {.what = "line-ending names", .first = 62000, .last = 62010},
    {.what = "scheme and style names", .first = 63000, .last = 65535},
};
// Message numbers nothing outside the program assigns: a text of the
// program's own there would clash with a later message.
constexpr long UnassignedMessages[] = {50018, 50027, 50035};
// The program's own texts.
constexpr IdRange OwnRange = {.what = "the program's own texts", .first = 59000, .last = 59999};

bool IsKnownId(long id) {
    for (const long hole : UnassignedMessages) {
        if (id == hole)
            return false;
    }
    for (const IdRange &range : KnownRanges) {
        if (id >= range.first && id <= range.last)
            return true;
    }
    return false;
}

TEST(StringIdRange, EveryTextIsKnownOrInTheProgramsOwnRangeAndNoIdIsGivenTwice) {
    const std::vector<StringEntry> entries = StringTableEntries(ResourceDefines());
    ASSERT_GT(entries.size(), 150U) << "the string tables were not read";
    std::map<long, std::string> owners;
    int own = 0;
    for (const StringEntry &entry : entries) {
        SCOPED_TRACE(entry.script + ": " + entry.key);
        ASSERT_GE(entry.id, 0) << "no number for the name";
        const bool inOwnRange = entry.id >= OwnRange.first && entry.id <= OwnRange.last;
        EXPECT_TRUE(IsKnownId(entry.id) || inOwnRange) << entry.id << " is outside " << OwnRange.what;
        own += inOwnRange ? 1 : 0;
        const auto [where, added] = owners.emplace(entry.id, entry.key);
        EXPECT_TRUE(added) << entry.id << " is also " << where->second;
    }
    EXPECT_GT(own, 0) << "the program's own texts were not found";
}

TEST(StringIdRange, TheRangeCheckRefusesOwnTextsAmongTheKnownNumbers) {
    struct Case {
        long id;
        bool known;
    } const cases[] = {{10000, true},  {50017, true},  {50018, false}, {50027, false}, {50046, true},
                       {50047, false}, {59000, false}, {61221, true},  {61300, false}, {62010, true}};
    for (const Case &c : cases)
        EXPECT_EQ(IsKnownId(c.id), c.known) << c.id;
}

// Every string id name the program's code uses, outside the resources' own
// headers and scripts; the bases that ids are computed from are left out.
std::set<std::string> TextNamesUsedInCode() {
    std::set<std::string> names;
    for (const char *folder : {"app", "commands", "schemes"}) {
        for (const auto &file : std::filesystem::recursive_directory_iterator(RepositoryRoot / folder)) {
            const std::filesystem::path relative = std::filesystem::relative(file.path(), RepositoryRoot);
            const std::string extension = relative.extension().string();
            if ((extension != ".cpp" && extension != ".h") || relative.string().starts_with("app/resources"))
                continue;
            const std::string text = ReadRepositoryFile(relative);
            for (std::size_t at = text.find("IDS_"); at != std::string::npos; at = text.find("IDS_", at + 1)) {
                if (at > 0 && (std::isalnum(static_cast<unsigned char>(text[at - 1])) || text[at - 1] == '_'))
                    continue;
                std::size_t end = at;
                while (end < text.size() && (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '_'))
                    end++;
                const std::string found = text.substr(at, end - at);
                if (!found.ends_with("_OFFSET") && !found.ends_with("_FIRST"))
                    names.insert(found);
            }
        }
    }
    return names;
}

// A text the code names but no script holds shows as its bare number; one
// only the English script holds shows in English in the translated program.
TEST(StringIdRange, EveryTextTheCodeNamesIsInBothLanguages) {
    const std::map<std::string, long> defines = ResourceDefines();
    std::set<long> english;
    for (const StringEntry &entry : StringTableEntries(defines))
        english.insert(entry.id);
    std::set<long> chinese;
    for (const StringEntry &entry : StringTableEntries(defines, "app/resources/zh-Hans"))
        chinese.insert(entry.id);
    const std::set<std::string> used = TextNamesUsedInCode();
    ASSERT_GT(used.size(), 50U) << "the code was not read";
    for (const std::string &name : used) {
        const auto defined = defines.find(name);
        ASSERT_NE(defined, defines.end()) << name << " is not defined in the resource headers";
        EXPECT_TRUE(english.contains(defined->second)) << name << " (" << defined->second << ") has no English text";
        EXPECT_TRUE(chinese.contains(defined->second)) << name << " (" << defined->second << ") has no Chinese text";
    }
}

TEST(StringIdRange, EachSearchPageIsItsCommandPlusTheOffset) {
    const std::map<std::string, long> defines = ResourceDefines();
    const long offset = defines.at("IDS_SEARCH_PAGE_OFFSET");
    struct Case {
        const char *page;
        const char *command;
    } const cases[] = {{"IDS_SEARCH_PAGE_GOOGLE", "CMD_TOOLS_SELECTION_SEARCH_WITH_GOOGLE"},
                       {"IDS_SEARCH_PAGE_BING", "CMD_TOOLS_SELECTION_SEARCH_WITH_BING"},
                       {"IDS_SEARCH_PAGE_WIKIPEDIA", "CMD_TOOLS_SELECTION_SEARCH_ON_WIKIPEDIA"}};
    for (const Case &c : cases) {
        ASSERT_TRUE(defines.contains(c.page) && defines.contains(c.command)) << c.page;
        EXPECT_EQ(defines.at(c.page), defines.at(c.command) + offset) << c.page;
    }
}

} // namespace
