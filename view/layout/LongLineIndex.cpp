#include "view/layout/LongLineIndex.h"

#include <algorithm>
#include <cassert>

namespace Tessera::Internal {

namespace {

// The last index below count whose key is at or before value (0 when none).
template <typename Value, typename Key>
int LastAtOrBefore(int count, Value value, Key key) noexcept {
    int low = 0;
    int high = count - 1;
    while (low < high) {
        const int middle = low + (high - low + 1) / 2;
        if (value < key(middle))
            high = middle - 1;
        else
            low = middle;
    }
    return std::max(low, 0);
}

} // namespace

void LongLineIndex::Reset(bool wraps_) noexcept {
    pieces.clear();
    wraps = wraps_;
    confirmed = 0;
    end = 0;
    endX = 0.0;
    pendingFrom = 0;
    pendingDelta = 0;
    firstSubLines.assign(1, 0);
    firstSubLinesValid = 0;
}

void LongLineIndex::ShiftFrom(int k, int delta) noexcept {
    if (delta == 0 || k >= PieceCount())
        return;
    if (pendingDelta == 0) {
        pendingFrom = k;
        pendingDelta = delta;
        return;
    }
    // One pending shift at a time: the pieces between the two points take
    // theirs now, whichever way the new point lies.
    if (k >= pendingFrom) {
        for (int j = pendingFrom; j < k; j++) {
            pieces[Index(j)].start += pendingDelta;
            pieces[Index(j)].reach += pendingDelta;
        }
        pendingFrom = k;
        pendingDelta += delta;
    } else {
        for (int j = k; j < pendingFrom; j++) {
            pieces[Index(j)].start += delta;
            pieces[Index(j)].reach += delta;
        }
        pendingDelta += delta;
    }
}

void LongLineIndex::SettlePending() noexcept {
    if (pendingDelta != 0) {
        for (int j = pendingFrom; j < PieceCount(); j++) {
            pieces[Index(j)].start += pendingDelta;
            pieces[Index(j)].reach += pendingDelta;
        }
    }
    pendingFrom = 0;
    pendingDelta = 0;
}

int LongLineIndex::FirstStaleFrom(int k) const noexcept {
    while (k < PieceCount() && !pieces[Index(k)].stale)
        k++;
    return k;
}

int LongLineIndex::PieceOfOffset(int offset) const noexcept {
    return LastAtOrBefore(PieceCount(), offset, [this](int k) { return StartOf(k); });
}

int LongLineIndex::PieceOfX(double x) const noexcept {
    return LastAtOrBefore(PieceCount(), x, [this](int k) { return XOf(k); });
}

int LongLineIndex::FirstSubLineOf(int k) const noexcept {
    assert(firstSubLines.size() == static_cast<std::size_t>(PieceCount()) + 1);
    if (firstSubLinesValid == 0)
        firstSubLines[0] = 0;
    for (int j = std::max(firstSubLinesValid, 1); j <= k; j++)
        firstSubLines[Index(j)] =
            firstSubLines[Index(j - 1)] + 1 + static_cast<int>(pieces[Index(j - 1)].subLineOffsets.size());
    firstSubLinesValid = std::max(firstSubLinesValid, k + 1);
    return firstSubLines[Index(k)];
}

void LongLineIndex::SubLineCountsChangedFrom(int k) {
    // The first sub-line of piece k sums the pieces before it: it still holds.
    firstSubLines.resize(static_cast<std::size_t>(PieceCount()) + 1);
    firstSubLinesValid = std::min(firstSubLinesValid, k + 1);
}

int LongLineIndex::SubLineCount(int length) const noexcept {
    if (!wraps)
        return 1;
    return FirstSubLineOf(PieceCount()) + (end < length ? 1 : 0);
}

int LongLineIndex::SubLineStart(int s, int length) const noexcept {
    if (s < 1)
        return 0;
    if (!wraps)
        return length;
    const int n = PieceCount();
    const int measured = FirstSubLineOf(n);
    if (s >= measured)
        return s == measured && end < length ? end : length;
    const int k = LastAtOrBefore(n, s, [this](int piece) { return FirstSubLineOf(piece); });
    const int j = s - FirstSubLineOf(k);
    return j == 0 ? StartOf(k) : StartOf(k) + SubLineOffsetsOf(k)[Index(j - 1)];
}

int LongLineIndex::SubLineOfOffset(int offset, int length) const noexcept {
    if (!wraps || PieceCount() == 0)
        return 0;
    if (offset >= end && end < length)
        return FirstSubLineOf(PieceCount());
    const int k = PieceOfOffset(offset);
    const std::vector<int> &offsets = SubLineOffsetsOf(k);
    const auto after = std::upper_bound(offsets.begin(), offsets.end(), offset - StartOf(k));
    return FirstSubLineOf(k) + static_cast<int>(after - offsets.begin());
}

void LongLineIndex::Record(const Measured &measured) {
    SettlePending();
    const int k = confirmed;
    if (k == PieceCount())
        pieces.push_back(
            Piece{.start = end, .x = endX, .reach = end, .hasTab = true, .stale = true, .subLineOffsets = {}});
    Piece &piece = pieces[Index(k)];
    piece.subLineOffsets = measured.subLineOffsets;
    piece.reach = measured.reach;
    piece.hasTab = measured.hasTab;
    piece.stale = false;
    confirmed = k + 1;
    SubLineCountsChangedFrom(k);
    const int next = measured.next;
    const double nextX = measured.nextX;
    // Carried pieces the new one ran over go; the sub-lines they held past
    // its end stay until that part is measured.
    std::vector<int> carried;
    const int j = k + 1;
    int overrun = j;
    while (overrun < PieceCount() && StartOf(overrun) < next) {
        const int start = StartOf(overrun);
        for (const int offset : SubLineOffsetsOf(overrun))
            if (start + offset > next)
                carried.push_back(start + offset);
        overrun++;
    }
    pieces.erase(pieces.begin() + j, pieces.begin() + overrun);
    SubLineCountsChangedFrom(k);
    if (j < PieceCount() && StartOf(j) == next) {
        if (XOf(j) == nextX) {
            // Measuring met the carried pieces where they started, at their
            // x: they hold, up to one that changed.
            confirmed = FirstStaleFrom(j);
            CheckInvariants();
            return;
        }
        // The same start, another x: pieces whose contents do not hang on x
        // hold, their x moved; the first that does is measured again.
        const double delta = nextX - XOf(j);
        pieces[Index(j)].x = nextX;
        while (confirmed < PieceCount() && !pieces[Index(confirmed)].stale && !pieces[Index(confirmed)].hasTab) {
            if (confirmed + 1 < PieceCount())
                pieces[Index(confirmed + 1)].x += delta;
            else
                endX += delta;
            confirmed++;
        }
        if (confirmed < PieceCount())
            pieces[Index(confirmed)].stale = true;
        CheckInvariants();
        return;
    }
    if (j < PieceCount() || end > next) {
        // Carried pieces go on past the new end: a piece starts there, with
        // the sub-lines carried over until it is measured.
        Piece carrier{.start = next, .x = nextX, .reach = next, .hasTab = true, .stale = true, .subLineOffsets = {}};
        for (const int start : carried)
            carrier.subLineOffsets.push_back(start - next);
        pieces.insert(pieces.begin() + j, std::move(carrier));
        SubLineCountsChangedFrom(k);
        CheckInvariants();
        return;
    }
    end = next;
    endX = nextX;
    CheckInvariants();
}

void LongLineIndex::Extend(const Measured &measured) {
    if (confirmed == PieceCount()) {
        Record(measured);
        return;
    }
    SettlePending();
    pieces.push_back(Piece{.start = end,
                           .x = endX,
                           .reach = measured.reach,
                           .hasTab = measured.hasTab,
                           .stale = false,
                           .subLineOffsets = measured.subLineOffsets});
    SubLineCountsChangedFrom(PieceCount() - 1);
    end = measured.next;
    endX = measured.nextX;
    CheckInvariants();
}

void LongLineIndex::NoteEdit(int offset, int removed, int inserted) {
    const int n = PieceCount();
    const int delta = inserted - removed;
    if (n == 0 || (offset > end && offset > ReachOf(n - 1))) {
        if (end > offset)
            end = std::max(end + delta, offset);
        return;
    }
    const int edited = PieceOfOffset(offset);
    int first = edited;
    while (first > 0 && ReachOf(first - 1) >= offset)
        first--;
    confirmed = std::min(confirmed, first);
    for (int k = first; k <= edited; k++)
        pieces[Index(k)].stale = true;
    // Sub-lines after the edit move with the text; those in removed text go.
    {
        const int start = StartOf(edited);
        std::vector<int> &offsets = pieces[Index(edited)].subLineOffsets;
        std::vector<int> kept;
        kept.reserve(offsets.size());
        for (const int relative : offsets) {
            const int at = start + relative;
            int moved = at;
            if (at > offset) {
                if (at < offset + removed)
                    continue;
                moved = at + delta;
            }
            if (moved > start && (kept.empty() || start + kept.back() < moved))
                kept.push_back(moved - start);
        }
        offsets = std::move(kept);
        SubLineCountsChangedFrom(edited);
    }
    // Later pieces starting in removed text (or where the edited piece now
    // starts) go; the rest move with the text.
    const int after = edited + 1;
    int last = after;
    while (last < n && (StartOf(last) < offset + removed || StartOf(last) + delta <= StartOf(edited)))
        last++;
    if (last > after) {
        SettlePending();
        pieces.erase(pieces.begin() + after, pieces.begin() + last);
        SubLineCountsChangedFrom(edited);
    }
    ShiftFrom(after, delta);
    if (end >= offset + removed)
        end += delta;
    else if (end > offset)
        end = offset;
    end = std::max(end, StartOf(PieceCount() - 1));
    CheckInvariants();
}

void LongLineIndex::NoteRestyle(int offset, int length) {
    const int n = PieceCount();
    if (n == 0 || (offset > end && offset > ReachOf(n - 1)))
        return;
    const int restyled = PieceOfOffset(offset);
    int first = restyled;
    while (first > 0 && ReachOf(first - 1) >= offset)
        first--;
    confirmed = std::min(confirmed, first);
    const int last = PieceOfOffset(offset + std::max(length, 0));
    for (int k = first; k <= last; k++)
        pieces[Index(k)].stale = true;
}

void LongLineIndex::CheckInvariants() const noexcept {
#ifndef NDEBUG
    assert(confirmed >= 0 && confirmed <= PieceCount());
    for (int k = 0; k < PieceCount(); k++) {
        assert(k == 0 ? StartOf(k) == 0 : StartOf(k) > StartOf(k - 1));
        const std::vector<int> &offsets = SubLineOffsetsOf(k);
        for (std::size_t i = 0; i < offsets.size(); i++)
            assert(offsets[i] > (i == 0 ? 0 : offsets[i - 1]));
    }
    assert(PieceCount() == 0 || end >= StartOf(PieceCount() - 1));
#endif
}

} // namespace Tessera::Internal
