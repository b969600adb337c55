#include "document/storage/GapVector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace Tessera::Internal;

namespace {

template <typename T>
std::vector<T> Contents(const GapVector<T> &v) {
    std::vector<T> out(static_cast<std::size_t>(v.Length()));
    v.CopyOut(0, v.Length(), out.data());
    return out;
}

std::string Text(const GapVector<char> &v) {
    std::string out(static_cast<std::size_t>(v.Length()), '\0');
    v.CopyOut(0, v.Length(), out.data());
    return out;
}

GapVector<char> FromText(const std::string &s) {
    GapVector<char> v;
    v.InsertArray(0, s.data(), static_cast<Position>(s.size()));
    return v;
}

// Counts live objects so that tests can see when owned slots are destroyed.
struct Counted {
    static inline int live = 0;
    int id;
    explicit Counted(int id_) : id(id_) { live++; }
    ~Counted() { live--; }
};

} // namespace

TEST(GapVectorTest, NewVectorHasNoStorageAndReadsEmptyValue) {
    GapVector<std::int32_t> v;
    EXPECT_EQ(v.Length(), 0);
    EXPECT_EQ(v.StorageSize(), 0);
    EXPECT_EQ(v.GrowthStep(), 8);
    EXPECT_EQ(v.ElementAt(-1), 0);
    EXPECT_EQ(v.ElementAt(0), 0);
    v.SetElementAt(0, 5); // ignored
    EXPECT_EQ(v.Length(), 0);
}

TEST(GapVectorTest, FirstInsertionSizesStorage) {
    GapVector<char> bytes;
    bytes.InsertOne(0, 'a');
    EXPECT_EQ(bytes.StorageSize(), 9 + 4); // body 1 + step 8, plus spare bytes
    EXPECT_EQ(bytes.GapSize(), 8);
    GapVector<std::int32_t> ints;
    ints.InsertOne(0, 7);
    EXPECT_EQ(ints.StorageSize(), 9);
    GapVector<std::unique_ptr<int>> objects;
    objects.InsertOne(0, std::make_unique<int>(3));
    EXPECT_EQ(objects.StorageSize(), 9);
    EXPECT_EQ(*objects.ElementAt(0), 3);
}

TEST(GapVectorTest, GrowthStepFollowsSixthOfBody) {
    GapVector<std::int32_t> v;
    v.ResizeStorage(60);
    std::vector<std::int32_t> fill(60, 1);
    v.InsertArray(0, fill.data(), 60); // fills the body exactly
    ASSERT_EQ(v.GapSize(), 0);
    ASSERT_EQ(v.StorageSize(), 60);
    v.InsertOne(10, 2);
    EXPECT_EQ(v.GrowthStep(), 16);
    EXPECT_EQ(v.StorageSize(), 60 + 1 + 16);
    EXPECT_EQ(v.ElementAt(10), 2);
    EXPECT_EQ(v.ElementAt(60), 1);
}

// Plain values grow where they lie: the slots before the gap stay put (the
// system may remap them, never copy them one by one) and the gap with them,
// where moving it to the end would copy every slot before it; those behind
// it move up. A Replace All grows the text and the stores of its marks so,
// the gap at the edit.
template <typename T>
void CheckGrowthKeepsTheGap(Position grow) {
    GapVector<T> v;
    std::vector<T> model;
    for (int i = 0; i < 1000; i++)
        model.push_back(static_cast<T>(1 + i % 100));
    v.InsertArray(0, model.data(), static_cast<Position>(model.size()));
    v.InsertOne(990, T{7});
    model.insert(model.begin() + 990, T{7});
    ASSERT_EQ(v.GapPosition(), 991);
    const Position before = v.StorageSize();
    v.ResizeStorage(before - GapVector<T>::spareSlots + grow);
    EXPECT_EQ(v.StorageSize(), before + grow);
    EXPECT_EQ(v.GapPosition(), 991);
    EXPECT_EQ(Contents(v), model);
    // The added slots are room like any other.
    const std::vector<T> more(static_cast<std::size_t>(v.GapSize()), T{9});
    v.InsertArray(991, more.data(), static_cast<Position>(more.size()));
    model.insert(model.begin() + 991, more.begin(), more.end());
    EXPECT_EQ(Contents(v), model);
}

