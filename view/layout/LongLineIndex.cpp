#include "view/layout/LongLineIndex.h"

#include <algorithm>
#include <cassert>

namespace Tessera::Internal {

void LongLineIndex::Reset(bool wraps_) noexcept {
    pieces.Clear();
    wraps = wraps_;
    confirmed = 0;
    end = 0;
    endX = 0.0;
    firstSubLines.assign(1, 0);
    firstSubLinesValid = 0;
}

int LongLineIndex::PieceOfOffset(int offset) const noexcept {
    return pieces.PieceOfOffset(offset);
}

int LongLineIndex::PieceOfX(double x) const noexcept {
    return LastIndexAtOrBefore(PieceCount(), x, [this](int k) { return XOf(k); });
}

int LongLineIndex::FirstSubLineOf(int k) const noexcept {
    assert(firstSubLines.size() == static_cast<std::size_t>(PieceCount()) + 1);
    if (firstSubLinesValid == 0)
        firstSubLines[0] = 0;
    for (int j = std::max(firstSubLinesValid, 1); j <= k; j++)
        firstSubLines[Index(j)] = firstSubLines[Index(j - 1)] + 1 + static_cast<int>(SubLineOffsetsOf(j - 1).size());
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
    const int k = LastIndexAtOrBefore(n, s, [this](int piece) { return FirstSubLineOf(piece); });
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
    const int k = confirmed;
    if (k == PieceCount())
        pieces.Append(Pieces::Piece{.start = end, .reach = end, .stale = true, .contents = {.x = endX}});
    Pieces::Piece &piece = pieces.Settled(k);
    piece.contents.subLineOffsets = measured.subLineOffsets;
    piece.contents.hasTab = measured.hasTab;
    piece.reach = measured.reach;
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
    pieces.Erase(j, overrun);
    SubLineCountsChangedFrom(k);
    if (j < PieceCount() && StartOf(j) == next) {
        if (XOf(j) == nextX) {
            // Measuring met the carried pieces where they started, at their
            // x: they hold, up to one that changed.
            confirmed = pieces.FirstStaleFrom(j);
            CheckInvariants();
            return;
        }
        // The same start, another x: pieces whose contents do not hang on x
        // hold, their x moved; the first that does is measured again.
        const double delta = nextX - XOf(j);
        pieces.ContentsOf(j).x = nextX;
        while (confirmed < PieceCount() && !pieces.IsStale(confirmed) && !pieces.ContentsOf(confirmed).hasTab) {
            if (confirmed + 1 < PieceCount())
                pieces.ContentsOf(confirmed + 1).x += delta;
            else
                endX += delta;
            confirmed++;
        }
        if (confirmed < PieceCount())
            pieces.SetStale(confirmed, true);
        CheckInvariants();
        return;
    }
    if (j < PieceCount() || end > next) {
        // Carried pieces go on past the new end: a piece starts there, with
        // the sub-lines carried over until it is measured.
        Pieces::Piece carrier{.start = next, .reach = next, .stale = true, .contents = {.x = nextX}};
        for (const int start : carried)
            carrier.contents.subLineOffsets.push_back(start - next);
        pieces.Insert(j, std::move(carrier));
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
    pieces.Append(
        Pieces::Piece{.start = end,
                      .reach = measured.reach,
                      .stale = false,
                      .contents = {.x = endX, .hasTab = measured.hasTab, .subLineOffsets = measured.subLineOffsets}});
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
    // Sub-lines after the edit move with the text; those in removed text go.
    const int edited = PieceOfOffset(offset);
    {
        const int start = StartOf(edited);
        std::vector<int> &offsets = pieces.ContentsOf(edited).subLineOffsets;
        std::vector<int> kept;
        kept.reserve(offsets.size());
        for (const int relative : offsets) {
            const int at = start + relative;
            int moved = at;
            if (at > offset) {
                if (at - offset < removed)
                    continue;
                moved = at + delta;
            }
            if (moved > start && (kept.empty() || start + kept.back() < moved))
                kept.push_back(moved - start);
        }
        offsets = std::move(kept);
    }
    confirmed = std::min(confirmed, pieces.NoteEdit(offset, removed, inserted));
    SubLineCountsChangedFrom(edited);
    if (end - offset >= removed)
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
    confirmed = std::min(confirmed, pieces.MarkStale(offset, Position{offset} + std::max(length, 0)));
}

void LongLineIndex::CheckInvariants() const noexcept {
#ifndef NDEBUG
    assert(confirmed >= 0 && confirmed <= PieceCount());
    pieces.CheckInvariants();
    for (int k = 0; k < PieceCount(); k++) {
        const std::vector<int> &offsets = SubLineOffsetsOf(k);
        for (std::size_t i = 0; i < offsets.size(); i++)
            assert(offsets[i] > (i == 0 ? 0 : offsets[i - 1]));
    }
    assert(PieceCount() == 0 || end >= StartOf(PieceCount() - 1));
#endif
}

} // namespace Tessera::Internal
