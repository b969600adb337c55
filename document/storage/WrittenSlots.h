// The slots of a zeroed storage that may hold values other than zero, as a
// few ranges: the slots outside them still hold the zero the allocation gave
// them (their pages untouched), so moving or copying over them can be
// skipped. Styles written ahead far from the styled text stay a range of
// their own, and a gap moving between them moves neither the untouched
// slots nor their pages.
#pragma once

#include <algorithm>
#include <array>
#include <cassert>

#include "document/basics/Positions.h"

namespace Tessera::Internal {

class WrittenSlots {
public:
    // Past this many ranges the two nearest merge: the ranges may then take
    // in slots never written, never leave out one written.
    static constexpr int mostRanges = 8;

    struct Range {
        Position first = 0;
        Position end = 0;
    };

    void Clear() noexcept {
        count = 0;
        last = mostRanges;
    }

    // Slots first .. end-1 may now hold values other than zero.
    void Note(Position first, Position end) noexcept {
        // Most writes fall in the range written last (typing).
        if (end <= first || (last < count && ranges[last].first <= first && end <= ranges[last].end))
            return;
        NoteOutside(first, end);
    }
    // Slots first .. end-1 hold zero again.
    void Forget(Position first, Position end) noexcept {
        if (end <= first)
            return;
        last = mostRanges;
        for (int k = 0; k < count; k++) {
            Range &range = ranges[k];
            if (range.end <= first || range.first >= end)
                continue;
            if (range.first < first && range.end > end) {
                // Split in two around the slots.
                std::move_backward(ranges.begin() + k + 1, ranges.begin() + count, ranges.begin() + count + 1);
                ranges[k + 1] = Range{end, range.end};
                range.end = first;
                count++;
                break;
            }
            if (range.first < first) {
                range.end = first;
            } else if (range.end > end) {
                range.first = end;
            } else {
                std::move(ranges.begin() + k + 1, ranges.begin() + count, ranges.begin() + k);
                count--;
                k--;
            }
        }
        if (count > mostRanges)
            MergeNearest();
        CheckInvariants();
    }

    // Calls fn(first, end) for each part of [first, end) inside a range, in order.
    template <typename Fn>
    void ForEachWithin(Position first, Position end, Fn &&fn) const {
        for (int k = 0; k < count && ranges[k].first < end; k++) {
            const Position from = std::max(first, ranges[k].first);
            const Position to = std::min(end, ranges[k].end);
            if (from < to)
                fn(from, to);
        }
    }

    bool Meets(Position first, Position end) const noexcept {
        bool met = false;
        ForEachWithin(first, end, [&](Position, Position) { met = true; });
        return met;
    }

    // How many slots the ranges hold.
    Position Slots() const noexcept {
        Position slots = 0;
        for (int k = 0; k < count; k++)
            slots += ranges[k].end - ranges[k].first;
        return slots;
    }

    int Count() const noexcept { return count; }
    const Range &operator[](int k) const noexcept { return ranges[k]; }

    void CheckInvariants() const noexcept {
#ifndef NDEBUG
        assert(count >= 0 && count <= mostRanges);
        for (int k = 0; k < count; k++) {
            assert(ranges[k].first < ranges[k].end);
            assert(k == 0 || ranges[k - 1].end < ranges[k].first);
        }
#endif
    }

private:
    // Note for slots not all in the range written last.
    void NoteOutside(Position first, Position end) noexcept {
        // Or just after it.
        if (last < count) {
            Range &range = ranges[last];
            if (range.first <= first && first <= range.end && (last + 1 == count || end < ranges[last + 1].first)) {
                range.end = end;
                return;
            }
        }
        // Ranges wholly before it stay; those it meets or touches join it.
        int k = 0;
        while (k < count && ranges[k].end < first)
            k++;
        int after = k;
        while (after < count && ranges[after].first <= end) {
            first = std::min(first, ranges[after].first);
            end = std::max(end, ranges[after].end);
            after++;
        }
        // Ranges k .. after-1 become the one range at k.
        const int joined = after - k;
        if (joined == 0) {
            std::move_backward(ranges.begin() + k, ranges.begin() + count, ranges.begin() + count + 1);
            count++;
        } else if (joined > 1) {
            std::move(ranges.begin() + after, ranges.begin() + count, ranges.begin() + k + 1);
            count -= joined - 1;
        }
        ranges[k] = Range{first, end};
        last = k;
        if (count > mostRanges)
            MergeNearest();
        CheckInvariants();
    }

    void MergeNearest() noexcept {
        int nearest = 0;
        for (int k = 1; k + 1 < count; k++) {
            if (ranges[k + 1].first - ranges[k].end < ranges[nearest + 1].first - ranges[nearest].end)
                nearest = k;
        }
        ranges[nearest].end = ranges[nearest + 1].end;
        std::move(ranges.begin() + nearest + 2, ranges.begin() + count, ranges.begin() + nearest + 1);
        count--;
        last = nearest;
    }

    // One more than the most kept, for the range that makes two merge.
    std::array<Range, mostRanges + 1> ranges{};
    int count = 0;
    // The range written last, or mostRanges for none.
    int last = mostRanges;
};

} // namespace Tessera::Internal
