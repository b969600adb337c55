// The regions the Select Encoding dialog groups the encodings by: which rows
// each group lists, the order the groups are shown in, and which groups open
// expanded.
#pragma once

#include "app/core/encoding/EncodingLookup.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Korvelin::App {

inline constexpr int EncodingGroupCount = 15;
inline constexpr std::size_t EncodingGroupCapacity = 10;

// One group of the tree. Its list holds code pages, except for a group that is
// resolved in the data, whose list already holds encoding rows.
struct EncodingGroup {
    bool resolved = false;
    std::uint16_t nameId = 0; // string id of the group's name
    std::array<int, EncodingGroupCapacity> list{};
};

namespace EncodingGroups {
inline constexpr int Unicode = 0;
inline constexpr int WesternEuropean = 1;
inline constexpr int IbmEbcdic = 14;
// The groups shown first, before the groups sorted by name, and always expanded.
inline constexpr int LeadingCount = 2;
} // namespace EncodingGroups

extern const std::array<EncodingGroup, EncodingGroupCount> EncodingGroupTable;

// A group's encoding rows. A code page is looked up among rows 6-91; the
// first code page with no row (or the 0 that ends a short list) ends the list.
std::vector<EncodingRowIndex> ResolveEncodingGroup(const EncodingGroup &group);
// The rows of the table's group (none for a group number out of range).
std::vector<EncodingRowIndex> EncodingGroupRows(int group);

// The rows a group shows: with sourceOnly only the rows offered as the source
// encoding of a reload (which leaves out the rows with a signature).
std::vector<EncodingRowIndex> ListedGroupRows(int group, bool sourceOnly);

// The order the groups are shown in, given their (possibly translated) names
// indexed by group: Unicode and Western European first, IBM EBCDIC last, the
// others sorted by name in ordinal order.
std::array<int, EncodingGroupCount> SortedEncodingGroups(std::span<const std::u16string> names);

// The rows that make a group open expanded besides the two leading groups.
struct EncodingTreeFocus {
    EncodingRowIndex preselected = NoEncodingRow;
    EncodingRowIndex document = NoEncodingRow; // the current document's row
    unsigned ansiCodePage = 0;                 // rows of this code page open their group
};

// Whether the group opens expanded: the leading groups always, any other when
// it lists the preselected row, the document's row or a row of the ANSI code page.
bool EncodingGroupExpanded(int group, std::span<const EncodingRowIndex> listedRows, const EncodingTreeFocus &focus);

// The long part of a string-table text "long name;short name": the text before the first ';'.
std::u16string_view LongNameOfText(std::u16string_view text);

} // namespace Korvelin::App
