// Run-list operations for the two value widths in use.
#include "document/storage/RunList.h"

#include <cassert>

namespace Tessera::Internal {

template <typename V>
RunList<V>::RunList() : starts(8) {
    // One run needs two entries here: the value of run 0 and the trailing one that Consistent
    // counts.
    values.InsertFill(0, 2, V{});
}

template <typename V>
bool RunList<V>::Consistent() const noexcept {
    return values.Length() == starts.PartitionCount() + 1 && starts.PartitionCount() >= 1 && starts.StartOf(0) == 0;
}

template <typename V>
Position RunList<V>::RunIndexAt(Position position) const noexcept {
    // With starts 0, 4, 4 and an end of 9, position 4 lies in run 2 and the loop steps back to run
    // 1.
    Position run = ContainingRun(position);
    // Among runs that all start at the position, take the first (possibly empty) one.
    while (run > 0 && starts.StartOf(run - 1) == position)
        run--;
    return run;
}

template <typename V>
V RunList<V>::ValueAtPosition(Position position) const noexcept {
    // ContainingRun rather than RunIndexAt: of several runs starting at the position, only the
    // last can hold it, as the earlier ones are empty.
    return values.ElementAt(ContainingRun(position));
}

template <typename V>
Position RunList<V>::RunStartAt(Position position) const noexcept {
    return starts.StartOf(ContainingRun(position));
}

template <typename V>
Position RunList<V>::RunEndAt(Position position) const noexcept {
    return starts.StartOf(ContainingRun(position) + 1);
}

template <typename V>
Position RunList<V>::TotalLength() const noexcept {
    return starts.StartOf(starts.PartitionCount());
}

template <typename V>
Position RunList<V>::RunCount() const noexcept {
    return starts.PartitionCount();
}

template <typename V>
bool RunList<V>::IsSingleRun() const noexcept {
    const Position runs = RunCount();
    // Neighbouring runs of equal value count as one, so the stored runs need not be merged for
    // this to hold.
    for (Position run = 1; run < runs; run++) {
        if (values.ElementAt(run) != values.ElementAt(run - 1))
            return false;
    }
    return true;
}

template <typename V>
bool RunList<V>::IsSingleRunOf(V value) const noexcept {
    return IsSingleRun() && values.ElementAt(0) == value;
}

template <typename V>
Position RunList<V>::BreakAt(Position position) {
    assert(position >= 0 && position <= TotalLength());
    const Position run = RunIndexAt(position);
    if (starts.StartOf(run) >= position)
        return run;
    const V value = ValueAtPosition(position);
    // Both halves keep the old value, so no position changes: breaking [0, 10) at 4 gives [0, 4)
    // and [4, 10) and returns 1.
    starts.AddBoundary(run + 1, position);
    values.InsertOne(run + 1, value);
    return run + 1;
}

template <typename V>
void RunList<V>::DropRun(Position run) noexcept {
    starts.DropBoundary(run);
    values.EraseRange(run, 1);
}

template <typename V>
void RunList<V>::DropRunIfEmpty(Position run) noexcept {
    // The last remaining run stays even when empty, because Consistent requires at least one.
    if (run >= 0 && run < RunCount() && RunCount() > 1 && starts.StartOf(run) == starts.StartOf(run + 1))
        DropRun(run);
}

template <typename V>
void RunList<V>::MergeWithPrevious(Position run) noexcept {
    if (run > 0 && run < RunCount() && values.ElementAt(run - 1) == values.ElementAt(run))
        DropRun(run);
}

template <typename V>
void RunList<V>::OpenSpace(Position position, Position length) {
    assert(position >= 0 && position <= TotalLength());
    const Position run = RunIndexAt(position);
    if (starts.StartOf(run) != position) {
        starts.ShiftAfter(run, length);
        return;
    }
    const V value = ValueAtPosition(position);
    // A zero run at the position grows itself, so a value that ends there is not stretched: with 5
    // before position 4 and 0 from it on, the new positions read 0.
    if (run > 0) {
        // At the start of a non-zero run the new positions join the run before.
        starts.ShiftAfter(value != V{} ? run - 1 : run, length);
    } else if (value == V{}) {
        starts.ShiftAfter(0, length);
    } else {
        // Before a non-zero first run: a zero run of its own goes in front.
        values.SetElementAt(0, V{});
        // A first run [0, 6) of 5 opened by 2 goes from boundaries 0, 6 to 0, 0, 6 and then to 0,
        // 2, 8.
        starts.AddBoundary(1, 0);
        values.InsertOne(1, value);
        starts.ShiftAfter(0, length);
    }
    assert(Consistent());
}

template <typename V>
void RunList<V>::CloseRange(Position position, Position length) {
    assert(RangeFits(position, length, TotalLength()));
    Position runStart = RunIndexAt(position);
    Position runEnd = RunIndexAt(position + length);
    if (runStart == runEnd) {
        starts.ShiftAfter(runStart, -length);
        DropRunIfEmpty(runStart);
        return;
    }
    runStart = BreakAt(position);
    // Broken second, because the first break may add a run and move the index of this one.
    runEnd = BreakAt(position + length);
    // Boundaries inside the range land before position until the loop drops them: closing 4 to 8
    // in 0, 4, 6, 10 passes through 0, 4, 2, 4, 6 and ends as 0, 4, 6.
    starts.ShiftAfter(runStart, -length);
    for (Position run = runStart; run < runEnd; run++)
        DropRun(runStart);
    DropRunIfEmpty(runStart);
    MergeWithPrevious(runStart);
    assert(Consistent());
}

template <typename V>
PaintResult RunList<V>::PaintRange(Position position, V value, Position length) {
    const PaintResult noChange{false, position, length};
    if (length <= 0)
        return noChange;
    if (position < 0) {
        // Positions before the start do not exist: only the part from 0 is painted.
        if (length + position <= 0)
            return noChange;
        length += position;
        position = 0;
    }
    // Compared without forming position + length, which could overflow.
    if (position > TotalLength() || length > TotalLength() - position)
        return noChange;
    Position end = position + length;
    Position runEnd = RunIndexAt(end);
    Position newLength = length;
    // With [0, 4) of 0 and [4, 10) of 7, painting 7 over 2 to 6 cuts end back to 4, and the result
    // reports position 2 and length 2.
    if (values.ElementAt(runEnd) == value) {
        // The stretch from the start of runEnd on already holds the value.
        end = starts.StartOf(runEnd);
        if (position >= end)
            return noChange;
        newLength = end - position;
    } else {
        const Position endRunStart = starts.StartOf(runEnd);
        if (endRunStart < position && end < starts.StartOf(runEnd + 1)) {
            // Strictly inside one run of another value: both boundaries at once.
            const V oldValue = values.ElementAt(runEnd);
            const Position bounds[2] = {position, end};
            starts.AddBoundaries(runEnd + 1, bounds, 2);
            values.InsertOne(runEnd + 1, value);
            values.InsertOne(runEnd + 2, oldValue);
            return {true, position, length};
        }
        runEnd = BreakAt(end);
    }
    Position runStart = RunIndexAt(position);
    Position newPosition = position;
    if (values.ElementAt(runStart) == value) {
        runStart++;
        newPosition = starts.StartOf(runStart);
        newLength = end - newPosition;
    } else if (starts.StartOf(runStart) < position) {
        runStart = BreakAt(position);
        // The break at position added a run below runEnd, so that index moves up by one.
        runEnd++;
    }
    if (runStart >= runEnd)
        return noChange;
    values.SetElementAt(runStart, value);
    for (Position run = runStart + 1; run < runEnd; run++)
        DropRun(runStart + 1);
    // Looked up afresh, since the drops above moved the indices. Merging at the end first keeps
    // runStart valid for the next call.
    MergeWithPrevious(RunIndexAt(end));
    MergeWithPrevious(runStart);
    // A paint that reaches the end of the sequence can make BreakAt leave a run without positions
    // there.
    DropRunIfEmpty(RunIndexAt(end));
    assert(Consistent());
    return {true, newPosition, newLength};
}

template <typename V>
void RunList<V>::PaintPosition(Position position, V value) {
    PaintRange(position, value, 1);
}

template <typename V>
void RunList<V>::ResetEmpty() {
    starts.Reset();
    values.EraseRange(0, values.Length());
    values.InsertFill(0, 2, V{});
}

// The header declares these two instantiations extern, so their member code comes from here;
// another value type needs a line in both places.
template class RunList<std::int32_t>;
template class RunList<std::uint8_t>;

} // namespace Tessera::Internal
