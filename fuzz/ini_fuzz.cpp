// Reads arbitrary text as an ini file and takes the settings sections through
// the round trips the program makes: the text read into sections and written
// back reads the same again; the [Settings] and window-position sections
// read into values, written as lines, put back into the file, written out and
// read again give the same lines (less blanks at their ends, which the file
// does not keep) and, from the second round on, the same values; a section
// in the profile functions' form splits back into its lines.
//
// Input: one byte of settings, then the text as wide text (FuzzWideText.h).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/settings/IniSectionText.h"
#include "app/core/settings/Settings2Section.h"
#include "app/core/settings/SettingsSection.h"
#include "app/core/settings/WindowPosition.h"
#include "common/IniDocument.h"
#include "document/text/CaseInsensitive.h"
#include "tests/support/FuzzCheck.h"
#include "tests/support/FuzzWideText.h"

using namespace Korvelin::App;
using Korvelin::IniDocument;

namespace {

const SettingsFolders folders{.desktop = u"C:\\Users\\u\\Desktop", .documents = u"C:\\Users\\u\\Documents"};

// The names of the sections the text opens, as the reader takes them.
std::vector<std::u16string> SectionNames(std::u16string_view text) {
    std::vector<std::u16string> names;
    const IniDocument document(text);
    const std::u16string written = document.Text();
    for (std::size_t start = 0; start < written.size();) {
        const std::size_t end = std::min(written.find(u"\r\n", start), written.size());
        const std::u16string_view line = std::u16string_view(written).substr(start, end - start);
        if (!line.empty() && line.front() == u'[')
            names.emplace_back(line.substr(1, line.size() - 2));
        start = end + 2;
    }
    return names;
}

IniLines TrimmedLines(const IniLines &lines) {
    IniLines trimmed;
    for (const std::u16string &line : lines)
        trimmed.emplace_back(Korvelin::TrimBlanks(line));
    return trimmed;
}

template <typename Values>
void CheckSameValues(const Values &a, const Values &b, int count) {
    for (int id = 0; id < count; id++) {
        FUZZ_CHECK(a.SettingStore::Number(id) == b.SettingStore::Number(id));
        FUZZ_CHECK(a.SettingStore::Text(id) == b.SettingStore::Text(id));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size < 1 || size > 8192)
        return 0;
    const bool sticky = data[0] & 1;
    const auto text = Tessera::Internal::Testing::WideTextOf<std::u16string>(data + 1, size - 1);

    // The file written back reads as it did, and writes the same text again.
    IniDocument document(text);
    const std::u16string written = document.Text();
    const IniDocument reread(written);
    FUZZ_CHECK(reread.Text() == written);
    const std::vector<std::u16string> names = SectionNames(text);
    for (const std::u16string &name : names) {
        FUZZ_CHECK(document.Section(name).has_value());
        FUZZ_CHECK(reread.Section(name) == document.Section(name));
    }

    // [Settings]: values, lines, the file, and back. The file keeps no blanks
    // at the ends of a line, so a text cut to its length may lose one at its
    // end in the first round; from the second round on nothing changes.
    IniLines settingsLines = document.Section(SettingsSectionName).value_or(IniLines{});
    std::vector<SettingsValues> settingsRounds;
    std::vector<IniLines> settingsWrittenRounds;
    for (int round = 0; round < 3; round++) {
        settingsRounds.push_back(ReadSettings(settingsLines, folders));
        settingsWrittenRounds.push_back(WriteSettings(settingsRounds.back(), sticky));
        IniDocument saved(written);
        saved.ReplaceSection(SettingsSectionName, settingsWrittenRounds.back());
        const IniDocument loaded(saved.Text());
        settingsLines = loaded.Section(SettingsSectionName).value_or(IniLines{});
        FUZZ_CHECK(settingsLines == TrimmedLines(settingsWrittenRounds.back()));
        // Other sections are left as they were.
        for (const std::u16string &name : names) {
            if (!Tessera::Internal::EqualsIgnoringCase(name, SettingsSectionName))
                FUZZ_CHECK(loaded.Section(name) == document.Section(name));
        }
    }
    // The window's point is left out while it is sticky, and then reads as its default.
    if (!sticky)
        CheckSameValues(settingsRounds[1], settingsRounds[2], static_cast<int>(Setting::Count));
    FUZZ_CHECK(settingsWrittenRounds[1] == settingsWrittenRounds[2]);

    // The window-position section, under the name of some monitor size.
    const std::u16string windowName = WindowPositionSectionName(1920, 1080);
    IniLines windowLines = document.Section(windowName).value_or(IniLines{});
    std::vector<WindowValues> windowRounds;
    for (int round = 0; round < 2; round++) {
        windowRounds.push_back(ReadWindowPosition(windowLines, true));
        const IniLines windowWritten = WriteWindowPosition(windowRounds.back());
        IniDocument windowSaved(written);
        windowSaved.ReplaceSection(windowName, windowWritten);
        windowLines = IniDocument(windowSaved.Text()).Section(windowName).value_or(IniLines{});
        FUZZ_CHECK(windowLines == windowWritten);
    }
    CheckSameValues(windowRounds[0], windowRounds[1], static_cast<int>(WindowKey::Count));

    // [Settings2] is only read; reading never fails.
    (void)ReadSettings2(document.Section(Settings2SectionName).value_or(IniLines{}), {});

    // Each section in the profile functions' form.
    for (const std::u16string &name : names) {
        const IniLines lines = document.Section(name).value_or(IniLines{});
        FUZZ_CHECK(SplitSectionText(JoinSectionText(lines)) == lines ||
                   std::any_of(lines.begin(), lines.end(),
                               [](const auto &l) { return l.find(u'\0') != std::u16string::npos; }));
        const std::vector<IniEntry> entries = ParseEntries(lines, 64, IniEntryFlags::StripQuotes);
        FUZZ_CHECK(entries.size() <= 64);
        for (const IniEntry &entry : entries)
            FUZZ_CHECK(entry.key.find(u'=') == std::u16string::npos);
    }
    return 0;
}
