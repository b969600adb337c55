// The resource scripts of the main window's chrome read as data: every menu
// item and accelerator names a defined command, no key combination is bound
// twice, every shortcut a menu item shows is an accelerator of that item's
// command, and the toolbar texts of the string table match the button table.
#include "app/core/shell/ToolbarLayout.h"
#include "tests/app/RepositoryFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace Korvelin::App;

namespace {

std::string ReadResource(const char *name) {
    return Korvelin::Testing::ReadRepositoryFile(std::filesystem::path("app/resources") / name);
}

// The value must be plain decimal digits right after the name. A define whose value is in
// parentheses or is another name does not match and is left out, so an item using it fails as
// undefined. For a name defined twice the later number wins.
std::map<std::string, int> CommandIds() {
    std::map<std::string, int> ids;
    const std::string text = ReadResource("CommandIds.h");
    const std::regex define(R"(#define\s+(CMD_\w+)\s+(\d+))");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), define); it != std::sregex_iterator(); ++it)
        ids[(*it)[1]] = std::stoi((*it)[2]);
    return ids;
}

struct MenuItem {
    std::string caption;
    // Empty when the caption has no tab part.
    std::string shortcut; // after the tab, as shown
    std::string command;
};

// The items of menu 100 (the main menu), in order.
std::vector<MenuItem> MainMenuItems() {
    std::string text = ReadResource("Menus.rc");
    // Cuts off everything from menu 101 on, so its items do not count as main menu items. Without
    // that marker, find returns npos and the whole script is kept.
    text = text.substr(0, text.find("101 MENU"));
    std::vector<MenuItem> items;
    // A quote inside a caption is written doubled in the script, so the caption pattern takes a
    // pair as text and ends at a single one. MENUITEM SEPARATOR has no caption and does not match.
    // The pattern itself contains a parenthesis followed by a quote, which would end a plain raw
    // string, hence the "re" delimiter.
    const std::regex item(R"re(MENUITEM\s+"((?:[^"]|"")*)",\s*(CMD_\w+))re");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), item); it != std::sregex_iterator(); ++it) {
        std::string caption = (*it)[1];
        std::string shortcut;
        // The script is read as source text, so the tab is still a backslash and the letter t, two
        // characters to step over. "Open\tCtrl+O" gives the caption "Open" and the shortcut
        // "Ctrl+O".
        if (const auto tab = caption.find("\\t"); tab != std::string::npos) {
            shortcut = caption.substr(tab + 2);
            caption.resize(tab);
        }
        items.push_back({caption, shortcut, (*it)[2]});
    }
    return items;
}

struct Accelerator {
    std::string key; // "\"S\"" or VK_ name
    std::set<std::string> modifiers;
    std::string command;
};

std::vector<Accelerator> Accelerators() {
    std::vector<Accelerator> rows;
    std::istringstream lines(ReadResource("Accelerators.rc"));
    // The whole line has to match, which passes over headers, comments and BEGIN or END. VIRTKEY
    // must be the first flag after the command; a row in another form is skipped without a
    // message, which the row count in NoKeyIsBoundTwice limits.
    const std::regex row(R"(^\s+("[^"]+"|VK_\w+),\s*(CMD_\w+),\s*VIRTKEY(.*)$)");
    std::string line;
    while (std::getline(lines, line)) {
        std::smatch m;
        if (!std::regex_match(line, m, row))
            continue;
        Accelerator a{m[1], {}, m[2]};
        for (const char *modifier : {"CONTROL", "SHIFT", "ALT"}) {
            // Only the text after VIRTKEY is searched, so a command name containing ALT or SHIFT
            // adds no modifier. The order of the flags does not matter.
            if (m[3].str().find(modifier) != std::string::npos)
                a.modifiers.insert(modifier);
        }
        rows.push_back(a);
    }
    return rows;
}

// A shown shortcut such as "Ctrl+Shift+F3" as the accelerator row that binds it.
bool ParseShortcut(const std::string &shown, Accelerator &out) {
    // Several spellings may share one key: "Del" and "Delete", or "=" and "+". The backslash is
    // listed as two characters because the script text escapes it.
    static const std::map<std::string, std::string> keys = {
        {"Esc", "VK_ESCAPE"},  {"Tab", "VK_TAB"},       {"Enter", "VK_RETURN"}, {"Back", "VK_BACK"},
        {"Del", "VK_DELETE"},  {"Delete", "VK_DELETE"}, {"Space", "VK_SPACE"},  {"Up", "VK_UP"},
        {"Down", "VK_DOWN"},   {"/", "VK_OEM_2"},       {"\\\\", "VK_OEM_5"},   {"[", "VK_OEM_4"},
        {"]", "VK_OEM_6"},     {",", "VK_OEM_COMMA"},   {".", "VK_OEM_PERIOD"}, {"=", "VK_OEM_PLUS"},
        {"-", "VK_OEM_MINUS"}, {"+", "VK_OEM_PLUS"},    {"NumPad+", "VK_ADD"},  {"NumPad-", "VK_SUBTRACT"},
    };
    const std::map<std::string, std::string> modifierNames = {{"Ctrl", "CONTROL"}, {"Shift", "SHIFT"}, {"Alt", "ALT"}};
    std::string rest = shown;
    out.modifiers.clear();
    // One pass tries the names in map order: Alt, Ctrl, Shift. "Shift+Ctrl+X" loses Shift in the
    // first pass and Ctrl in the second, so passes repeat until one strips nothing.
    for (;;) {
        bool found = false;
        for (const auto &[name, flag] : modifierNames) {
            // Something must remain after the plus sign: "Ctrl++" leaves "+" as the key, while a
            // bare "Ctrl+" is not stripped and fails below.
            if (rest.rfind(name + "+", 0) == 0 && rest.size() > name.size() + 1) {
                out.modifiers.insert(flag);
                rest = rest.substr(name.size() + 1);
                found = true;
            }
        }
        if (!found)
            break;
    }
    if (const auto key = keys.find(rest); key != keys.end())
        out.key = key->second;
    else if (std::regex_match(rest, std::regex("F[0-9]+")))
        out.key = "VK_" + rest;
    else if (std::regex_match(rest, std::regex("[A-Z0-9]")))
        out.key = "\"" + rest + "\"";
    else
        return false;
    return true;
}

TEST(MenuResources, EveryItemAndAcceleratorNamesADefinedCommand) {
    const auto ids = CommandIds();
    // A pattern that stopped matching would leave the loops below with nothing to check, so the
    // counts are tested first.
    ASSERT_GT(ids.size(), 400u);
    std::set<int> seen;
    for (const auto &[name, id] : ids) {
        // Names that mark the ends of an id range may share a number with a real command, so they
        // stay out of the uniqueness check.
        if (name != "CMD_RECENT_FILE_FIRST" && name.find("_FIRST") == std::string::npos &&
            name.find("_LAST") == std::string::npos)
            EXPECT_TRUE(seen.insert(id).second) << name << " shares its id " << id;
    }
    const auto items = MainMenuItems();
    ASSERT_GT(items.size(), 400u);
    for (const MenuItem &item : items)
        EXPECT_TRUE(ids.count(item.command)) << item.command;
    for (const Accelerator &a : Accelerators())
        EXPECT_TRUE(ids.count(a.command)) << a.command;
}

TEST(MenuResources, NoKeyIsBoundTwice) {
    std::map<std::pair<std::string, std::set<std::string>>, std::string> bound;
    const auto rows = Accelerators();
    ASSERT_GT(rows.size(), 150u);
    for (const Accelerator &a : rows) {
        // The modifiers are part of the key, so S with CONTROL and S with CONTROL and SHIFT are
        // separate. A failed insert leaves the earlier row in place, and the message can name both
        // commands.
        const auto [it, added] = bound.insert({{a.key, a.modifiers}, a.command});
        EXPECT_TRUE(added) << a.key << " bound to " << a.command << " and " << it->second;
    }
}

TEST(MenuResources, ShownShortcutsAreAcceleratorsOfTheirCommand) {
    const auto rows = Accelerators();
    // Shown for the keys the edit view itself handles (Tab indents through its own command).
    const std::set<std::string> shownOnly = {"CMD_EDIT_SELECTION_INDENT", "CMD_EDIT_SELECTION_UNINDENT"};
    int checked = 0;
    for (const MenuItem &item : MainMenuItems()) {
        if (item.shortcut.empty() || shownOnly.count(item.command))
            continue;
        Accelerator wanted;
        ASSERT_TRUE(ParseShortcut(item.shortcut, wanted)) << item.shortcut;
        bool found = false;
        // A command may have several accelerators; one row that agrees in command, key and exact
        // modifier set is enough.
        for (const Accelerator &a : rows)
            found |= a.command == item.command && a.key == wanted.key && a.modifiers == wanted.modifiers;
        EXPECT_TRUE(found) << item.caption << " shows " << item.shortcut;
        ++checked;
    }
    EXPECT_GT(checked, 150);
}

TEST(MenuResources, ToolbarTextsMatchTheButtonTable) {
    const std::string strings = ReadResource("UiStrings.rc");
    const auto ids = CommandIds();
    for (int row = 1; row < ToolbarRowCount; ++row) {
        std::string name;
        // Looks the name up by number. Range markers can share the id, so only a CMD_TOOLBAR_ name
        // is accepted.
        for (const auto &[command, id] : ids) {
            if (id == ToolbarButtons[row].command && command.rfind("CMD_TOOLBAR_", 0) == 0)
                name = command;
        }
        ASSERT_FALSE(name.empty()) << ToolbarButtons[row].command;
        const std::u16string_view text = ToolbarButtons[row].text;
        // The table's text is narrowed character by character, which is right only for ASCII. One
        // blank between name and text is expected, so aligning the string table in columns would
        // fail here.
        const std::string expected = name + " \"" + std::string(text.begin(), text.end()) + "\"";
        EXPECT_NE(strings.find(expected), std::string::npos) << expected;
    }
}

} // namespace
