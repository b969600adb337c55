/*
 * Clips, trims, moves and serializes a single range. The caret may lie on either side of the
 * anchor, so the methods work on the ordered start and end and then write back without needlessly
 * changing which side the caret is on.
 */
#include "editor/selection/CaretRange.h"

#include <algorithm>
#include <utility>

namespace Tessera::Internal {

namespace {
constexpr char caretMark = '-';
} // namespace

// Clipping 5 to 9 against 7 to 20 gives 7 to 9. Against 9 to 20 they just touch and the result is
// an empty segment at 9; against 10 to 20 the result is the invalid segment.
SelectionSegment CaretRange::ClipTo(VirtualPosition limitStart, VirtualPosition limitEnd) const noexcept {
    const VirtualPosition start = Start();
    const VirtualPosition end = End();
    if (limitEnd < start || end < limitStart)
        return SelectionSegment{};
    const VirtualPosition clippedStart = std::max(start, limitStart);
    const VirtualPosition clippedEnd = std::min(end, limitEnd);
    if (!(clippedEnd > clippedStart))
        return SelectionSegment{clippedEnd, clippedStart};
    return SelectionSegment{clippedStart, clippedEnd};
}

// Moving the start beyond the end drags the end along: with anchor 5 and caret 9, a start of 12
// puts both at 12. SetEnd mirrors this.
void CaretRange::SetStart(VirtualPosition value) noexcept {
    if (caret >= anchor) {
        anchor = value;
        if (anchor > caret)
            caret = value;
    } else {
        caret = value;
        if (caret > anchor)
            anchor = value;
    }
}

void CaretRange::SetEnd(VirtualPosition value) noexcept {
    if (caret >= anchor) {
        caret = value;
        if (caret < anchor)
            anchor = value;
    } else {
        anchor = value;
        if (anchor < caret)
            caret = value;
    }
}

void CaretRange::Swap() noexcept {
    std::swap(caret, anchor);
}

bool CaretRange::TrimAgainst(const CaretRange &other) noexcept {
    VirtualPosition start = Start();
    VirtualPosition end = End();
    const VirtualPosition otherStart = other.Start();
    const VirtualPosition otherEnd = other.End();
    // A range apart from the other reports false even if it is empty itself, so callers do not
    // remove it.
    if (!(otherStart <= end && otherEnd >= start))
        return false;
    const bool anchorWasAfter = anchor > caret;
    // One range strictly inside the other, either way round, collapses this one to its start. 5 to
    // 15 against 8 to 10 becomes empty at 5 and is not split in two.
    if ((otherStart < start && end < otherEnd) || (start < otherStart && otherEnd < end)) {
        end = start;
    } else if (start <= otherStart) {
        end = otherStart;
    } else {
        start = otherEnd;
    }
    if (anchorWasAfter) {
        caret = start;
        anchor = end;
    } else {
        anchor = start;
        caret = end;
    }
    return Empty();
}

// On insertion the last argument tells each end whether the other lay beyond the insertion point.
// Inserting at 5 with caret 5 and anchor 9 passes true for the caret and false for the anchor.
void CaretRange::MoveForInsertDelete(bool insertion, Position start, Position length) noexcept {
    if (!insertion) {
        caret.MoveForInsertDelete(false, start, length, false);
        anchor.MoveForInsertDelete(false, start, length, false);
        return;
    }
    // Each end looks at where the other end was before the change.
    const Position caretBefore = caret.position;
    const Position anchorBefore = anchor.position;
    caret.MoveForInsertDelete(true, start, length, anchorBefore > start);
    anchor.MoveForInsertDelete(true, start, length, caretBefore > start);
}

void CaretRange::MinimizeVirtualSpace() noexcept {
    // Ends at one position but with virtual spaces 3 and 1 both get 1, which makes the range
    // empty.
    if (caret.position == anchor.position) {
        const Position least = std::min(caret.virtualSpace, anchor.virtualSpace);
        caret.virtualSpace = least;
        anchor.virtualSpace = least;
    }
}

// An empty range is written as its anchor alone; ReadCompact takes a missing mark to mean that the
// caret equals the anchor.
void CaretRange::WriteCompact(std::string &out) const {
    anchor.WriteCompact(out);
    if (caret != anchor) {
        out.push_back(caretMark);
        caret.WriteCompact(out);
    }
}

CaretRange CaretRange::ReadCompact(const char *&cursor, const char *end) noexcept {
    CaretRange range;
    range.anchor = VirtualPosition::ReadCompact(cursor, end);
    if (cursor < end && *cursor == caretMark) {
        ++cursor;
        range.caret = VirtualPosition::ReadCompact(cursor, end);
    } else {
        range.caret = range.anchor;
    }
    return range;
}

} // namespace Tessera::Internal
