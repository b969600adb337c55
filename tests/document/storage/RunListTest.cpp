/*
 * Tests RunList, which holds one value per position as a sequence of runs, under painting, opening
 * and closing of ranges. The table tests build a list with FromRuns, apply one operation and
 * compare the complete run layout read back by Runs, so merging is checked as well as values.
 * RandomCheck applies seeded random operations to a list and to a plain vector with one value per
 * position, and compares the two after every step. It compares values and run bounds there, not
 * the exact division into runs.
 */
#include "document/storage/RunList.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

using namespace Tessera::Internal;

namespace {

using IntRuns = RunList<std::int32_t>;

// Half-open: end is the first position after the run, so in a full layout it equals the start of
// the next span.
struct Span {
    Position start;
    Position end;
    std::int32_t value;
    bool operator==(const Span &) const = default;
};

std::ostream &operator<<(std::ostream &os, const Span &r) {
    return os << "[" << r.start << "," << r.end << ")=" << r.value;
}

template <typename V>
std::vector<Span> Runs(const RunList<V> &list) {
    std::vector<Span> out;
    // Run k ends where run k + 1 starts. For the last run this reads RunStart(RunCount()), which
    // has to give the total length.
    for (Position k = 0; k < list.RunCount(); k++)
        out.push_back({list.RunStart(k), list.RunStart(k + 1), static_cast<std::int32_t>(list.RunValue(k))});
    return out;
}

// Builds a list from runs that start at 0 and follow each other.
IntRuns FromRuns(const std::vector<Span> &runs) {
    IntRuns list;
    // Opens the full length as one zero run, and the spans are then painted over it. The vector
    // must not be empty, because back() supplies the length.
    list.OpenSpace(0, runs.back().end);
    for (const Span &r : runs)
        list.PaintRange(r.start, r.value, r.end - r.start);
    // Proves the starting layout before a test relies on it. Neighbouring spans need different
    // values, since painting merges equal ones and the layout would then have fewer runs than were
    // passed in.
    EXPECT_EQ(Runs(list), runs);
    return list;
}

} // namespace

TEST(RunListTest, NewListIsOneEmptyZeroRun) {
    IntRuns list;
    EXPECT_EQ(list.RunCount(), 1);
    EXPECT_EQ(list.TotalLength(), 0);
    // An empty list answers zero for positions before, at and after its only boundary.
    for (Position p : {-1, 0, 5})
        EXPECT_EQ(list.ValueAtPosition(p), 0);
    EXPECT_TRUE(list.IsSingleRunOf(0));
    EXPECT_FALSE(list.IsSingleRunOf(1));
    list.OpenSpace(0, 10);
    EXPECT_EQ(Runs(list), (std::vector<Span>{{0, 10, 0}}));
}

// The result reports the painted range after cutting off positions at either end that already held
// the value. Painting 5 over 3 to 8, where 2 to 5 is already 5, reports position 5 and length 3.
// When nothing changes, the result repeats the position and length as they were passed.
TEST(RunListTest, PaintRange) {
    struct Case {
        const char *name;
        std::vector<Span> before;
        Position position;
        std::int32_t value;
        Position length;
        PaintResult expected;
        std::vector<Span> after;
    };
    const std::vector<Span> zeros{{0, 10, 0}};
    const std::vector<Span> three{{0, 2, 0}, {2, 5, 5}, {5, 10, 0}};
    // A range that ends past the total is refused whole and not clipped, whereas a negative start
    // is clipped to 0: position -3 with length 5 paints 0 to 2. The last two cases use the limits
    // of Position, where adding position and length without care could overflow or wrap into a
    // range that looks valid.
    const Case cases[] = {
        {"inside one run", zeros, 2, 5, 3, {true, 2, 3}, three},
        {"already holds the value", three, 2, 5, 3, {false, 2, 3}, three},
        {"ends past the total", zeros, 8, 5, 3, {false, 8, 3}, zeros},
        {"zero length", zeros, 2, 5, 0, {false, 2, 0}, zeros},
        {"head already holds the value", three, 3, 5, 5, {true, 5, 3}, {{0, 2, 0}, {2, 8, 5}, {8, 10, 0}}},
        {"tail already holds the value", three, 0, 5, 4, {true, 0, 2}, {{0, 5, 5}, {5, 10, 0}}},
        {"covers a run and clears it", three, 1, 0, 6, {true, 2, 3}, zeros},
        {"whole list", three, 0, 7, 10, {true, 0, 10}, {{0, 10, 7}}},
        {"up to the end", three, 6, 9, 4, {true, 6, 4}, {{0, 2, 0}, {2, 5, 5}, {5, 6, 0}, {6, 10, 9}}},
        {"negative start paints from 0", zeros, -3, 4, 5, {true, 0, 2}, {{0, 2, 4}, {2, 10, 0}}},
        {"entirely before the start", zeros, -5, 4, 3, {false, -5, 3}, zeros},
        {"huge length",
         zeros,
         5,
         4,
         std::numeric_limits<Position>::max(),
         {false, 5, std::numeric_limits<Position>::max()},
         zeros},
        {"lowest position",
         zeros,
         std::numeric_limits<Position>::min(),
         4,
         3,
         {false, std::numeric_limits<Position>::min(), 3},
         zeros},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        IntRuns list = FromRuns(c.before);
        const PaintResult result = list.PaintRange(c.position, c.value, c.length);
        EXPECT_EQ(result.changed, c.expected.changed);
        EXPECT_EQ(result.position, c.expected.position);
        EXPECT_EQ(result.length, c.expected.length);
        EXPECT_EQ(Runs(list), c.after);
    }
}

