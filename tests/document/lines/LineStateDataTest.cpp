/*
 * Follows integer line states through setting, growth, insertion and removal on one store, so each
 * expectation builds on the calls before it.
 */
#include "document/lines/LineStateData.h"

#include <gtest/gtest.h>

using namespace Tessera::Internal;

TEST(LineStateDataTest, StatesMoveWithLines) {
    LineStateData store;
    EXPECT_EQ(store.StateAt(0), 0);
    EXPECT_EQ(store.SetState(5, 1, 5), 1); // outside: no change reported
    EXPECT_FALSE(store.HasData());
    EXPECT_EQ(store.SetState(1, 7, 3), 0);
    EXPECT_EQ(store.SetState(1, 8, 3), 7);
    store.SetState(4, 9, 6); // topped up to 7 entries
    EXPECT_EQ(store.StateAt(4), 9);
    store.LineInserted(1); // copies state 8
    EXPECT_EQ(store.StateAt(1), 8);
    EXPECT_EQ(store.StateAt(2), 8);
    EXPECT_EQ(store.StateAt(5), 9);
    store.LineRemoved(2);
    EXPECT_EQ(store.StateAt(1), 8);
    EXPECT_EQ(store.StateAt(4), 9);
    store.LineRemoved(100); // ignored
    store.LinesInserted(100, 2);
    EXPECT_EQ(store.StateAt(4), 9);
}
