// The texts of the ini file that the shell reads besides [Settings], on
// arbitrary input, each checked by its round trip or a model:
// - the recent files and the find and replace histories: a list loaded from
//   its section and saved into the file loads back the same, holds no empty
//   or twice-held entry and stays within its capacity; find texts entered
//   (escaped as the dialog does) come back unchanged through the file;
// - the custom actions and web searches: "%s" and "%%" replaced in one pass,
//   in the program and the parameters split before the selection goes in;
// - the toolbar layout: rows within the table, and the text written for them
//   reads back as the same rows;
// - the scheme extension lists the file dialogs' filters are made from;
// - [Settings2]: every value within its key's range and normalised, and the
//   values, written back as the section, read the same again.
//
// Input: one byte choosing the surface and its flags, then the text as wide
// text (FuzzWideText.h).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/commandline/ActionTemplate.h"
#include "app/core/commandline/FirstArgument.h"
#include "app/core/settings/IniValues.h"
#include "app/core/settings/Settings2Section.h"
#include "app/core/shell/RecentList.h"
#include "app/core/shell/ToolbarLayout.h"
#include "commands/find/SearchTextTransforms.h"
#include "common/IniDocument.h"
#include "document/text/CaseInsensitive.h"
#include "schemes/choose/FileDialogFilter.h"
#include "tests/support/FuzzCheck.h"
#include "tests/support/FuzzWideText.h"

using namespace Korvelin;
using namespace Korvelin::App;

extern "C" const char *__ubsan_default_options() {
    return "halt_on_error=1:print_stacktrace=1";
}

namespace {

std::vector<std::u16string> Pieces(std::u16string_view text, char16_t separator) {
    std::vector<std::u16string> pieces;
    std::size_t from = 0;
    while (from <= text.size()) {
        const std::size_t end = std::min(text.find(separator, from), text.size());
        pieces.emplace_back(text.substr(from, end - from));
        from = end + 1;
    }
    return pieces;
}

// The section as it comes back from the file after being written.
IniLines ThroughTheFile(std::u16string_view section, const IniLines &lines) {
    IniDocument document;
    document.ReplaceSection(section, lines);
    return IniDocument(document.Text()).Section(section).value_or(IniLines{});
}

void CheckListShape(const RecentList &list) {
    FUZZ_CHECK(list.Count() <= list.Capacity());
    for (int i = 0; i < list.Count(); i++) {
        FUZZ_CHECK(!list.At(i).empty());
        for (int j = 0; j < i; j++)
            FUZZ_CHECK(!list.Equal(list.At(i), list.At(j)));
    }
}

void RecentLists(std::u16string_view text, std::uint8_t flags) {
    const unsigned listFlags = (flags & 0x10) ? RecentListFlags::Quoted : RecentListFlags::Paths;
    const int capacity = 1 + (flags & 0x7) * 5;
    const std::u16string section(RecentFindSection);

    // What the file holds, loaded, saved and loaded again.
    const IniLines fileLines =
        IniDocument(u"[" + section + u"]\r\n" + std::u16string(text)).Section(section).value_or(IniLines{});
    RecentList loaded(section, capacity, listFlags);
    loaded.Load(fileLines, nullptr);
    CheckListShape(loaded);
    RecentList reloaded(section, capacity, listFlags);
    reloaded.Load(ThroughTheFile(section, loaded.Save(nullptr)), nullptr);
    FUZZ_CHECK(reloaded.Entries() == loaded.Entries());

    // Texts entered one after the other, as the find dialog keeps them.
    if (listFlags != RecentListFlags::Quoted)
        return;
    RecentList history(section, capacity, listFlags);
    std::vector<std::u16string> model;
    for (const std::u16string &piece : Pieces(text, u'\x1F')) {
        const std::u16string entered = Commands::EscapeControlCharacters(piece).text;
        history.Add(entered);
        if (entered.empty())
            continue;
        std::erase(model, entered);
        model.insert(model.begin(), entered);
        if (model.size() > static_cast<std::size_t>(capacity))
            model.pop_back();
    }
    FUZZ_CHECK(history.Entries() == model);
    RecentList fromFile(section, capacity, listFlags);
    fromFile.Load(ThroughTheFile(section, history.Save(nullptr)), nullptr);
    FUZZ_CHECK(fromFile.Entries() == history.Entries());
    // Another instance's entries follow this one's after a merge.
    RecentList merged = history;
    merged.MergeWithFile(fileLines, nullptr);
    CheckListShape(merged);
    for (int i = 0; i < std::min(history.Count(), merged.Count()); i++)
        FUZZ_CHECK(merged.At(i) == history.At(i));
}

// "%s" and "%%" read left to right, each pair once.
std::u16string SubstituteModel(std::u16string_view text, std::u16string_view selection) {
    std::u16string out;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::u16string_view pair = text.substr(at, 2);
        if (pair == u"%s") {
            out += selection;
            at += 2;
        } else if (pair == u"%%") {
            out += u'%';
            at += 2;
        } else {
            out += text[at++];
        }
    }
    return out;
}

