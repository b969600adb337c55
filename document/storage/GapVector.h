// An element array with one movable gap, the storage under every
// position-indexed store of the document model.
#pragma once

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <new>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "document/basics/Positions.h"
#include "document/storage/ByteBlock.h"
#include "document/storage/SplitTextView.h"
#include "document/storage/WrittenSlots.h"

namespace Tessera::Internal {

namespace GapVectorDetail {

// How an element is handed out by GapVector::ElementAt: plain values are
// copied, owned objects are lent as a raw pointer (null for an empty slot).
template <typename T>
struct ElementTraits {
    using Value = T;
    static constexpr bool owned = false;
    static Value Get(const T &slot) noexcept { return slot; }
};

template <typename U, typename D>
struct ElementTraits<std::unique_ptr<U, D>> {
    using Value = U *;
    static constexpr bool owned = true;
    static Value Get(const std::unique_ptr<U, D> &slot) noexcept { return slot.get(); }
};

} // namespace GapVectorDetail

// GapVector keeps elements in one array with a gap that follows the latest
// edit, so that a run of insertions or deletions at one place moves little
// data. It holds text and style bytes, 32-bit values, and owned objects
// (std::unique_ptr elements: a slot owns at most one object, gap slots own
// nothing). Byte vectors keep 4 spare bytes after the body so that a 32-bit
// zero can always be written after the last byte.
template <typename T>
class GapVector {
    using Traits = GapVectorDetail::ElementTraits<T>;

public:
    using Value = typename Traits::Value;

    static constexpr bool isByteVector = sizeof(T) == 1 && std::is_trivially_copyable_v<T>;
    // Plain values come zeroed from the allocator (see AllocateSlots).
    static constexpr bool zeroedStorage = std::is_trivially_copyable_v<T>;
    // Bytes kept after the body of a byte vector.
    static constexpr Position spareSlots = isByteVector ? 4 : 0;
    // Largest storage in slots (body plus spare bytes) on every build.
    static constexpr std::int64_t maxStorageSlots =
        isByteVector ? std::int64_t{0x7FFFFFFF} : std::int64_t{(1 << 29) - 1};
    static constexpr Position defaultGrowthStep = 8;
    // Of plain values: a gap move over this many elements or fewer moves them
    // all, written or not.
    static constexpr Position shortMove = 4096;

    GapVector() noexcept = default;
    GapVector(const GapVector &) = delete;
    GapVector &operator=(const GapVector &) = delete;
    GapVector(GapVector &&other) noexcept { *this = std::move(other); }
    GapVector &operator=(GapVector &&other) noexcept {
        storage = std::move(other.storage);
        storageSize = std::exchange(other.storageSize, 0);
        length = std::exchange(other.length, 0);
        frontLength = std::exchange(other.frontLength, 0);
        gapSize = std::exchange(other.gapSize, 0);
        growthStep = std::exchange(other.growthStep, defaultGrowthStep);
        gapZeroed = std::exchange(other.gapZeroed, false);
        written = std::exchange(other.written, WrittenSlots{});
        return *this;
    }
    ~GapVector() = default;

    Position Length() const noexcept { return length; }
    Position GapPosition() const noexcept { return frontLength; }
    Position GapSize() const noexcept { return gapSize; }
    // Slots of storage including the spare bytes of a byte vector; 0 without storage.
    Position StorageSize() const noexcept { return storageSize; }
    // Of plain values: how many slots may hold a value other than zero, the
    // others holding the zero of the allocation, their pages untouched.
    Position SlotsWritten() const noexcept { return written.Slots(); }
    Position GrowthStep() const noexcept { return growthStep; }
    void SetGrowthStep(Position step) noexcept {
        assert(step > 0);
        growthStep = step;
    }

    Value ElementAt(Position p) const noexcept {
        if (p < 0 || p >= length)
            return Value{};
        return Traits::Get(storage[SlotOf(p)]);
    }