TEST(GapVectorTest, GrowingPlainValuesKeepsTheGapWhereItIs) {
    for (const Position grow : {1, 100, 900}) {
        SCOPED_TRACE(grow);
        CheckGrowthKeepsTheGap<char>(grow);
        CheckGrowthKeepsTheGap<std::int32_t>(grow);
    }
}

TEST(GapVectorTest, ResizeStorage) {
    struct Case {
        const char *name;
        bool bytes;
        Position before; // elements inserted first (0 = no storage)
        Position request;
        Position expectedStorage;
    };
    const Case cases[] = {
        {"byte vector without storage gets spare bytes for 0", true, 0, 0, 4},
        {"int vector without storage stays empty for 0", false, 0, 0, 0},
        {"byte vector grows to exact body", true, 0, 100, 104},
        {"int vector grows to exact body", false, 0, 100, 100},
        {"never shrinks", false, 1, 3, 9},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.bytes) {
            GapVector<char> v;
            for (Position i = 0; i < c.before; i++)
                v.InsertOne(i, 'x');
            v.ResizeStorage(c.request);
            EXPECT_EQ(v.StorageSize(), c.expectedStorage);
        } else {
            GapVector<std::int32_t> v;
            for (Position i = 0; i < c.before; i++)
                v.InsertOne(i, 1);
            v.ResizeStorage(c.request);
            EXPECT_EQ(v.StorageSize(), c.expectedStorage);
        }
    }
}

TEST(GapVectorTest, InsertionsOutsideAreIgnored) {
    GapVector<char> v = FromText("abc");
    v.InsertFill(-1, 2, 'x');
    v.InsertFill(4, 2, 'x');
    v.InsertFill(1, 0, 'x');
    v.InsertArray(5, "zz", 2);
    v.InsertArray(0, "zz", -1);
    v.InsertOne(-1, 'q');
    v.InsertOne(4, 'q');
    EXPECT_EQ(Text(v), "abc");
    v.InsertFill(3, 2, 'x');
    v.InsertArray(0, "zz", 2);
    v.InsertOne(2, 'q');
    EXPECT_EQ(Text(v), "zzqabcxx");
}

