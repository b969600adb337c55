#include "document/basics/PendingShift.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <random>
#include <vector>

#include "tests/support/SameElements.h"

using namespace Tessera::Internal;

namespace {

constexpr std::size_t entryCount = 2000;

// Entries at 0, 10, 20, ... kept lazily beside the same list shifted at once,
// with a count of the entries the lazy one wrote.
struct ShiftedList {
    std::vector<Position> stored;
    std::vector<Position> eager;
    PendingShift pending;
    std::size_t written = 0;

    ShiftedList() {
        for (std::size_t k = 0; k < entryCount; k++)
            stored.push_back(static_cast<Position>(k) * 10);
        eager = stored;
    }
    Position At(std::size_t k) const { return stored[k] + pending.Of(k); }
    void Shift(std::size_t k, Position shift) {
        pending.ShiftFrom(k, stored.size(), shift, [this](std::size_t j, Position d) {
            stored[j] += d;
            written++;
        });
        for (std::size_t j = k; j < eager.size(); j++)
            eager[j] += shift;
    }
    void Erase(std::size_t first, std::size_t last) {
        stored.erase(stored.begin() + static_cast<std::ptrdiff_t>(first),
                     stored.begin() + static_cast<std::ptrdiff_t>(last));
        pending.Erased(first, last);
        eager.erase(eager.begin() + static_cast<std::ptrdiff_t>(first),
                    eager.begin() + static_cast<std::ptrdiff_t>(last));
    }
    void Settle() {
        pending.Settle(stored.size(), [this](std::size_t j, Position d) { stored[j] += d; });
    }
};

// A run of edits such as a Replace All makes (one before each entry, in
// order) and its undo (the same, from the last back, taken back) writes each
// entry a few times in all, not once for each edit before it.
TEST(PendingShift, ARunOfEditsInEitherDirectionWritesEachEntryAFewTimes) {
    struct Case {
        const char *name;
        std::function<void(ShiftedList &)> edits;
    };
    const auto forward = [](ShiftedList &list) {
        for (std::size_t k = 0; k < entryCount; k++)
            list.Shift(k, 2);
    };
    const auto backward = [](ShiftedList &list) {
        for (std::size_t k = entryCount; k-- > 0;)
            list.Shift(k, -2);
    };
    const Case cases[] = {
        {"forward", forward},
        {"backward", backward},
        {"forward, then back as an undo goes",
         [&](ShiftedList &list) {
             forward(list);
             backward(list);
         }},
        {"backward, then forward as a redo after it goes",
         [&](ShiftedList &list) {
             backward(list);
             forward(list);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ShiftedList list;
        c.edits(list);
        EXPECT_LE(list.written, 2 * entryCount);
        for (std::size_t k = 0; k < entryCount; k++)
            ASSERT_EQ(list.At(k), list.eager[k]) << k;
    }
}

// Edits anywhere, with entries going now and then: every entry reads where
// shifting at once puts it, before and after settling.
TEST(PendingShift, EntriesReadWhereEagerShiftsPutThem) {
    std::mt19937 random(7);
    ShiftedList list;
    for (int edit = 0; edit < 3000; edit++) {
        const std::size_t k = random() % list.stored.size();
        if (edit % 50 == 49 && list.stored.size() > 10) {
            const std::size_t last = std::min(list.stored.size(), k + 1 + random() % 3);
            list.Erase(k, last);
        } else {
            list.Shift(k, static_cast<Position>(random() % 7) - 3);
        }
        for (const std::size_t probe : {std::size_t{0}, k, k + 1, list.stored.size() - 1})
            if (probe < list.stored.size())
                ASSERT_EQ(list.At(probe), list.eager[probe]) << "edit " << edit << ", entry " << probe;
    }
    list.Settle();
    EXPECT_TRUE(Testing::SameElements(list.stored, list.eager));
    EXPECT_EQ(list.pending.Of(0), 0);
    EXPECT_EQ(list.pending.Of(list.stored.size() - 1), 0);
}

} // namespace