    void SetElementAt(Position p, T v) {
        if (p < 0 || p >= length)
            return;
        NoteWritten(SlotOf(p), SlotOf(p) + 1);
        storage[SlotOf(p)] = std::move(v);
    }

    // Stores v at p, which must hold an element, and gives back what was there.
    T ExchangeElementAt(Position p, T v) noexcept {
        assert(p >= 0 && p < length);
        NoteWritten(SlotOf(p), SlotOf(p) + 1);
        return std::exchange(storage[SlotOf(p)], std::move(v));
    }

    void MoveGap(Position p) noexcept {
        assert(p >= 0 && p <= length);
        if (p == frontLength)
            return;
        gapZeroed = false;
        if constexpr (zeroedStorage) {
            if (gapSize > 0)
                MoveGapOverZeroes(p);
            frontLength = p;
            assert(Valid());
            return;
        }
        if (gapSize > 0) {
            T *const base = storage.get();
            if (p < frontLength) {
                // Elements p .. frontLength-1 move up by gapSize.
                if (frontLength - p == 1)
                    base[p + gapSize] = std::move(base[p]);
                else
                    std::move_backward(base + p, base + frontLength, base + frontLength + gapSize);
            } else {
                // Elements behind the gap up to p move down to frontLength.
                if (p - frontLength == 1)
                    base[frontLength] = std::move(base[frontLength + gapSize]);
                else
                    std::move(base + frontLength + gapSize, base + p + gapSize, base + frontLength);
            }
        }
        frontLength = p;
        assert(Valid());
    }

    // Grows the gap so that n more elements fit; the growth step follows a
    // sixth of the body so that repeated growth is geometric.
    void EnsureGap(Position n) {
        const std::int64_t body = std::int64_t{length} + gapSize;
        std::int64_t step = growthStep;
        while (step < body / 6)
            step *= 2;
        // Refused only when the elements themselves would not fit: the gap
        // there now is room for them too.
        if (n < 0 || std::int64_t{n} > maxStorageSlots - spareSlots - length)
            throw std::length_error("GapVector: size exceeds the limit");
        // Near the limit the growth is trimmed to what the storage may take,
        // which still holds the elements and the n new ones.
        const std::int64_t newBody = std::min(body + n + step, maxStorageSlots - spareSlots);
        Reallocate(static_cast<Position>(newBody));
        growthStep = static_cast<Position>(step);
    }

    // Grows the body to exactly n slots when it is smaller; never shrinks.
    void ResizeStorage(Position n) {
        if (n < 0 || std::int64_t{n} > maxStorageSlots - spareSlots)
            throw std::length_error("GapVector: size exceeds the limit");
        const Position body = length + gapSize;
        if (n > body || (isByteVector && !storage))
            Reallocate(std::max(n, body));
    }

    void InsertOne(Position p, T v) {
        if (p < 0 || p > length)
            return;
        if (gapSize == 0)
            EnsureGap(1);
        MoveGap(p);
        NoteWritten(frontLength, frontLength + 1);
        storage[frontLength] = std::move(v);
        length++;
        frontLength++;
        gapSize--;
        assert(Valid());
    }

    // Inserts n copies of v. Object vectors can only be filled with empty slots.
    void InsertFill(Position p, Position n, const T &v) {
        if (n <= 0 || p < 0 || p > length)
            return;
        if (gapSize < n)
            EnsureGap(n);
        MoveGap(p);
        if constexpr (zeroedStorage) {
            // Zeroes into a gap that holds nothing else, or into slots never
            // written, need no writing: the pages stay untouched until the
            // values first change.
            if (!IsZero(v)) {
                NoteWritten(frontLength, frontLength + n);
                std::fill_n(storage.get() + frontLength, n, v);
            } else if (!gapZeroed) {
                bool met = false;
                written.ForEachWithin(frontLength, frontLength + n, [&](Position first, Position end) {
                    std::fill_n(storage.get() + first, end - first, v);
                    met = true;
                });
                if (met)
                    written.Forget(frontLength, frontLength + n);
            }
        } else if constexpr (std::is_copy_assignable_v<T>) {
            std::fill_n(storage.get() + frontLength, n, v);
        } else {
            // Gap slots of an object vector are always empty already.
            assert(!v);
        }
        length += n;
        frontLength += n;
        gapSize -= n;
        assert(Valid());
    }

