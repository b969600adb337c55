#include "document/history/DeletionMap.h"

#include <cassert>

namespace Tessera::Internal {

DeletionMap::DeletionMap() {
    stacks.InsertOne(0, nullptr);
    stacks.InsertOne(1, nullptr);
}

void DeletionMap::CheckInvariants() const noexcept {
    assert(stacks.Length() == positions.PartitionCount() + 1);
    assert(positions.StartOf(0) == 0);
    assert(stacks.ElementAt(stacks.Length() - 1) == nullptr);
}

void DeletionMap::RemovePartition(Position k) noexcept {
    positions.DropBoundary(k);
    stacks.EraseRange(k, 1);
}

DeletionStack *DeletionMap::StackAt(Position position) const noexcept {
    const Position k = positions.PartitionOf(position);
    if (positions.StartOf(k) != position)
        return nullptr;
    return stacks.ElementAt(k);
}

Position DeletionMap::NextPosition(Position position) const noexcept {
    if (position >= Length())
        return Length() + 1;
    return positions.StartOf(positions.PartitionOf(position) + 1);
}

void DeletionMap::SetStackAt(Position position, std::unique_ptr<DeletionStack> stack) {
    const Position k = positions.PartitionOf(position);
    const bool startsHere = positions.StartOf(k) == position;
    if (!stack) {
        if (!startsHere)
            return;
        // Partition 0 stays without a stack. Others go, also one at the text
        // length, so that no stack-less partition is left behind when text is
        // later added at the end.
        if (k == 0)
            stacks.SetElementAt(0, nullptr);
        else
            RemovePartition(k);
    } else if (startsHere) {
        stacks.SetElementAt(k, std::move(stack));
    } else {
        positions.AddBoundary(k + 1, position);
        stacks.InsertOne(k + 1, std::move(stack));
    }
    CheckInvariants();
}

std::unique_ptr<DeletionStack> DeletionMap::TakeStackAt(Position position) {
    const Position k = positions.PartitionOf(position);
    if (positions.StartOf(k) != position)
        return nullptr;
    std::unique_ptr<DeletionStack> stack;
    if (stacks.ElementAt(k)) {
        stack = std::make_unique<DeletionStack>(std::move(*stacks.ElementAt(k)));
        stacks.SetElementAt(k, nullptr);
    }
    if (k > 0)
        RemovePartition(k);
    CheckInvariants();
    return stack;
}

void DeletionMap::InsertSpace(Position position, Position length) {
    if (length <= 0)
        return;
    const Position p = positions.PartitionOf(position);
    if (positions.StartOf(p) == position) {
        const bool holdsStack = stacks.ElementAt(p) != nullptr;
        if (p > 0) {
            // A stack at the insertion point moves behind the inserted text.
            positions.ShiftAfter(holdsStack ? p - 1 : p, length);
        } else if (holdsStack) {
            positions.AddBoundary(1, 0);
            stacks.InsertOne(0, nullptr);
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
    if (position == 0) {
        // Partition 0 stays; its stack goes with the range unless the stack at
        // the end of the range takes its place.
        stacks.SetElementAt(0, nullptr);
        while (positions.PartitionCount() > 1 && positions.StartOf(1) <= end) {
            if (positions.StartOf(1) == end) {
                positions.DropBoundary(1);
                stacks.EraseRange(0, 1);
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
        positions.ShiftAfter(startsHere ? p - 1 : p, -length);
    }
    CheckInvariants();
}

} // namespace Tessera::Internal
