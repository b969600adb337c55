// One layer of change marks: the edition of every text position, the
// deletions recorded between positions, and the marks that recorded
// deletions took away so that undoing them can put the marks back.
#pragma once

#include <cstdint>
#include <vector>

#include "document/basics/Positions.h"
#include "document/history/DeletionMap.h"
#include "document/storage/RunList.h"

namespace Tessera::Internal {

// A mark taken out of the text by a deletion: an insertion mark is a run of
// text of one edition; a deletion mark is `count` deletions of one edition at
// one position (length 0).
struct SavedMark {
    std::int32_t position = 0;
    std::int32_t length = 0;
    std::int32_t edition = 0;
    std::int32_t count = 0;
    std::int32_t kind = 0; // kindInsertion or kindDeletion

    static constexpr std::int32_t kindInsertion = 0;
    static constexpr std::int32_t kindDeletion = 1;

    friend bool operator==(const SavedMark &, const SavedMark &) = default;
};

// The marks of one layer. Saved groups form a stack: each recorded deletion
// pushes the marks it removed as one group, and reversing that deletion pops
// the group and restores the marks where they were.
class MarkLayer {
public:
    explicit MarkLayer(Position length = 0);

    // Forgets everything: one run of edition 0 over the length, no deletions.
    void Reset(Position length);

    void InsertSpace(Position position, Position length);
    // Pushes a group with the non-zero edition runs of the range and the
    // deletions at positions position + 1 .. position + length.
    void SaveRangeMarks(Position position, Position length);
    // Moves the deletions at positions position + 1 .. position + length onto
    // the stack at position.
    void GatherDeletions(Position position, Position length);
    // Removes the range's positions; the stack at position survives.
    void CutRange(Position position, Position length);
    void AddDeletion(Position position, std::int32_t edition, std::int32_t count, bool atBottom);
    // Reverses SaveRangeMarks + GatherDeletions + CutRange + AddDeletion over
    // the range, after InsertSpace has given the range its space back.
    void RestoreRange(Position position, Position length);
    // Edition 3 (changed since the save) becomes 2 (changed and saved).
    void MarkSaved();

    void PaintEdition(Position position, Position length, std::int32_t edition);
    std::int32_t EditionAt(Position position) const noexcept { return insertEditions.ValueAtPosition(position); }
    Position EditionRunEnd(Position position) const noexcept { return insertEditions.RunEndAt(position); }
    Position Length() const noexcept { return insertEditions.TotalLength(); }
    DeletionEntries EntriesAt(Position position) const noexcept { return deletions.EntriesAt(position); }
    Position NextDeletionPosition(Position position) const noexcept { return deletions.NextPosition(position); }

    // Inspection for tests.
    // The size of every saved group, oldest first.
    std::vector<std::int32_t> GroupSizes() const;
    const std::vector<SavedMark> &SavedMarks() const noexcept { return savedMarks; }
    const RunList<std::int32_t> &Editions() const noexcept { return insertEditions; }

private:
    void PushGroupSize(std::int32_t size);
    // The newest group's size, taken off (0 when there is none).
    std::int32_t PopGroupSize() noexcept;

    // The saved groups' sizes, oldest first; a run of empty groups (a
    // deletion of unchanged text saves one: nearly every deletion of a
    // Replace All) is one entry, minus the run's length.
    std::vector<std::int32_t> groupSizes;
    std::vector<SavedMark> savedMarks;
    RunList<std::int32_t> insertEditions;
    DeletionMap deletions;
};

} // namespace Tessera::Internal