    void InsertArray(Position p, const T *source, Position n) requires std::is_copy_assignable_v<T> {
        if (n <= 0 || p < 0 || p > length)
            return;
        if (gapSize < n)
            EnsureGap(n);
        MoveGap(p);
        NoteWritten(frontLength, frontLength + n);
        std::copy_n(source, n, storage.get() + frontLength);
        length += n;
        frontLength += n;
        gapSize -= n;
        assert(Valid());
    }

    // Room for n more elements behind the last one, in the gap, for the
    // caller to write before CommitAppended(n) makes them elements.
    T *AppendRoom(Position n) requires isByteVector {
        if (n <= 0)
            return nullptr;
        if (gapSize < n)
            EnsureGap(n);
        MoveGap(length);
        // The caller may write more of the room than it commits.
        gapZeroed = false;
        NoteWritten(length, length + n);
        return storage.get() + length;
    }
    bool GapAtEnd() const noexcept { return frontLength == length; }
    // Where AppendRoom's room begins, while the gap is at the end.
    const T *AppendedBytes() const noexcept requires isByteVector {
        assert(GapAtEnd());
        return storage ? storage.get() + length : nullptr;
    }
    void CommitAppended(Position n) noexcept requires isByteVector {
        assert(n >= 0 && n <= gapSize && frontLength == length);
        length += n;
        frontLength += n;
        gapSize -= n;
        assert(Valid());
    }

    void EraseRange(Position p, Position n) noexcept {
        if (p == 0 && n == length) {
            // Erasing everything gives the storage back.
            gapZeroed = false;
            written.Clear();
            storage.reset();
            storageSize = 0;
            length = 0;
            frontLength = 0;
            gapSize = 0;
            growthStep = defaultGrowthStep;
            return;
        }
        if (p < 0 || n <= 0 || p > length - n)
            return;
        MoveGap(p);
        gapZeroed = false;
        if constexpr (!std::is_trivially_destructible_v<T>) {
            // The erased elements now sit at the start of the back part.
            T *const erased = storage.get() + frontLength + gapSize;
            for (Position i = 0; i < n; i++)
                erased[i] = T{};
        }
        length -= n;
        gapSize += n;
        assert(Valid());
    }

    // Erases elements p .. p+n-1 by handing the caller the storage that holds
    // them, with them contiguous at the handed bytes, instead of copying them
    // out; the other elements move into fresh storage of the same size with
    // the gap at p. Worth it when they are few beside the erased ones.
    HandedBytes HandOverRange(Position p, Position n) requires isByteVector {
        assert(RangeFits(p, n, length) && n > 0);
        // The erased elements made contiguous by the shorter gap move.
        if (p < frontLength && p + n > frontLength)
            MoveGap(frontLength - p <= p + n - frontLength ? p : p + n);
        const T *const erased = storage.get() + SlotOf(p);
        Slots fresh;
        if (n < length) {
            fresh = AllocateSlots(static_cast<std::size_t>(storageSize));
            const Position newGap = gapSize + n;
            CopyOut(0, p, fresh.get());
            CopyOut(p + n, length - p - n, fresh.get() + p + newGap);
            gapSize = newGap;
        } else {
            gapSize = 0;
            storageSize = 0;
            growthStep = defaultGrowthStep;
        }
        HandedBytes handed{ByteBlock(reinterpret_cast<char *>(storage.release())),
                           reinterpret_cast<const char *>(erased)};
        storage = std::move(fresh);
        length -= n;
        frontLength = storage ? p : 0;
        gapZeroed = storage != nullptr;
        // No slot of the fresh storage is known to hold zero.
        written.Clear();
        written.Note(0, storageSize);
        assert(Valid());
        return handed;
    }

