/*
 * Checks a store of fold levels that stays empty until the first valid level is set, then keeps
 * one entry more than the line count. Insertions and removals shift the entries and treat the
 * header flag specially. Parent lookup reads the levels and flags set earlier.
 */
#include "document/lines/FoldLevelData.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Tessera::Internal;

namespace {

constexpr int Base = FoldLevelData::baseLevel;
constexpr int Header = FoldLevelData::headerFlag;

std::vector<int> Levels(const FoldLevelData &store, Line count) {
    std::vector<int> out;
    for (Line line = 0; line < count; line++)
        out.push_back(store.LevelAt(line));
    return out;
}

} // namespace

TEST(FoldLevelDataTest, SetLevelActivatesWithLineCountPlusOne) {
    FoldLevelData store;
    EXPECT_EQ(store.LevelAt(3), Base);
    // The return value is the previous level; a rejected line gets its own argument back, so
    // comparing old with new shows no difference.
    EXPECT_EQ(store.SetLevel(10, 0x401, 10), 0x401); // outside: no change reported
    EXPECT_EQ(store.SetLevel(-1, 0x401, 10), 0x401);
    EXPECT_FALSE(store.HasData());
    EXPECT_EQ(store.SetLevel(3, 0x402, 10), Base);
    EXPECT_EQ(store.LevelAt(3), 0x402);
    EXPECT_EQ(store.LevelAt(10), Base); // the 11th entry
    EXPECT_EQ(store.SetLevel(3, 0x403, 10), 0x402);
    store.LineRemoved(1); // 10 entries now
    EXPECT_EQ(store.LevelAt(2), 0x403);
}

TEST(FoldLevelDataTest, InsertedLinesCopyTheLevelBelow) {
    FoldLevelData store;
    store.SetLevel(2, 0x401 | Header, 4); // entries 0..4
    store.LineInserted(2);
    EXPECT_EQ(Levels(store, 6), (std::vector<int>{Base, Base, 0x401 | Header, 0x401 | Header, Base, Base}));
    store.LinesInserted(6, 2); // at the end: copies of the base level
    EXPECT_EQ(store.LevelAt(7), Base);
    store.LinesInserted(20, 1); // past the end: nothing
    EXPECT_EQ(store.LevelAt(8), Base);
}

TEST(FoldLevelDataTest, RemovedHeaderFlagGoesToLineBefore) {
    struct Case {
        const char *name;
        Line lineCount;
        Line removed;
        int expectedBefore;
    };
    const Case cases[] = {
        {"header flag joins line 4", 10, 5, Base | Header},
        {"directly before the last entry line 4 loses the flag", 6, 5, Base},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FoldLevelData store;
        store.SetLevel(5, Base | Header, c.lineCount);
        if (c.lineCount == 6)
            store.SetLevel(4, Base | Header, c.lineCount);
        store.LineRemoved(c.removed);
        EXPECT_EQ(store.LevelAt(4), c.expectedBefore);
    }
}

TEST(FoldLevelDataTest, FoldParentOf) {
    FoldLevelData store;
    const int levels[] = {Base | Header, 0x401 | Header, 0x402, 0x402, 0x401, Base};
    for (Line line = 0; line < 6; line++)
        store.SetLevel(line, levels[line], 6);
    struct Case {
        Line line;
        Line parent;
    };
    const Case cases[] = {{0, -1}, {1, 0}, {2, 1}, {3, 1}, {4, 0}, {5, -1}, {-1, -1}, {7, -1}};
    for (const Case &c : cases)
        EXPECT_EQ(store.FoldParentOf(c.line), c.parent) << c.line;
}
