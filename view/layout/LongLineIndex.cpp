/*
 * Tracks how far a long line has been measured and answers where an offset, an x or a sub-line
 * lies in it. Pieces lie in text order: the caller measures from ResumeStart() and ResumeX() and
 * hands the result to Record, which settles that piece and reconciles those after it. Extend and
 * SkipTo add pieces at the end, while NoteEdit, NoteRestyle and DropFrom can pull confirmed back.
 * Sub-line numbers come from sums filled in on demand, so a change to the pieces or their
 * sub-lines must be followed by SubLineCountsChangedFrom before the next lookup.
 */
#include "view/layout/LongLineIndex.h"

#include <algorithm>
#include <cassert>

#include "document/storage/PartitionList.h"

namespace Tessera::Internal {

void LongLineIndex::Reset(bool wraps_) noexcept {
    pieces.Clear();
    wraps = wraps_;
    confirmed = 0;
    end = 0;
    endX = 0.0;
    // The sums have one entry more than there are pieces, as the last one is the total.
    firstSubLines.assign(1, 0);
    firstSubLinesValid = 0;
}

int LongLineIndex::PieceOfOffset(int offset) const noexcept {
    return pieces.PieceOfOffset(offset);
}

int LongLineIndex::PieceOfX(double x) const noexcept {
    return LastIndexAtOrBefore(PieceCount(), x, [this](int k) { return XOf(k); });
}

// A piece counts one sub-line for its start, plus those listed, plus those estimated: two pieces
// with 2 and 0 listed give the sums 0, 3 and 4. k may equal PieceCount(), which gives the total.
// Entries below firstSubLinesValid are reused.
int LongLineIndex::FirstSubLineOf(int k) const noexcept {
    assert(firstSubLines.size() == static_cast<std::size_t>(PieceCount()) + 1);
    if (firstSubLinesValid == 0)
        firstSubLines[0] = 0;
    for (int j = std::max(firstSubLinesValid, 1); j <= k; j++) {
        const Measures &before = pieces.ContentsOf(j - 1);
        firstSubLines[Index(j)] =
            firstSubLines[Index(j - 1)] + 1 + static_cast<int>(before.subLineOffsets.size()) + before.estimatedSubLines;
    }
    firstSubLinesValid = std::max(firstSubLinesValid, k + 1);
    return firstSubLines[Index(k)];
}

// Call it after pieces were added or erased, not before: the size is taken from their count, and
// FirstSubLineOf asserts that it matches.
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
    // The first sub-line past the measured ones stands for the unmeasured rest and starts at end;
    // higher numbers give the line's length.
    if (s >= measured)
        return s == measured && end < length ? end : length;
    const int k = LastIndexAtOrBefore(n, s, [this](int piece) { return FirstSubLineOf(piece); });
    const int j = s - FirstSubLineOf(k);
    const std::vector<int> &offsets = SubLineOffsetsOf(k);
    if (j == 0)
        return StartOf(k);
    if (j <= static_cast<int>(offsets.size()))
        return StartOf(k) + offsets[Index(j - 1)];
    // Among sub-lines not measured yet, spread evenly past those listed.
    const int from = offsets.empty() ? StartOf(k) : StartOf(k) + offsets.back();
    const int spread = j - static_cast<int>(offsets.size());
    const int estimated = pieces.ContentsOf(k).estimatedSubLines;
    // A piece from 1000 to 1900 with nothing listed and 2 estimated has steps of 300, so its
    // sub-lines start at 1000, 1300 and 1600.
    const double step = static_cast<double>(PieceEnd(k) - from) / (estimated + 1);
    return from + static_cast<int>(step * spread);
}

int LongLineIndex::PieceEnd(int k) const noexcept {
    return k + 1 < PieceCount() ? StartOf(k + 1) : end;
}