    // Takes block, of storageSlots slots (spare bytes included) with n new
    // elements already written at p, as the storage instead of copying them
    // in: the elements held now go around them, those before p in front and
    // the others at the end of the body, with the gap between. Worth it when
    // they are few beside the new ones.
    void AdoptStorage(ByteBlock block, Position storageSlots, Position p, Position n) requires isByteVector {
        const Position body = storageSlots - spareSlots;
        assert(block && p >= 0 && p <= length && n >= 0 && body - length - n >= 0);
        T *const fresh = reinterpret_cast<T *>(block.get());
        const Position back = length - p;
        CopyOut(0, p, fresh);
        CopyOut(p, back, fresh + body - back);
        storage = Slots(reinterpret_cast<T *>(block.release()), SlotsDeleter{static_cast<std::size_t>(storageSlots)});
        storageSize = storageSlots;
        length += n;
        frontLength = p + n;
        gapSize = body - length;
        // The block comes from the caller: no slot is known to hold zero.
        gapZeroed = false;
        written.Clear();
        written.Note(0, storageSize);
        assert(Valid());
    }

    void CopyOut(Position p, Position n, T *destination) const requires std::is_copy_assignable_v<T> {
        assert(RangeFits(p, n, length));
        if (n <= 0)
            return;
        const T *const base = storage.get();
        if (p < frontLength) {
            const Position front = std::min(n, frontLength - p);
            std::copy_n(base + p, front, destination);
            destination += front;
            p += front;
            n -= front;
        }
        if (n > 0)
            std::copy_n(base + p + gapSize, n, destination);
    }

    // All elements in order followed by a 32-bit zero; null without storage.
    T *ContiguousData() noexcept requires isByteVector {
        if (!storage)
            return nullptr;
        MoveGap(length);
        std::memset(storage.get() + length, 0, 4);
        // The caller may write through the pointer.
        NoteWritten(0, length);
        return storage.get();
    }

    // Elements p .. p+n-1 made contiguous. A range outside the elements gives
    // null and touches nothing.
    T *ContiguousSpan(Position p, Position n) noexcept requires std::is_trivially_copyable_v<T> {
        if (!RangeFits(p, n, length))
            return nullptr;
        if (!storage)
            return nullptr;
        if (p < frontLength && p + n > frontLength)
            MoveGap(p);
        // The caller may write through the pointer.
        NoteWritten(SlotOf(p), SlotOf(p) + n);
        return storage.get() + SlotOf(p);
    }

    SplitTextView SegmentsView() noexcept requires isByteVector {
        SplitTextView view;
        const char *const base = reinterpret_cast<const char *>(storage.get());
        const char *const back = base ? base + gapSize : nullptr;
        if (back)
            std::memset(storage.get() + gapSize + length, 0, 4);
        view.back = back;
        if (frontLength > 0) {
            view.front = base;
            view.frontLength = frontLength;
        } else {
            view.front = back;
            view.frontLength = length;
        }
        view.length = length;
        return view;
    }

    // Calls fn(pointer, count) for the elements p .. p+n-1 as at most two
    // contiguous runs (before and behind the gap), without moving the gap.
    template <typename Fn>
    void ForEachRun(Position p, Position n, Fn &&fn) {
        assert(RangeFits(p, n, length));
        if (n <= 0)
            return;
        T *const base = storage.get();
        // The function may write the runs.
        if (p < frontLength)
            NoteWritten(p, std::min(p + n, frontLength));
        if (p + n > frontLength)
            NoteWritten(std::max(p, frontLength) + gapSize, p + n + gapSize);
        if (p < frontLength) {
            const Position front = std::min(n, frontLength - p);
            fn(base + p, front);
            p += front;
            n -= front;
        }
        if (n > 0)
            fn(base + p + gapSize, n);
    }

private:
    // 0 <= frontLength <= length, a non-negative gap, and storage exactly
    // body plus spare slots (or none at all with every count 0).
    bool Valid() const noexcept {
        if (!storage)
            return storageSize == 0 && length == 0 && gapSize == 0 && frontLength == 0;
        return frontLength >= 0 && frontLength <= length && gapSize >= 0 &&
               storageSize == length + gapSize + spareSlots;
    }

