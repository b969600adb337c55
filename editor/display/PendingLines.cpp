/*
 * Marks each document line with one byte, 0 or waits, in a run list as long as the document.
 * Reset, LinesInserted and LinesRemoved keep that length in step with the text, and Add and Remove
 * cut their stretch to it through Clamped. TakeFirst and TakeWithin are one search with different
 * limits: RunFrom finds the runs, and Take joins them and clears what it hands out.
 */
#include "editor/display/PendingLines.h"

#include <algorithm>
#include <cassert>

namespace Tessera::Internal {

PendingLines::PendingLines() {
    Reset(1);
}

void PendingLines::Reset(Line lineCount) {
    runs.ResetEmpty();
    runs.OpenSpace(0, std::max<Line>(lineCount, 0));
}

void PendingLines::LinesInserted(Line line, Line count) {
    if (count > 0)
        runs.OpenSpace(std::clamp<Line>(line, 0, LineCount()), count);
}

void PendingLines::LinesRemoved(Line line, Line count) {
    const auto [start, end] = Clamped(line, line + count);
    if (end > start)
        runs.CloseRange(start, end - start);
}

std::pair<Line, Line> PendingLines::Clamped(Line start, Line end) const noexcept {
    const Line lines = LineCount();
    start = std::clamp<Line>(start, 0, lines);
    // The end is held at or above the clamped start, so a reversed stretch comes out empty: 5 .. 3
    // gives {5, 5} in a longer document.
    return {start, std::clamp<Line>(end, start, lines)};
}

bool PendingLines::Add(Line start, Line end) {
    const auto [first, last] = Clamped(start, end);
    return runs.PaintRange(first, waits, last - first).changed;
}

void PendingLines::Remove(Line start, Line end) {
    const auto [first, last] = Clamped(start, end);
    runs.PaintRange(first, 0, last - first);
}

void PendingLines::Clear() {
    // The line count is read before Reset empties the runs, so the length survives.
    Reset(LineCount());
}

bool PendingLines::Empty() const noexcept {
    return runs.IsSingleRunOf(0);
}

std::pair<Line, Line> PendingLines::RunFrom(Line line) const noexcept {
    const Line lines = LineCount();
    // Runs of equal value are merged, so a waiting run is at most one run away.
    for (Line at = std::max<Line>(line, 0); at < lines; at = runs.RunEndAt(at)) {
        if (runs.ValueAtPosition(at) == waits)
            return {at, runs.RunEndAt(at)};
    }
    return {0, 0};
}

std::pair<Line, Line> PendingLines::Take(Line start, Line firstBefore, Line joinBefore, Line joinGap) {
    const auto [first, firstEnd] = RunFrom(start);
    if (firstEnd <= first || first >= firstBefore)
        return {0, 0};
    Line last = firstEnd;
    for (auto run = RunFrom(last); run.second > run.first && (run.first < joinBefore || run.first - last <= joinGap);
         run = RunFrom(run.second))
        last = run.second;
    Remove(first, last);
    return {first, last};
}

std::pair<Line, Line> PendingLines::TakeFirst(Line joinGap) {
    return Take(0, LineCount(), 0, joinGap);
}

std::pair<Line, Line> PendingLines::TakeWithin(Line start, Line end) {
    return Take(start, end, end, 0);
}

void PendingLines::CheckInvariants() const {
#ifndef NDEBUG
    for (Line run = 0; run < runs.RunCount(); run++)
        assert(runs.RunValue(run) == 0 || runs.RunValue(run) == waits);
#endif
}

} // namespace Tessera::Internal
