// Most-recently-used lists (recent files, find and replace histories): the
// newest entry first, a fixed capacity, and the form a list takes as the lines
// of its ini section. Several instances share one ini file, so a list is merged
// with what the file holds before it is written back.
#pragma once

#include "app/core/settings/IniSectionText.h"

#include <string>
#include <string_view>
#include <vector>

namespace Korvelin::App {

namespace RecentListFlags {
inline constexpr unsigned Paths = 0x01;         // equality ignores case; relative stored values are expanded
inline constexpr unsigned Quoted = 0x02;        // values written in double quotes (leading or trailing blanks survive)
inline constexpr unsigned StoredForm = 0x04;    // paths written in their stored form
inline constexpr unsigned DocumentsForm = 0x08; // the stored form may start at the documents folder
inline constexpr unsigned Loaded = 0x10;        // the section has been read
} // namespace RecentListFlags

inline constexpr std::u16string_view RecentFilesSection = u"Recent Files";
inline constexpr std::u16string_view RecentFindSection = u"Recent Find";
inline constexpr std::u16string_view RecentReplaceSection = u"Recent Replace";
inline constexpr int HistoryCapacity = 32;

// The recent-files list's flags for the [Settings2] switches "RelativeFileMRU" and "PortableMyDocs".
unsigned RecentFilesFlags(bool relativePaths, bool documentsForm);

// "SaveRecentFiles" for a capacity typed by the user (held within the capacity's
// range) and the remember switch.
int RecentFilesSetting(int capacity, bool remember);

// The stored forms of paths (relative to the program, to the documents folder,
// with environment variables); the system side supplies them.
class StoredPathForms {
public:
    virtual ~StoredPathForms() = default;
    // The form written to the ini file; the path unchanged when it cannot be converted.
    virtual std::u16string ToStored(std::u16string_view path, bool useDocuments) const = 0;
    // The usable path of a stored (relative) value; the value unchanged when it cannot be expanded.
    virtual std::u16string Expand(std::u16string_view stored) const = 0;
};

// True for a path without a drive and without a leading separator.
bool IsRelativePath(std::u16string_view path);

// One most-recently-used list.
class RecentList {
public:
    RecentList() = default;
    RecentList(std::u16string_view section, int capacity, unsigned flags) { Init(section, capacity, flags); }

    // Empties the list and sets its section, capacity (at least 1) and flags;
    // room is taken as entries come, never for the whole capacity ahead.
    void Init(std::u16string_view section, int capacity, unsigned flags);

    const std::u16string &Section() const noexcept { return section; }
    int Capacity() const noexcept { return capacity; }
    int Count() const noexcept { return static_cast<int>(entries.size()); }
    unsigned Flags() const noexcept { return flags; }
    bool Loaded() const noexcept { return (flags & RecentListFlags::Loaded) != 0; }
    bool Empty() const noexcept { return entries.empty(); }
    // Entry 0 is the newest.
    const std::u16string &At(int index) const { return entries[static_cast<std::size_t>(index)]; }
    const std::vector<std::u16string> &Entries() const noexcept { return entries; }

    // Puts the text first: an equal entry moves to the front keeping its own
    // spelling; a new one drops the oldest entry of a full list.
    void Add(std::u16string_view text);

    // Appends the section's values in file order behind the entries already
    // held, skipping empty values and those already in the list, up to the
    // capacity; marks the list loaded.
    void Load(const IniLines &lines, const StoredPathForms *forms);

    // The section's lines: "01=..." for each entry in order.
    IniLines Save(const StoredPathForms *forms) const;

    // Replaces the list by the file's entries with this list's entries put
    // first again, newest first (what another instance wrote follows): what
    // loading the file and adding this list's entries from the oldest on
    // gives, in one pass.
    void MergeWithFile(const IniLines &fileLines, const StoredPathForms *forms);

    void Clear() { entries.clear(); }
    // False when the index is outside the list.
    bool RemoveAt(int index);
    // Removes every entry equal to the text ignoring case; returns how many went.
    int RemoveAll(std::u16string_view text);

    bool Equal(std::u16string_view a, std::u16string_view b) const;
    // The same key for texts that are Equal.
    std::u16string KeyOf(std::u16string_view text) const;

    void CheckInvariants() const;

private:
    std::u16string section;
    int capacity = 1;
    unsigned flags = 0;
    std::vector<std::u16string> entries; // never more than capacity, none empty
};

// The recent-files section without the path, as DeleteRecentFile writes it: the
// file's list with every spelling of path removed (empty lines: an empty section).
IniLines SectionWithoutPath(const RecentList &shape, const IniLines &fileLines, std::u16string_view path,
                            const StoredPathForms *forms);

} // namespace Korvelin::App