void ActionTemplates(std::u16string_view text) {
    // The selection as the URL encoding leaves it: no blanks or quotes.
    const std::size_t split = text.find(u'\x1F');
    const std::u16string_view pattern = text.substr(0, split);
    std::u16string selection(split == std::u16string_view::npos ? u"" : text.substr(split + 1));
    std::erase_if(selection, [](char16_t c) { return c == u' ' || c == u'\t' || c == u'"'; });
    const auto same = [](std::u16string_view t) { return std::u16string(t); };
    const std::optional<ActionCommandLine> line = ExpandActionTemplate(pattern, selection, same);
    std::u16string program;
    std::u16string parameters;
    const bool hasProgram = SplitFirstArgument(pattern, program, &parameters);
    if (!hasProgram) {
        FUZZ_CHECK(!line);
        return;
    }
    const std::u16string wantedProgram = SubstituteModel(program, selection);
    const std::u16string wantedParameters = SubstituteModel(parameters, selection);
    const bool fits = wantedProgram.size() + wantedParameters.size() + 3 <= CommandLineLimit;
    FUZZ_CHECK(line.has_value() == fits);
    if (line) {
        FUZZ_CHECK(line->program == wantedProgram);
        FUZZ_CHECK(line->parameters == wantedParameters);
    }
}

void ToolbarLayouts(std::u16string_view text) {
    const std::vector<int> rows = ParseToolbarLayout(text);
    for (const int row : rows)
        FUZZ_CHECK(row >= 0 && row < ToolbarRowCount);
    const std::u16string written = FormatToolbarLayout(rows);
    const std::vector<int> reread = ParseToolbarLayout(written);
    FUZZ_CHECK(reread.size() <= rows.size() && reread.size() <= 64);
    FUZZ_CHECK(std::equal(reread.begin(), reread.end(), rows.begin()));
    FUZZ_CHECK(reread.size() == rows.size() || written.size() >= 150 || reread.size() == 64);
    FUZZ_CHECK(FormatToolbarLayout(reread) == written);
}

