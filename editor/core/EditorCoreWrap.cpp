// Lazy line wrapping: the pending range of lines whose wrapping may have
// changed, the passes that work it off (around the window before a paint, in
// idle slices, or all within a budget), parallel wrapping on the thread pool,
// and the display heights of wrapped and annotated lines.
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "document/TextDocument.h"
#include "editor/core/EditorCore.h"
#include "editor/core/UndoGroupScope.h"

namespace Tessera::Internal {

namespace {

constexpr Line wrapLinesAboveWindow = 5;
// Lines to wrap this close to the range being worked join it (wrapping the
// few between costs less than a pass of their own); further away they wait
// apart.
constexpr Line wrapPendingJoinLines = 64;
// Parallel wrapping needs more than this much text, and gets one
// submission per 2 KiB of it.
constexpr Position parallelWrapMinimumBytes = 4095;
constexpr int bytesPerSubmissionShift = 11;
constexpr int workerMinimumWidth = 20;
constexpr int shortLineMinimumTabWidth = 3;
constexpr Line linesOnScreenRounding = 16;
// Workers claim lines in runs: neighbouring lines then go to one worker,
// which keeps the workers off each other's cache lines (a run's counts fill
// several of them).
constexpr Line linesClaimedAtOnce = 256;
// The display map takes a pass's heights this many lines at a time.
constexpr Line heightsAppliedAtOnce = 4096;

// A pass's sub-line counts, one byte a line: most lines wrap into a few
// sub-lines, and a pass over a large file touches fresh memory for every
// line it covers (8 bytes a line, zeroed on the UI thread, took a sixth of
// a parallel pass over 2.7 M lines). Counts too large for a byte are kept
// aside; 0 marks a line not wrapped in this pass.
class SubLineCounts {
public:
    explicit SubLineCounts(Line lines)
        : counts(std::make_unique_for_overwrite<std::uint8_t[]>(static_cast<std::size_t>(lines))) {}
    void Clear(Line lines) { std::fill_n(counts.get(), lines, std::uint8_t{0}); }
    bool Reached(Line index) const noexcept { return counts[static_cast<std::size_t>(index)] != notReached; }
    // Workers call this for disjoint indexes; the rare large count takes the lock.
    void Set(Line index, Line subLines, Platform::ExclusiveLock &lock) {
        if (subLines < largeCount) {
            counts[static_cast<std::size_t>(index)] = static_cast<std::uint8_t>(subLines);
            return;
        }
        counts[static_cast<std::size_t>(index)] = largeCount;
        const Platform::LockGuard guard(lock);
        large.emplace_back(index, subLines);
    }
    // Writes the counts of indexes first .. first + n - 1 to out; calls go
    // in order of index, nextLarge starting at 0 (the large counts sorted).
    void Expand(Line first, Line n, Line *out, std::size_t &nextLarge) const noexcept {
        for (Line i = 0; i < n; i++) {
            const std::uint8_t count = counts[static_cast<std::size_t>(first + i)];
            out[i] = count;
            if (count == largeCount) {
                while (large[nextLarge].first < first + i)
                    nextLarge++;
                out[i] = large[nextLarge].second;
            }
        }
    }
    void SortLarge() { std::sort(large.begin(), large.end()); }

private:
    static constexpr std::uint8_t notReached = 0;
    static constexpr std::uint8_t largeCount = 0xFF;
    std::unique_ptr<std::uint8_t[]> counts;
    std::vector<std::pair<Line, Line>> large;
};

// What one wrapping pass shares with its workers. Each worker writes the
// count of every line it claimed (0 for a line left to the UI thread); the
// UI thread applies the results after all workers have finished.
struct WrapJob {
    explicit WrapJob(Line lines) : lineTotal(lines), subLineCounts(lines) {}
    Line lineTotal = 0;
    SubLineCounts subLineCounts;
    Line firstLine = 0;
    TextDocument *document = nullptr;
    ViewServices *view = nullptr;
    DrawSurface *surface = nullptr;
    int width = 0;
    Position longLimit = 0;
    Position shortLimit = 0;
    Position windowedLineBytes = 0;
    Platform::ExclusiveLock lock;
    std::atomic<Line> nextIndex{0};
    std::atomic<Position> bytesLaidOut{0};
};

void WrapWorkCallback(void *context, int) {
    WrapJob &job = *static_cast<WrapJob *>(context);
    std::unique_ptr<WrapScratch> scratch;
    Position bytes = 0;
    for (;;) {
        const Line claimed = job.nextIndex.fetch_add(linesClaimedAtOnce);
        if (claimed >= job.lineTotal)
            break;
        const Line claimEnd = std::min(claimed + linesClaimedAtOnce, job.lineTotal);
        for (Line index = claimed; index < claimEnd; index++) {
            const Line line = job.firstLine + index;
            const Position length = job.document->StartOfLine(line + 1) - job.document->StartOfLine(line);
            Line count = 0;
            if (length >= job.longLimit || length > job.windowedLineBytes) {
                // Long lines are left to the UI thread, which can stop them on
                // time and keeps the index of those laid out in pieces.
            } else if (length < job.shortLimit && !job.view->WrapPassKeepsLine(line)) {
                // Too short to reach the wrap width even if all tabs.
                count = 1;
                bytes += length;
            } else {
                const WrapLineOutcome outcome =
                    job.view->WrapLineOnWorker(*job.surface, line, job.width, job.lock, scratch);
                bytes += outcome.bytes;
                count = outcome.subLines;
            }
            job.subLineCounts.Set(index, count, job.lock);
        }
    }
    job.bytesLaidOut.fetch_add(bytes);
}

} // namespace

bool EditorCore::SetWrappedLineCount(Line line, Line subLines, bool defer) {
    if (!IsWrapping())
        return false;
    const Line annotation = view->AnnotationsVisible() ? document->AnnotationHeight(line) : 0;
    const bool changed = displayLines->ChangeLineHeight(line, subLines + annotation);
    if (defer || !changed)
        return changed;
    AddWrapPending(line, line + 1, false);
    UpdateScrollBars();
    UpdateVerticalScrollPosition();
    return changed;
}

void EditorCore::AddWrapPending(Line start, Line end, bool invalidateLayouts) {
    const bool pending = wrapPendingStart < wrapPendingEnd;
    // Compared without adding to an end, which may stand for the document's end.
    const bool near = start - wrapPendingJoinLines <= wrapPendingEnd && wrapPendingStart - wrapPendingJoinLines <= end;
    if (pending && !near) {
        // Far from the range being worked: the lines wait apart, and the
        // lines between are not wrapped again for them.
        if (wrapPendingApart.Add(start, end) && invalidateLayouts)
            view->InvalidateLayouts(2);
    } else {
        const bool contained = pending && wrapPendingEnd >= end;
        if (!(start >= wrapPendingStart && contained)) {
            wrapPendingStart = std::min(start, wrapPendingStart);
            if (!contained)
                wrapPendingEnd = end;
            if (invalidateLayouts)
                view->InvalidateLayouts(2);
            wrapPendingApart.Remove(wrapPendingStart, wrapPendingEnd);
        }
    }
    if (IsWrapping() && wrapPendingStart < wrapPendingEnd)
        EnableIdleProcessing(true);
}

bool EditorCore::WrapIsPending() const noexcept {
    return wrapPendingStart < wrapPendingEnd || !wrapPendingApart.Empty();
}

void EditorCore::NextWrapPendingRange() {
    const auto [start, end] = wrapPendingApart.TakeFirst(wrapPendingJoinLines);
    wrapPendingStart = end > start ? start : wrapPendingNone;
    wrapPendingEnd = end > start ? end : wrapPendingNone;
    if (wrapPendingStart >= wrapPendingEnd)
        wrapTopAnchorSet = false;
}

void EditorCore::BringWaitingLinesShown(Line topDocumentLine) {
    if (wrapPendingApart.Empty())
        return;
    const Line first = std::max<Line>(topDocumentLine - wrapLinesAboveWindow, 0);
    const Line end = std::min(document->LineAfterOffset(first, windowTextBytes), displayLines->DocumentLineCount());
    const auto [start, stop] = wrapPendingApart.TakeWithin(first, end);
    if (stop <= start)
        return;
    bool working = wrapPendingStart < wrapPendingEnd;
    if (working && (wrapPendingStart >= end || wrapPendingEnd <= first)) {
        // The range being worked lies outside the window: it waits apart.
        wrapPendingApart.Add(wrapPendingStart, wrapPendingEnd);
        working = false;
    }
    wrapPendingStart = working ? std::min(wrapPendingStart, start) : start;
    wrapPendingEnd = working ? std::max(wrapPendingEnd, stop) : stop;
}

int EditorCore::WrapWidthForClient() const {
    const RectangleD client = ClientArea();
    return static_cast<int>(client.right - (view->TextStart() + view->RightTextMargin()));
}

Position EditorCore::StyleForIdleWrapping(Line first, Line &end) {
    const Position target = std::min(document->StartOfLine(end), StylingReach(stylingSecondsWhileDrawing));
    // Timed, as idle styling is, so that the reach of the next step follows.
    document->StyleUpToTimed(target);
    // A document nothing styles stays behind: its lines are wrapped as they are.
    if (document->StyledTo() < target)
        return -1;
    // The lines wrapped are those whose styles are there now; a long line
    // is wrapped in slices as far as it is styled.
    const Position styledTo = document->StyledTo();
    Line styledEnd = styledTo >= document->Length() ? document->LineCount() : document->LineOfPosition(styledTo);
    if (styledEnd == first && styledTo > document->StartOfLine(first) && IsLongLine(first))
        styledEnd = first + 1;
    end = std::max(first, std::min(end, styledEnd));
    return styledTo;
}

bool EditorCore::WrapPending(int scope) {
    const DisplayLine top = topLine;
    const Line lines = document->LineCount();
    const auto makeEmpty = [this]() {
        wrapPendingStart = wrapPendingEnd = wrapPendingNone;
        wrapPendingApart.Clear();
    };
    const auto heightsChanged = [this](DisplayLine newTop) {
        wrapMovingTopLine = true;
        UpdateScrollBars();
        SetTopLine(DisplayLine(std::min(MaxTopLine().Value(), std::max<Line>(newTop.Value(), 0))));
        UpdateVerticalScrollPosition();
        wrapMovingTopLine = false;
        return true;
    };
    if (!IsWrapping()) {
        if (wrapWidth == wrapWidthUnknown) {
            makeEmpty();
            return false;
        }
        wrapWidth = wrapWidthUnknown;
        const bool annotations = view->AnnotationsVisible();
        for (Line line = 0; line < lines; line++)
            displayLines->ChangeLineHeight(line, 1 + (annotations ? document->AnnotationHeight(line) : 0));
        makeEmpty();
        return heightsChanged(top);
    }
    if (wrapPendingStart >= wrapPendingEnd)
        NextWrapPendingRange();
    if (wrapPendingStart >= wrapPendingEnd)
        return false;
    EnableIdleProcessing(true);
    const Line goodTopLine = displayLines->DocumentLineAt(top);
    if (scope == wrapScopeVisible)
        BringWaitingLinesShown(goodTopLine);
    wrapPendingStart = std::min(wrapPendingStart, lines);
    const Line anchorLine = wrapTopAnchorSet ? wrapTopAnchorLine : goodTopLine;
    Line anchorSubLine =
        wrapTopAnchorSet ? wrapTopAnchorSubLine : top.Value() - displayLines->FirstDisplayLineOf(goodTopLine).Value();
    // In a long line the sub-lines before the top may be counted afresh (text
    // jumped over, measured now): the top keeps its text, not its number.
    const Position anchorOffset = IsLongLine(anchorLine) ? view->LongLineShownEnd(anchorLine, anchorSubLine, 0) : -1;
    Line lineToWrap = wrapPendingStart;
    Line lineToWrapEnd = lineToWrap;
    if (scope == wrapScopeVisible) {
        lineToWrap = std::max(lineToWrap, goodTopLine - wrapLinesAboveWindow);
        const Line limit =
            std::min(document->LineAfterOffset(lineToWrap, windowTextBytes), displayLines->DocumentLineCount());
        const Line wanted = VisibleLineCount() + 1;
        Line shown = 0;
        lineToWrapEnd = goodTopLine;
        for (Line line = goodTopLine; line < limit && shown < wanted; line++) {
            if (displayLines->IsVisible(line))
                shown++;
            lineToWrapEnd = line + 1;
        }
        if (wrapPendingEnd < lineToWrap || wrapPendingStart > lineToWrapEnd)
            return false;
    } else {
        const auto budget = static_cast<unsigned int>(layoutTotalBudget) >> scope;
        lineToWrapEnd = document->LineAfterOffset(lineToWrap, static_cast<Position>(budget));
    }
    const Line end = std::min(lines, wrapPendingEnd);
    lineToWrapEnd = std::min(lineToWrapEnd, end);
    // Lines from here on are laid out with styles styled ahead: wrapped again
    // once styling from the start has reached them.
    Line styledAheadFrom = lineToWrapEnd;
    Position styledTo = -1;
    if (scope == wrapScopeIdle) {
        styledTo = StyleForIdleWrapping(lineToWrap, lineToWrapEnd);
    } else {
        const Position wanted = document->StartOfLine(lineToWrapEnd);
        if (scope == wrapScopeVisible && PositionAfterMaxStyling(wanted, false) < wanted) {
            // Of a long line, only what the window shows is laid out.
            const Position lineStart = document->StartOfLine(lineToWrap);
            const Position first =
                IsLongLine(lineToWrap) ? std::max(lineStart, PositionOfArea(ClientArea())) : lineStart;
            document->StyleAhead(first, std::min(wanted, first + windowTextBytes));
            styledAheadFrom = std::max(lineToWrap, document->LineOfPosition(document->StyledTo()));
        } else {
            styledTo = StyleAheadForLayout(wanted);
        }
    }
    if (lineToWrapEnd > lineToWrap) {
        wrapWidth = WrapWidthForClient();
        EnsureStylesRefreshed();
        if (const std::shared_ptr<DrawSurface> surface = CreateWindowSurface()) {
            const int result = WrapLines(*surface, lineToWrap, lineToWrapEnd, scope, styledTo);
            if (anchorOffset >= 0) {
                if (const Line subLine = view->LongLineSubLineOf(anchorLine, anchorOffset); subLine >= 0)
                    anchorSubLine = subLine;
            }
            const DisplayLine newTop = displayLines->DisplayLineOfSubLine(anchorLine, anchorSubLine);
            if (!(result & wrapStoppedEarly) && wrapPendingStart >= end)
                NextWrapPendingRange();
            if (styledAheadFrom < lineToWrapEnd)
                AddWrapPending(styledAheadFrom, lineToWrapEnd, false);
            if (result & wrapHeightChanged)
                return heightsChanged(newTop);
            return false;
        }
    }
    if (wrapPendingStart >= end)
        NextWrapPendingRange();
    return false;
}

int EditorCore::WrapLines(DrawSurface &surface, Line first, Line end, int scope, Position styledTo) {
    WrapJob job(end - first);
    linesWrapped += end - first;
    job.firstLine = first;
    job.document = document;
    job.view = view.get();
    job.surface = &surface;
    const Position caret = selection.MainCaretPosition();
    const Line caretLine = document->LineOfPosition(caret);
    const Line linesOnScreen = (VisibleLineCount() + linesOnScreenRounding) & ~(linesOnScreenRounding - 1);
    view->BeginWrapPass(caretLine, displayLines->DocumentLineAt(topLine), linesOnScreen);
    const double started = Platform::MonotonicSeconds();
    ArmIdleTimer(layoutSliceMilliseconds);

    Position bytes = 0;
    const Position textBytes = document->StartOfLine(end) - document->StartOfLine(first);
    if (!forceSerialWrap && job.lineTotal >= 2 && processorCount >= 2 && textBytes > parallelWrapMinimumBytes) {
        job.width = std::max(wrapWidth, workerMinimumWidth);
        job.longLimit = 2 * static_cast<Position>(layoutStepBudget);
        const double spaceWidth = std::max(view->SpaceWidth(), 1.0);
        job.shortLimit =
            static_cast<Position>(job.width / spaceWidth) / std::max(document->TabWidth(), shortLineMinimumTabWidth);
        job.windowedLineBytes = view->WindowedLineBytes();
        const int submissions = static_cast<int>(std::min<Position>(
            {textBytes >> bytesPerSubmissionShift, static_cast<Position>(processorCount), job.lineTotal}));
        Platform::RunOnThreadPool(submissions, &WrapWorkCallback, &job);
        bytes = job.bytesLaidOut.load() / submissions;
    } else {
        job.subLineCounts.Clear(job.lineTotal);
    }

    Line stopLine = end;
    int result = 0;
    for (Line index = 0; index < job.lineTotal; index++) {
        if (job.subLineCounts.Reached(index))
            continue;
        const Line line = first + index;
        const Position lineStart = document->StartOfLine(line);
        WrapReach reach{.caretOffset = line == caretLine ? static_cast<int>(caret - lineStart) : 0};
        if (IsLongLine(line)) {
            // At once, the sub-lines the window shows; in idle time a slice,
            // over no more than the text styled for it.
            const DisplayLine shownEnd = topLine + VisibleLineCount() + 1;
            reach.subLinesShown = std::max<Line>(shownEnd.Value() - displayLines->FirstDisplayLineOf(line).Value(), 0);
            if (scope == wrapScopeIdle) {
                ArmIdleTimer(longLineSliceMilliseconds);
                reach.slice = true;
                if (styledTo >= 0)
                    reach.stopAt = std::max<Position>(styledTo - lineStart, 0);
            }
        }
        const WrapLineOutcome outcome = view->WrapLineOnUiThread(surface, line, wrapWidth, reach);
        bytes += outcome.bytes;
        job.subLineCounts.Set(index, outcome.subLines, job.lock);
        if (!outcome.complete) {
            stopLine = line;
            result |= wrapStoppedEarly;
            break;
        }
    }

    layoutRate.AddMeasurement(bytes, Platform::MonotonicSeconds() - started);
    UpdateLayoutBudgets();

    // Lines not reached keep a count of 0, which leaves their height alone.
    job.subLineCounts.SortLarge();
    const bool annotations = view->AnnotationsVisible();
    std::vector<Line> heights(static_cast<std::size_t>(std::min(job.lineTotal, heightsAppliedAtOnce)));
    std::size_t nextLarge = 0;
    for (Line index = 0; index < job.lineTotal; index += heightsAppliedAtOnce) {
        const Line n = std::min(heightsAppliedAtOnce, job.lineTotal - index);
        job.subLineCounts.Expand(index, n, heights.data(), nextLarge);
        if (annotations) {
            for (Line i = 0; i < n; i++) {
                if (heights[static_cast<std::size_t>(i)] != 0)
                    heights[static_cast<std::size_t>(i)] += document->AnnotationHeight(first + index + i);
            }
        }
        if (displayLines->ChangeLineHeights(first + index, heights.data(), n))
            result |= wrapHeightChanged;
    }
    if (wrapPendingStart >= first)
        wrapPendingStart = std::max(wrapPendingStart, stopLine);
    return result;
}

void EditorCore::SetAnnotationHeights(Line start, Line end) {
    if (!view->AnnotationsVisible())
        return;
    EnsureStylesRefreshed();
    end = std::min(end, document->LineCount());
    const std::shared_ptr<DrawSurface> surface = IsWrapping() ? CreateWindowSurface() : nullptr;
    bool changed = false;
    for (Line line = std::max<Line>(start, 0); line < end; line++) {
        const Line subLines = surface ? view->WrapLineOnDemand(*surface, line, wrapWidth, 0) : 1;
        if (displayLines->ChangeLineHeight(line, document->AnnotationHeight(line) + subLines))
            changed = true;
    }
    if (changed) {
        UpdateScrollBars();
        UpdateVerticalScrollPosition();
        RepaintAll();
    }
}

void EditorCore::WrapAfterTextChange(Position position, Line linesAdded) {
    view->InvalidateLayouts(1);
    const Line line = document->LineOfPosition(position);
    const Line last = linesAdded >= 0 ? line + linesAdded : line;
    if (IsWrapping()) {
        // Pending lines after the change move with it, their start too.
        if (std::max(line, wrapPendingStart) < wrapPendingEnd) {
            if (wrapPendingStart > line)
                wrapPendingStart = std::max(line, wrapPendingStart + linesAdded);
            if (wrapPendingEnd != wrapPendingNone)
                wrapPendingEnd += linesAdded;
        }
        AddWrapPending(line, last + 1, true);
    }
    EnsureStylesRefreshed();
    SetAnnotationHeights(line, last + 2);
}

void EditorCore::JoinTargetLines() {
    const Position start = targetStart.position;
    Position end = targetEnd.position;
    if (start < 0 || end < start || RangeIsProtected(start, end))
        return;
    const UndoGroupScope group(*document, true);
    const Line line = document->LineOfPosition(start);
    while (document->EndOfLine(line) < end) {
        const Position lineEnd = document->EndOfLine(line);
        const char before = lineEnd > 0 ? document->ByteAt(lineEnd - 1) : '\0';
        const Position endLength = document->CharacterByteLengthAt(lineEnd, nullptr);
        // The end falls by the line end's length even where a read-only
        // document refuses the removal, so the loop always finishes.
        end -= endLength;
        const bool removed = document->RemoveRange(lineEnd, endLength);
        if (before != ' ' && removed)
            end += document->InsertBytes(lineEnd, " ", 1);
        if (!removed)
            break;
    }
    targetEnd = VirtualPosition(end, 0);
}

} // namespace Tessera::Internal