// Positions opened on a boundary join the run before it, unless the run that starts there is zero,
// in which case they join that one. At 0 there is no run before, so a non-zero first run gets a
// new zero run in front of it.
TEST(RunListTest, OpenSpace) {
    struct Case {
        const char *name;
        std::vector<Span> before;
        Position position;
        Position length;
        std::vector<Span> after;
    };
    // In the first case a 5 starts at 2, so the four new positions extend the zeros to 0 to 6 and
    // the 5s move to 6 to 9.
    const Case cases[] = {
        {"joins the run before a non-zero run", {{0, 2, 0}, {2, 5, 5}}, 2, 4, {{0, 6, 0}, {6, 9, 5}}},
        {"joins a zero run at its start", {{0, 2, 5}, {2, 5, 0}}, 2, 4, {{0, 2, 5}, {2, 9, 0}}},
        {"zero run before a non-zero first run", {{0, 3, 5}}, 0, 2, {{0, 2, 0}, {2, 5, 5}}},
        {"inside a run", {{0, 2, 0}, {2, 5, 5}}, 3, 2, {{0, 2, 0}, {2, 7, 5}}},
        {"at the end", {{0, 2, 0}, {2, 5, 5}}, 5, 2, {{0, 2, 0}, {2, 7, 5}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        IntRuns list = FromRuns(c.before);
        list.OpenSpace(c.position, c.length);
        EXPECT_EQ(Runs(list), c.after);
    }
}

// Closing deletes positions and shifts the rest down. Removing 2 to 5 brings two zero runs
// together, and they must become one run, 0 to 7. Closing everything still leaves one empty zero
// run, so the run count does not fall below 1.
TEST(RunListTest, CloseRange) {
    struct Case {
        const char *name;
        std::vector<Span> before;
        Position position;
        Position length;
        std::vector<Span> after;
    };
    const std::vector<Span> three{{0, 2, 0}, {2, 5, 5}, {5, 10, 0}};
    const Case cases[] = {
        {"whole run; neighbours merge", three, 2, 3, {{0, 7, 0}}},
        {"inside one run", three, 6, 2, {{0, 2, 0}, {2, 5, 5}, {5, 8, 0}}},
        {"across a boundary", three, 4, 3, {{0, 2, 0}, {2, 4, 5}, {4, 7, 0}}},
        {"to the end", three, 3, 7, {{0, 2, 0}, {2, 3, 5}}},
        {"everything", three, 0, 10, {{0, 0, 0}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        IntRuns list = FromRuns(c.before);
        list.CloseRange(c.position, c.length);
        EXPECT_EQ(Runs(list), c.after);
    }
}

TEST(RunListTest, BreakAtKeepsValueAndSingleRun) {
    IntRuns list = FromRuns({{0, 6, 5}});
    // BreakAt returns the index of the run that starts at the position. Both halves keep the value
    // 5, so IsSingleRun has to compare values and cannot just test for a run count of 1.
    EXPECT_EQ(list.BreakAt(3), 1);
    EXPECT_EQ(list.RunCount(), 2);
    EXPECT_TRUE(list.IsSingleRun());
    EXPECT_TRUE(list.IsSingleRunOf(5));
    EXPECT_EQ(list.BreakAt(3), 1); // already a boundary
    EXPECT_EQ(list.RunStartAt(4), 3);
    EXPECT_EQ(list.RunEndAt(1), 3);
    // A position past the end gets the end of the last run, here the total of 6.
    EXPECT_EQ(list.RunEndAt(100), 6);
}

TEST(RunListTest, ResetEmptyAndByteValues) {
    RunList<std::uint8_t> flags;
    flags.OpenSpace(0, 20);
    flags.PaintRange(0, 1, 20);
    // Clearing one position inside a run splits it in three: 0 to 7, 7 to 8 and 8 to 20.
    flags.PaintPosition(7, 0);
    EXPECT_EQ(flags.ValueAtPosition(6), 1);
    EXPECT_EQ(flags.ValueAtPosition(7), 0);
    EXPECT_EQ(flags.RunCount(), 3);
    EXPECT_FALSE(flags.IsSingleRun());
    flags.ResetEmpty();
    EXPECT_EQ(flags.RunCount(), 1);
    EXPECT_EQ(flags.TotalLength(), 0);
    EXPECT_TRUE(flags.IsSingleRunOf(0));
}

namespace {

// The value that positions opened at pos take, written for a plain array.
template <typename V>
V OpenedValue(const std::vector<V> &model, Position pos) {
    const Position total = static_cast<Position>(model.size());
    // Tested before the end of the list, because in an empty model pos equals total as well and
    // total - 1 would index before the first element.
    if (pos == 0)
        return V{};
    if (pos == total)
        return model[static_cast<std::size_t>(total - 1)];
    // In the middle of a run both neighbours are equal, so this also gives the value of the run
    // itself.
    return model[static_cast<std::size_t>(pos)] != V{} ? model[static_cast<std::size_t>(pos - 1)] : V{};
}

template <typename V>
void RandomCheck(unsigned seed, int steps, unsigned valueCount) {
    std::mt19937 rng(seed);
    auto pick = [&rng](Position low, Position high) {
        // Both bounds can be drawn. high must not be below low: with high equal to low - 1 the
        // modulus would be zero.
        return low + static_cast<Position>(rng() % static_cast<unsigned>(high - low + 1));
    };
    RunList<V> list;
    std::vector<V> model;
    for (int step = 0; step < steps; step++) {
        const Position total = static_cast<Position>(model.size());
        const unsigned op = rng() % 10;
        std::string what;
        // An empty model is always opened, so the other operations soon have positions to work on
        // again.
        if (op < 3 || total == 0) {
            const Position pos = pick(0, total);
            const Position len = pick(1, 12);
            what = "open " + std::to_string(pos) + " " + std::to_string(len);
            // Taken before the insertion, since the rule looks at the neighbours as they were
            // before the space was opened.
            const V v = OpenedValue(model, pos);
            list.OpenSpace(pos, len);
            model.insert(model.begin() + pos, static_cast<std::size_t>(len), v);
        } else if (op < 5) {
            const Position pos = pick(0, total);
            const Position len = pick(0, total - pos);
            what = "close " + std::to_string(pos) + " " + std::to_string(len);
            list.CloseRange(pos, len);
            model.erase(model.begin() + pos, model.begin() + pos + len);
        } else {
            // Starts below 0, lengths of -1 and 0, and ranges past the total are drawn on purpose,
            // so that refused and clipped paints take part too.
            const Position pos = pick(-2, total);
            const Position len = pick(-1, 15);
            const V value = static_cast<V>(rng() % valueCount);
            what = "paint " + std::to_string(pos) + " " + std::to_string(len) + " " + std::to_string(value);
            const PaintResult result = list.PaintRange(pos, value, len);
            const Position first = std::max<Position>(pos, 0);
            // Counted from the unclipped start: position -2 with length 5 ends at 3 and paints
            // only 0, 1 and 2.
            const Position end = pos + len;
            bool anyChange = false;
            if (len > 0 && end <= total) {
                for (Position p = first; p < end; p++) {
                    if (model[static_cast<std::size_t>(p)] != value) {
                        anyChange = true;
                        // Every changed position lies inside the reported stretch.
                        ASSERT_TRUE(result.changed) << "seed " << seed << " step " << step << " " << what;
                        ASSERT_GE(p, result.position) << "seed " << seed << " step " << step << " " << what;
                        ASSERT_LT(p, result.position + result.length)
                            << "seed " << seed << " step " << step << " " << what;
                    }
                    model[static_cast<std::size_t>(p)] = value;
                }
            }
            // The reported stretch must stay within the clipped request, and a report of no change
            // is accepted only if the model found none either.
            if (result.changed)
                ASSERT_TRUE(result.position >= first && result.position + result.length <= end)
                    << "seed " << seed << " step " << step << " " << what;
            else
                ASSERT_FALSE(anyChange) << "seed " << seed << " step " << step << " " << what;
        }
        const Position newTotal = static_cast<Position>(model.size());
        ASSERT_EQ(list.TotalLength(), newTotal) << "seed " << seed << " step " << step << " " << what;
        ASSERT_GE(list.RunCount(), 1);
        ASSERT_EQ(list.RunStart(0), 0);
        // Equal starts are allowed because the single run of an empty list starts and ends at 0.
        for (Position k = 0; k < list.RunCount(); k++)
            ASSERT_LE(list.RunStart(k), list.RunStart(k + 1)) << "seed " << seed << " step " << step << " " << what;
        for (Position p = 0; p < newTotal; p++) {
            ASSERT_EQ(list.ValueAtPosition(p), model[static_cast<std::size_t>(p)])
                << "seed " << seed << " step " << step << " " << what << " at " << p;
            ASSERT_LE(list.RunStartAt(p), p);
            ASSERT_GT(list.RunEndAt(p), p);
        }
    }
}

} // namespace

TEST(RunListTest, RandomOperationsMatchPlainArray) {
    // Only a few distinct values are painted, 0 to 3 here and 0 to 1 for bytes, so equal
    // neighbours and repaints with the same value come up often.
    for (unsigned seed = 1; seed <= 30; seed++)
        RandomCheck<std::int32_t>(seed, 300, 4);
    for (unsigned seed = 100; seed <= 110; seed++)
        RandomCheck<std::uint8_t>(seed, 300, 2);
}
