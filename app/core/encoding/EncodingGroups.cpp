/*
 * Turns a table of regional groups into the rows a tree shows. A group number goes through
 * EncodingGroupRows to ResolveEncodingGroup, which maps code pages to rows, and ListedGroupRows
 * can then filter them. EncodingGroupExpanded works on such a row list, while SortedEncodingGroups
 * only permutes group numbers. A group's number is its position in the table, so the table's order
 * must match the constants in EncodingGroups.
 */
#include "app/core/encoding/EncodingGroups.h"

#include <algorithm>

namespace Korvelin::App {

// clang-format off
const std::array<EncodingGroup, EncodingGroupCount> EncodingGroupTable = {{
    {.resolved = true, .nameId = 61203, .list = {2, 3, 4, 5, 6, 7, 8, -1}},                      // Unicode
    {.nameId = 61204, .list = {1252, 28591, 28605, 28604, 437, 850, 858, 860, 863, 10000}},       // Western European
    {.nameId = 61205, .list = {1256, 28596, 38596, 720, 864, 10004}},                             // Arabic
    {.nameId = 61206, .list = {1257, 28594, 28603, 28600, 775, 861, 865, 10079}},                 // Baltic and Northern European
    {.nameId = 61207, .list = {1250, 28592, 852, 10029}},                                         // Central and Eastern European
    {.nameId = 61208, .list = {936, 54936, 10008, 50227, 52936, 950, 20000, 10002, 50229}},       // Chinese
    {.nameId = 61209, .list = {1251, 28595, 20866, 21866, 866, 855, 10007, 10017}},               // Cyrillic
    {.nameId = 61210, .list = {1253, 28597, 737, 869, 10006}},                                    // Greek
    {.nameId = 61211, .list = {1255, 28598, 38598, 862, 10005}},                                  // Hebrew
    {.nameId = 61212, .list = {932, 20932, 10001, 50220, 50221, 50222}},                          // Japanese
    {.nameId = 61213, .list = {949, 1361, 51949, 10003, 50225}},                                  // Korean
    {.nameId = 61214, .list = {28593, 10010, 28606, 10082}},                                      // South European
    {.nameId = 61215, .list = {874, 10021, 1258}},                                                // Southeast Asia
    {.nameId = 61216, .list = {1254, 28599, 857, 10081}},                                         // Turkish
    {.nameId = 61217, .list = {37, 1140, 500, 870, 875, 1026}},                                   // IBM EBCDIC
}};
// clang-format on

std::vector<EncodingRowIndex> ResolveEncodingGroup(const EncodingGroup &record) {
    std::vector<EncodingRowIndex> rows;
    for (const int entry : record.list) {
        const EncodingRowIndex row =
            record.resolved ? entry : (entry > 0 ? FirstRowWithCodePage(static_cast<unsigned>(entry)) : NoEncodingRow);
        // Unused list slots hold 0, which is the ANSI row in a resolved list, so the Unicode list
        // needs its -1 to stop here. In a code page list the 0 has already become NoEncodingRow:
        // 1250, 28592, 852, 10029, 0 gives rows 11, 24, 48, 63.
        if (!IsEncodingRow(row))
            break;
        rows.push_back(row);
    }
    return rows;
}

std::vector<EncodingRowIndex> EncodingGroupRows(int group) {
    if (group < 0 || group >= EncodingGroupCount)
        return {};
    return ResolveEncodingGroup(EncodingGroupTable[static_cast<std::size_t>(group)]);
}

std::vector<EncodingRowIndex> ListedGroupRows(int group, bool sourceOnly) {
    std::vector<EncodingRowIndex> rows = EncodingGroupRows(group);
    if (sourceOnly)
        std::erase_if(rows, [](EncodingRowIndex row) { return !RowHas(row, EncodingFlag::ReloadSource); });
    return rows;
}

std::array<int, EncodingGroupCount> SortedEncodingGroups(std::span<const std::u16string> names) {
    std::array<int, EncodingGroupCount> order{};
    for (int i = 0; i < EncodingGroupCount; ++i)
        order[static_cast<std::size_t>(i)] = i;
    // A names span shorter than the table gives the missing groups an empty name, which sorts
    // ahead of the other names in the middle range.
    auto name = [names](int group) {
        return static_cast<std::size_t>(group) < names.size()
                   ? std::u16string_view(names[static_cast<std::size_t>(group)])
                   : std::u16string_view();
    };
    // Between the leading groups and the last one; a stable sort keeps equal names in table order.
    std::stable_sort(order.begin() + EncodingGroups::LeadingCount, order.end() - 1,
                     [&name](int a, int b) { return name(a) < name(b); });
    return order;
}

bool EncodingGroupExpanded(int group, std::span<const EncodingRowIndex> listedRows, const EncodingTreeFocus &focus) {
    if (group < EncodingGroups::LeadingCount)
        return true;
    // Only the rows passed in count, so a focus row that was filtered out of the list does not
    // open its group. An ANSI code page of 1251 opens Cyrillic through row 12.
    return std::any_of(listedRows.begin(), listedRows.end(), [&focus](EncodingRowIndex row) {
        // The zero test is needed because rows such as UTF-16 store code page 0 and would
        // otherwise match an unset ANSI code page.
        return row == focus.preselected || row == focus.document ||
               (focus.ansiCodePage != 0 && GetEncodingRow(row).codePage == focus.ansiCodePage);
    });
}

std::u16string_view LongNameOfText(std::u16string_view text) {
    // Without a ';' find returns npos and substr keeps the whole text. The result points into the
    // caller's text and must not outlive it.
    return text.substr(0, text.find(u';'));
}

} // namespace Korvelin::App
