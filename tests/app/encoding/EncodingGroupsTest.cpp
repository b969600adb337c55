// The grouping, order and expansion rules of the Select Encoding dialog's tree.
#include "app/core/encoding/EncodingGroups.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

using namespace Korvelin::App;

namespace {

using Rows = std::vector<EncodingRowIndex>;

// The tree shows every encoding exactly once: rows 0 and 1 at the root, every
// other row in one group. A code page missing from the encoding table would
// silently cut its group short, so this also guards the two tables against each other.
TEST(EncodingGroups, EveryRowIsListedExactlyOnce) {
    // Rows 0 and 1 are entered beforehand with group -1, so a group that lists one of them fails
    // as a duplicate.
    std::map<EncodingRowIndex, int> seen{{EncodingRows::Ansi, -1}, {EncodingRows::Oem, -1}};
    for (int group = 0; group < EncodingGroupCount; ++group) {
        const EncodingGroup &record = EncodingGroupTable[static_cast<std::size_t>(group)];
        // Only entries above 0 count as written; the zeros that fill up a list and a closing -1 do
        // not.
        const auto written = std::count_if(record.list.begin(), record.list.end(), [](int v) { return v > 0; });
        const Rows rows = EncodingGroupRows(group);
        EXPECT_EQ(static_cast<long>(rows.size()), static_cast<long>(written)) << "group " << group << " is cut short";
        for (const EncodingRowIndex row : rows) {
            // emplace keeps the first entry when the row is already there, so the message can name
            // both groups that claim it.
            const auto [at, added] = seen.emplace(row, group);
            EXPECT_TRUE(added) << "row " << row << " in group " << group << " and " << at->second;
        }
    }
    // The loop has ruled out duplicates, so an equal count means that no row is missing from the
    // tree.
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(EncodingRowCount));
}