TEST(GapVectorTest, EraseRange) {
    struct Case {
        const char *name;
        Position p;
        Position n;
        const char *expected;
    };
    const Case cases[] = {
        {"middle", 2, 3, "abfgh"},        {"head", 0, 1, "bcdefgh"},
        {"tail", 6, 2, "abcdef"},         {"negative position", -1, 2, "abcdefgh"},
        {"zero count", 3, 0, "abcdefgh"}, {"past the end", 7, 2, "abcdefgh"},
        {"everything", 0, 8, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        GapVector<char> v = FromText("abcdefgh");
        v.MoveGap(5);
        v.EraseRange(c.p, c.n);
        EXPECT_EQ(Text(v), c.expected);
    }
}

TEST(GapVectorTest, FullEraseReleasesStorageAndResetsStep) {
    GapVector<std::int32_t> v;
    v.SetGrowthStep(256);
    v.InsertOne(0, 1);
    v.EraseRange(0, 0); // not everything: nothing happens
    EXPECT_EQ(v.Length(), 1);
    EXPECT_EQ(v.GrowthStep(), 256);
    v.EraseRange(0, 1);
    EXPECT_EQ(v.StorageSize(), 0);
    EXPECT_EQ(v.GrowthStep(), 8);

    GapVector<std::int32_t> empty;
    empty.SetGrowthStep(64);
    empty.ResizeStorage(10);
    empty.EraseRange(0, 0);
    EXPECT_EQ(empty.StorageSize(), 0);
    EXPECT_EQ(empty.GrowthStep(), 8);
}

TEST(GapVectorTest, OwnedObjectsAreDestroyedWithTheirSlots) {
    ASSERT_EQ(Counted::live, 0);
    {
        GapVector<std::unique_ptr<Counted>> v;
        for (int i = 0; i < 20; i++)
            v.InsertOne(i, std::make_unique<Counted>(i));
        v.InsertFill(5, 3, nullptr);
        EXPECT_EQ(Counted::live, 20);
        EXPECT_EQ(v.ElementAt(6), nullptr);
        EXPECT_EQ(v.ElementAt(8)->id, 5);
        v.EraseRange(2, 4); // ids 2, 3, 4 and one empty slot
        EXPECT_EQ(Counted::live, 17);
        v.SetElementAt(0, std::make_unique<Counted>(100));
        EXPECT_EQ(Counted::live, 17);
        EXPECT_EQ(v.ElementAt(0)->id, 100);
        v.MoveGap(0);
        v.MoveGap(v.Length());
        v.MoveGap(3);
        for (int i = 0; i < 200; i++) // growth moves objects into new storage
            v.InsertOne(3, nullptr);
        EXPECT_EQ(Counted::live, 17);
        EXPECT_EQ(v.ElementAt(1)->id, 1);
        EXPECT_EQ(v.ElementAt(v.Length() - 1)->id, 19);
    }
    EXPECT_EQ(Counted::live, 0);
    {
        GapVector<std::unique_ptr<Counted>> v;
        v.InsertOne(0, std::make_unique<Counted>(1));
        v.InsertOne(1, std::make_unique<Counted>(2));
        v.EraseRange(0, 2);
        EXPECT_EQ(Counted::live, 0);
    }
}

TEST(GapVectorTest, LengthErrorLeavesVectorUnchanged) {
    const Position huge = std::numeric_limits<Position>::max();
    GapVector<char> bytes = FromText("abc");
    bytes.MoveGap(1);
    const Position storageBefore = bytes.StorageSize();
    EXPECT_THROW(bytes.InsertFill(1, huge, 'x'), std::length_error);
    EXPECT_THROW(bytes.ResizeStorage(0x7FFFFFFF - 3), std::length_error); // + 4 spare bytes
    EXPECT_THROW(bytes.ResizeStorage(-1), std::length_error);
    EXPECT_EQ(Text(bytes), "abc");
    EXPECT_EQ(bytes.GapPosition(), 1);
    EXPECT_EQ(bytes.StorageSize(), storageBefore);

    GapVector<std::int32_t> ints;
    EXPECT_THROW(ints.ResizeStorage(1 << 29), std::length_error);
    volatile Position tooMany = 1 << 29; // kept opaque to the optimiser
    EXPECT_THROW(ints.InsertFill(0, tooMany, 0), std::length_error);
    EXPECT_EQ(ints.StorageSize(), 0);
    EXPECT_EQ(ints.GrowthStep(), 8);
    GapVector<std::unique_ptr<int>> objects;
    EXPECT_THROW(objects.ResizeStorage(1 << 29), std::length_error);
}

// Near the largest storage, an insertion is refused only when the elements
// would not fit: the gap already there is room, not a cost. Zeroes filled
// into zeroed storage write no page, so the vectors cost address space only.
TEST(GapVectorTest, NearTheLimitAnInsertionIsRefusedOnlyWhenTheElementsWouldNotFit) {
    constexpr auto most = static_cast<Position>(GapVector<char>::maxStorageSlots - GapVector<char>::spareSlots);
    GapVector<char> v;
    v.InsertFill(0, most - 1000, 0);
    // A gap wider than the growth step: the bytes erased.
    v.EraseRange(v.Length() - 100, 100);
    const Position length = v.Length();
    const Position storage = v.StorageSize();
    const Position room = most - length;
    ASSERT_LT(v.GapSize(), room);

    EXPECT_THROW(v.InsertFill(5, room + 1, 'x'), std::length_error);
    EXPECT_EQ(v.Length(), length);
    EXPECT_EQ(v.StorageSize(), storage);

    ASSERT_NO_THROW(v.InsertFill(5, room, 'x'));
    EXPECT_EQ(v.Length(), most);
    EXPECT_EQ(v.ElementAt(4), 0);
    EXPECT_EQ(v.ElementAt(5), 'x');
    EXPECT_EQ(v.ElementAt(5 + room - 1), 'x');
    EXPECT_EQ(v.ElementAt(5 + room), 0);
}

TEST(GapVectorTest, ContiguousDataWritesZeroAfterLastByte) {
    GapVector<char> none;
    EXPECT_EQ(none.ContiguousData(), nullptr);

    // A full body (no gap) still gets its zero, in the spare bytes.
    GapVector<char> full;
    full.ResizeStorage(5);
    full.InsertArray(0, "hello", 5);
    ASSERT_EQ(full.GapSize(), 0);
    const char *data = full.ContiguousData();
    EXPECT_EQ(std::string(data), "hello");

    GapVector<char> v = FromText("abcdef");
    v.MoveGap(2);
    data = v.ContiguousData();
    EXPECT_EQ(std::string(data), "abcdef");
    EXPECT_EQ(v.GapPosition(), 6);
}

TEST(GapVectorTest, ContiguousSpan) {
    struct Case {
        const char *name;
        Position p;
        Position n;
        const char *expected; // null: no span
        Position gapAfter;
    };
    // Text "abcdefgh" with the gap at 4.
    const Case cases[] = {
        {"before the gap", 1, 2, "bc", 4},        {"ends exactly at the gap", 2, 2, "cd", 4},
        {"behind the gap", 4, 3, "efg", 4},       {"straddles the gap", 3, 3, "def", 3},
        {"empty at the end", 8, 0, "", 4},        {"whole", 0, 8, "abcdefgh", 0},
        {"negative position", -1, 2, nullptr, 4}, {"negative count", 2, -1, nullptr, 4},
        {"past the end", 7, 2, nullptr, 4},       {"huge count", 1, std::numeric_limits<Position>::max(), nullptr, 4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        GapVector<char> v = FromText("abcdefgh");
        v.MoveGap(4);
        const char *span = v.ContiguousSpan(c.p, c.n);
        if (c.expected) {
            ASSERT_NE(span, nullptr);
            EXPECT_EQ(std::string(span, static_cast<std::size_t>(c.n)), c.expected);
        } else {
            EXPECT_EQ(span, nullptr);
        }
        EXPECT_EQ(v.GapPosition(), c.gapAfter);
        EXPECT_EQ(Text(v), "abcdefgh");
    }
}

TEST(GapVectorTest, RandomEditsMatchPlainVector) {
    for (unsigned seed = 1; seed <= 20; seed++) {
        std::mt19937 rng(seed);
        GapVector<std::int32_t> v;
        std::vector<std::int32_t> model;
        for (int step = 0; step < 400; step++) {
            const Position len = static_cast<Position>(model.size());
            const Position p = static_cast<Position>(rng() % (len + 1));
            switch (rng() % 5) {
            case 0:
                v.InsertOne(p, step);
                model.insert(model.begin() + p, step);
                break;
            case 1: {
                const Position n = static_cast<Position>(rng() % 20);
                v.InsertFill(p, n, -step);
                model.insert(model.begin() + p, static_cast<std::size_t>(n), -step);
                break;
            }
            case 2: {
                const Position n = static_cast<Position>(rng() % (len - p + 1));
                v.EraseRange(p, n);
                if (!(p == 0 && n == len) && n > 0)
                    model.erase(model.begin() + p, model.begin() + p + n);
                else if (p == 0 && n == len)
                    model.clear();
                break;
            }
            case 3:
                v.MoveGap(p);
                break;
            default:
                v.SetElementAt(p, step * 3);
                if (p < len)
                    model[static_cast<std::size_t>(p)] = step * 3;
                break;
            }
            ASSERT_EQ(Contents(v), model) << "seed " << seed << " step " << step;
        }
    }
}

// Plain vectors skip writing zeroes into a gap that still holds its zeroed
// allocation: every way stale values reach the gap (erasing, moving it, room
// written beyond what was committed) must make the next zero fill write.
template <typename T>
void CheckZeroFillsMatchPlainVector() {
    for (unsigned seed = 1; seed <= 20; seed++) {
        std::mt19937 rng(seed);
        GapVector<T> v;
        std::vector<T> model;
        for (int step = 0; step < 400; step++) {
            const Position len = static_cast<Position>(model.size());
            const Position p = static_cast<Position>(rng() % (len + 1));
            const T value = static_cast<T>('a' + step % 26);
            const auto at = [&](Position position) { return model.begin() + position; };
            switch (rng() % 6) {
            case 0: {
                // Half of them at the end, where a zeroed gap lies.
                const Position where = rng() % 2 == 0 ? len : p;
                const Position n = static_cast<Position>(rng() % 40);
                v.InsertFill(where, n, T{});
                model.insert(at(where), static_cast<std::size_t>(n), T{});
                break;
            }
            case 1: {
                const Position n = static_cast<Position>(rng() % 20);
                v.InsertFill(p, n, value);
                model.insert(at(p), static_cast<std::size_t>(n), value);
                break;
            }
            case 2: {
                const Position n = static_cast<Position>(rng() % (len - p + 1));
                v.EraseRange(p, n);
                model.erase(at(p), at(p + n));
                break;
            }
            case 3:
                v.MoveGap(p);
                break;
            case 4:
                if constexpr (GapVector<T>::isByteVector) {
                    // Room written in full, only some of it committed.
                    const Position room = 1 + static_cast<Position>(rng() % 30);
                    T *bytes = v.AppendRoom(room);
                    std::fill_n(bytes, room, value);
                    const Position kept = static_cast<Position>(rng() % (room + 1));
                    v.CommitAppended(kept);
                    model.insert(model.end(), static_cast<std::size_t>(kept), value);
                } else {
                    // Values set in place: erasing or moving the gap later leaves them in it.
                    for (Position i = 0; i < len; i++)
                        v.SetElementAt(i, value);
                    std::fill(model.begin(), model.end(), value);
                }
                break;
            default:
                v.ResizeStorage(len + static_cast<Position>(rng() % 100));
                break;
            }
            ASSERT_EQ(Contents(v), model) << "seed " << seed << " step " << step;
        }
    }
}

TEST(GapVectorTest, ZeroFillsMatchPlainVector) {
    CheckZeroFillsMatchPlainVector<char>();
    CheckZeroFillsMatchPlainVector<std::int32_t>();
}

namespace {

// The gap moves without moving slots never written since the storage was
// allocated: every way a value reaches the storage (set, filled, inserted,
// written through a run or a span, the storage grown) must make later gap
// moves carry it, and zeroes moved onto stale gap slots must be written.
// Sizes times scale: scaled up, the moves are longer than the short ones that
// move every element.
void CheckGapMovesOverNeverWrittenSlots(Position scale, unsigned seeds) {
    for (unsigned seed = 1; seed <= seeds; seed++) {
        std::mt19937 rng(seed);
        GapVector<char> v;
        // Long stretches of zeroes, as style bytes not yet styled.
        const Position start = (200 + static_cast<Position>(rng() % 400)) * scale;
        v.ResizeStorage(start + static_cast<Position>(rng() % 300) * scale);
        v.InsertFill(0, start, 0);
        std::string model(static_cast<std::size_t>(start), '\0');
        for (int step = 0; step < 300; step++) {
            const Position len = static_cast<Position>(model.size());
            const Position p = static_cast<Position>(rng() % (len + 1));
            const char value = static_cast<char>('a' + step % 26);
            const Position n = std::min<Position>(len - p, static_cast<Position>(rng() % 40) * scale);
            switch (rng() % 8) {
            case 0:
                v.SetElementAt(p, value);
                if (p < len)
                    model[static_cast<std::size_t>(p)] = value;
                break;
            case 1:
                v.ForEachRun(p, n, [&](char *run, Position count) { std::fill_n(run, count, value); });
                model.replace(static_cast<std::size_t>(p), static_cast<std::size_t>(n), static_cast<std::size_t>(n),
                              value);
                break;
            case 2:
                if (char *span = v.ContiguousSpan(p, n)) {
                    std::fill_n(span, n, value);
                    model.replace(static_cast<std::size_t>(p), static_cast<std::size_t>(n), static_cast<std::size_t>(n),
                                  value);
                }
                break;
            case 3: {
                const Position zeroes = static_cast<Position>(rng() % 200) * scale;
                v.InsertFill(p, zeroes, 0);
                model.insert(static_cast<std::size_t>(p), static_cast<std::size_t>(zeroes), '\0');
                break;
            }
            case 4:
                v.EraseRange(p, n);
                model.erase(static_cast<std::size_t>(p), static_cast<std::size_t>(n));
                break;
            case 5:
                v.InsertOne(p, value);
                model.insert(static_cast<std::size_t>(p), 1, value);
                break;
            default:
                // Far moves, as keys typed at either end.
                v.MoveGap(rng() % 2 == 0 ? 0 : len);
                v.MoveGap(p);
                break;
            }
            ASSERT_EQ(Text(v), model) << "seed " << seed << " step " << step;
        }
    }
}

} // namespace

TEST(GapVectorTest, GapMovesOverNeverWrittenSlotsMatchPlainVector) {
    CheckGapMovesOverNeverWrittenSlots(1, 30);
    CheckGapMovesOverNeverWrittenSlots(100, 8);
}

namespace {

// Zeroes inserted into the vector and its model, as for a key's style bytes.
void InsertZeroes(GapVector<char> &v, std::string &model, Position at, Position n) {
    v.InsertFill(at, n, 0);
    model.insert(static_cast<std::size_t>(at), static_cast<std::size_t>(n), '\0');
}

} // namespace

// Style bytes written in two windows far apart (the styled start of a file
// and a window styled ahead at its end): the gap moving between them, the
// storage growing, zeroes inserted anywhere write only around what was
// written, and leave the slots between untouched, their values right.
TEST(GapVectorTest, ValuesWrittenFarApartLeaveTheSlotsBetweenUntouched) {
    constexpr Position length = 1 << 20;
    constexpr Position window = 100;
    struct Case {
        const char *name;
        void (*steps)(GapVector<char> &, std::string &);
    };
    const Case cases[] = {
        {"a key at the end", [](GapVector<char> &v, std::string &m) { InsertZeroes(v, m, v.Length(), 1); }},
        {"keys at either end",
         [](GapVector<char> &v, std::string &m) {
             for (int round = 0; round < 3; round++) {
                 InsertZeroes(v, m, v.Length(), 1);
                 InsertZeroes(v, m, 0, 1);
             }
         }},
        {"a key in the middle, then at the end",
         [](GapVector<char> &v, std::string &m) {
             InsertZeroes(v, m, v.Length() / 2, 2);
             InsertZeroes(v, m, v.Length(), 1);
         }},
        {"the gap to the end, then the storage grown",
         [](GapVector<char> &v, std::string &m) {
             v.MoveGap(v.Length());
             InsertZeroes(v, m, v.Length(), v.GapSize() + 10);
         }},
        {"the storage grown with the gap inside",
         [](GapVector<char> &v, std::string &m) {
             v.MoveGap(v.Length() / 3);
             InsertZeroes(v, m, v.Length() / 3, v.GapSize() + 10);
             InsertZeroes(v, m, v.Length(), 1);
         }},
    };
    for (const Case &c : cases) {
        GapVector<char> v;
        // As the document keeps style bytes of a file just loaded: storage
        // with room to edit, zeroes, the gap at the start.
        v.ResizeStorage(length + length / 8);
        v.InsertFill(0, length, 0);
        v.MoveGap(0);
        std::string model(static_cast<std::size_t>(length), '\0');
        const auto fill = [&](Position at, char value) {
            v.ForEachRun(at, window, [&](char *run, Position n) { std::fill_n(run, n, value); });
            model.replace(static_cast<std::size_t>(at), static_cast<std::size_t>(window),
                          static_cast<std::size_t>(window), value);
        };
        fill(0, 'a');
        fill(length - window, 'z');
        c.steps(v, model);
        EXPECT_LE(v.SlotsWritten(), 8 * window) << c.name;
        ASSERT_EQ(Text(v), model) << c.name;
    }
}

// Erasing by handing the storage over gives the erased bytes contiguous and
// unchanged, and leaves the other elements as erasing would, wherever the
// gap stood.
TEST(GapVectorTest, HandOverRangeGivesTheErasedBytesAndKeepsTheRest) {
    struct Case {
        Position gap;
        Position first;
        Position count;
    };
    const std::string text = "0123456789abcdefghijklmnopqrstuvwxyz";
    const Position length = static_cast<Position>(text.size());
    const Case cases[] = {
        {.gap = length, .first = 0, .count = length}, // everything, gap at the end
        {.gap = 0, .first = 0, .count = length},      // everything, gap at the start
        {.gap = 17, .first = 0, .count = length},     // everything, gap inside
        {.gap = 5, .first = 3, .count = 30},          // gap inside, nearer the start
        {.gap = 30, .first = 3, .count = 30},         // gap inside, nearer the end
        {.gap = 0, .first = 4, .count = 20},          // gap before
        {.gap = length, .first = 4, .count = 20},     // gap after
        {.gap = 4, .first = 4, .count = 32},          // gap at the start of the range, range to the end
    };
    for (const Case &c : cases) {
        GapVector<char> v = FromText(text);
        v.MoveGap(c.gap);
        const Position storageBefore = v.StorageSize();
        HandedBytes handed = v.HandOverRange(c.first, c.count);
        ASSERT_TRUE(handed.block);
        EXPECT_EQ(std::string(handed.bytes, static_cast<std::size_t>(c.count)),
                  text.substr(static_cast<std::size_t>(c.first), static_cast<std::size_t>(c.count)))
            << c.gap << " " << c.first;
        std::string rest = text;
        rest.erase(static_cast<std::size_t>(c.first), static_cast<std::size_t>(c.count));
        EXPECT_EQ(Text(v), rest) << c.gap << " " << c.first;
        EXPECT_EQ(v.StorageSize(), rest.empty() ? 0 : storageBefore);
        // The vector goes on working: an insertion where the range was.
        v.InsertArray(c.first, "XY", 2);
        rest.insert(static_cast<std::size_t>(c.first), "XY");
        EXPECT_EQ(Text(v), rest);
    }
}

TEST(GapVectorTest, AdoptedStorageHoldsTheNewElementsBetweenTheOldOnes) {
    struct Case {
        Position gap;   // of the vector before
        Position at;    // where the new elements go
        Position spare; // body slots left over for the gap
    };
    const std::string text = "0123456789";
    const std::string added = "NEW-BYTES";
    const Position length = static_cast<Position>(text.size());
    const Position count = static_cast<Position>(added.size());
    const Case cases[] = {
        {.gap = length, .at = 0, .spare = 0},
        {.gap = 0, .at = length, .spare = 3},
        {.gap = 4, .at = 7, .spare = 1},
        {.gap = 8, .at = 2, .spare = 20},
    };
    for (const Case &c : cases) {
        GapVector<char> v = FromText(text);
        v.MoveGap(c.gap);
        const Position slots = length + count + c.spare + GapVector<char>::spareSlots;
        ByteBlock block = AllocateByteBlock(slots);
        std::memcpy(block.get() + c.at, added.data(), added.size());
        v.AdoptStorage(std::move(block), slots, c.at, count);
        std::string expected = text;
        expected.insert(static_cast<std::size_t>(c.at), added);
        EXPECT_EQ(Text(v), expected) << c.at;
        EXPECT_EQ(v.StorageSize(), slots);
        EXPECT_EQ(v.GapPosition(), c.at + count);
        EXPECT_EQ(v.GapSize(), c.spare);
        // The vector goes on working: edits on both sides, with growth.
        v.InsertArray(1, "xy", 2);
        v.EraseRange(v.Length() - 3, 2);
        v.InsertArray(v.Length(), std::string(40, 'z').data(), 40);
        expected.insert(1, "xy");
        expected.erase(expected.size() - 3, 2);
        expected += std::string(40, 'z');
        EXPECT_EQ(Text(v), expected) << c.at;
    }
}