int LongLineIndex::SubLineOfOffset(int offset, int length) const noexcept {
    if (!wraps || PieceCount() == 0)
        return 0;
    if (offset >= end && end < length)
        return FirstSubLineOf(PieceCount());
    const int k = PieceOfOffset(offset);
    const std::vector<int> &offsets = SubLineOffsetsOf(k);
    // An offset that is exactly a sub-line's start belongs to that sub-line, not to the one before
    // it.
    const auto after = std::upper_bound(offsets.begin(), offsets.end(), offset - StartOf(k));
    const int listed = static_cast<int>(after - offsets.begin());
    const int estimated = pieces.ContentsOf(k).estimatedSubLines;
    if (estimated == 0 || listed < static_cast<int>(offsets.size()))
        return FirstSubLineOf(k) + listed;
    const int from = offsets.empty() ? StartOf(k) : StartOf(k) + offsets.back();
    const double step = static_cast<double>(PieceEnd(k) - from) / (estimated + 1);
    // Reverses the spread of SubLineStart: in a piece from 1000 to 1900 with 2 estimated, offset
    // 1650 gives 650 / 300, so 2. The cap keeps offset 1900 at 2 instead of 3, and a step of 0,
    // with no text to spread over, is not divided by.
    const int spread = step > 0 ? std::min(static_cast<int>((offset - from) / step), estimated) : 0;
    return FirstSubLineOf(k) + listed + spread;
}

void LongLineIndex::Record(const Measured &measured) {
    const int k = confirmed;
    // When all pieces are confirmed there is none to settle yet, so an empty one is added at end
    // for the steps below to fill.
    if (k == PieceCount())
        pieces.Append(Pieces::Piece{.start = end, .reach = end, .stale = true, .contents = {.x = endX}});
    // Of the sub-lines taken for text jumped over, those past the measured
    // piece's end stay with the text still to measure.
    bool jumpedOverLeft = false;
    int leftEstimate = 0;
    // The estimate shrinks with the text left: 10 sub-lines over 2000 to 3000, measured up to
    // 2400, leave 10 * 600 / 1000 = 6. It is read here because settling the piece clears it.
    if (const Measures &before = pieces.ContentsOf(k); before.jumpedOver) {
        const int pieceEnd = PieceEnd(k);
        const int from = StartOf(k);
        jumpedOverLeft = measured.next < pieceEnd;
        if (jumpedOverLeft)
            leftEstimate = static_cast<int>(static_cast<double>(before.estimatedSubLines) * (pieceEnd - measured.next) /
                                            static_cast<double>(pieceEnd - from));
    }
    Pieces::Piece &piece = pieces.Settled(k);
    piece.contents.jumpedOver = false;
    piece.contents.estimatedSubLines = 0;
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
    // Sub-line starts are gathered as offsets in the line, since the pieces they were relative to
    // are about to go. One at next itself is left out: the piece starting there counts it.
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
        // With nextX 512 where the carried piece had 500, each piece without a tab passes 12 on to
        // the next one's x, or to endX after the last. The piece the loop stops at has had its x
        // corrected by then.
        while (confirmed < PieceCount() && !pieces.IsStale(confirmed) && !pieces.ContentsOf(confirmed).hasTab) {
            if (confirmed + 1 < PieceCount())
                pieces.ContentsOf(confirmed + 1).x += delta;
            else
                endX += delta;
            confirmed++;
        }
        // Without the mark, a piece with a tab would pass for unchanged, and a later Record could
        // confirm it with widths that belong to its old x.
        if (confirmed < PieceCount())
            pieces.SetStale(confirmed, true);
        CheckInvariants();
        return;
    }
    if (j < PieceCount() || end > next) {
        // Carried pieces go on past the new end: a piece starts there, with
        // the sub-lines carried over until it is measured.
        Pieces::Piece carrier{
            .start = next,
            .reach = next,
            .stale = true,
            .contents = {.x = nextX, .jumpedOver = jumpedOverLeft, .estimatedSubLines = leftEstimate}};
        for (const int start : carried)
            carrier.contents.subLineOffsets.push_back(start - next);
        // It goes in at index confirmed, so measuring resumes with it.
        pieces.Insert(j, std::move(carrier));
        SubLineCountsChangedFrom(k);
        CheckInvariants();
        return;
    }
    // Nothing carried lies past next, so the measured part ends there.
    end = next;
    endX = nextX;
    CheckInvariants();
}

