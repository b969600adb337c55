/*
 * Converts between a list of lines and the ini section form in which each line ends in a null and
 * an extra null closes the list, and parses such lines into entries.
 */
#include "app/core/settings/IniSectionText.h"

namespace Korvelin::App {

IniLines SplitSectionText(std::u16string_view buffer) {
    IniLines lines;
    while (!buffer.empty()) {
        const std::size_t end = buffer.find(u'\0');
        const std::u16string_view line = buffer.substr(0, end);
        // An empty line is the closing null, so whatever follows it in the buffer is ignored.
        if (line.empty())
            break;
        lines.emplace_back(line);
        // A last line without its null is still kept.
        if (end == std::u16string_view::npos)
            break;
        buffer.remove_prefix(end + 1);
    }
    return lines;
}

std::u16string JoinSectionText(const IniLines &lines) {
    std::u16string text;
    for (const std::u16string &line : lines) {
        text += line;
        text += u'\0';
    }
    // "a" and "b" become a, null, b, null, null. An empty line among them would end the list early
    // when split again.
    text += u'\0';
    return text;
}

std::vector<IniEntry> ParseEntries(const IniLines &lines, std::size_t capacity, unsigned flags) {
    std::vector<IniEntry> entries = IniKeyList(lines, capacity).Entries();
    if (flags & IniEntryFlags::StripQuotes) {
        for (IniEntry &entry : entries) {
            std::u16string &value = entry.value;
            // The length check keeps a lone quote from counting as both ends; only one pair is
            // removed.
            if (value.size() >= 2 && value.front() == u'"' && value.back() == u'"')
                value = value.substr(1, value.size() - 2);
        }
    }
    return entries;
}

} // namespace Korvelin::App
