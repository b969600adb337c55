/*
 * Holds a list of strings, newest first, and carries it between memory and the numbered lines of
 * an ini section. Load turns lines into entries, expanding relative paths so that comparisons see
 * usable ones, and Save turns entries back into lines. Equal and KeyOf must agree, since Add
 * searches with the one while Load and MergeWithFile look up the other. To update a shared
 * section, MergeWithFile takes in the file's lines before Save writes the result.
 */
#include "app/core/shell/RecentList.h"

#include "app/core/settings/SettingsSection.h"
#include "document/text/CaseInsensitive.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <unordered_map>
#include <unordered_set>

namespace Korvelin::App {

namespace {

// Positions count from zero but keys from one, padded to two digits: 0 gives "01", 11 gives "12".
std::u16string PositionKey(int position) {
    char key[16]{};
    std::snprintf(key, sizeof(key), "%02i", position + 1);
    return std::u16string(key, key + std::char_traits<char>::length(key));
}

} // namespace

// DocumentsForm has no effect alone, because Save reads it only when StoredForm is set.
unsigned RecentFilesFlags(bool relativePaths, bool documentsForm) {
    return RecentListFlags::Paths | (relativePaths ? RecentListFlags::StoredForm : 0u) |
           (documentsForm ? RecentListFlags::DocumentsForm : 0u);
}

// Packs both values into one integer with the switch in the lowest bit: a capacity of 10, if in
// range, gives 21 with remember and 20 without.
int RecentFilesSetting(int capacity, bool remember) {
    return std::clamp(capacity, MinimumRecentFiles, MaximumRecentFiles) * 2 + (remember ? 1 : 0);
}

// An empty path counts as relative, and "C:name" does not, since only the colon in second place is
// tested.
bool IsRelativePath(std::u16string_view path) {
    if (!path.empty() && (path.front() == u'\\' || path.front() == u'/'))
        return false;
    return !(path.size() >= 2 && path[1] == u':');
}

void RecentList::Init(std::u16string_view name, int size, unsigned listFlags) {
    section = name;
    capacity = std::max(size, 1);
    // Loaded is dropped because the emptied list no longer reflects the file; Load sets it again.
    flags = listFlags & ~RecentListFlags::Loaded;
    entries.clear();
}

bool RecentList::Equal(std::u16string_view a, std::u16string_view b) const {
    return (flags & RecentListFlags::Paths) != 0 ? Tessera::Internal::EqualsIgnoringCase(a, b) : a == b;
}

std::u16string RecentList::KeyOf(std::u16string_view text) const {
    return (flags & RecentListFlags::Paths) != 0 ? Tessera::Internal::FoldedForComparison(text) : std::u16string(text);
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
    // A list used before it was read already holds some of the file's entries.
    std::unordered_set<std::u16string> held;
    for (const std::u16string &entry : entries)
        held.insert(KeyOf(entry));
    for (const IniEntry &entry : ParseEntries(lines, static_cast<std::size_t>(capacity), parseFlags)) {
        if (Count() >= capacity)
            break;
        if (entry.value.empty())
            continue;
        std::u16string value = entry.value;
        // Expansion comes before the duplicate test, so that a relative value and the full path of
        // the same file get one key.
        if ((flags & RecentListFlags::Paths) != 0 && forms != nullptr && IsRelativePath(value))
            value = forms->Expand(value);
        if (!value.empty() && held.insert(KeyOf(value)).second)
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
        // Quoted wins over StoredForm, so a list with both flags is written unconverted.
        if ((flags & RecentListFlags::Quoted) != 0)
            written = u"\"" + value + u"\"";
        else if ((flags & RecentListFlags::StoredForm) != 0 && forms != nullptr)
            written = forms->ToStored(value, (flags & RecentListFlags::DocumentsForm) != 0);
        else
            written = value;
        lines.push_back(PositionKey(i) + u"=" + written);
    }
    return lines;
}

void RecentList::MergeWithFile(const IniLines &fileLines, const StoredPathForms *forms) {
    std::vector<std::u16string> kept = std::move(entries);
    // Init assigns to section, so it gets a copy instead of a view of the string being
    // overwritten.
    Init(std::u16string(section), capacity, flags);
    Load(fileLines, forms);
    std::vector<std::u16string> file = std::move(entries);
    // Adding the kept entries from the oldest on: one the file holds moves to
    // the front with the file's spelling, as Add keeps it; a new one pushes
    // the oldest of the file's entries still there out of a full list.
    std::unordered_map<std::u16string, std::size_t> fileIndex; // of the file's entries still there
    for (std::size_t i = 0; i < file.size(); ++i)
        fileIndex.emplace(KeyOf(file[i]), i);
    std::vector<bool> gone(file.size(), false);
    std::size_t remaining = file.size();
    std::size_t end = file.size();     // after the oldest file entry still there
    std::vector<std::u16string> added; // the kept entries in the order they were put first
    added.reserve(kept.size());
    // With capacity 3, file A B C and kept D B, B is taken from the file first, then D finds 1 + 2
    // entries and drops C, giving D B A.
    for (auto entry = kept.rbegin(); entry != kept.rend(); ++entry) {
        const auto found = fileIndex.find(KeyOf(*entry));
        if (found != fileIndex.end()) {
            gone[found->second] = true;
            --remaining;
            added.push_back(std::move(file[found->second]));
            fileIndex.erase(found);
            continue;
        }
        if (remaining > 0 && added.size() + remaining >= static_cast<std::size_t>(capacity)) {
            // Whatever lies at or after end is gone, and remaining > 0 guarantees an entry below
            // it, so the search stops in time.
            while (gone[end - 1])
                --end;
            --end;
            gone[end] = true;
            --remaining;
            // A dropped entry leaves the index too, so an equal kept entry met later is added as
            // new with its own spelling.
            fileIndex.erase(KeyOf(file[end]));
        }
        added.push_back(std::move(*entry));
    }
    entries.assign(std::make_move_iterator(added.rbegin()), std::make_move_iterator(added.rend()));
    for (std::size_t i = 0; i < file.size(); ++i) {
        if (!gone[i])
            entries.push_back(std::move(file[i]));
    }
    CheckInvariants();
}

bool RecentList::RemoveAt(int index) {
    if (index < 0 || index >= Count())
        return false;
    entries.erase(entries.begin() + index);
    return true;
}

int RecentList::RemoveAll(std::u16string_view text) {
    const auto before = entries.size();
    // Ignores case even without the Paths flag, where Equal would tell such texts apart.
    std::erase_if(entries,
                  [&](const std::u16string &entry) { return Tessera::Internal::EqualsIgnoringCase(entry, text); });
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

// Only the shape's section, capacity and flags are used, not its entries. Load expands stored
// values before RemoveAll compares them, so path must be in its usable form; Save then numbers the
// remaining entries afresh from 01.
IniLines SectionWithoutPath(const RecentList &shape, const IniLines &fileLines, std::u16string_view path,
                            const StoredPathForms *forms) {
    RecentList file(shape.Section(), shape.Capacity(), shape.Flags());
    file.Load(fileLines, forms);
    file.RemoveAll(path);
    return file.Save(forms);
}

} // namespace Korvelin::App
