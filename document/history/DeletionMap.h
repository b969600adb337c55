// A sparse map from text positions to the deletions recorded there.
#pragma once

#include <cstdint>
#include <vector>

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
// is always empty. Edits move the stacks with the text the way change marks
// need it: insertions push a stack at the insertion point behind the
// inserted text, cuts keep the stack at the start of the cut range and move
// one at its end there when the start has none.
//
// A slot is one entry wide: a stack of one entry (nearly all of them: one
// edit's deletion) lies in it, a slot of edition 0 holds no stack, and a
// larger stack is kept aside, its slot naming it; a map of millions of
// deletions then takes no allocation for each.
class DeletionMap {
public:
    DeletionMap();

    // Total length of the text the map covers.
    Position Length() const noexcept { return positions.StartOf(positions.PartitionCount()); }

    // The entries of the stack at exactly this position, none without one.
    DeletionEntries EntriesAt(Position position) const noexcept;
    // The next position after this one that may hold a stack; Length() + 1 at
    // or past the end.
    Position NextPosition(Position position) const noexcept;

    // The stack operations of DeletionStack on the stack at the position,
    // made when there is none.
    void PushOnTop(Position position, std::int32_t edition, std::int32_t count);
    void PlaceAtBottom(Position position, std::int32_t edition, std::int32_t count);
    // Takes one deletion off the stack at the position; a stack left empty
    // stays until RemoveStackIfEmpty. False when there is nothing to take.
    bool RemoveOneFromTop(Position position);
    void RemoveStackIfEmpty(Position position);
    // Removes the stack at the position with its partition (partition 0 stays).
    void RemoveStackAt(Position position);
    // The stack at from, with its partition, goes to the position to
    // (replacing one there); nothing happens when from holds no stack but
    // the partition starting there goes all the same.
    void MoveStack(Position from, Position to);

    void InsertSpace(Position position, Position length);
    // Removes the range's positions. Stacks starting inside it go; the one at
    // its start stays, or when there is none, one at its end takes its place.
    void CutRange(Position position, Position length);

    // Calls fn(DeletionEntry &) for every entry of every stack.
    template <typename Fn>
    void ForEachEntry(Fn &&fn) {
        for (Position k = 0; k < slots.Length(); k++) {
            DeletionEntry slot = slots.ElementAt(k);
            if (slot.edition > 0) {
                fn(slot);
                slots.SetElementAt(k, slot);
            }
        }
        for (DeletionStack &stack : keptAside)
            for (DeletionEntry &entry : stack.Entries())
                fn(entry);
    }

    // Number of partitions, for tests and assertions.
    Position PartitionCount() const noexcept { return positions.PartitionCount(); }
    // Stacks kept aside (more than one entry each), for tests.
    std::size_t StacksKeptAside() const noexcept { return keptAside.size() - freeAside.size(); }

private:
    // A slot naming a stack kept aside has this edition and the stack's index as its count.
    static constexpr std::int32_t asideEdition = -1;

    // The partition starting exactly at the position, or -1.
    Position PartitionStartingAt(Position position) const noexcept;
    DeletionEntries EntriesOf(DeletionEntry slot) const noexcept;
    // Gives back the stack a slot names, if kept aside.
    void Release(DeletionEntry slot) noexcept;
    // Keeps the entries aside and gives the slot naming them.
    DeletionEntry KeepAside(std::vector<DeletionEntry> entries);
    // Stores a slot at the position, making a partition there when needed.
    void PlaceSlot(Position position, DeletionEntry slot);
    // A slot kept aside with fewer than two entries goes back into the slot.
    void Settle(Position k);
    void RemovePartition(Position k) noexcept;
    void CheckInvariants() const noexcept;

    PartitionList positions;
    GapVector<DeletionEntry> slots;
    std::vector<DeletionStack> keptAside;
    std::vector<std::int32_t> freeAside;
};

} // namespace Tessera::Internal
