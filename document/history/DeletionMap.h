// A sparse map from text positions to the deletions recorded there.
#pragma once

#include <memory>

#include "document/basics/Positions.h"
#include "document/history/DeletionStack.h"
#include "document/storage/GapVector.h"
#include "document/storage/PartitionList.h"

namespace Tessera::Internal {

// Positions where text was deleted are partition starts; slot k holds the
// stack of the position where partition k starts. Partition 0 starts at 0 and
// may hold no stack; every other partition starts at a position holding a
// stack (a deletion at the very end of the text lives in a partition that
// starts at the text length). The slot of the last boundary (the text length)
// is always empty. Edits move the stacks with
// the text the way change marks need it: insertions push a stack at the
// insertion point behind the inserted text, cuts move the stack at the end of
// the cut range to its start.
class DeletionMap {
public:
    DeletionMap();

    // Total length of the text the map covers.
    Position Length() const noexcept { return positions.StartOf(positions.PartitionCount()); }

    // The stack at exactly this position, or null.
    DeletionStack *StackAt(Position position) const noexcept;
    // The next position after this one that may hold a stack; Length() + 1 at
    // or past the end.
    Position NextPosition(Position position) const noexcept;
    // Stores a stack at the position (replacing one there), or with null
    // removes the stack there.
    void SetStackAt(Position position, std::unique_ptr<DeletionStack> stack);
    // Removes and returns the stack of the partition containing the position
    // when that partition starts exactly there; the partition goes too unless
    // it is partition 0.
    std::unique_ptr<DeletionStack> TakeStackAt(Position position);

    void InsertSpace(Position position, Position length);
    void CutRange(Position position, Position length);

    // Calls fn(DeletionStack &) for every stack.
    template <typename Fn>
    void ForEachStack(Fn &&fn) {
        for (Position k = 0; k < stacks.Length(); k++) {
            if (DeletionStack *stack = stacks.ElementAt(k))
                fn(*stack);
        }
    }

    // Number of partitions, for tests and assertions.
    Position PartitionCount() const noexcept { return positions.PartitionCount(); }

private:
    void RemovePartition(Position k) noexcept;
    void CheckInvariants() const noexcept;

    PartitionList positions;
    GapVector<std::unique_ptr<DeletionStack>> stacks;
};

} // namespace Tessera::Internal
