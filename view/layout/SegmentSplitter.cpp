/*
 * Walks a range of a laid-out line and hands out its segments one per call, left to right and
 * without gaps. The constructor picks the starting offset and, for drawing, gathers the extra
 * breaks, which AddBreak keeps in ascending order and Next uses up as it scans. Next ends a
 * segment at a style change, a represented character or an extra break, and hands out a long run
 * in pieces over several calls by means of subBreak. nextBreak is the scan position these steps
 * share, and a segment of length 0 tells the caller that the range is used up.
 */
#include "view/layout/SegmentSplitter.h"

#include <algorithm>
#include <string_view>

#include "document/TextDocument.h"
#include "document/storage/Decoration.h"
#include "document/storage/DecorationSet.h"
#include "document/text/UnicodeText.h"
#include "view/ViewModel.h"
#include "view/style/ViewSettings.h"

namespace Tessera::Internal {

SegmentSplitter::SegmentSplitter(const LaidOutLine &layout_, int rangeStart, int rangeEnd_, Position lineStartPosition,
                                 double xStart, int purpose, ViewModel &model, const ViewSettings *viewSettings,
                                 int limit)
    : layout(layout_), nextBreak(rangeStart), rangeEnd(rangeEnd_), collectionLimit(rangeEnd_),
      document(model.Document()), encodingFamily(model.Document().EncodingFamily()),
      representations(model.Representations()) {
    // Drawing may begin at xStart instead of the range start. Stepping back over bytes of the same
    // style makes the first segment begin where a style run does, or at rangeStart.
    if (xStart > 0) {
        nextBreak = layout.LastIndexAtOrBeforeX(xStart, rangeStart, rangeEnd);
        while (nextBreak > rangeStart && layout.styles[nextBreak - 1] == layout.styles[nextBreak])
            nextBreak--;
    }
    lastEnd = nextBreak;
    if (purpose == splitLayout) {
        if (limit < rangeEnd) {
            // A budget's worth on, no further than the range: the range may
            // end near the largest offset.
            const Position budgetEnd = std::min<Position>(AddSaturated(nextBreak, model.LayoutTotalBudget()), rangeEnd);
            // limit is the least to collect, and the budget can take it further. From offset 0 in
            // a range of 20000 with a budget of 5000, a limit of 100 gives 5000 and a limit of
            // 8000 gives 8000.
            const int collect = std::max(static_cast<int>(budgetEnd), limit);
            if (collect < rangeEnd)
                collectionLimit = collect;
        }
        // Layout gathers no extra breaks: nextExtraBreak stays -1, so styles and representations
        // alone bound the runs.
        return;
    }
    if ((purpose & splitSelection) && model.SelectionCount() > 0) {
        const ViewPosition lineStart{lineStartPosition, 0};
        const ViewPosition lineEnd{lineStartPosition + rangeEnd, 0};
        // A range that ends before the painted range adds no break there.
        const SelectionIndexSpan meeting = model.SelectionsMeeting(lineStartPosition + rangeStart, lineEnd.position);
        for (int r = meeting.first; r < meeting.last; r++) {
            const ViewSelectionRange part = model.SelectionRange(r).ClipTo(lineStart, lineEnd);
            if (part.caret.IsValid() && !part.Empty()) {
                AddBreak(static_cast<int>(part.Start().position - lineStartPosition));
                AddBreak(static_cast<int>(part.End().position - lineStartPosition));
            }
        }
        const ViewSelectionRange main = model.SelectionRange(model.MainSelectionIndex());
        if (viewSettings && (viewSettings->caretStyle & 0x20) && !main.Empty()) {
            // With the caret at the lower end of the main selection, the break after its character
            // sets that character apart. At the upper end the character before the caret is set
            // apart, unless it starts at the anchor.
            if (main.caret < main.anchor) {
                AddBreak(static_cast<int>(document.SnapOutsideCharacter(main.caret.position + 1, 1, true) -
                                          lineStartPosition));
            } else if (viewSettings->DrawsCaretInsideSelection(false, false)) {
                const Position p = document.SnapOutsideCharacter(main.caret.position - 1, -1, true);
                if (p > main.anchor.position)
                    AddBreak(static_cast<int>(p - lineStartPosition));
            }
        }
    }
    if ((purpose & splitIndicators) && viewSettings && viewSettings->anyIndicatorSetsTextColour) {
        for (const Decoration *decoration : document.Decorations().DrawList()) {
            const int indicator = decoration->IndicatorNumber();
            if (indicator < 0 || indicator >= indicatorCount ||
                !viewSettings->indicators[static_cast<std::size_t>(indicator)].setsTextColour)
                continue;
            // Run ends are where the decoration's value can change, so the walk goes from one to
            // the next. A run end that does not advance stops it, as the loop would otherwise
            // repeat forever.
            Position end = decoration->RunEndAt(lineStartPosition);
            while (end < lineStartPosition + rangeEnd) {
                AddBreak(static_cast<int>(end - lineStartPosition));
                const Position following = decoration->RunEndAt(end);
                if (following <= end)
                    break;
                end = following;
            }
        }
    }
    AddBreak(layout.edgeOffset);
    // The range end closes the list. For an empty range AddBreak drops it, the list may stay
    // empty, and nextExtraBreak is then -1.
    AddBreak(rangeEnd);
    nextExtraBreak = BreakCount() == 0 ? -1 : BreakAt(0);
}

// Inserts in ascending order without duplicates, and drops offsets the scan has already reached.
// Eight distinct breaks fit in the array; the ninth copies them to spilled and joins them there.
// From then on spilled holds the whole list, and its not being empty is what makes BreakCount and
// BreakAt read it.
void SegmentSplitter::AddBreak(int offset) {
    if (offset <= nextBreak)
        return;
    if (spilled.empty()) {
        int *const first = breaks.data();
        int *const last = first + breakCount;
        int *const at = std::lower_bound(first, last, offset);
        if (at != last && *at == offset)
            return;
        if (breakCount < inPlaceBreaks) {
            std::copy_backward(at, last, last + 1);
            *at = offset;
            breakCount++;
            return;
        }
        spilled.assign(first, last);
    }
    const auto at = std::lower_bound(spilled.begin(), spilled.end(), offset);
    if (at == spilled.end() || *at != offset)
        spilled.insert(at, offset);
}

// As an example, "ab", a represented tab and "c" in one style without extra breaks come out as a
// segment of length 2, the tab alone with its representation, and a segment of length 1.
LineSegment SegmentSplitter::Next() {
    if (subBreak >= 0) {
        // A long run is being handed out, and nextBreak already stands at its end. A run of 5000
        // bytes, if it can be cut at full length each time, gives four pieces of 1024 and a last
        // one of 904, which resets subBreak.
        const int remaining = nextBreak - subBreak;
        LineSegment piece{subBreak, remaining, nullptr};
        if (remaining > pieceLength) {
            piece.length =
                static_cast<int>(document.SafeSegmentLength(layout.text + subBreak, pieceLength, encodingFamily));
            // A piece of length 0 would leave subBreak in place and look like the end of the range
            // to the caller.
            if (piece.length <= 0)
                piece.length = pieceLength;
            subBreak += piece.length;
        } else {
            subBreak = -1;
        }
        lastEnd = piece.End();
        return piece;
    }
    const int prev = nextBreak;
    if (prev >= rangeEnd)
        return {prev, 0, nullptr};
    LineSegment segment{prev, 0, nullptr};
    bool ready = false;
    const OffsetArray<unsigned char> &styles = layout.styles;
    const auto byteAt = [&text = layout.text](int offset) { return static_cast<unsigned char>(text[offset]); };
    while (nextBreak < rangeEnd) {
        // Offset 0 has no byte before it whose style could be compared.
        if (nextBreak > 0) {
            // Plain ASCII inside a style run: nothing can break here, so the
            // run is skipped in a tight loop up to the next extra break.
            const unsigned char runStyle = styles[nextBreak - 1];
            const int runLimit = nextExtraBreak >= nextBreak && nextExtraBreak < rangeEnd ? nextExtraBreak : rangeEnd;
            int i = nextBreak;
            while (i < runLimit && styles[i] == runStyle && byteAt(i) < 0x80 && byteAt(i) != '\r' &&
                   !representations.MayStartWith(byteAt(i)))
                i++;
            nextBreak = i;
            if (i >= rangeEnd)
                break;
        }
        const unsigned char c = byteAt(nextBreak);
        int w = 1;
        if (c < 0x80) {
            // The pair counts as one character only when a representation for it exists, so that
            // the key below is packed from both bytes.
            if (c == '\r' && representations.HasCrLf() && nextBreak + 1 < rangeEnd &&
                layout.text[nextBreak + 1] == '\n')
                w = 2;
        } else if (encodingFamily == TextEncoding::utf8) {
            // Bytes 0x80 to 0xC1 cannot start a UTF-8 character. They and invalid sequences
            // advance by a single byte, so the bytes are looked up one at a time.
            if (c > 0xC1) {
                const int kind = ClassifyUtf8Sequence(
                    std::string_view(layout.text + nextBreak, static_cast<std::size_t>(rangeEnd - nextBreak)));
                w = (kind & Utf8ClassInvalidFlag) ? 1 : (kind & Utf8ClassLengthMask);
            }
        } else if (encodingFamily == TextEncoding::doubleByte) {
            w = document.DbcsCharacterLength(layout.text + nextBreak, rangeEnd - nextBreak);
        }
        const CharRepresentation *r = nullptr;
        if (representations.MayStartWith(c))
            r = representations.FindPacked(CharRepresentations::PackKey(w, layout.text + nextBreak));
        const bool boundary = (nextBreak > 0 && styles[nextBreak] != styles[nextBreak - 1]) || r != nullptr ||
                              nextBreak == nextExtraBreak;
        if (boundary) {
            // Breaks that have been reached are used up even if they end no segment. The boundary
            // test looks for equality, so a break left behind nextBreak would hide the later ones.
            while (nextExtraBreak >= 0 && nextBreak >= nextExtraBreak && nextExtraBreak < rangeEnd) {
                extraIndex++;
                nextExtraBreak = extraIndex < BreakCount() ? BreakAt(extraIndex) : rangeEnd;
            }
            // Text before the boundary goes out first; a represented character found here is met
            // again as the first one of the next call and goes out alone. A mere style change or
            // break at prev starts the segment instead of ending it, so the scan goes on.
            if (nextBreak > prev || r) {
                if (nextBreak == prev) {
                    segment = {prev, w, r};
                    nextBreak += w;
                } else {
                    segment = {prev, nextBreak - prev, nullptr};
                }
                ready = true;
                break;
            }
        }
        nextBreak += w;
    }
    if (!ready)
        segment = {prev, nextBreak - prev, nullptr};
    // nextBreak is already at the end of the run, so the nested call takes the branch for pieces
    // and goes no deeper.
    if (!segment.representation && segment.length > longRun) {
        subBreak = prev;
        return Next();
    }
    lastEnd = segment.End();
    return segment;
}

} // namespace Tessera::Internal