    Position SlotOf(Position p) const noexcept { return p < frontLength ? p : p + gapSize; }

    // Slots first .. end-1 may now hold values other than zero.
    void NoteWritten(Position first, Position end) noexcept {
        if constexpr (zeroedStorage)
            written.Note(first, end);
    }

    // MoveGap for plain values (see MoveElements).
    void MoveGapOverZeroes(Position p) noexcept requires zeroedStorage {
        const bool up = p < frontLength;
        MoveElements(up ? p : frontLength + gapSize, up ? p + gapSize : frontLength,
                     up ? frontLength - p : p - frontLength);
    }

    // Moves n elements of plain values: element i goes from slot source + i
    // to slot destination + i, the slots left behind becoming room. Only
    // where either slot may hold a value is anything written: the values
    // read from written slots, and zeroes where an element never written
    // lands on a written slot. The rest already holds the zero that would
    // land on it, and its pages stay untouched.
    void MoveElements(Position source, Position destination, Position n) noexcept requires zeroedStorage {
        const bool up = destination > source;
        T *const base = storage.get();
        // A short move (a caret moved a little) moves every element: that
        // costs less than telling which to move, and touches a page or two.
        if (n <= shortMove) {
            std::memmove(base + destination, base + source, static_cast<std::size_t>(n) * sizeof(T));
            written.Note(destination, destination + n);
            return;
        }
        // The values first, each written range in turn; moving up from the
        // last, moving down from the first, so that no slot is read after
        // a value landed on it.
        const WrittenSlots before = written;
        for (int j = 0; j < before.Count(); j++) {
            const WrittenSlots::Range &range = before[up ? before.Count() - 1 - j : j];
            const Position first = std::max<Position>(range.first - source, 0);
            const Position end = std::min(range.end - source, n);
            if (first >= end)
                continue;
            std::memmove(base + destination + first, base + source + first,
                         static_cast<std::size_t>(end - first) * sizeof(T));
            written.Note(destination + first, destination + end);
        }
        // Then zeroes on the written slots whose element was never written.
        for (int j = 0; j < before.Count(); j++) {
            Position first = std::max<Position>(before[j].first - destination, 0);
            const Position end = std::min(before[j].end - destination, n);
            const auto zeroes = [&](Position to) {
                if (to <= first)
                    return;
                std::memset(base + destination + first, 0, static_cast<std::size_t>(to - first) * sizeof(T));
                written.Forget(destination + first, destination + to);
            };
            before.ForEachWithin(source + first, source + end, [&](Position from, Position to) {
                zeroes(from - source);
                first = to - source;
            });
            zeroes(end);
        }
    }

    // Replaces the storage by one whose body is newBody slots, with the gap
    // moved to the end, or grows it where it lies (see GrowInPlace). Nothing
    // changes when the allocation fails.
    void Reallocate(Position newBody) {
        const Position body = length + gapSize;
        assert(newBody >= body);
        const Position newSize = newBody + spareSlots;
        if (newSize < 0 || newSize > maxStorageSlots)
            throw std::length_error("GapVector: size exceeds the limit");
        if constexpr (zeroedStorage) {
            // Copying into fresh storage moves the written slots before the
            // gap; growing in place writes the added slots instead.
            Position frontWritten = 0;
            written.ForEachWithin(0, frontLength, [&](Position first, Position end) { frontWritten += end - first; });
            if (storage && frontWritten > newBody - body) {
                GrowInPlace(newBody);
                return;
            }
        }
        Slots fresh = AllocateSlots(static_cast<std::size_t>(newSize));
        WrittenSlots freshWritten;
        if (storage) {
            T *const base = storage.get();
            // Element slots move to fresh ones: those before the gap stay
            // where they are, those behind it close it.
            const auto copy = [&](Position first, Position end) {
                const Position to = first < frontLength ? first : first - gapSize;
                std::move(base + first, base + end, fresh.get() + to);
                freshWritten.Note(to, to + (end - first));
            };
            if constexpr (zeroedStorage) {
                // Slots never written are zero in the fresh storage too.
                written.ForEachWithin(0, frontLength, copy);
                written.ForEachWithin(frontLength + gapSize, body, copy);
            } else {
                copy(0, frontLength);
                copy(frontLength + gapSize, body);
            }
        }
        storage = std::move(fresh);
        storageSize = newSize;
        frontLength = length;
        gapSize = newBody - length;
        gapZeroed = zeroedStorage;
        written = freshWritten;
        assert(Valid());
    }

