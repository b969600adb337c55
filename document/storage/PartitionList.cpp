// The pending shift of a partition list and its settling.
#include "document/storage/PartitionList.h"

#include <algorithm>
#include <cassert>

#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#include <emmintrin.h>
#define TESSERA_SSE2_LANES 1
#endif

namespace Tessera::Internal {

namespace {

inline std::int32_t WrappingAdd(std::int32_t a, std::int32_t b) noexcept {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

} // namespace

void AddToStarts(std::int32_t *values, Position count, std::int32_t delta) noexcept {
    Position i = 0;
#if defined(TESSERA_SSE2_LANES)
    const __m128i lanes = _mm_set1_epi32(delta);
    for (; i + 4 <= count; i += 4) {
        __m128i *const at = reinterpret_cast<__m128i *>(values + i);
        _mm_storeu_si128(at, _mm_add_epi32(_mm_loadu_si128(at), lanes));
    }
#else
    for (; i + 4 <= count; i += 4) {
        values[i] = WrappingAdd(values[i], delta);
        values[i + 1] = WrappingAdd(values[i + 1], delta);
        values[i + 2] = WrappingAdd(values[i + 2], delta);
        values[i + 3] = WrappingAdd(values[i + 3], delta);
    }
#endif
    for (; i < count; i++)
        values[i] = WrappingAdd(values[i], delta);
}

PartitionList::PartitionList(Position growSize) {
    starts.SetGrowthStep(growSize);
    starts.InsertOne(0, 0);
    starts.InsertOne(1, 0);
}

void PartitionList::CopyStarts(Position k, Position n, Position *out) const noexcept {
    assert(k >= 0 && n >= 0 && k + n <= starts.Length());
    // Block copies out of the gap vector, then one widening pass, in pieces
    // that fit on the stack.
    constexpr Position Piece = 64;
    std::int32_t stored[Piece];
    for (Position done = 0; done < n; done += Piece) {
        const Position count = std::min(Piece, n - done);
        starts.CopyOut(k + done, count, stored);
        // The starts after the pending partition still lack the pending shift.
        const Position firstShifted = pendingPartition + 1 - (k + done);
        for (Position i = 0; i < count; i++)
            out[done + i] = stored[i] + (i >= firstShifted ? pendingDelta : 0);
    }
}

Position PartitionList::SearchPartition(Position pos) const noexcept {
    if (starts.Length() < 2)
        return 0;
    const Position last = PartitionCount();
    if (pos >= StartOf(last))
        return last - 1;
    // A run of edits finds its place near the last found, after it (an edit
    // adds two runs of change marks) or before it (an undo takes them away):
    // the search gallops out from there, costing the log of the distance.
    Position lower = 0;
    Position upper = last - 1;
    // A hint past the last partition (some went since) starts from the last.
    const Position hint = std::min(lastFound.Get(), last - 1);
    if (pos >= StartOf(hint)) {
        lower = hint;
        Position step = 1;
        while (lower + step < last && pos >= StartOf(lower + step)) {
            lower += step;
            step *= 2;
        }
        upper = std::min(lower + step, last) - 1;
    } else {
        upper = hint - 1;
        for (Position step = 1; upper >= 0; step *= 2) {
            const Position probe = hint - step;
            if (probe <= 0 || pos >= StartOf(probe)) {
                lower = std::max<Position>(probe, 0);
                break;
            }
            upper = probe - 1;
        }
    }
    while (lower < upper) {
        const Position middle = (lower + upper + 1) / 2;
        if (pos < StartOf(middle))
            upper = middle - 1;
        else
            lower = middle;
    }
    lastFound.Set(lower);
    return lower;
}

void PartitionList::AddToStoredRange(Position first, Position last, Position delta) noexcept {
    first = std::max<Position>(first, 0);
    last = std::min<Position>(last, starts.Length() - 1);
    if (delta == 0 || first > last)
        return;
    const std::int32_t delta32 = static_cast<std::int32_t>(delta);
    starts.ForEachRun(first, last - first + 1,
                      [delta32](std::int32_t *run, Position count) { AddToStarts(run, count, delta32); });
}

void PartitionList::SettleUpTo(Position x) noexcept {
    if (pendingPartition < x) {
        const Position n = PartitionCount();
        AddToStoredRange(pendingPartition + 1, x, pendingDelta);
        pendingPartition = x;
        if (x >= n) {
            pendingPartition = n;
            pendingDelta = 0;
        }
    }
}

void PartitionList::ShiftAfter(Position k, Position delta) noexcept {
    const Position n = PartitionCount();
    if (pendingDelta == 0) {
        pendingPartition = k;
        pendingDelta = delta;
    } else if (k >= pendingPartition && k < n && k - pendingPartition > n - k && n - k <= (n + 1) / 64) {
        // Among the last starts and nearer them than the pending point (a key
        // at the end after one at the start): the few starts after k take the
        // shift now, and the pending shift stays where it is. Further from the
        // end the pending point moves to k as below, so that more keys there
        // cost nothing.
        AddToStoredRange(k + 1, n, delta);
    } else if (k >= pendingPartition) {
        AddToStoredRange(pendingPartition + 1, k, pendingDelta);
        pendingPartition = k;
        if (k < n) {
            pendingDelta += delta;
        } else {
            pendingPartition = n;
            pendingDelta = delta;
        }
    } else if (k >= pendingPartition - (n + 1) / 10) {
        // A little way back: move the pending point back instead of settling all.
        AddToStoredRange(k + 1, pendingPartition, -pendingDelta);
        pendingPartition = k;
        pendingDelta += delta;
    } else {
        AddToStoredRange(pendingPartition + 1, n, pendingDelta);
        pendingPartition = k;
        pendingDelta = delta;
    }
}

void PartitionList::AddBoundary(Position k, Position pos) {
    // A boundary outside the stored starts is refused whole: moving the
    // pending partition without inserting would detach the pending shift
    // from the starts it belongs to.
    if (k < 0 || k > starts.Length())
        return;
    SettleUpTo(k);
    // Starts ascend: a new start never lies before the one it follows.
    assert(k == 0 || StartOf(k - 1) <= pos);
    starts.InsertOne(k, static_cast<std::int32_t>(pos));
    pendingPartition++;
}

void PartitionList::AddBoundaries(Position k, const Position *positions, Position n) {
    if (n <= 0 || k < 0 || k > starts.Length())
        return;
    SettleUpTo(k);
    assert(k == 0 || StartOf(k - 1) <= positions[0]);
    // One growth for all n, then the values in order.
    starts.InsertFill(k, n, 0);
    for (Position i = 0; i < n; i++)
        starts.SetElementAt(k + i, static_cast<std::int32_t>(positions[i]));
    pendingPartition += n;
}

void PartitionList::MoveBoundary(Position k, Position pos) noexcept {
    SettleUpTo(k + 1);
    assert(k <= 0 || StartOf(k - 1) <= pos);
    if (k >= 0 && k < starts.Length())
        starts.SetElementAt(k, static_cast<std::int32_t>(pos));
}

void PartitionList::DropBoundary(Position k) noexcept {
    if (k < 0 || k >= starts.Length())
        return;
    const Position n = PartitionCount();
    if (pendingPartition < k) {
        AddToStoredRange(pendingPartition + 1, k, pendingDelta);
        if (k < n) {
            pendingPartition = k - 1;
        } else {
            pendingPartition = n - 1;
            pendingDelta = 0;
        }
    } else {
        pendingPartition--;
    }
    starts.EraseRange(k, 1);
}

void PartitionList::Reset() {
    starts.EraseRange(0, starts.Length());
    pendingPartition = 0;
    pendingDelta = 0;
    starts.InsertOne(0, 0);
    starts.InsertOne(1, 0);
}

} // namespace Tessera::Internal
