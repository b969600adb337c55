/*
 * Tracks which ranges up to an end position still hold older styling after edits, as a small
 * sorted array of the stretches that do not. NoteEdit folds a change in through Absorb and Bound,
 * or shortens the kept range with CutAt; StyledUpTo drops what styling has passed, while RunAfter
 * and KeepsLineEnd read the result. Stretches stay strictly apart and within end, which the
 * merging and the lookups rely on.
 */
#include "document/lines/KeptStyles.h"

#include <algorithm>
#include <cassert>

namespace Tessera::Internal {

void KeptStyles::Forget() noexcept {
    count = 0;
    end = 0;
}

// With styledTo 100, end 500 and an edit at 40 that removes 1 byte and inserts 3, the place where
// the passes meet goes in as [100, 100] and the edit as [40, 43]; the former then moves to [102,
// 102] and end becomes 502.
void KeptStyles::NoteEdit(Position styledTo, Position position, Position inserted, Position removed,
                          bool joinsLines) noexcept {
    const Position validEnd = std::max(styledTo, end);
    if (validEnd <= position)
        return;
    if (position < styledTo && styledTo < end) {
        Absorb(styledTo, 0, 0, false);
        // The array has one spare slot, so the count must be back within the bound before the
        // second Absorb can add another.
        Bound();
    }
    end = validEnd;
    if (AddSaturated(position, removed) >= validEnd) {
        // What the edit leaves after it is kept no longer.
        CutAt(position);
        CheckInvariants();
        return;
    }
    Absorb(position, inserted, removed, joinsLines);
    end = AddSaturated(end, inserted) - removed;
    Bound();
    CheckInvariants();
}

// Stretch [10, 20] met by an edit at 15 that removes 2 and inserts 5 gives [10, 23]: its end lies
// past the removed bytes, so it moves by 3.
void KeptStyles::Absorb(Position position, Position inserted, Position removed, bool joinsLines) noexcept {
    const Position editEnd = AddSaturated(position, removed);
    const Position shift = inserted - removed;
    Stretch added{.start = position, .end = AddSaturated(position, inserted), .joinsLines = joinsLines};
    std::size_t first = 0;
    // Only a stretch that ends strictly before the edit is passed over; one that just touches it
    // merges, which keeps neighbours apart.
    while (first < count && stretches[first].end < position)
        first++;
    std::size_t last = first;
    for (; last < count && stretches[last].start <= editEnd; last++) {
        const Stretch &met = stretches[last];
        added.start = std::min(added.start, met.start);
        if (met.end > editEnd)
            added.end = std::max(added.end, met.end + shift);
        added.joinsLines = added.joinsLines || met.joinsLines;
    }
    for (std::size_t k = last; k < count; k++) {
        stretches[k].start += shift;
        stretches[k].end += shift;
    }
    if (first == last) {
        std::copy_backward(stretches.begin() + first, stretches.begin() + count, stretches.begin() + count + 1);
        count++;
    } else {
        Erase(first + 1, last);
    }
    stretches[first] = added;
}

void KeptStyles::Erase(std::size_t first, std::size_t last) noexcept {
    std::copy(stretches.begin() + last, stretches.begin() + count, stretches.begin() + first);
    count -= last - first;
}

void KeptStyles::Bound() noexcept {
    while (count > maxStretches) {
        std::size_t nearest = 0;
        for (std::size_t k = 1; k + 1 < count; k++) {
            if (stretches[k + 1].start - stretches[k].end < stretches[nearest + 1].start - stretches[nearest].end)
                nearest = k;
        }
        Stretch &merged = stretches[nearest];
        const Stretch &next = stretches[nearest + 1];
        merged.end = next.end;
        merged.joinsLines = merged.joinsLines || next.joinsLines;
        Erase(nearest + 1, nearest + 2);
    }
}

// Stretches [10, 20] and [50, 60] with end 100 give {20, 50} for 15 and {60, 100} for 60.
KeptStyles::Run KeptStyles::RunAfter(Position at) const noexcept {
    Position from = at;
    std::size_t k = 0;
    for (; k < count && stretches[k].start <= from; k++)
        from = std::max(from, stretches[k].end);
    if (from >= end)
        return {.from = from, .to = from};
    return {.from = from, .to = k < count ? stretches[k].start : end};
}

void KeptStyles::StyledUpTo(Position position, Position lineStart) noexcept {
    if (end <= position) {
        Forget();
        return;
    }
    std::size_t behind = 0;
    // A stretch ending right at lineStart stays, since KeepsLineEnd still counts it for this line.
    while (behind < count && stretches[behind].end < lineStart)
        behind++;
    Erase(0, behind);
}

void KeptStyles::CutAt(Position position) noexcept {
    while (count > 0 && stretches[count - 1].start >= position)
        count--;
    // A stretch across the cut holds no kept values, so the end falls back to its start: cutting
    // [30, 50] at 40 brings end down to 30.
    if (count > 0 && stretches[count - 1].end > position) {
        position = stretches[count - 1].start;
        count--;
    }
    end = std::min(end, position);
}

bool KeptStyles::KeepsLineEnd(Position lineStart, Position nextLineStart) const noexcept {
    if (nextLineStart > end)
        return false;
    const std::span<const Stretch> all = Stretches();
    return std::none_of(all.begin(), all.end(), [&](const Stretch &stretch) {
        return stretch.joinsLines && stretch.start < nextLineStart && stretch.end >= lineStart;
    });
}

void KeptStyles::CheckInvariants() const noexcept {
#ifndef NDEBUG
    assert(count <= maxStretches);
    for (std::size_t k = 0; k < count; k++) {
        assert(stretches[k].start <= stretches[k].end);
        assert(stretches[k].end <= end);
        assert(k == 0 || stretches[k - 1].end < stretches[k].start);
    }
#endif
}

} // namespace Tessera::Internal