void ExtensionLists(std::u16string_view text) {
    const std::size_t split = text.find(u'\x1F');
    const std::u16string_view extensions = text.substr(0, split);
    const std::u16string current(split == std::u16string_view::npos ? u"" : text.substr(split + 1));
    const std::u16string patterns = Schemes::FilterPatterns(extensions, current);
    // The items of the list without blanks, each as "*.item"; the current
    // extension follows unless the list names it already.
    std::vector<std::u16string> wanted;
    for (std::u16string item : Pieces(extensions, u';')) {
        std::erase_if(item, [](char16_t c) { return c == u' ' || c == u'\t'; });
        if (!item.empty())
            wanted.push_back(u"*." + item);
    }
    if (current.size() > 1) {
        const std::u16string pattern = u"*" + current;
        const bool named = std::any_of(wanted.begin(), wanted.end(), [&](const std::u16string &w) {
            return Tessera::Internal::EqualsIgnoringCase(w, pattern);
        });
        if (!named)
            wanted.push_back(pattern);
    }
    std::u16string joined;
    for (const std::u16string &w : wanted)
        joined += (joined.empty() ? u"" : u";") + w;
    FUZZ_CHECK(patterns == joined);
    // Filter texts of pairs split back into them.
    const std::vector<Schemes::FileDialogFilterPair> pairs = Schemes::ParseFilterText(text);
    std::u16string rebuilt;
    for (const Schemes::FileDialogFilterPair &pair : pairs)
        rebuilt += pair.name + u"|" + pair.patterns + u"|";
    const std::vector<Schemes::FileDialogFilterPair> again = Schemes::ParseFilterText(rebuilt);
    FUZZ_CHECK(again.size() == pairs.size());
    for (std::size_t i = 0; i < pairs.size(); i++)
        FUZZ_CHECK(again[i].name == pairs[i].name && again[i].patterns == pairs[i].patterns);
}

void CheckSettings2Ranges(const Settings2Values &values) {
    for (const SettingKey &key : Settings2Keys) {
        const int number = values.SettingStore::Number(key.id);
        switch (key.kind) {
        case SettingKind::Flag:
            FUZZ_CHECK(number == 0 || number == 1);
            break;
        case SettingKind::Number:
            FUZZ_CHECK(number >= key.minimum && number <= key.maximum);
            if (key.normalise)
                FUZZ_CHECK(key.normalise(number) == number);
            break;
        case SettingKind::Text:
        case SettingKind::Path:
            FUZZ_CHECK(values.SettingStore::Text(key.id).size() <= static_cast<std::size_t>(key.maxUnits));
            break;
        }
    }
}

void Settings2(std::u16string_view text, std::uint8_t flags) {
    const std::u16string section(Settings2SectionName);
    const IniLines lines =
        IniDocument(u"[" + section + u"]\r\n" + std::u16string(text)).Section(section).value_or(IniLines{});
    const CommandLineChoices choices{.multiFileArgGiven = (flags & 0x10) != 0,
                                     .appIdGiven = (flags & 0x20) != 0,
                                     .systemMruGiven = (flags & 0x40) != 0};
    const Settings2Values values = ReadSettings2(lines, choices);
    CheckSettings2Ranges(values);
    // Every value written back as its key's line reads the same again.
    IniLines written;
    for (const SettingKey &key : Settings2Keys) {
        const std::u16string value = key.kind == SettingKind::Text || key.kind == SettingKind::Path
                                         ? values.SettingStore::Text(key.id)
                                         : DecimalText(values.SettingStore::Number(key.id));
        written.push_back(std::u16string(key.key) + u"=" + value);
    }
    // A text cut at its key's length may end in blanks, which the file does
    // not keep at the end of a line.
    const Settings2Values again = ReadSettings2(ThroughTheFile(section, written), choices);
    for (const SettingKey &key : Settings2Keys) {
        FUZZ_CHECK(again.SettingStore::Number(key.id) == values.SettingStore::Number(key.id));
        const std::u16string &text = values.SettingStore::Text(key.id);
        const std::u16string &reread = again.SettingStore::Text(key.id);
        const bool cut = text.size() == static_cast<std::size_t>(key.maxUnits);
        FUZZ_CHECK(reread == text || (cut && reread == text.substr(0, text.find_last_not_of(u" \t") + 1)));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size < 1 || size > 8192)
        return 0;
    const std::uint8_t choice = data[0];
    const auto text = Tessera::Internal::Testing::WideTextOf<std::u16string>(data + 1, size - 1);
    switch (choice % 5) {
    case 0:
        RecentLists(text, choice);
        break;
    case 1:
        ActionTemplates(text);
        break;
    case 2:
        ToolbarLayouts(text);
        break;
    case 3:
        ExtensionLists(text);
        break;
    default:
        Settings2(text, choice);
        break;
    }
    return 0;
}
