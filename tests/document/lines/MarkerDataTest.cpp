/*
 * Tests a store that keeps a set of numbered markers per line and gives each marker a handle.
 * Handles lead back to a line, while masks summarise a line's numbers and drive the forward
 * search. Deleting works by number or by handle, and line events move or merge the sets without
 * changing handles.
 */
#include "document/lines/MarkerData.h"

#include <gtest/gtest.h>

using namespace Tessera::Internal;

TEST(MarkerDataTest, HandlesCountUpAndListNewestFirst) {
    MarkerData store;
    EXPECT_EQ(store.AddMarker(2, 3, 10), 1);
    EXPECT_EQ(store.AddMarker(2, 5, 10), 2);
    EXPECT_EQ(store.AddMarker(7, 3, 10), 3);
    // The failed call uses up no handle: the next successful one, further down, still gets 4.
    EXPECT_EQ(store.AddMarker(10, 3, 10), -1); // outside the store
    EXPECT_EQ(store.HandleOnLine(2, 0), 2);
    EXPECT_EQ(store.NumberOnLine(2, 0), 5);
    EXPECT_EQ(store.HandleOnLine(2, 1), 1);
    EXPECT_EQ(store.HandleOnLine(2, 2), -1);
    EXPECT_EQ(store.NumberOnLine(3, 0), -1);
    EXPECT_EQ(store.MarkMaskOfLine(2), (1u << 3) | (1u << 5));
    EXPECT_EQ(store.MarkMaskOfLine(-1), 0u);
    EXPECT_EQ(store.NextLineWithMask(-4, 1u << 3), 2);
    EXPECT_EQ(store.NextLineWithMask(3, 1u << 3), 7);
    EXPECT_EQ(store.NextLineWithMask(3, 1u << 5), -1);
    EXPECT_EQ(store.LineOfHandle(3), 7);
    EXPECT_EQ(store.LineOfHandle(4), -1);
    // 35 mod 32 is 3, so this marker shares its mask bit with number 3.
    EXPECT_EQ(store.AddMarker(0, 35, 10), 4); // mask bit is number mod 32
    EXPECT_EQ(store.MarkMaskOfLine(0), 1u << 3);
}

TEST(MarkerDataTest, DeleteMarker) {
    struct Case {
        const char *name;
        int number;
        bool all;
        bool expected;
        int handlesLeft; // on line 1
    };
    // Line 1 holds numbers 4, 4, 6 (newest last added: 6, then 4 (h2), then 4 (h1)).
    const Case cases[] = {
        {"whole line", -1, false, true, 0},
        {"newest of a number", 4, false, true, 2},
        {"every one of a number", 4, true, true, 1},
        {"number the line lacks", 9, true, false, 3},
    };
    // Number -1 clears the line whatever the flag says. For number 4, the flag decides between
    // removing handle 2 alone, leaving 3 and 1, and removing both, leaving just 3.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        MarkerData store;
        store.AddMarker(1, 4, 5);
        store.AddMarker(1, 4, 5);
        store.AddMarker(1, 6, 5);
        EXPECT_EQ(store.DeleteMarker(1, c.number, c.all), c.expected);
        int left = 0;
        // There is no count to ask for, so indexes are probed until -1 marks the end of the list.
        while (store.HandleOnLine(1, left) != -1)
            left++;
        EXPECT_EQ(left, c.handlesLeft);
        // The names are char pointers, so one side must be a std::string to compare the
        // characters. Handle 1 at index 1 proves that the newer 4 was the one removed.
        if (c.name == std::string("newest of a number")) {
            EXPECT_EQ(store.HandleOnLine(1, 1), 1);
        }
    }
    MarkerData store;
    EXPECT_FALSE(store.DeleteMarker(0, -1, false)); // no set
}

TEST(MarkerDataTest, DeleteHandleDestroysEmptySet) {
    MarkerData store;
    const int handle = store.AddMarker(3, 1, 5);
    store.AddMarker(3, 2, 5);
    store.DeleteHandle(handle);
    EXPECT_EQ(store.MarkMaskOfLine(3), 1u << 2);
    // A handle that is no longer found must leave the other marker alone; the next call then
    // removes that one and empties the line.
    store.DeleteHandle(handle); // already gone
    store.DeleteHandle(handle + 1);
    EXPECT_EQ(store.MarkMaskOfLine(3), 0u);
    EXPECT_EQ(store.HandleOnLine(3, 0), -1);
}

TEST(MarkerDataTest, RemovedLineMarkersJoinLineBefore) {
    MarkerData store;
    store.AddMarker(4, 1, 10); // handle 1
    store.AddMarker(5, 2, 10); // handle 2
    store.AddMarker(5, 3, 10); // handle 3, newest of line 5
    store.LineRemoved(5);
    EXPECT_EQ(store.HandleOnLine(4, 0), 3);
    EXPECT_EQ(store.HandleOnLine(4, 1), 2);
    EXPECT_EQ(store.HandleOnLine(4, 2), 1);
    EXPECT_EQ(store.LineOfHandle(2), 4);
    // Into a line without markers.
    store.AddMarker(8, 7, 9);
    store.LineRemoved(8);
    EXPECT_EQ(store.NumberOnLine(7, 0), 7);
    // Insertions move markers down; past the end nothing happens.
    store.LineInserted(0);
    EXPECT_EQ(store.LineOfHandle(1), 5);
    store.LinesInserted(100, 2);
    EXPECT_EQ(store.LineOfHandle(1), 5);
}
