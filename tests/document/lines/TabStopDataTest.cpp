/*
 * Checks that tab stops are kept per line in ascending order without repeats, and that they travel
 * with their lines when lines are inserted or removed.
 */
#include "document/lines/TabStopData.h"

#include <gtest/gtest.h>

using namespace Tessera::Internal;

TEST(TabStopDataTest, StopsStaySortedWithoutDuplicates) {
    TabStopData store;
    EXPECT_TRUE(store.InsertStop(3, 40));
    EXPECT_TRUE(store.InsertStop(3, 20));
    EXPECT_FALSE(store.InsertStop(3, 40));
    struct Case {
        Line line;
        int x;
        int expected;
    };
    // The lookup is strict: from 20 the answer is 40, not 20. A result of 0 means no stop lies
    // further on, as for x 40, for lines that hold no stops and for line -1.
    const Case cases[] = {{3, 0, 20}, {3, 20, 40}, {3, 39, 40}, {3, 40, 0}, {2, 0, 0}, {4, 0, 0}, {-1, 0, 0}};
    for (const Case &c : cases)
        EXPECT_EQ(store.StopAfter(c.line, c.x), c.expected) << c.line << " " << c.x;
    EXPECT_FALSE(store.EmptyLine(2));
    EXPECT_FALSE(store.EmptyLine(9));
    EXPECT_TRUE(store.EmptyLine(3));
    EXPECT_TRUE(store.EmptyLine(3)); // the list object stays
    EXPECT_EQ(store.StopAfter(3, 0), 0);
}

TEST(TabStopDataTest, StopsMoveWithLines) {
    TabStopData store;
    store.InsertStop(1, 10);
    store.InsertStop(2, 20);
    store.LineInserted(1);
    EXPECT_EQ(store.StopAfter(2, 0), 10);
    store.LineRemoved(2); // the line's own stops go
    EXPECT_EQ(store.StopAfter(2, 0), 20);
    store.LinesInserted(8, 1); // extended to 8 entries first
    store.InsertStop(9, 5);
    EXPECT_EQ(store.StopAfter(9, 0), 5);
}
