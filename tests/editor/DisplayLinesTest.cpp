// The document-line to display-line map in one-to-one and structured mode.
#include <gtest/gtest.h>

#include <vector>

#include "editor/display/DisplayLines.h"

namespace Tessera::Internal {
namespace {

// Drives the map between document lines and display rows through hiding, heights, added and
// removed lines and fold states. A new map is one-to-one, and the first real change switches it to
// structures kept for its lines. The changing calls checked here return whether anything changed,
// and the tests use that along with row counts and lookups in both directions. MapOf adds one line
// fewer than asked for, because a new map already has one.
std::unique_ptr<DisplayLines> MapOf(Line lines) {
    auto map = CreateDisplayLines(false);
    map->AddLines(0, lines - 1);
    return map;
}

TEST(DisplayLinesTest, NewMapIsOneToOne) {
    auto map = CreateDisplayLines(false);
    EXPECT_EQ(map->DocumentLineCount(), 1);
    EXPECT_EQ(map->DisplayLineCount(), DisplayLine(1));
    EXPECT_TRUE(map->IsVisible(0));
    EXPECT_TRUE(map->IsExpanded(0));
    EXPECT_EQ(map->LineHeight(0), 1);
    EXPECT_EQ(map->NextCollapsedLine(0), -1);
    EXPECT_FALSE(map->HasHiddenLines());
    EXPECT_FALSE(map->MarkExpanded(0, true));
    EXPECT_FALSE(map->ExpandEveryLine());
    EXPECT_FALSE(map->ShowLines(0, 0, true));
    // None of the three calls above changed anything, so the map has not left its one-to-one mode.
    EXPECT_TRUE(map->IsOneToOne());
}

TEST(DisplayLinesTest, DocumentLineAtPastTheEnd) {
    auto map = MapOf(10);
    // A one-to-one map returns the row itself, without a check against its ten lines.
    EXPECT_EQ(map->DocumentLineAt(DisplayLine(1000)), 1000);
    EXPECT_TRUE(map->ShowLines(4, 4, false));
    EXPECT_EQ(map->DocumentLineAt(DisplayLine(1000)), 10);
    EXPECT_EQ(map->DocumentLineAt(DisplayLine(9)), 10);
    EXPECT_EQ(map->DocumentLineAt(DisplayLine(-3)), 0);
    map->CheckInvariants();
}

TEST(DisplayLinesTest, HidingAndShowing) {
    auto map = MapOf(10);
    EXPECT_FALSE(map->ShowLines(3, 5, true));
    EXPECT_TRUE(map->IsOneToOne());
    EXPECT_TRUE(map->ShowLines(3, 5, false));
    EXPECT_EQ(map->DisplayLineCount(), DisplayLine(7));
    EXPECT_FALSE(map->ShowLines(3, 5, false));
    EXPECT_TRUE(map->HasHiddenLines());
    EXPECT_FALSE(map->ShowLines(5, 3, true)) << "reversed";
    EXPECT_FALSE(map->ShowLines(0, 10, true)) << "past the end";
    EXPECT_EQ(map->DisplayLineCount(), DisplayLine(7));
    EXPECT_TRUE(map->ShowLines(3, 5, true));
    EXPECT_FALSE(map->HasHiddenLines());
    EXPECT_FALSE(map->IsOneToOne()) << "structures stay";
    map->CheckInvariants();
}

TEST(DisplayLinesTest, HiddenLineMapsToTheNextShownLine) {
    auto map = MapOf(10);
    map->ShowLines(4, 4, false);
    EXPECT_EQ(map->DocumentLineAt(DisplayLine(4)), 5);
    EXPECT_EQ(map->FirstDisplayLineOf(5), DisplayLine(4));
    EXPECT_EQ(map->LastDisplayLineOf(4), DisplayLine(4));
    EXPECT_FALSE(map->IsVisible(4));
    EXPECT_TRUE(map->IsVisible(10)) << "past the end";
}

TEST(DisplayLinesTest, HeightsOfShownAndHiddenLines) {
    auto map = MapOf(10);
    EXPECT_FALSE(map->ChangeLineHeight(2, 1));
    EXPECT_TRUE(map->IsOneToOne());
    EXPECT_TRUE(map->ChangeLineHeight(2, 3));
    EXPECT_EQ(map->DisplayLineCount(), DisplayLine(12));
    EXPECT_EQ(map->DisplayLineOfSubLine(2, 1), DisplayLine(3));
    // A sub-line past the height stops at the last row of the line, 2 + 3 - 1 = 4.
    EXPECT_EQ(map->DisplayLineOfSubLine(2, 7), DisplayLine(4));
    EXPECT_EQ(map->DocumentLineAt(DisplayLine(4)), 2);
    EXPECT_EQ(map->DocumentLineAt(DisplayLine(5)), 3);
    map->ShowLines(6, 6, false);
    EXPECT_EQ(map->DisplayLineCount(), DisplayLine(11));
    // The height is stored although the line is hidden, so the call reports a change while the
    // count stays at 11. Showing the line then adds four rows.
    EXPECT_TRUE(map->ChangeLineHeight(6, 4));
    EXPECT_EQ(map->DisplayLineCount(), DisplayLine(11)) << "hidden lines take no rows";
    map->ShowLines(6, 6, true);
    EXPECT_EQ(map->DisplayLineCount(), DisplayLine(15));
    EXPECT_FALSE(map->ChangeLineHeight(10, 2)) << "past the end";
    map->CheckInvariants();
}

// Setting many heights at once ends where setting them one by one ends,
// from a one-to-one map and from one with heights and a hidden line already;
// a 0 leaves its line alone and lines past the end are ignored.
TEST(DisplayLinesTest, HeightsSetTogetherMatchOneByOne) {
    struct Case {
        const char *name;
        bool structured; // start with line 1 three high and line 7 hidden
        Line first;
        // Entry i belongs to line first + i.
        std::vector<Line> heights;
        bool changed;
    };
    const Case cases[] = {
        {"all one on a one-to-one map", false, 0, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, false},
        {"first change builds the structures", false, 2, {1, 2, 1, 1, 4}, true},
        {"zeros keep the height", true, 0, {0, 0, 0, 1}, false},
        {"same heights change nothing", true, 0, {1, 3, 1, 1, 1, 1, 1, 1}, false},
        {"run end and start", true, 1, {1, 1, 2, 2, 2, 0, 5}, true},
        {"past the end", true, 8, {2, 2, 2, 2}, true},
        {"alternating", false, 0, {2, 1, 2, 1, 2, 1, 2, 1, 2, 1}, true},
    };
    for (const Case &c : cases) {
        auto together = MapOf(10);
        auto oneByOne = MapOf(10);
        for (auto *map : {together.get(), oneByOne.get()}) {
            if (c.structured) {
                map->ChangeLineHeight(1, 3);
                map->ShowLines(7, 7, false);
            }
        }
        // Worked out from the single calls, skipping zeros as the joint call does, and then held
        // against the table.
        bool expected = false;
        for (std::size_t i = 0; i < c.heights.size(); i++)
            if (c.heights[i] != 0 && oneByOne->ChangeLineHeight(c.first + static_cast<Line>(i), c.heights[i]))
                expected = true;
        EXPECT_EQ(expected, c.changed) << c.name;
        EXPECT_EQ(together->ChangeLineHeights(c.first, c.heights.data(), static_cast<Line>(c.heights.size())),
                  c.changed)
            << c.name;
        for (Line line = 0; line < 10; line++)
            EXPECT_EQ(together->LineHeight(line), oneByOne->LineHeight(line)) << c.name << " line " << line;
        EXPECT_EQ(together->DisplayLineCount(), oneByOne->DisplayLineCount()) << c.name;
        together->CheckInvariants();
    }
}

TEST(DisplayLinesTest, AddingAndRemovingLinesAroundHiddenOnes) {
    auto map = MapOf(10);
    map->ShowLines(3, 5, false);
    map->AddLines(4, 2);
    EXPECT_EQ(map->DocumentLineCount(), 12);
    EXPECT_EQ(map->DisplayLineCount(), DisplayLine(9)) << "added lines are shown";
    EXPECT_TRUE(map->IsVisible(4));
    EXPECT_FALSE(map->IsVisible(6));
    map->RemoveLines(6, 2);
    EXPECT_EQ(map->DocumentLineCount(), 10);
    EXPECT_EQ(map->DisplayLineCount(), DisplayLine(9)) << "removing hidden lines removes no rows";
    map->CheckInvariants();
}

TEST(DisplayLinesTest, FoldStateAndResets) {
    auto map = MapOf(7);
    EXPECT_TRUE(map->MarkExpanded(2, false));
    EXPECT_FALSE(map->MarkExpanded(2, false));
    EXPECT_EQ(map->NextCollapsedLine(0), 2);
    EXPECT_EQ(map->NextCollapsedLine(2), 2);
    EXPECT_EQ(map->NextCollapsedLine(3), -1);
    map->ShowLines(3, 4, false);
    // Forgets hidden lines but keeps the line count, unlike Reset, which goes back to a single
    // line.
    map->BackToOneToOne();
    EXPECT_EQ(map->DocumentLineCount(), 7);
    EXPECT_EQ(map->DisplayLineCount(), DisplayLine(7));
    EXPECT_TRUE(map->IsVisible(3));
    map->Reset();
    EXPECT_EQ(map->DocumentLineCount(), 1);
}

} // namespace
} // namespace Tessera::Internal
