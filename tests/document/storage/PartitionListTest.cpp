#include "document/storage/PartitionList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

using namespace Tessera::Internal;

namespace {

std::vector<Position> VisibleStarts(const PartitionList &list) {
    std::vector<Position> out;
    for (Position k = 0; k <= list.PartitionCount(); k++)
        out.push_back(list.StartOf(k));
    return out;
}

// A list of 99 partitions whose starts are 0, 10, 20, ... 990.
PartitionList HundredStarts() {
    PartitionList list;
    for (Position k = 1; k < 100; k++)
        list.AddBoundary(k, k * 10);
    list.DropBoundary(100); // the original trailing 0
    return list;
}

// The last partition whose start is at or before pos, as a plain search.
Position ModelPartitionOf(const std::vector<Position> &starts, Position pos) {
    const Position n = static_cast<Position>(starts.size()) - 1;
    if (pos >= starts.back())
        return n - 1;
    const auto it = std::upper_bound(starts.begin(), starts.end(), pos);
    return std::max<Position>(0, static_cast<Position>(it - starts.begin()) - 1);
}

} // namespace

TEST(PartitionListTest, NewListIsOneEmptyPartition) {
    PartitionList list;
    EXPECT_EQ(list.PartitionCount(), 1);
    EXPECT_EQ(VisibleStarts(list), (std::vector<Position>{0, 0}));
    for (Position pos : {-5, -1, 0, 1, 100})
        EXPECT_EQ(list.PartitionOf(pos), 0) << pos;
    EXPECT_EQ(list.StartOf(-1), 0);
    EXPECT_EQ(list.StartOf(2), 0);
    EXPECT_EQ(list.StoredStarts().StorageSize(), 9);
    PartitionList lines(256);
    EXPECT_EQ(lines.StoredStarts().StorageSize(), 257);
}

TEST(PartitionListTest, PartitionOf) {
    PartitionList list;
    list.ShiftAfter(0, 30);
    const Position positions[] = {10, 10, 20}; // an empty partition at 10
    list.AddBoundaries(1, positions, 3);
    ASSERT_EQ(VisibleStarts(list), (std::vector<Position>{0, 10, 10, 20, 30}));
    struct Case {
        Position pos;
        Position partition;
    };
    const Case cases[] = {{-3, 0}, {0, 0}, {9, 0}, {10, 2}, {19, 2}, {20, 3}, {29, 3}, {30, 3}, {99, 3}};
    for (const Case &c : cases)
        EXPECT_EQ(list.PartitionOf(c.pos), c.partition) << c.pos;
}

TEST(PartitionListTest, ShiftAtEndWithoutPendingShiftChangesNothingVisible) {
    PartitionList list = HundredStarts();
    list.ShiftAfter(5, 0); // settles nothing, no shift pending
    const std::vector<Position> before = VisibleStarts(list);
    list.ShiftAfter(list.PartitionCount(), 7);
    EXPECT_EQ(VisibleStarts(list), before);
}

// A second shift after a pending one settles the fewer starts: a shift at
// most a tenth of the starts back moves the pending point back, one further
// back settles the starts after the pending point; one after it settles the
// starts between them, or, among the last sixty-fourth of the starts and
// nearer the end, adds to the starts after it and leaves the pending point
// alone (keys at the two ends of a long text touch only a few starts each).
TEST(PartitionListTest, ASecondShiftSettlesTheFewerStarts) {
    struct Case {
        Position pending; // the first shift, of 5, is after this partition
        Position k;       // the second, of 3
        Position expectedPending;
        Position expectedDelta;
        Position stored;      // a stored start
        Position storedValue; // its value afterwards
    };
    // 100 stored starts (99 partitions).
    const Case cases[] = {
        {50, 40, 40, 8, 51, 510}, // moved back: starts 41..50 lose the 5 again
        {50, 39, 39, 3, 51, 515}, // too far back: 51..99 settled first
        {10, 50, 50, 8, 60, 600}, // nearer the pending point: 11..50 settled
        {10, 97, 97, 8, 60, 605}, // nearer the end, but not among its last starts
        {10, 98, 10, 5, 60, 600}, // among the last starts: 99 takes the 3 at once
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.pending << " then " << c.k);
        PartitionList list = HundredStarts();
        list.ShiftAfter(c.pending, 5);
        ASSERT_EQ(list.PendingPartition(), c.pending);
        list.ShiftAfter(c.k, 3);
        EXPECT_EQ(list.PendingPartition(), c.expectedPending);
        EXPECT_EQ(list.PendingDelta(), c.expectedDelta);
        EXPECT_EQ(list.StoredStarts().ElementAt(c.stored), c.storedValue);
        std::vector<Position> expected;
        for (Position k = 0; k < 100; k++)
            expected.push_back(k * 10 + (k > c.pending ? 5 : 0) + (k > c.k ? 3 : 0));
        EXPECT_EQ(VisibleStarts(list), expected);
    }
}

