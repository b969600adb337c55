#include "app/core/shell/RecentList.h"

#include "document/text/CaseConversionTable.h"

#include <algorithm>
#include <cassert>
#include <cstdio>

namespace Korvelin::App {

namespace {

// The upper case of one UTF-16 unit when it maps to exactly one unit, else the unit itself.
char16_t SimpleUpper(char16_t unit) {
    if (unit < 0x80)
        return unit >= u'a' && unit <= u'z' ? static_cast<char16_t>(unit - 0x20) : unit;
    if (unit >= 0xD800 && unit <= 0xDFFF)
        return unit;
    const char *upper = Tessera::Internal::FoldedTextOfCharacter(unit, Tessera::Internal::CaseConversion::Upper);
    if (upper == nullptr)
        return unit;
    const auto *bytes = reinterpret_cast<const unsigned char *>(upper);
    char32_t code = 0;
    std::size_t length = 0;
    if (bytes[0] < 0x80) {
        code = bytes[0];
        length = 1;
    } else if ((bytes[0] & 0xE0) == 0xC0) {
        code = bytes[0] & 0x1Fu;
        length = 2;
    } else if ((bytes[0] & 0xF0) == 0xE0) {
        code = bytes[0] & 0x0Fu;
        length = 3;
    } else {
        return unit;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((bytes[i] & 0xC0) != 0x80)
            return unit;
        code = (code << 6) | (bytes[i] & 0x3Fu);
    }
    // A character whose upper case is longer than one character keeps its own spelling.
    if (bytes[length] != 0 || code > 0xFFFF)
        return unit;
    return static_cast<char16_t>(code);
}

std::u16string KeyOf(int position) {
    char key[16]{};
    std::snprintf(key, sizeof(key), "%02i", position + 1);
    return std::u16string(key, key + std::char_traits<char>::length(key));
}

} // namespace

unsigned RecentFilesFlags(bool relativePaths, bool documentsForm) {
    return RecentListFlags::Paths | (relativePaths ? RecentListFlags::StoredForm : 0u) |
           (documentsForm ? RecentListFlags::DocumentsForm : 0u);
}

int RecentFilesSetting(int capacity, bool remember) {
    return std::max(capacity, MinimumRecentFiles) * 2 + (remember ? 1 : 0);
}

bool IsRelativePath(std::u16string_view path) {
    if (!path.empty() && (path.front() == u'\\' || path.front() == u'/'))
        return false;
    return !(path.size() >= 2 && path[1] == u':');
}

bool SameTextIgnoringCase(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i] && SimpleUpper(a[i]) != SimpleUpper(b[i]))
            return false;
    }
    return true;
}

void RecentList::Init(std::u16string_view name, int size, unsigned listFlags) {
    section = name;
    capacity = std::max(size, 1);
    flags = listFlags & ~RecentListFlags::Loaded;
    entries.clear();
    entries.reserve(static_cast<std::size_t>(capacity));
}

bool RecentList::Equal(std::u16string_view a, std::u16string_view b) const {
    return (flags & RecentListFlags::Paths) != 0 ? SameTextIgnoringCase(a, b) : a == b;
}

void RecentList::Add(std::u16string_view text) {
    if (text.empty())
        return;
    const auto found =
        std::find_if(entries.begin(), entries.end(), [&](const std::u16string &entry) { return Equal(entry, text); });
    if (found != entries.end()) {
        std::rotate(entries.begin(), found, found + 1);
    } else {
        if (Count() >= capacity)
            entries.pop_back();
        entries.insert(entries.begin(), std::u16string(text));
    }
    CheckInvariants();
}

void RecentList::Load(const IniLines &lines, const StoredPathForms *forms) {
    const unsigned parseFlags = (flags & RecentListFlags::Quoted) != 0 ? IniEntryFlags::StripQuotes : 0u;
    for (const IniEntry &entry : ParseEntries(lines, static_cast<std::size_t>(capacity), parseFlags)) {
        if (Count() >= capacity)
            break;
        if (entry.value.empty())
            continue;
        std::u16string value = entry.value;
        if ((flags & RecentListFlags::Paths) != 0 && forms != nullptr && IsRelativePath(value))
            value = forms->Expand(value);
        // A list used before it was read already holds some of the file's entries.
        const bool known =
            std::any_of(entries.begin(), entries.end(), [&](const std::u16string &held) { return Equal(held, value); });
        if (!known && !value.empty())
            entries.push_back(std::move(value));
    }
    flags |= RecentListFlags::Loaded;
    CheckInvariants();
}

IniLines RecentList::Save(const StoredPathForms *forms) const {
    IniLines lines;
    lines.reserve(entries.size());
    for (int i = 0; i < Count(); ++i) {
        const std::u16string &value = entries[static_cast<std::size_t>(i)];
        std::u16string written;
        if ((flags & RecentListFlags::Quoted) != 0)
            written = u"\"" + value + u"\"";
        else if ((flags & RecentListFlags::StoredForm) != 0 && forms != nullptr)
            written = forms->ToStored(value, (flags & RecentListFlags::DocumentsForm) != 0);
        else
            written = value;
        lines.push_back(KeyOf(i) + u"=" + written);
    }
    return lines;
}

void RecentList::MergeWithFile(const IniLines &fileLines, const StoredPathForms *forms) {
    std::vector<std::u16string> kept = std::move(entries);
    Init(std::u16string(section), capacity, flags);
    Load(fileLines, forms);
    for (auto entry = kept.rbegin(); entry != kept.rend(); ++entry)
        Add(*entry);
}

bool RecentList::RemoveAt(int index) {
    if (index < 0 || index >= Count())
        return false;
    entries.erase(entries.begin() + index);
    return true;
}

int RecentList::RemoveAll(std::u16string_view text) {
    const auto before = entries.size();
    std::erase_if(entries, [&](const std::u16string &entry) { return SameTextIgnoringCase(entry, text); });
    return static_cast<int>(before - entries.size());
}

void RecentList::CheckInvariants() const {
#ifndef NDEBUG
    assert(capacity >= 1);
    assert(Count() <= capacity);
    for (const std::u16string &entry : entries)
        assert(!entry.empty());
#endif
}

IniLines SectionWithoutPath(const RecentList &shape, const IniLines &fileLines, std::u16string_view path,
                            const StoredPathForms *forms) {
    RecentList file(shape.Section(), shape.Capacity(), shape.Flags());
    file.Load(fileLines, forms);
    file.RemoveAll(path);
    return file.Save(forms);
}

} // namespace Korvelin::App
