/*
 * Keeps two layers of marks over one text: what was changed since it was last saved, and, once
 * reversion history is started, what undoing has reverted. An edit, or its undo, goes into both
 * layers with the same position and length, so that they stay aligned with each other. Queries
 * then merge the layers into one answer. Each changing call also moves the version on, which lets
 * a reader notice that earlier answers may be stale.
 */
#include "document/history/ChangeMarks.h"

#include <algorithm>
#include <atomic>

namespace Tessera::Internal {

namespace {

// Marks made anew start their versions far from those of any marks before.
std::uint64_t FirstVersionOfNewMarks() noexcept {
    static std::atomic<std::uint64_t> made{0};
    // The count sits in the upper 32 bits, so the first marks start at 4294967296 and the next at
    // twice that. Relaxed order is enough, as only the uniqueness of the count matters.
    return (made.fetch_add(1, std::memory_order_relaxed) + 1) << 32;
}

} // namespace

ChangeMarks::ChangeMarks(Position length) : current(length < 0 ? 0 : length), version(FirstVersionOfNewMarks()) {}

// Ranges outside the text are refused whole: the marks then disagree with the
// text length, which the text storage checks after rebuilding them.
bool ChangeMarks::FitsInsertion(Position position, Position length) const noexcept {
    return position >= 0 && length >= 0 && position <= Length();
}

bool ChangeMarks::FitsRange(Position position, Position length) const noexcept {
    // Subtracting avoids the overflow that position + length could run into. With a text of 10,
    // position 8 takes a length of 2 (8 <= 8) but not 3 (8 > 7).
    return position >= 0 && length >= 0 && position <= Length() - length;
}

void ChangeMarks::RecordInsertion(Position position, Position length, bool collectingUndo, bool asSaved) {
    version++;
    if (!FitsInsertion(position, length))
        return;
    current.InsertSpace(position, length);
    // Without undo collection the new text counts as unchanged, whatever asSaved says.
    current.PaintEdition(position, length,
                         collectingUndo ? (asSaved ? editionSaved : editionModified) : editionUnchanged);
    if (reversions) {
        reversions->InsertSpace(position, length);
        if (asSaved)
            reversions->RestoreRange(position, length);
    }
}

void ChangeMarks::RecordDeletion(Position position, Position length, bool asSaved, bool saveReversions) {
    version++;
    if (!FitsRange(position, length))
        return;
    // Must come before CutRange, which takes away the range being saved; UndoDeletion restores
    // from what is kept here.
    current.SaveRangeMarks(position, length);
    current.GatherDeletions(position, length);
    current.CutRange(position, length);
    current.AddDeletion(position, asSaved ? editionSaved : editionModified, 1, false);
    if (reversions) {
        if (saveReversions) {
            reversions->SaveRangeMarks(position, length);
            reversions->GatherDeletions(position, length);
        }
        reversions->CutRange(position, length);
    }
}

void ChangeMarks::UndoInsertion(Position position, Position length, bool markReverted) {
    version++;
    if (!FitsRange(position, length))
        return;
    current.CutRange(position, length);
    if (reversions) {
        reversions->SaveRangeMarks(position, length);
        reversions->GatherDeletions(position, length);
        reversions->CutRange(position, length);
        if (markReverted)
            reversions->AddDeletion(position, editionReverted, 1, false);
    }
}

void ChangeMarks::UndoDeletion(Position position, Position length, bool suppressRevertMark) {
    version++;
    if (!FitsInsertion(position, length))
        return;
    current.InsertSpace(position, length);
    // The deletion saved only the changed runs of the text; the rest of it was
    // unchanged, whatever edition the reopened space took from its neighbours.
    current.PaintEdition(position, length, editionUnchanged);
    current.RestoreRange(position, length);
    if (reversions) {
        reversions->InsertSpace(position, length);
        if (!suppressRevertMark)
            reversions->PaintEdition(position, length, editionReverted);
    }
}

void ChangeMarks::StartReversionHistory() {
    version++;
    // The new layer starts at the present text length, since later edits apply the same positions
    // to both. A layer already there keeps its marks.
    if (!reversions)
        reversions = std::make_unique<MarkLayer>(current.Length());
}

void ChangeMarks::MarkSavePoint() {
    version++;
    current.MarkSaved();
    reversions.reset();
}

std::int32_t ChangeMarks::ChangeEditionAt(Position position) const noexcept {
    const std::int32_t edition = current.EditionAt(position);
    if (reversions && reversions->EditionAt(position) != 0)
        return edition > 0 ? editionRevertedChange : editionReverted;
    return edition;
}

Position ChangeMarks::EditionRunEnd(Position position) const noexcept {
    Position end = current.EditionRunEnd(position);
    // The merged edition can change where either layer changes, so the nearer end counts: runs
    // ending at 20 and 12 give 12.
    if (reversions)
        end = std::min(end, reversions->EditionRunEnd(position));
    return end;
}

std::int32_t ChangeMarks::DeletionMarksAt(Position position) const noexcept {
    std::int32_t bits = 0;
    // Edition 1 sets 0x1, edition 2 sets 0x2 and edition 3 sets 0x4; the mask keeps the shift
    // within 32 bits.
    for (const DeletionEntry &entry : current.EntriesAt(position))
        bits |= static_cast<std::int32_t>(1u << ((entry.edition - 1) & 31));
    // A reversion entry beside edition 2 gives 0x2 | 0x8 = 0xA; on its own it gives 0x1.
    if (reversions && !reversions->EntriesAt(position).empty())
        bits |= (bits & 0x6) ? 0x8 : 0x1;
    return bits;
}

Position ChangeMarks::NextDeletionMark(Position position) const noexcept {
    Position next = current.NextDeletionPosition(position);
    if (reversions)
        next = std::min(next, reversions->NextDeletionPosition(position));
    return next;
}

void DeleteChangeMarks(ChangeMarks *marks) noexcept {
    if (!marks)
        return;
    marks->DropReversionHistory();
    delete marks;
}

} // namespace Tessera::Internal
