// Lazy line wrapping: the pending range of lines whose wrapping may have
// changed, the passes that work it off (around the window before a paint, in
// idle slices, or all within a budget), parallel wrapping on the thread pool,
// and the display heights of wrapped and annotated lines.
#include <algorithm>
#include <atomic>
#include <memory>
#include <vector>

#include "document/TextDocument.h"
#include "editor/core/EditorCore.h"
#include "editor/core/UndoGroupScope.h"

namespace Tessera::Internal {

namespace {

// A paint wraps at most this much text from the top of the window.
constexpr Position visibleWrapBytes = 0x100000;
constexpr Line wrapLinesAboveWindow = 5;
// Parallel wrapping needs more than this much text, and gets one
// submission per 2 KiB of it.
constexpr Position parallelWrapMinimumBytes = 4095;
constexpr int bytesPerSubmissionShift = 11;
constexpr int workerMinimumWidth = 20;
constexpr int shortLineMinimumTabWidth = 3;
constexpr Line linesOnScreenRounding = 16;
// Workers claim lines in runs: neighbouring lines then go to one worker,
// which keeps the workers off each other's cache lines.
constexpr Line linesClaimedAtOnce = 64;

// What one wrapping pass shares with its workers. Each worker writes only
// the entries of the lines it claimed; the UI thread applies the results
// after all workers have finished.
struct WrapJob {
    Line lineTotal = 0;
    std::unique_ptr<Line[]> subLineCounts;
    Line firstLine = 0;
    TextDocument *document = nullptr;
    ViewServices *view = nullptr;
    DrawSurface *surface = nullptr;
    int width = 0;
    Position longLimit = 0;
    Position shortLimit = 0;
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
            // Long lines are left to the UI thread, which can stop them on time.
            if (length >= job.longLimit)
                continue;
            Line &count = job.subLineCounts[static_cast<std::size_t>(index)];
            if (length < job.shortLimit && !job.view->WrapPassKeepsLine(line)) {
                // Too short to reach the wrap width even if all tabs.
                count = 1;
                bytes += length;
                continue;
            }
            const WrapLineOutcome outcome =
                job.view->WrapLineOnWorker(*job.surface, line, job.width, job.lock, scratch);
            bytes += outcome.bytes;
            count = outcome.subLines;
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
    const bool contained = wrapPendingStart < wrapPendingEnd && wrapPendingEnd >= end;
    if (!(start >= wrapPendingStart && contained)) {
        wrapPendingStart = std::min(start, wrapPendingStart);
        if (!contained)
            wrapPendingEnd = end;
        if (invalidateLayouts)
            view->InvalidateLayouts(2);
    }
    if (IsWrapping() && wrapPendingStart < wrapPendingEnd)
        EnableIdleProcessing(true);
}

int EditorCore::WrapWidthForClient() const {
    const RectangleD client = ClientArea();
    return static_cast<int>(client.right - (view->TextStart() + view->RightTextMargin()));
}

bool EditorCore::WrapPending(int scope) {
    const DisplayLine top = topLine;
    const Line lines = document->LineCount();
    const auto makeEmpty = [this]() { wrapPendingStart = wrapPendingEnd = wrapWidthUnknown; };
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
        return false;
    EnableIdleProcessing(true);
    wrapPendingStart = std::min(wrapPendingStart, lines);
    const Line goodTopLine = displayLines->DocumentLineAt(top);
    const Line anchorLine = wrapTopAnchorSet ? wrapTopAnchorLine : goodTopLine;
    const Line anchorSubLine =
        wrapTopAnchorSet ? wrapTopAnchorSubLine : top.Value() - displayLines->FirstDisplayLineOf(goodTopLine).Value();
    Line lineToWrap = wrapPendingStart;
    Line lineToWrapEnd = lineToWrap;
    if (scope == wrapScopeVisible) {
        lineToWrap = std::max(lineToWrap, goodTopLine - wrapLinesAboveWindow);
        const Line limit =
            std::min(document->LineAfterOffset(lineToWrap, visibleWrapBytes), displayLines->DocumentLineCount());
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
    document->StyleUpToUnlessStyling(document->StartOfLine(lineToWrapEnd));
    if (lineToWrapEnd > lineToWrap) {
        wrapWidth = WrapWidthForClient();
        EnsureStylesRefreshed();
        if (const std::shared_ptr<DrawSurface> surface = CreateWindowSurface()) {
            const int result = WrapLines(*surface, lineToWrap, lineToWrapEnd);
            const DisplayLine newTop = displayLines->DisplayLineOfSubLine(anchorLine, anchorSubLine);
            if (!(result & wrapStoppedEarly) && wrapPendingStart >= end) {
                makeEmpty();
                wrapTopAnchorSet = false;
            }
            if (result & wrapHeightChanged)
                return heightsChanged(newTop);
            return false;
        }
    }
    if (wrapPendingStart >= end) {
        makeEmpty();
        wrapTopAnchorSet = false;
    }
    return false;
}

int EditorCore::WrapLines(DrawSurface &surface, Line first, Line end) {
    WrapJob job;
    job.lineTotal = end - first;
    job.subLineCounts = std::make_unique<Line[]>(static_cast<std::size_t>(job.lineTotal));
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
        const int submissions = static_cast<int>(std::min<Position>(
            {textBytes >> bytesPerSubmissionShift, static_cast<Position>(processorCount), job.lineTotal}));
        Platform::RunOnThreadPool(submissions, &WrapWorkCallback, &job);
        bytes = job.bytesLaidOut.load() / submissions;
    }

    Line stopLine = end;
    int result = 0;
    for (Line index = 0; index < job.lineTotal; index++) {
        Line &count = job.subLineCounts[static_cast<std::size_t>(index)];
        if (count != 0)
            continue;
        const Line line = first + index;
        const int caretOffset = line == caretLine ? static_cast<int>(caret - document->StartOfLine(line)) : 0;
        const WrapLineOutcome outcome = view->WrapLineOnUiThread(surface, line, wrapWidth, caretOffset);
        bytes += outcome.bytes;
        count = outcome.subLines;
        if (!outcome.complete) {
            stopLine = line;
            result |= wrapStoppedEarly;
            break;
        }
    }

    layoutRate.AddMeasurement(bytes, Platform::MonotonicSeconds() - started);
    UpdateLayoutBudgets();

    if (view->AnnotationsVisible()) {
        for (Line index = 0; index < job.lineTotal; index++) {
            Line &count = job.subLineCounts[static_cast<std::size_t>(index)];
            if (count != 0)
                count += document->AnnotationHeight(first + index);
        }
    }
    // Lines not reached keep a count of 0, which leaves their height alone.
    if (displayLines->ChangeLineHeights(first, job.subLineCounts.get(), job.lineTotal))
        result |= wrapHeightChanged;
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
        if (std::max(line, wrapPendingStart) < wrapPendingEnd)
            wrapPendingEnd += linesAdded;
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
