/*
 * Keeps the deletion stacks in step with the text by running two arrays side by side: positions
 * tells where each partition starts, slots tells what is recorded there. Lookups and single-stack
 * changes go through PartitionStartingAt, so a position inside a partition reads as holding no
 * stack. A slot that gets a second entry is handed to KeepAside, and Settle and Release later
 * bring the stack back into the slot or free its index for reuse. A slot kept aside owns its stack
 * through that index, so code that moves a slot must empty the old place before anything releases
 * it.
 */
#include "document/history/DeletionMap.h"

#include <cassert>
#include <utility>

namespace Tessera::Internal {

DeletionMap::DeletionMap() {
    // One partition needs two slots: its own and the empty one of the last boundary.
    slots.InsertFill(0, 2, DeletionEntry{});
}

void DeletionMap::CheckInvariants() const noexcept {
    assert(slots.Length() == positions.PartitionCount() + 1);
    assert(positions.StartOf(0) == 0);
    assert(slots.ElementAt(slots.Length() - 1) == DeletionEntry{});
}

Position DeletionMap::PartitionStartingAt(Position position) const noexcept {
    const Position k = positions.PartitionOf(position);
    return positions.StartOf(k) == position ? k : -1;
}

DeletionEntries DeletionMap::EntriesOf(DeletionEntry slot) const noexcept {
    if (slot.edition == asideEdition) {
        const std::vector<DeletionEntry> &entries = keptAside[static_cast<std::size_t>(slot.count)].Entries();
        return DeletionEntries(entries.data(), entries.size());
    }
    return slot.edition > 0 ? DeletionEntries(slot) : DeletionEntries();
}

void DeletionMap::Release(DeletionEntry slot) noexcept {
    if (slot.edition != asideEdition)
        return;
    keptAside[static_cast<std::size_t>(slot.count)].Entries().clear();
    freeAside.push_back(slot.count);
}

// Takes the index released last before growing keptAside, and indexes are never renumbered, so
// those held by other slots stay valid.
DeletionEntry DeletionMap::KeepAside(std::vector<DeletionEntry> entries) {
    std::int32_t index;
    if (!freeAside.empty()) {
        index = freeAside.back();
        freeAside.pop_back();
        keptAside[static_cast<std::size_t>(index)] = DeletionStack(std::move(entries));
    } else {
        index = static_cast<std::int32_t>(keptAside.size());
        keptAside.emplace_back(std::move(entries));
    }
    return {asideEdition, index};
}

void DeletionMap::Settle(Position k) {
    const DeletionEntry slot = slots.ElementAt(k);
    if (slot.edition != asideEdition)
        return;
    const std::vector<DeletionEntry> &entries = keptAside[static_cast<std::size_t>(slot.count)].Entries();
    if (entries.size() > 1)
        return;
    // Copied out before Release, which clears the vector that entries refers to.
    const DeletionEntry only = entries.empty() ? DeletionEntry{} : entries.front();
    Release(slot);
    slots.SetElementAt(k, only);
}

// Releases whatever the slot still names, so a caller that wants to keep the stack must empty the
// slot first. The text of partition k then belongs to partition k - 1, which is why k must be
// above 0.
void DeletionMap::RemovePartition(Position k) noexcept {
    Release(slots.ElementAt(k));
    positions.DropBoundary(k);
    slots.EraseRange(k, 1);
}

DeletionEntries DeletionMap::EntriesAt(Position position) const noexcept {
    const Position k = PartitionStartingAt(position);
    return k < 0 ? DeletionEntries() : EntriesOf(slots.ElementAt(k));
}

// With length 10 and one stack at 4, position 0 gives 4, 4 gives 10 and 10 gives 11. The text
// length is returned even when no stack lies there, so callers must be ready for empty entries.
Position DeletionMap::NextPosition(Position position) const noexcept {
    if (position >= Length())
        return Length() + 1;
    return positions.StartOf(positions.PartitionOf(position) + 1);
}

// Takes over the slot as it is, index included. A stack already at the position is released, not
// merged; otherwise partition k is split at the position and the slot goes in at k + 1 in both
// arrays.
void DeletionMap::PlaceSlot(Position position, DeletionEntry slot) {
    const Position k = positions.PartitionOf(position);
    if (positions.StartOf(k) == position) {
        Release(slots.ElementAt(k));
        slots.SetElementAt(k, slot);
    } else {
        positions.AddBoundary(k + 1, position);
        slots.InsertOne(k + 1, slot);
    }
    CheckInvariants();
}

// On a slot {3, 2}, pushing edition 3 once gives {3, 3} in place, while pushing edition 2 once
// moves both entries aside as {3, 2}, {2, 1}.
void DeletionMap::PushOnTop(Position position, std::int32_t edition, std::int32_t count) {
    assert(edition > 0);
    const Position k = PartitionStartingAt(position);
    const DeletionEntry slot = k < 0 ? DeletionEntry{} : slots.ElementAt(k);
    if (slot.edition == 0) {
        PlaceSlot(position, {edition, count});
    } else if (slot.edition == edition) {
        slots.SetElementAt(k, {edition, slot.count + count});
    } else if (slot.edition == asideEdition) {
        keptAside[static_cast<std::size_t>(slot.count)].PushOnTop(edition, count);
    } else {
        slots.SetElementAt(k, KeepAside({slot, {edition, count}}));
    }
}

// Equal editions are not merged here: placing {3, 1} under a slot {3, 2} keeps two entries aside.
void DeletionMap::PlaceAtBottom(Position position, std::int32_t edition, std::int32_t count) {
    assert(edition > 0);
    const Position k = PartitionStartingAt(position);
    const DeletionEntry slot = k < 0 ? DeletionEntry{} : slots.ElementAt(k);
    if (slot.edition == 0)
        PlaceSlot(position, {edition, count});
    else if (slot.edition == asideEdition)
        keptAside[static_cast<std::size_t>(slot.count)].PlaceAtBottom(edition, count);
    else
        slots.SetElementAt(k, KeepAside({{edition, count}, slot}));
}

bool DeletionMap::RemoveOneFromTop(Position position) {
    const Position k = PartitionStartingAt(position);
    if (k < 0)
        return false;
    const DeletionEntry slot = slots.ElementAt(k);
    if (slot.edition == asideEdition) {
        const bool taken = keptAside[static_cast<std::size_t>(slot.count)].RemoveOneFromTop();
        // Two entries of count 1 drop to one here, which must go back into the slot to keep the
        // rule that only larger stacks stay aside.
        Settle(k);
        return taken;
    }
    if (slot.edition == 0)
        return false;
    // Taking the last deletion leaves an empty slot but keeps its partition, so a caller finishes
    // with RemoveStackIfEmpty.
    slots.SetElementAt(k, slot.count <= 1 ? DeletionEntry{} : DeletionEntry{slot.edition, slot.count - 1});
    return true;
}

void DeletionMap::RemoveStackIfEmpty(Position position) {
    const Position k = PartitionStartingAt(position);
    if (k >= 0 && slots.ElementAt(k).edition == 0)
        RemoveStackAt(position);
}

void DeletionMap::RemoveStackAt(Position position) {
    const Position k = PartitionStartingAt(position);
    if (k < 0)
        return;
    // Partition 0 stays without a stack. Others go, also one at the text
    // length, so that no stack-less partition is left behind when text is
    // later added at the end.
    if (k == 0) {
        Release(slots.ElementAt(0));
        slots.SetElementAt(0, DeletionEntry{});
    } else {
        RemovePartition(k);
    }
    CheckInvariants();
}

void DeletionMap::MoveStack(Position from, Position to) {
    const Position k = PartitionStartingAt(from);
    if (k < 0)
        return;
    // The slot leaves its partition whole: a stack kept aside stays kept.
    const DeletionEntry slot = slots.ElementAt(k);
    // The start may move only if it stays behind the start of partition k - 1. Moving a stack from
    // 5 to 0 fails this test, since partition 0 already starts there, and goes the longer way
    // below.
    if (k > 0 && slot.edition != 0 && to <= from && positions.StartOf(k - 1) < to) {
        // No partition starts between: the partition moves its start.
        positions.MoveBoundary(k, to);
        CheckInvariants();
        return;
    }
    // Emptied first, so that RemovePartition does not release the stack that is about to be placed
    // at its new position.
    slots.SetElementAt(k, DeletionEntry{});
    if (k > 0)
        RemovePartition(k);
    if (slot.edition != 0)
        PlaceSlot(to, slot);
    CheckInvariants();
}

void DeletionMap::InsertSpace(Position position, Position length) {
    if (length <= 0)
        return;
    const Position p = positions.PartitionOf(position);
    if (positions.StartOf(p) == position) {
        const bool holdsStack = slots.ElementAt(p).edition != 0;
        if (p > 0) {
            // A stack at the insertion point moves behind the inserted text.
            positions.ShiftAfter(holdsStack ? p - 1 : p, length);
        } else if (holdsStack) {
            // Partition 0 must go on starting at 0, so a new empty slot takes its place and the
            // old one becomes slot 1. Both start at 0 until the shift moves the second behind the
            // inserted text.
            positions.AddBoundary(1, 0);
            slots.InsertOne(0, DeletionEntry{});
            positions.ShiftAfter(0, length);
        } else {
            positions.ShiftAfter(0, length);
        }
    } else {
        positions.ShiftAfter(p, length);
    }
    CheckInvariants();
}

void DeletionMap::CutRange(Position position, Position length) {
    if (position > Length() || length <= 0)
        return;
    assert(RangeFits(position, length, Length()));
    const Position end = position + length;
    const Position p = positions.PartitionOf(position);
    const bool startsHere = positions.StartOf(p) == position;
    // The stack at the start is kept out of the cut and put back after it.
    DeletionEntry kept{};
    if (startsHere) {
        kept = slots.ElementAt(p);
        // With the slot empty, removing partition p below cannot release the stack held in kept.
        slots.SetElementAt(p, DeletionEntry{});
    }
    if (position == 0) {
        // Partition 0 stays; the stack at the end of the range takes its place.
        while (positions.PartitionCount() > 1 && positions.StartOf(1) <= end) {
            if (positions.StartOf(1) == end) {
                // Slot 0 was emptied above, so erasing it loses nothing and lets the stack of
                // partition 1 slide into partition 0.
                positions.DropBoundary(1);
                slots.EraseRange(0, 1);
            } else {
                RemovePartition(1);
            }
        }
        positions.ShiftAfter(0, -length);
    } else {
        // Partitions starting inside the range go with their stacks; one
        // starting at its end moves to its start.
        const Position first = startsHere ? p : p + 1;
        while (first < positions.PartitionCount() && positions.StartOf(first) < end)
            RemovePartition(first);
        // Shifting after p - 1 also moves the partition that now has index p, so one that started
        // at the end of the range lands on position.
        positions.ShiftAfter(startsHere ? p - 1 : p, -length);
    }
    // Replaces a stack that came from the end of the range. Cutting 5 positions at 2 with stacks
    // at 2, 4 and 7 drops the one at 4, moves the one at 7 to 2, then releases it in favour of the
    // kept one.
    if (kept.edition != 0)
        PlaceSlot(position, kept);
    CheckInvariants();
}

} // namespace Tessera::Internal
