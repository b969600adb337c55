/*
 * Parses ini text into an ordered list of sections, looks up or replaces one section's lines, and
 * writes the list back as text. Comments and lines ahead of the first header are dropped while
 * parsing, so a round trip loses them. IniKeyList splits a section's lines into pairs that can be
 * taken out one by one.
 */
#include "common/IniDocument.h"

#include <algorithm>

#include "document/text/CaseInsensitive.h"

namespace Korvelin {

using Tessera::Internal::EqualsIgnoringCase;

std::u16string_view TrimBlanks(std::u16string_view text) noexcept {
    while (!text.empty() && (text.front() == u' ' || text.front() == u'\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == u' ' || text.back() == u'\t'))
        text.remove_suffix(1);
    return text;
}

IniDocument::IniDocument(std::u16string_view text) {
    if (!text.empty() && text.front() == u'\xFEFF')
        text.remove_prefix(1);
    SectionBody *current = nullptr;
    while (!text.empty()) {
        std::size_t end = text.find_first_of(u"\r\n");
        const std::u16string_view line = TrimBlanks(text.substr(0, end));
        // CR LF counts as one line break, a lone CR or LF as one too; the last line may have none.
        if (end == std::u16string_view::npos)
            end = text.size();
        else if (text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n')
            end += 2;
        else
            end += 1;
        text.remove_prefix(std::min(end, text.size()));
        if (line.empty() || line.front() == u';')
            continue;
        if (line.front() == u'[') {
            const std::size_t close = line.find(u']');
            // [ab] has its closing bracket at 3, so two characters from 1 give ab; without that
            // bracket the rest of the line is the name.
            sections.push_back(
                {std::u16string(line.substr(1, close == std::u16string_view::npos ? line.size() - 1 : close - 1)), {}});
            // Taken afresh after each push_back, which may move the sections and leave the old
            // pointer dangling.
            current = &sections.back();
            continue;
        }
        if (current)
            current->lines.emplace_back(line);
    }
}

// Among duplicate names the first section wins, here and in ReplaceSection, so deleting it
// uncovers the next one.
std::optional<IniLines> IniDocument::Section(std::u16string_view name) const {
    for (const SectionBody &section : sections) {
        if (EqualsIgnoringCase(section.name, name))
            return section.lines;
    }
    return std::nullopt;
}

void IniDocument::ReplaceSection(std::u16string_view name, const IniLines &lines) {
    for (auto it = sections.begin(); it != sections.end(); ++it) {
        if (!EqualsIgnoringCase(it->name, name))
            continue;
        if (lines.empty())
            sections.erase(it);
        else
            it->lines = lines;
        return;
    }
    if (!lines.empty())
        sections.push_back({std::u16string(name), lines});
}

std::u16string IniDocument::Text() const {
    std::u16string text;
    for (const SectionBody &section : sections) {
        if (!text.empty())
            text += u"\r\n";
        text += u"[" + section.name + u"]\r\n";
        for (const std::u16string &line : section.lines)
            text += line + u"\r\n";
    }
    return text;
}

IniKeyList::IniKeyList(const IniLines &lines, std::size_t capacity) {
    for (const std::u16string &line : lines) {
        // Only lines with an equals sign count towards the capacity.
        if (entries.size() == capacity)
            break;
        const std::size_t equals = line.find(u'=');
        if (equals == std::u16string::npos)
            continue;
        // Splits at the first equals sign, so a=b=c yields key a and value b=c; blanks around the
        // sign stay.
        entries.push_back({line.substr(0, equals), line.substr(equals + 1)});
    }
}

std::optional<std::u16string> IniKeyList::TakeValue(std::u16string_view key) {
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        if (it->key == key) {
            std::u16string value = std::move(it->value);
            entries.erase(it);
            return value;
        }
    }
    return std::nullopt;
}

} // namespace Korvelin