    // Reallocate for plain values by resizing the storage itself, the gap
    // kept where it is: the slots before it stay put (a large block is
    // remapped by the system rather than copied, its pages kept), the added
    // slots are zeroed as a fresh allocation's are, and the elements behind
    // the gap move up as a gap move moves them.
    void GrowInPlace(Position newBody) requires zeroedStorage {
        const Position body = length + gapSize;
        const Position newSize = newBody + spareSlots;
        const Position added = newBody - body;
        void *const grown = std::realloc(storage.get(), static_cast<std::size_t>(newSize) * sizeof(T));
        if (grown == nullptr)
            throw std::bad_alloc();
        (void)storage.release();
        storage = Slots(static_cast<T *>(grown), SlotsDeleter{static_cast<std::size_t>(newSize)});
        T *const base = storage.get();
        std::memset(base + storageSize, 0, static_cast<std::size_t>(newSize - storageSize) * sizeof(T));
        const Position backFirst = frontLength + gapSize;
        MoveElements(backFirst, backFirst + added, body - backFirst);
        storageSize = newSize;
        gapSize += added;
        // The slots the moved ones left may hold anything.
        gapZeroed = false;
        assert(Valid());
    }

    // Storage comes straight from the allocator (no array cookie, so a full
    // 2^29-slot vector of 4-byte elements is exactly 2^31 - 4 bytes); object
    // slots are value-initialised (empty), plain values come zeroed, which
    // costs nothing for large blocks (fresh pages from the system) and spares
    // filling new style bytes and the zero entries of a per-line store
    // activated for every line of a long file.
    struct SlotsDeleter {
        std::size_t count = 0;
        void operator()(T *slots) const noexcept {
            if constexpr (zeroedStorage) {
                std::free(slots);
            } else {
                std::destroy_n(slots, count);
                std::allocator<T>().deallocate(slots, count);
            }
        }
    };
    using Slots = std::unique_ptr<T[], SlotsDeleter>;

    static bool IsZero(const T &v) noexcept {
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &v, sizeof(T));
        return std::all_of(std::begin(bytes), std::end(bytes), [](unsigned char b) { return b == 0; });
    }

    static Slots AllocateSlots(std::size_t count) {
        if constexpr (zeroedStorage) {
            void *const zeroed = std::calloc(count, sizeof(T));
            if (zeroed == nullptr)
                throw std::bad_alloc();
            return Slots(static_cast<T *>(zeroed), SlotsDeleter{count});
        }
        T *const slots = std::allocator<T>().allocate(count);
        if constexpr (!std::is_trivially_copyable_v<T>)
            std::uninitialized_value_construct_n(slots, count);
        return Slots(slots, SlotsDeleter{count});
    }

    Slots storage;
    Position storageSize = 0;
    Position length = 0;
    Position frontLength = 0;
    Position gapSize = 0;
    Position growthStep = defaultGrowthStep;
    // Every gap slot holds zero (a plain vector's gap as the zeroed allocation left it).
    bool gapZeroed = false;
    // Of plain values: the slots that may have held a value other than zero
    // since the storage was allocated; the gap moves over the others without
    // moving anything (style bytes not yet styled stay untouched pages).
    WrittenSlots written;
};

} // namespace Tessera::Internal
