// The ascending start positions of consecutive partitions of a length, with
// one pending shift so that a length change at one place does not rewrite
// every later start at once.
#pragma once

#include <cstdint>

#include "document/basics/LookupHint.h"
#include "document/basics/Positions.h"
#include "document/storage/GapVector.h"

namespace Tessera::Internal {

// Adds delta to count 32-bit values, four lanes at a time with single
// additions for the remainder; equal to a plain element-by-element loop
// (additions wrap around like unsigned arithmetic).
void AddToStarts(std::int32_t *values, Position count, std::int32_t delta) noexcept;

// PartitionList holds N + 1 starts for N partitions: start 0 is 0, start N is
// the total length, and partition k covers [start k, start k+1). The stored
// starts after pendingPartition still lack pendingDelta; that shift is moved
// along with the edits and settled only where needed.
class PartitionList {
public:
    explicit PartitionList(Position growSize = 8);

    Position PartitionCount() const noexcept { return starts.Length() - 1; }
    Position StartOf(Position k) const noexcept {
        if (k < 0 || k >= starts.Length())
            return 0;
        Position start = starts.ElementAt(k);
        if (k > pendingPartition)
            start += pendingDelta;
        return start;
    }
    // StartOf for the n starts from k (all of them stored): one read for a
    // run of partitions passed in order.
    void CopyStarts(Position k, Position n, Position *out) const noexcept;
    // The partition holding pos (the last of those starting there); the
    // first before pos (0 before the start), the last past the end.
    Position PartitionOf(Position pos) const noexcept {
        // The partition the last look-up found, tried inline: a run of edits
        // and a paint ask about one place after another.
        const Position hint = lastFound.Get();
        if (hint + 1 < starts.Length() && StartOf(hint) <= pos && pos < StartOf(hint + 1))
            return hint;
        return SearchPartition(pos);
    }

    void ShiftAfter(Position k, Position delta) noexcept;
    void AddBoundary(Position k, Position pos);
    void AddBoundaries(Position k, const Position *positions, Position n);
    void MoveBoundary(Position k, Position pos) noexcept;
    void DropBoundary(Position k) noexcept;
    void Reset();

    // Makes storage for n starts at once (used before adding many lines).
    void ResizeStorage(Position n) { starts.ResizeStorage(n); }

    // Inspection for tests and assertions.
    Position PendingPartition() const noexcept { return pendingPartition; }
    Position PendingDelta() const noexcept { return pendingDelta; }
    const GapVector<std::int32_t> &StoredStarts() const noexcept { return starts; }

private:
    Position SearchPartition(Position pos) const noexcept;
    void SettleUpTo(Position x) noexcept;
    // Adds delta to the stored starts first .. last (clamped to the stored range).
    void AddToStoredRange(Position first, Position last, Position delta) noexcept;

    Position pendingPartition = 0;
    Position pendingDelta = 0;
    // The partition the last look-up found: the next look-up tries it and
    // the one after first.
    LookupHint lastFound;
    GapVector<std::int32_t> starts;
};

} // namespace Tessera::Internal
