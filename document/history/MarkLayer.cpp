/*
 * Records what a deletion takes out of the marks and puts it back when the deletion is reversed.
 * Edition runs and the deletion map cover the same length, so space is opened and closed in both
 * together. Marks leave through SaveRangeMarks into savedMarks, with one group size for each call,
 * and RestoreRange pops them newest first. Saving and gathering must come before CutRange, because
 * the cut drops the runs and the stacks inside the range. Saved positions are those of the text
 * before the cut, so they fit again only after InsertSpace.
 */
#include "document/history/MarkLayer.h"

#include <algorithm>
#include <cassert>

namespace Tessera::Internal {

MarkLayer::MarkLayer(Position length) {
    Reset(length);
}

void MarkLayer::Reset(Position length) {
    groupSizes.clear();
    savedMarks.clear();
    insertEditions.ResetEmpty();
    deletions = DeletionMap();
    InsertSpace(0, length);
}

void MarkLayer::InsertSpace(Position position, Position length) {
    assert(position >= 0 && position <= Length());
    if (length <= 0)
        return;
    insertEditions.OpenSpace(position, length);
    deletions.InsertSpace(position, length);
    assert(insertEditions.TotalLength() == deletions.Length());
}

// The group size counts deletions, not marks. For position 10 and length 5, a run of edition 3
// over 8 to 12 is saved as position 10, length 2, and two deletions of one edition at 15 as one
// mark of count 2, giving size 3. Deletions at 10 itself are left out, since that stack survives
// the cut.
void MarkLayer::SaveRangeMarks(Position position, Position length) {
    const Position end = position + length;
    std::int32_t groupSize = 0;
    for (Position at = position; at < end;) {
        const Position runEnd = std::min(insertEditions.RunEndAt(at), end);
        if (runEnd <= at)
            break;
        const std::int32_t edition = insertEditions.ValueAtPosition(at);
        if (edition != 0) {
            savedMarks.push_back({static_cast<std::int32_t>(at), static_cast<std::int32_t>(runEnd - at), edition, 1,
                                  SavedMark::kindInsertion});
            groupSize++;
        }
        at = runEnd;
    }
    for (Position q = deletions.NextPosition(position); q <= end; q = deletions.NextPosition(q)) {
        for (const DeletionEntry &entry : deletions.EntriesAt(q)) {
            // The last mark may belong to an earlier group. Raising its count is still sound,
            // because each group's size tells how many of the deletions are its own.
            SavedMark *last = savedMarks.empty() ? nullptr : &savedMarks.back();
            if (last && last->kind == SavedMark::kindDeletion && last->position == q && last->length == 0 &&
                last->edition == entry.edition) {
                last->count += entry.count;
            } else {
                savedMarks.push_back(
                    {static_cast<std::int32_t>(q), 0, entry.edition, entry.count, SavedMark::kindDeletion});
            }
            groupSize += entry.count;
        }
    }
    PushGroupSize(groupSize);
}

// Sizes 0, 0, 4, 0 are stored as -2, 4, -1.
void MarkLayer::PushGroupSize(std::int32_t size) {
    if (size == 0 && !groupSizes.empty() && groupSizes.back() < 0)
        groupSizes.back()--;
    else
        groupSizes.push_back(size == 0 ? -1 : size);
}

std::int32_t MarkLayer::PopGroupSize() noexcept {
    if (groupSizes.empty())
        return 0;
    std::int32_t &last = groupSizes.back();
    if (last < 0) {
        // A run of empty groups gives up one group at a time: -2 becomes -1, and -1 becomes 0 and
        // is removed.
        if (++last == 0)
            groupSizes.pop_back();
        return 0;
    }
    const std::int32_t size = last;
    groupSizes.pop_back();
    return size;
}

std::vector<std::int32_t> MarkLayer::GroupSizes() const {
    std::vector<std::int32_t> sizes;
    for (const std::int32_t entry : groupSizes) {
        // Widened before negating, so that the lowest 32-bit value does not overflow.
        if (entry < 0)
            sizes.insert(sizes.end(), static_cast<std::size_t>(-std::int64_t{entry}), 0);
        else
            sizes.push_back(entry);
    }
    return sizes;
}

// Entries are pushed oldest first, and nearer positions before farther ones, so the newest entry
// of the farthest stack ends on top. RestoreRange relies on this when it takes them off in
// reverse.
void MarkLayer::GatherDeletions(Position position, Position length) {
    const Position end = position + length;
    for (Position q = deletions.NextPosition(position); q <= end; q = deletions.NextPosition(q)) {
        const DeletionEntries stack = deletions.EntriesAt(q);
        if (stack.empty())
            continue;
        // Read before the stack at position changes, which may move them.
        const std::vector<DeletionEntry> entries = stack.ToVector();
        for (const DeletionEntry &entry : entries)
            AddDeletion(position, entry.edition, entry.count, false);
        deletions.RemoveStackAt(q);
    }
}

void MarkLayer::CutRange(Position position, Position length) {
    insertEditions.CloseRange(position, length);
    deletions.CutRange(position, length);
    assert(insertEditions.TotalLength() == deletions.Length());
}

void MarkLayer::AddDeletion(Position position, std::int32_t edition, std::int32_t count, bool atBottom) {
    assert(position >= 0 && position <= Length());
    if (atBottom)
        deletions.PlaceAtBottom(position, edition, count);
    else
        deletions.PushOnTop(position, edition, count);
}

void MarkLayer::RestoreRange(Position position, Position length) {
    // The stack that the reversed deletion left at position was pushed behind
    // the reinserted text; bring it back.
    deletions.MoveStack(position + length, position);
    // The deletion being reversed.
    deletions.RemoveOneFromTop(position);

    // A group is missing only when the caller's flags do not pair this call
    // with the one that saved the marks; then there is nothing to restore.
    const std::int32_t groupSize = PopGroupSize();
    std::int32_t restored = 0;
    while (restored < groupSize && !savedMarks.empty()) {
        SavedMark mark = savedMarks.back();
        // If two groups of size 1 share a mark of count 2, the first pop wants 1, restores one
        // deletion and leaves count 1 for the older group.
        const std::int32_t wanted = groupSize - restored;
        if (wanted < mark.count) {
            // Part of a deletion mark merged across groups stays saved.
            savedMarks.back().count -= wanted;
            mark.count = wanted;
        } else {
            savedMarks.pop_back();
        }
        // Marks are put back only inside the text: a group popped by a call that
        // does not pair with the one that saved it may describe another range.
        if (mark.kind == SavedMark::kindInsertion) {
            if (mark.position >= 0 && mark.position + mark.length <= Length())
                insertEditions.PaintRange(mark.position, mark.edition, mark.length);
            restored += 1;
        } else {
            // Those deletions had been gathered onto the stack at position.
            std::int32_t taken = 0;
            // Stops early if the stack runs out, but the whole mark is still put back and counted.
            // Marks come newest first, so placing each at the bottom rebuilds the old order.
            while (taken < mark.count && deletions.RemoveOneFromTop(position))
                taken++;
            if (mark.position >= 0 && mark.position <= Length())
                AddDeletion(mark.position, mark.edition, mark.count, true);
            restored += mark.count;
        }
    }
    // Taking deletions off may have left an empty slot, and a partition other than the first must
    // not stay without a stack.
    deletions.RemoveStackIfEmpty(position);
}

// PaintRange takes the edition before the length, the reverse of the order here.
void MarkLayer::PaintEdition(Position position, Position length, std::int32_t edition) {
    insertEditions.PaintRange(position, edition, length);
}

// Saved marks are changed too, or undoing a deletion after the save would bring edition 3 back.
// Neighbouring entries are not merged: a stack {2, 1}, {3, 1} becomes {2, 1}, {2, 1}.
void MarkLayer::MarkSaved() {
    for (SavedMark &mark : savedMarks) {
        if (mark.edition == 3)
            mark.edition = 2;
    }
    const Position length = insertEditions.TotalLength();
    for (Position at = 0; at < length;) {
        // Read before repainting, so the walk goes on from the old end even if the painted run
        // joins its neighbours.
        const Position runEnd = insertEditions.RunEndAt(at);
        if (runEnd <= at)
            break;
        if (insertEditions.ValueAtPosition(at) == 3)
            insertEditions.PaintRange(at, 2, runEnd - at);
        at = runEnd;
    }
    deletions.ForEachEntry([](DeletionEntry &entry) {
        if (entry.edition == 3)
            entry.edition = 2;
    });
}

} // namespace Tessera::Internal
