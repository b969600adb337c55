// Laying out a long line in pieces: its index is measured and confirmed a
// piece at a time (what a caller needs at once, the rest in slices of the
// layout timer), and the window of characters a paint or a query reads is
// measured from the piece it starts in. So a key, a paint or a query costs
// what it changes and shows, and the layout holds a window's characters, not
// the line's.
#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

#include "document/TextDocument.h"
#include "view/paint/TextView.h"
#include "view/style/ViewSettings.h"

namespace Tessera::Internal::Display {

namespace {

// An unwrapped piece ends where a style run or a word starts once it holds
// the view's piece size (at the latest at pieceSearchFactor times it); a
// wrapped one at the first sub-line starting past that size. Both places move
// with the text, so that measuring after an edit meets the pieces carried
// over from before it.
constexpr int pieceSearchFactor = 4;
// A wrapped piece is measured a quarter further first, further again when
// its last sub-line needs it; a sub-line is never longer than the window's
// limit.
constexpr int wrapChunkExtraShift = 2;
// A window never holds more than this (a wide span of zero-width text).
constexpr Position windowLimitBytes = 1 << 20;
// Past the character a query asks about, the window holds this much more.
constexpr Position windowMarginBytes = 16;
// At most this much is measured in one call to confirm what a window shows
// (a few pieces: enough for the pieces an edit near it left behind); past it
// the carried-over pieces are shown until idle time confirms them.
constexpr int confirmBudgetPieces = 4;
// A need this many pieces past what is measured is measured from this many
// pieces before it (a window's worth shown above the caret at the end of the
// line), the text between jumped over; a word start is looked for within a
// piece before that.
constexpr int jumpDistancePieces = 64;
constexpr int jumpContextPieces = 4;

// The offset distance bytes on from offset, no further than limit: a line
// may end so near the largest offset that no sum may pass it.
int Ahead(int offset, Position distance, int limit) noexcept {
    return static_cast<int>(std::min<Position>(AddSaturated(offset, distance), limit));
}

} // namespace

struct TextView::LongLineRun {
    ViewModel &model;
    DrawSurface &surface;
    const ViewSettings &vs;
    LaidOutLine &layout;
    TextDocument &document;
    Position lineStart = 0;
    int length = 0;
    bool wrapping = false;
    int width = 0;
    int mode = 0;
    Position pieceBytes = 0;
    Position measured = 0; // bytes measured in this call
};

int TextView::CharacterEnd(LongLineRun &run, int offset) {
    // Measuring stops between characters, never inside one.
    if (offset >= run.length)
        return run.length;
    return static_cast<int>(run.document.SnapOutsideCharacter(run.lineStart + offset, 1, true) - run.lineStart);
}

void TextView::JumpTowards(LongLineRun &run, int offset) {
    LongLineIndex &index = *run.layout.index;
    // A need inside text jumped over drops what was measured beyond it.
    if (const int skipped = index.SkippedPiece(); skipped >= 0 && offset >= index.StartOf(skipped)) {
        const int after = skipped + 1 < index.PieceCount() ? index.StartOf(skipped + 1) : index.End();
        if (offset < after)
            index.DropFrom(skipped);
    }
    if (Position{offset} - index.End() <= jumpDistancePieces * run.pieceBytes)
        return;
    // From a word start, where measuring from the line's start may end a piece too.
    const auto before = static_cast<int>(std::max<Position>(offset - jumpContextPieces * run.pieceBytes, 0));
    int start = before;
    for (int i = before; i > 0 && before - i < run.pieceBytes; i--) {
        if (run.document.ByteAt(run.lineStart + i - 1) == ' ' && run.document.ByteAt(run.lineStart + i) != ' ') {
            start = i;
            break;
        }
    }
    start = CharacterEnd(run, start);
    // What is jumped over is taken to measure as what was measured before it.
    const int measured = index.End();
    const double xPerByte = measured > 0 && index.EndX() > 0 ? index.EndX() / measured : run.vs.averageCharWidth;
    const double x = index.EndX() + (start - measured) * xPerByte;
    int subLines = 0;
    if (run.wrapping) {
        const int measuredSubLines = index.SubLineCount(run.length) - (measured < run.length ? 1 : 0);
        const double subLinesPerByte = measured > 0 && measuredSubLines > 0
                                           ? static_cast<double>(measuredSubLines) / measured
                                           : xPerByte / std::max(run.width, 1);
        subLines = static_cast<int>((start - measured) * subLinesPerByte) - 1;
    }
    index.SkipTo(start, x, subLines);
}

void TextView::CopyIntoWindow(LongLineRun &run, int from, int to) {
    LaidOutLine &layout = run.layout;
    layout.PlaceWindow(from, to);
    // The byte before the window and four after it are read too: those of
    // the line, zeros past its end as for a whole line.
    const int first = std::max(from - 1, 0);
    const int spareEnd = to + LaidOutLine::spareEntries;
    const int last = std::min(spareEnd, run.length);
    CellBuffer &storage = run.document.Storage();
    storage.CopyText(layout.text + first, run.lineStart + first, last - first);
    storage.CopyStyles(reinterpret_cast<char *>(layout.styles + first), run.lineStart + first, last - first);
    if (from == 0) {
        layout.text[-1] = 0;
        layout.styles[-1] = 0;
    }
    if (last < spareEnd) {
        std::memset(layout.text + last, 0, static_cast<std::size_t>(spareEnd - last));
        std::memset(layout.styles + last, 0, static_cast<std::size_t>(spareEnd - last));
    }
    if (to == run.length)
        layout.styles[to] = layout.windowedLineEndStyle;
    layout.positions[from] = 0.0;
}

void TextView::FillWindow(LongLineRun &run, int from, int to) {
    LaidOutLine &layout = run.layout;
    const LongLineIndex &index = *layout.index;
    if (index.PieceCount() == 0)
        return;
    to = std::min(to, index.End());
    from = std::min(from, to);
    int k = index.PieceOfOffset(from);
    // Text jumped over shows nothing until measured: the window starts past it.
    if (index.JumpedOver(k)) {
        if (k + 1 >= index.PieceCount() || index.StartOf(k + 1) >= to)
            return;
        k++;
    }
    const int base = index.StartOf(k);
    const double baseX = index.XOf(k);
    if (layout.windowValid && layout.windowStart == base && layout.windowBaseX == baseX && layout.windowEnd >= to)
        return;
    to = CharacterEnd(run, Ahead(base, windowLimitBytes, to));
    CopyIntoWindow(run, base, to);
    layout.positions[base] = baseX;
    MeasureRange(run.model, run.surface, run.vs, layout, base, to, to, run.mode);
    run.measured = AddSaturated(run.measured, to - base);
    layout.windowValid = true;
    layout.windowBaseX = baseX;
}

int TextView::MeasureNextPiece(LongLineRun &run, bool extend) {
    LaidOutLine &layout = run.layout;
    LongLineIndex &index = *layout.index;
    const int s = extend ? index.End() : index.ResumeStart();
    const double x = extend ? index.EndX() : index.ResumeX();
    LongLineIndex::Measured measured;
    // A piece measured again ends where the carried piece after it starts
    // when it may end there: otherwise an edit moving the places a piece may
    // end would move every piece after it, and idle time would measure the
    // rest of the line again.
    const int anchor = extend ? -1 : index.CarriedNextStart();
    const Position anchorDistance = Position{anchor} - s;
    bool seekAnchor = anchor >= 0 && anchorDistance >= run.pieceBytes / 2 && anchor < run.length &&
                      anchorDistance <= pieceSearchFactor * run.pieceBytes;
    if (!run.wrapping) {
        // The piece ends where a style run or a word starts, found in the
        // text before anything is measured.
        int next = run.length;
        const int searchStart = Ahead(s, run.pieceBytes, run.length);
        if (searchStart < run.length) {
            const int searchEnd = Ahead(s, pieceSearchFactor * run.pieceBytes, run.length);
            CopyIntoWindow(run, s, searchEnd);
            const auto mayStartPiece = [&layout](int i) {
                return layout.styles[i] != layout.styles[i - 1] || (layout.text[i - 1] == ' ' && layout.text[i] != ' ');
            };
            next = searchEnd;
            if (seekAnchor && anchor < searchEnd && mayStartPiece(anchor)) {
                next = anchor;
            } else {
                for (int i = searchStart; i < searchEnd; i++) {
                    if (mayStartPiece(i)) {
                        next = i;
                        break;
                    }
                }
            }
            if (next == searchEnd && next < run.length)
                next =
                    static_cast<int>(run.document.SnapOutsideCharacter(run.lineStart + next, 1, true) - run.lineStart);
        }
        CopyIntoWindow(run, s, next);
        layout.positions[s] = x;
        const MeasuredRange range = MeasureRange(run.model, run.surface, run.vs, layout, s, next, next, run.mode);
        run.measured = AddSaturated(run.measured, next - s);
        measured = LongLineIndex::Measured{
            .subLineOffsets = {}, .reach = next, .hasTab = range.hasTab, .next = next, .nextX = layout.positions[next]};
    } else {
        // The indent comes from the line's start: the first piece finds it.
        SubLineBreakRules rules = SubLineRules(run.vs, run.document, run.width, 0.0);
        rules.indent = layout.subLineIndent;
        const Position firstChunk =
            std::max(run.pieceBytes, seekAnchor ? anchorDistance : 0) + (run.pieceBytes >> wrapChunkExtraShift) + 1;
        for (Position chunk = firstChunk;; chunk = AddSaturated(chunk, chunk)) {
            const int to = CharacterEnd(run, Ahead(s, chunk, run.length));
            CopyIntoWindow(run, s, to);
            layout.positions[s] = x;
            const MeasuredRange range = MeasureRange(run.model, run.surface, run.vs, layout, s, to, to, run.mode);
            run.measured = AddSaturated(run.measured, to - s);
            if (s == 0) {
                // The line's own indentation shapes every sub-line: when an
                // edit changed it, nothing carried over holds.
                rules = SubLineRules(run.vs, run.document, run.width, LineIndentX(layout, to));
                if (rules.indent != layout.subLineIndent) {
                    layout.subLineIndent = rules.indent;
                    index.Reset(true);
                    extend = false;
                    seekAnchor = false;
                }
            }
            std::vector<int> offsets;
            int lastStart = s;
            int reach = s;
            int next = -1;
            // The first sub-line start far enough on, kept while looking for
            // the carried piece's start further on.
            int fallback = -1;
            std::size_t fallbackOffsets = 0;
            const auto takeFallback = [&] {
                next = fallback;
                offsets.resize(fallbackOffsets);
            };
            for (;;) {
                const int brk = layout.NextSubLineStart(run.document, run.lineStart, rules, lastStart, to, &reach);
                if (brk < 0) {
                    if (fallback >= 0)
                        takeFallback();
                    else if (to >= run.length)
                        next = run.length;
                    else if (to - lastStart >= windowLimitBytes)
                        next = to; // a sub-line no window could hold is cut
                    break;
                }
                if (seekAnchor && brk == anchor) {
                    next = brk;
                    break;
                }
                if (brk - s >= run.pieceBytes) {
                    if (!seekAnchor || brk > anchor) {
                        if (fallback >= 0)
                            takeFallback();
                        else
                            next = brk;
                        break;
                    }
                    if (fallback < 0) {
                        fallback = brk;
                        fallbackOffsets = offsets.size();
                    }
                }
                offsets.push_back(brk - s);
                lastStart = brk;
            }
            if (next >= 0) {
                measured = LongLineIndex::Measured{.subLineOffsets = std::move(offsets),
                                                   .reach = std::min(reach, run.length),
                                                   .hasTab = range.hasTab,
                                                   .next = next,
                                                   .nextX = layout.positions[next]};
                break;
            }
        }
    }
    layout.windowValid = true;
    layout.windowBaseX = x;
    if (extend)
        index.Extend(measured);
    else
        index.Record(measured);
    return measured.next;
}

int TextView::LayOutLongLine(ViewModel &model, DrawSurface &surface, const ViewSettings &vs, LaidOutLine &layout,
                             int width, int mode, const LayoutNeed &need) {
    TextDocument &document = model.Document();
    const Line line = layout.line;
    const Position lineStart = document.StartOfLine(line);
    const Position nextStart = document.StartOfLine(line + 1);
    const Position lineEnd = document.EndOfLine(line);
    const int length = static_cast<int>((vs.lineEndsShown ? nextStart : lineEnd) - lineStart);
    const bool wrapping = width != noWrapWidth;
    const int w = std::max(width, minimumWrapWidth);
    LongLineIndex &index = *layout.index;
    layout.visibleLength = static_cast<int>(lineEnd - lineStart);
    layout.windowedLineEndStyle =
        static_cast<unsigned char>(nextStart > lineStart ? document.StyleAtPosition(nextStart - 1) : 0);
    layout.windowedLastVisibleStyle =
        static_cast<unsigned char>(document.StyleAtPosition(lineEnd > lineStart ? lineEnd - 1 : lineStart));
    // A new style set, another wrap, or a change the layout was not told of:
    // the line is measured again from its start.
    if (layout.validity == validityInvalid || layout.length != length || index.Wraps() != wrapping ||
        (wrapping && layout.wrapWidth != w)) {
        index.Reset(wrapping);
        layout.length = length;
        layout.wrapWidth = w;
        layout.subLineIndent = 0.0;
        layout.windowValid = false;
        layout.guideX = 0;
    }
    // Styles may have changed where no notice told: the window is checked.
    if (layout.validity == validityCheckTextAndStyles && layout.windowValid &&
        document.Storage().RangeDiffers(layout.text + layout.windowStart,
                                        reinterpret_cast<const char *>(layout.styles + layout.windowStart),
                                        lineStart + layout.windowStart, layout.windowEnd - layout.windowStart) != 0) {
        layout.NoteRestyle(layout.windowStart, layout.windowEnd - layout.windowStart);
    }
    layout.edgeOffset =
        vs.edgeMode == 2 ? static_cast<int>(document.PositionAtColumn(line, vs.edgeColumn, -1, 0) - lineStart) : -1;

    LongLineRun run{.model = model,
                    .surface = surface,
                    .vs = vs,
                    .layout = layout,
                    .document = document,
                    .lineStart = lineStart,
                    .length = length,
                    .wrapping = wrapping,
                    .width = w,
                    .mode = mode,
                    .pieceBytes = longLineSizes.pieceBytes};
    const int subLinesBefore = layout.subLineCount;
    const int wantedOffset = std::min(std::max(need.offset, layout.caretOffset), length);
    const auto covered = [&] {
        if (index.End() >= length)
            return true;
        if (wantedOffset >= index.End())
            return false;
        // A query about a place in an unwrapped line is answered from its x;
        // a paint shows what is measured, the rest following in idle time.
        if (!wrapping && mode != layoutPaint && need.xRight >= need.xLeft && need.xRight > index.EndX())
            return false;
        return !(wrapping && need.lastSubLine >= index.SubLineCount(length) - 1);
    };
    // What the window is to hold: the sub-lines or the span asked for, and
    // the character asked about with the start of its sub-line.
    const auto windowRange = [&]() -> LaidOutLine::Range {
        int from = length;
        int to = -1;
        if (wrapping && need.firstSubLine >= 0 && need.lastSubLine >= need.firstSubLine) {
            from = index.SubLineStart(need.firstSubLine, length);
            to = index.SubLineStart(need.lastSubLine + 1, length);
        }
        if (!wrapping && need.xRight >= need.xLeft && index.PieceCount() > 0) {
            from = std::min(from, index.StartOf(index.PieceOfX(need.xLeft)));
            const int after = index.PieceOfX(need.xRight) + 1;
            to = std::max(to, after < index.PieceCount() ? index.StartOf(after) : index.End());
        }
        if (need.offset > 0) {
            const int offset = std::min(need.offset, length);
            from =
                std::min(from, wrapping ? index.SubLineStart(index.SubLineOfOffset(offset, length), length) : offset);
            to = std::max(to, Ahead(offset, windowMarginBytes, length));
        }
        return {.start = from, .end = to};
    };

    // What is needed is measured at once; far past what is measured, from a
    // little before it.
    JumpTowards(run, wantedOffset);
    while (!covered())
        MeasureNextPiece(run, true);
    // The pieces the window shows are confirmed, within a budget, when those
    // waiting to be confirmed start no further than that budget before them.
    // After edits all along the line (a Replace All) they start far above the
    // window: confirming them a budget per paint would change the sub-lines
    // above it each time and ask for one paint after another, the line's
    // length over; idle time confirms them, the window showing the pieces
    // carried over meanwhile.
    const LaidOutLine::Range shown = windowRange();
    if (shown.end >= shown.start) {
        const Position budget = confirmBudgetPieces * run.pieceBytes;
        if (Position{shown.start} - index.ResumeStart() <= budget) {
            while (index.Confirmed() < index.PieceCount() && index.ResumeStart() <= shown.end &&
                   run.measured < budget && !index.ResumesInJumpedOverText())
                MeasureNextPiece(run, false);
        }
    }
    // A slice goes on while the layout timer lasts: confirming first, then
    // measuring on up to where the text is styled.
    if (need.slice) {
        while (!model.IdleTimerExpired()) {
            if (index.Confirmed() < index.PieceCount())
                MeasureNextPiece(run, false);
            else if (index.End() < length && (need.stopAt < 0 || index.End() < need.stopAt))
                MeasureNextPiece(run, true);
            else
                break;
        }
    }
    const LaidOutLine::Range window = windowRange();
    if (window.end >= window.start)
        FillWindow(run, window.start, window.end);

    layout.measuredLength = index.End();
    layout.subLineCount = index.SubLineCount(length);
    layout.validity = validityLines;
    // The editor learns a line's height from a layout measured to its end;
    // one measured in part (made again from the start) only makes it taller.
    if (layout.subLineCount != subLinesBefore &&
        (mode == layoutQuery || mode == layoutSingleLine || mode == layoutPaint) &&
        (index.Complete(length) ||
         layout.subLineCount > model.LastDisplayLineOf(line) - model.FirstDisplayLineOf(line) + 1))
        model.SetWrappedLineCount(line, layout.subLineCount, mode);
    return static_cast<int>(std::min<Position>(run.measured, std::numeric_limits<int>::max()));
}

} // namespace Tessera::Internal::Display