TEST(PartitionListTest, DropAndMoveBoundaries) {
    PartitionList list = HundredStarts();
    list.ShiftAfter(10, 4);
    list.DropBoundary(20);
    EXPECT_EQ(list.PartitionCount(), 98);
    EXPECT_EQ(list.StartOf(19), 194);
    EXPECT_EQ(list.StartOf(20), 214);
    list.MoveBoundary(20, 200);
    EXPECT_EQ(list.StartOf(20), 200);
    EXPECT_EQ(list.StartOf(21), 224);
    // Out-of-range indexes change nothing, also with a shift pending.
    const std::vector<Position> before = VisibleStarts(list);
    list.DropBoundary(-1);
    list.DropBoundary(99);
    list.AddBoundary(-1, 5);
    list.AddBoundary(100, 5);
    list.AddBoundaries(2, nullptr, 0);
    list.MoveBoundary(-1, 5);
    EXPECT_EQ(VisibleStarts(list), before);
}

TEST(PartitionListTest, ResetReturnsToOneEmptyPartition) {
    PartitionList list(256);
    list.ShiftAfter(0, 40);
    list.AddBoundary(1, 20);
    list.Reset();
    EXPECT_EQ(VisibleStarts(list), (std::vector<Position>{0, 0}));
    EXPECT_EQ(list.PendingDelta(), 0);
    EXPECT_EQ(list.StoredStarts().GrowthStep(), 8);
    EXPECT_EQ(list.StoredStarts().StorageSize(), 9);
}

TEST(PartitionListTest, LaneAdditionEqualsPlainLoop) {
    std::mt19937 rng(7);
    for (Position offset = 0; offset < 4; offset++) {
        for (Position count = 0; count < 23; count++) {
            std::vector<std::int32_t> values(static_cast<std::size_t>(offset + count + 3));
            for (std::int32_t &v : values)
                v = static_cast<std::int32_t>(rng());
            std::vector<std::int32_t> expected = values;
            const std::int32_t delta = static_cast<std::int32_t>(rng());
            for (Position i = offset; i < offset + count; i++)
                expected[static_cast<std::size_t>(i)] =
                    static_cast<std::int32_t>(static_cast<std::uint32_t>(expected[static_cast<std::size_t>(i)]) +
                                              static_cast<std::uint32_t>(delta));
            AddToStarts(values.data() + offset, count, delta);
            ASSERT_EQ(values, expected) << "offset " << offset << " count " << count;
        }
    }
}

TEST(PartitionListTest, RandomOperationsMatchPlainStarts) {
    for (unsigned seed = 1; seed <= 40; seed++) {
        std::mt19937 rng(seed);
        auto pick = [&rng](Position low, Position high) { // inclusive
            return low + static_cast<Position>(rng() % static_cast<unsigned>(high - low + 1));
        };
        PartitionList list;
        std::vector<Position> model{0, 0};
        Position recent = 0; // where the last shift happened
        for (int step = 0; step < 600; step++) {
            const Position n = static_cast<Position>(model.size()) - 1;
            const unsigned op = rng() % 16;
            if (op < 6) {
                // Shifts cluster near one place with occasional jumps, like edits.
                Position k = pick(0, n);
                if (rng() % 2)
                    k = std::clamp<Position>(recent + pick(-8, 8), 0, n);
                else if (rng() % 4 == 0) // a key at one end, then at the other
                    k = recent < n / 2 ? std::max<Position>(n - pick(0, 3), 0) : std::min<Position>(pick(0, 3), n);
                recent = k;
                const Position room = k < n ? model[k + 1] - model[k] : 0;
                const Position delta = pick(-room, 40);
                list.ShiftAfter(k, delta);
                for (Position i = k + 1; i <= n; i++)
                    model[i] += delta;
            } else if (op < 10) {
                const Position k = pick(1, n);
                const Position pos = pick(model[k - 1], model[k]);
                list.AddBoundary(k, pos);
                model.insert(model.begin() + k, pos);
            } else if (op < 12) {
                const Position k = pick(1, n);
                std::vector<Position> positions(static_cast<std::size_t>(pick(1, 6)));
                for (Position &p : positions)
                    p = pick(model[k - 1], model[k]);
                std::sort(positions.begin(), positions.end());
                list.AddBoundaries(k, positions.data(), static_cast<Position>(positions.size()));
                model.insert(model.begin() + k, positions.begin(), positions.end());
            } else if (op < 14) {
                if (n >= 2) {
                    const Position k = pick(1, n);
                    list.DropBoundary(k);
                    model.erase(model.begin() + k);
                }
            } else if (op < 15) {
                if (n >= 2) {
                    const Position k = pick(1, n - 1);
                    const Position pos = pick(model[k - 1], model[k + 1]);
                    list.MoveBoundary(k, pos);
                    model[k] = pos;
                }
            } else if (rng() % 20 == 0) {
                list.Reset();
                model = {0, 0};
            }
            ASSERT_EQ(VisibleStarts(list), model) << "seed " << seed << " step " << step;
            const Position pos = pick(-2, model.back() + 2);
            ASSERT_EQ(list.PartitionOf(pos), ModelPartitionOf(model, pos))
                << "seed " << seed << " step " << step << " pos " << pos;
            // A look-up near the last one, as edits and views ask them.
            const Position near = std::clamp<Position>(pos + pick(-12, 12), -2, model.back() + 2);
            ASSERT_EQ(list.PartitionOf(near), ModelPartitionOf(model, near))
                << "seed " << seed << " step " << step << " near " << near;
        }
    }
}