TEST(EncodingGroups, ResolvingStopsAtTheFirstUnknownCodePage) {
    // Code pages become row numbers in the order of the list: 1252 gives row 10 and 28591 row 9.
    // In the second case 99999 matches nothing, so 1250 after it is dropped as well. A group
    // marked resolved holds row numbers already, and there -1 ends the list, so the 4 behind it is
    // not shown.
    struct Case {
        const char *name;
        EncodingGroup group;
        Rows rows;
    } const cases[] = {
        {"all known", {.list = {1252, 28591}}, {10, 9}},
        {"unknown code page ends the list", {.list = {1252, 99999, 1250}}, {10}},
        {"empty", {.list = {}}, {}},
        {"resolved in the data", {.resolved = true, .list = {6, 7, -1, 4}}, {6, 7}},
        {"UTF-8 is found as row 6, never row 7", {.list = {65001}}, {6}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ResolveEncodingGroup(c.group), c.rows) << c.name;
    // Numbers just outside the range, one below and one above, give an empty list instead of
    // reading past the table.
    EXPECT_TRUE(EncodingGroupRows(-1).empty());
    EXPECT_TRUE(EncodingGroupRows(EncodingGroupCount).empty());
}

TEST(EncodingGroups, ReloadListsOnlySourceRows) {
    EXPECT_EQ(ListedGroupRows(EncodingGroups::Unicode, false), (Rows{2, 3, 4, 5, 6, 7, 8}));
    // The rows with a signature are detected by their BOM anyway.
    EXPECT_EQ(ListedGroupRows(EncodingGroups::Unicode, true), (Rows{4, 5, 6, 8}));
    // Unicode, group 0, was checked row by row above, so the loop starts with the group after it.
    for (int group = 1; group < EncodingGroupCount; ++group) {
        for (const EncodingRowIndex row : ListedGroupRows(group, true))
            EXPECT_TRUE(RowHas(row, EncodingFlag::ReloadSource)) << row;
    }
}

// The position in this list is the group number. The names between the first two and the last are
// already in alphabetical order, so sorting them must give 0 to 14 unchanged.
std::vector<std::u16string> EnglishNames() {
    return {u"Unicode",
            u"Western European",
            u"Arabic",
            u"Baltic and Northern European",
            u"Central and Eastern European",
            u"Chinese",
            u"Cyrillic",
            u"Greek",
            u"Hebrew",
            u"Japanese",
            u"Korean",
            u"South European",
            u"Southeast Asia",
            u"Turkish",
            u"IBM EBCDIC"};
}

TEST(EncodingGroups, GroupsSortByNameBetweenTheFixedOnes) {
    using Order = std::array<int, EncodingGroupCount>;
    EXPECT_EQ(SortedEncodingGroups(EnglishNames()), (Order{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}));

    // A translated interface: the middle groups follow their translated names,
    // Unicode and Western European stay first and IBM EBCDIC last although
    // "Arabisch" and "Westeuropäisch" would sort elsewhere.
    std::vector<std::u16string> german = {u"Unicode",
                                          u"Westeuropäisch",
                                          u"Arabisch",
                                          u"Baltisch und Nordeuropäisch",
                                          u"Mittel- und Osteuropäisch",
                                          u"Chinesisch",
                                          u"Kyrillisch",
                                          u"Griechisch",
                                          u"Hebräisch",
                                          u"Japanisch",
                                          u"Koreanisch",
                                          u"Südeuropäisch",
                                          u"Südostasien",
                                          u"Türkisch",
                                          u"AAA EBCDIC"};
    // The result lists group numbers, not positions. Cyrillic, group 6, is now "Kyrillisch" and
    // moves behind "Koreanisch", group 10; group 4 becomes "Mittel- und Osteuropäisch" and follows
    // it. "AAA EBCDIC" stays last although it would sort first.
    EXPECT_EQ(SortedEncodingGroups(german), (Order{0, 1, 2, 3, 5, 7, 8, 9, 10, 6, 4, 11, 12, 13, 14}));

    // Ordinal comparison: capitals before small letters, no locale rules.
    std::vector<std::u16string> cased = EnglishNames();
    cased[2] = u"arabic";
    const Order order = SortedEncodingGroups(cased);
    // A small "a" comes after every capital, so group 2 falls behind "Turkish" to position 13, the
    // last one before the fixed IBM EBCDIC at 14.
    EXPECT_EQ(order[13], 2);
}

TEST(EncodingGroups, WhichGroupsOpenExpanded) {
    // These numbers are positions in the list that EnglishNames returns.
    constexpr int Cyrillic = 6;
    constexpr int Greek = 7;
    struct Case {
        const char *name;
        int group;
        // A group outside the leading two opens for any one of three reasons: it holds the
        // system's code page, the preselected row or the document's row. Fields that a case leaves
        // out keep their defaults, which must not open a group by themselves.
        EncodingTreeFocus focus;
        bool expanded;
    } const cases[] = {
        {"leading groups always", EncodingGroups::WesternEuropean, {}, true},
        {"Unicode always", EncodingGroups::Unicode, {}, true},
        {"a plain group stays closed", Cyrillic, {.ansiCodePage = 1252}, false},
        {"the system's code page opens its group", Cyrillic, {.ansiCodePage = 1251}, true},
        {"the preselected row", Greek, {.preselected = 13}, true},
        {"the document's row", Greek, {.document = 29}, true},
        {"a row of another group", Greek, {.preselected = 12, .document = 6}, false},
    };
    for (const Case &c : cases) {
        // The focus is matched against the rows that are passed in, so this uses the full list and
        // not the shorter one for reloading.
        const Rows rows = ListedGroupRows(c.group, false);
        EXPECT_EQ(EncodingGroupExpanded(c.group, rows, c.focus), c.expanded) << c.name;
    }
}

TEST(EncodingGroups, Names) {
    // The long name is the part before the semicolon. Without a semicolon it is the whole text,
    // and a semicolon at the very start leaves it empty.
    EXPECT_EQ(LongNameOfText(u"UTF-16LE with BOM;UTF-16LE BOM"), u"UTF-16LE with BOM");
    EXPECT_EQ(LongNameOfText(u"ANSI"), u"ANSI");
    EXPECT_EQ(LongNameOfText(u";short"), u"");
}

} // namespace
