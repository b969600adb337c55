// Long lines, which the view lays out in pieces: styling ahead of laying them
// out a slice at a time, and, when lines are not wrapped, measuring the long
// lines shown on towards their ends in idle time so that the scroll width
// comes to cover them.
#include <algorithm>

#include "document/LongLines.h"
#include "document/TextDocument.h"
#include "editor/core/EditorCore.h"

namespace Tessera::Internal {

namespace {

constexpr int scrollWidthTimerMilliseconds = 50;
constexpr int scrollWidthTimerTolerance = 5;

} // namespace

bool EditorCore::IsLongLine(Line line) const {
    return document->StartOfLine(line + 1) - document->StartOfLine(line) > view->WindowedLineBytes();
}

Position EditorCore::StyleAheadForLayout(Position end) {
    const Position styled = document->StyledTo();
    Position target = end;
    if (end - styled > longLineStylingSliceBytes) {
        for (Line line = document->LineOfPosition(styled); document->StartOfLine(line) < end; line++) {
            if (IsLongLine(line)) {
                target = std::min(
                    end, AddSaturated(std::max(styled, document->StartOfLine(line)), longLineStylingSliceBytes));
                break;
            }
        }
    }
    document->StyleUpToUnlessStyling(target);
    // A document nothing styles stays behind: its layouts are not held back.
    return document->StyledTo() >= target ? target : -1;
}

void EditorCore::NoteWidestLine(int widest) {
    if (horizontalScrollBarVisible && trackScrollWidth && widest > scrollWidth) {
        scrollWidth = widest;
        if (!IsTimerRunning(timerScrollWidth))
            StartTimer(timerScrollWidth, scrollWidthTimerMilliseconds, scrollWidthTimerTolerance);
    }
}

bool EditorCore::MeasureLongLinesStep() {
    const std::shared_ptr<DrawSurface> surface = CreateWindowSurface();
    if (!surface || IsWrapping())
        return false;
    EnsureStylesRefreshed();
    const Position caret = selection.MainCaretPosition();
    const Line caretLine = document->LineOfPosition(caret);
    const Line top = displayLines->DocumentLineAt(topLine);
    const Line bottom = displayLines->DocumentLineAt(topLine + VisibleLineCount());
    view->BeginWrapPass(caretLine, top, VisibleLineCount() + 1);
    ArmIdleTimer(longLineSliceMilliseconds);
    bool pending = false;
    bool measured = false;
    int widest = 0;
    const auto measure = [&](Line line) {
        const Position lineStart = document->StartOfLine(line);
        if (document->StartOfLine(line + 1) - lineStart <= std::min(wholeLayoutBytes, view->WindowedLineBytes()))
            return;
        if (IdleTimerExpired()) {
            pending = true;
            return;
        }
        WrapReach reach{.caretOffset = line == caretLine ? static_cast<int>(caret - lineStart) : 0, .slice = true};
        const Position styledTo = StyleAheadForLayout(document->StartOfLine(line + 1));
        if (styledTo >= 0)
            reach.stopAt = std::max<Position>(styledTo - lineStart, 0);
        const WrapLineOutcome outcome = view->WrapLineOnUiThread(*surface, line, wrapWidthUnknown, reach);
        widest = std::max(widest, outcome.width);
        measured = measured || outcome.bytes > 0;
        pending = pending || !outcome.complete;
    };
    for (Line line = top; line <= bottom && line < document->LineCount(); line++)
        measure(line);
    if (caretLine < top || caretLine > bottom)
        measure(caretLine);
    NoteWidestLine(widest);
    // What was measured shows beyond the mark of a line measured in part.
    if (measured)
        RepaintAll();
    longLinesPending = pending;
    return pending;
}

} // namespace Tessera::Internal