void LongLineIndex::Extend(const Measured &measured) {
    if (confirmed == PieceCount()) {
        Record(measured);
        return;
    }
    // Some earlier piece is still unconfirmed. The new one is not stale, so Record can take it
    // over once measuring reaches its start, moving its x if the jump estimated it wrongly.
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

// confirmed stays as it is, so measuring comes to this piece once those before it are confirmed. A
// negative subLines counts as 0.
void LongLineIndex::SkipTo(int start, double x, int subLines) {
    assert(start > end);
    pieces.Append(Pieces::Piece{
        .start = end,
        .reach = end,
        .stale = true,
        .contents = {.x = endX, .hasTab = true, .jumpedOver = true, .estimatedSubLines = std::max(subLines, 0)}});
    SubLineCountsChangedFrom(PieceCount() - 1);
    end = start;
    // An estimate left of endX is not taken, as PieceOfX needs x to rise with the pieces.
    endX = std::max(x, endX);
    CheckInvariants();
}

int LongLineIndex::SkippedPiece() const noexcept {
    // Confirmed pieces need no look: text jumped over stays stale until Record settles its piece
    // and clears the mark.
    for (int k = confirmed; k < PieceCount(); k++) {
        if (JumpedOver(k))
            return k;
    }
    return -1;
}

void LongLineIndex::DropFrom(int k) {
    // A k of -1, as SkippedPiece gives when there is none, changes nothing.
    if (k < 0 || k >= PieceCount())
        return;
    end = StartOf(k);
    endX = XOf(k);
    pieces.Erase(k, PieceCount());
    confirmed = std::min(confirmed, k);
    SubLineCountsChangedFrom(std::max(k - 1, 0));
    CheckInvariants();
}

void LongLineIndex::NoteEdit(int offset, int removed, int inserted) {
    const int n = PieceCount();
    const int delta = inserted - removed;
    // An edit past both end and the text the last piece read touches nothing measured.
    if (n == 0 || (offset > end && offset > ReachOf(n - 1))) {
        if (end > offset)
            end = std::max(end + delta, offset);
        return;
    }
    // Sub-lines after the edit move with the text; those in removed text go.
    const int edited = PieceOfOffset(offset);
    {
        // In place, with no new list: those before the edit stay, those in
        // removed text go, the rest move by one shift, and a sub-line that
        // then starts no later than the one before it (or the piece) goes.
        const int start = StartOf(edited);
        std::vector<int> &offsets = pieces.ContentsOf(edited).subLineOffsets;
        // With sub-lines at 20, 50 and 80, replacing 30 bytes at 30 by 5 drops 50 and moves 80 to
        // 55. Removing 60 bytes at 20 instead brings 80 down to 20, where a sub-line starts
        // already, so it goes too.
        const auto after = std::upper_bound(offsets.begin(), offsets.end(), offset - start);
        const auto beyondRemoved = std::lower_bound(after, offsets.end(), offset - start + removed);
        const auto moved = offsets.erase(after, beyondRemoved);
        AddToStarts(offsets.data() + (moved - offsets.begin()), offsets.end() - moved, delta);
        const int previous = moved == offsets.begin() ? 0 : *(moved - 1);
        offsets.erase(moved,
                      std::find_if(moved, offsets.end(), [previous](int relative) { return relative > previous; }));
    }
    // Follows the sub-line changes above, which count from the piece's start as it was before the
    // edit.
    confirmed = std::min(confirmed, pieces.NoteEdit(offset, removed, inserted));
    SubLineCountsChangedFrom(edited);
    // Text removed wholly before end moves it by delta; a removal reaching past end cuts it back
    // to offset. With end 1000, removing 30 bytes at 990 leaves 990.
    if (end - offset >= removed)
        end += delta;
    else if (end > offset)
        end = offset;
    end = std::max(end, StartOf(PieceCount() - 1));
    CheckInvariants();
}

// Starts and sub-line lists are not changed here, so the sums stand and lookups go on giving the
// old sub-lines until the pieces are measured again.
void LongLineIndex::NoteRestyle(int offset, int length) {
    const int n = PieceCount();
    if (n == 0 || (offset > end && offset > ReachOf(n - 1)))
        return;
    confirmed = std::min(confirmed, pieces.MarkStale(offset, Position{offset} + std::max(length, 0)));
}

// Walks all pieces and their sub-lines after each change, in debug builds only. Offsets must rise
// strictly from above 0, because a piece's own start is counted apart from its list.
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
