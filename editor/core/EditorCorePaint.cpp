// The painting driver and background work: styling what a paint is about to
// draw, wrapping around the window, the margins and text area through the
// view, abandoning a paint whose area turned out too small, the idle steps
// that style and wrap in slices, and the reaction to a resize.
#include <algorithm>
#include <cmath>

#include "document/TextDocument.h"
#include "editor/core/EditorCore.h"

namespace Tessera::Internal {

namespace {

constexpr Line idleStylingLinesAhead = 2;
// Ranges of lines to wrap that lie apart share an idle step up to this long.
constexpr double idleWrapRangesSeconds = 0.01;
// Past what a long line's index says a window shows, styling goes this much further.
constexpr Position longLineShownMargin = 0x1000;

} // namespace

void EditorCore::HandleResize() {
    ReleaseGraphics();
    UpdateScrollBars();
    if (IsWrapping() && wrapWidth != WrapWidthForClient()) {
        AddWrapPending(0, wrapPendingNone, true);
        RepaintAll();
    }
}

void EditorCore::PaintWindow(DrawSurface &surface, RectangleD rect) {
    wholeWindowInvalidated = false;
    wholeMarginInvalidated = false;
    EnsureStylesRefreshed();
    if (paintState == 2)
        return;
    paintAbandonedByStyling = false;
    StyleAreaBounded(rect, false);
    const RectangleD client = ClientArea();
    if (NotifyUpdateUI())
        EnsureStylesRefreshed();
    if (WrapPending(wrapScopeVisible) && CancelCurrentPaint())
        return;
    // The paint's look-ups of the selection by position then search when
    // the ranges follow one another, as after Select All.
    selection.LearnOrder();
    AllocateGraphics(surface);
    if (!view->GraphicsReady())
        return;
    const bool clip = !view->DrawsOffScreen();
    if (clip)
        view->PushClip(surface, rect);
    if (paintState != 2) {
        PaintMargins(surface, rect);
        view->PaintRightTextMargin(surface, rect, client);
        if (paintState != 2) {
            view->PaintTextArea(surface, rect, client);
            NoteWidestLine(view->WidestLineSeen());
            // Lines measured in part are measured on in idle time.
            if (!IsWrapping() && view->PaintedPartialLine() && !longLinesPending) {
                longLinesPending = true;
                EnableIdleProcessing(true);
            }
        }
    }
    if (paintState == 2 && IsWrapping() && paintAbandonedByStyling)
        AddWrapPending(displayLines->DocumentLineAt(topLine), wrapPendingNone, true);
    if (clip)
        view->PopClip(surface);
}

void EditorCore::PaintMargins(DrawSurface &surface, RectangleD rect) {
    const int textStart = view->TextStart();
    if (textStart == 0)
        return;
    EnsureStylesRefreshed();
    AllocateGraphics(surface);
    if (!view->GraphicsReady())
        return;
    const RectangleD client = ClientArea();
    const RectangleD marginArea{0, std::max(rect.top, client.top), static_cast<double>(textStart),
                                std::min(rect.bottom, client.bottom)};
    if (!(rect.right > 0 && rect.left < textStart && rect.top < client.bottom && rect.bottom > client.top))
        return;
    view->PaintMargins(surface, topLine, marginArea, rect);
}

void EditorCore::AllocateGraphics(DrawSurface &surface) {
    view->AllocateGraphics(surface, ClientArea());
}

// ---- Background styling. ----

Position EditorCore::PositionAfterArea(RectangleD rect) const {
    const int lineHeight = std::max(view->LineHeight(), 1);
    const DisplayLine lineAfter = topLine + static_cast<Line>(std::trunc(rect.bottom - 1)) / lineHeight + 1;
    const Line lastLine = displayLines->DocumentLineAt(
        std::min(lineAfter, std::max(displayLines->DisplayLineCount() - 1, DisplayLine(0))));
    // A long line ends the area where what it shows ends.
    if (IsLongLine(lastLine)) {
        const Position shown = view->LongLineShownEnd(lastLine, lineAfter - displayLines->FirstDisplayLineOf(lastLine),
                                                      xOffset + rect.right);
        if (shown >= 0)
            return std::min(document->StartOfLine(lastLine + 1),
                            document->StartOfLine(lastLine) + shown + longLineShownMargin);
    }
    if (lineAfter >= displayLines->DisplayLineCount())
        return document->Length();
    return document->StartOfLine(displayLines->DocumentLineAt(lineAfter) + 1);
}

Position EditorCore::PositionOfArea(RectangleD rect) const {
    const int lineHeight = std::max(view->LineHeight(), 1);
    const DisplayLine last = std::max(displayLines->DisplayLineCount() - 1, DisplayLine(0));
    const DisplayLine first =
        std::clamp(topLine + static_cast<Line>(std::max(std::trunc(rect.top), 0.0)) / lineHeight, DisplayLine(0), last);
    const Line line = displayLines->DocumentLineAt(first);
    const Position lineStart = document->StartOfLine(line);
    // A long line begins the area where what it shows begins: the end of
    // its sub-lines above, or of its x left of the area.
    if (IsLongLine(line)) {
        const Position shown =
            view->LongLineShownEnd(line, first - displayLines->FirstDisplayLineOf(line), xOffset + rect.left);
        if (shown >= 0)
            return lineStart + std::max<Position>(shown - longLineShownMargin, 0);
    }
    return lineStart;
}

Position EditorCore::StylingReach(double seconds) const {
    const Position bytes = document->StylingRate().BytesForTime(seconds);
    const Position styledTo = document->StyledTo();
    const Line styledLine = document->LineOfPosition(styledTo);
    const Line reached = std::min(document->LineAfterOffset(styledLine, bytes), document->LineCount());
    // Inside a long line styling stops after the bytes, not at its end.
    if (reached == styledLine + 1 && IsLongLine(styledLine))
        return std::min(document->StartOfLine(reached), styledTo + std::max<Position>(bytes, 1));
    return document->StartOfLine(reached);
}

Position EditorCore::PositionAfterMaxStyling(Position posMax, bool scrolling) const {
    if (idleStylingMode != 1 && idleStylingMode != 3)
        return posMax;
    return std::min(posMax, StylingReach(scrolling ? stylingSecondsWhileScrolling : stylingSecondsWhileDrawing));
}

void EditorCore::StyleToPositionInView(Position position) {
    const Position endWindow = PositionAfterArea(DrawingRectangle());
    const Position styleTo = std::min(position, endWindow);
    const int styleBefore = styleTo > 0 ? document->StyleAtPosition(styleTo - 1) : 0;
    document->StyleUpToUnlessStyling(styleTo);
    // A change that runs on (an opened comment) restyles the rest of the window.
    if (position < endWindow && styleTo > 0 && document->StyleAtPosition(styleTo - 1) != styleBefore)
        document->StyleUpToUnlessStyling(PositionAfterArea(DrawingRectangle()));
}

void EditorCore::StyleAreaBounded(RectangleD rect, bool scrolling) {
    const Position wanted = PositionAfterArea(rect);
    const Position allowed = PositionAfterMaxStyling(wanted, scrolling);
    if (allowed < wanted) {
        // What the area shows beyond is styled ahead of the styling from the
        // start, which idle time brings there; styling towards an area out of
        // its reach would show nothing sooner.
        const Position shown = PositionOfArea(rect);
        if (shown <= allowed)
            document->StyleUpToTimed(allowed);
        document->StyleAhead(shown, std::min(wanted, shown + windowTextBytes));
    } else {
        StyleToPositionInView(wanted);
    }
    SetIdleStylingNeeded(allowed < wanted);
}

void EditorCore::SetIdleStylingNeeded(bool cutShort) {
    if (idleStylingMode == 2 || idleStylingMode == 3) {
        if (document->StyledTo() < document->Length())
            idleStylingNeeded = true;
    } else if (cutShort) {
        idleStylingNeeded = true;
    }
    if (idleStylingNeeded)
        EnableIdleProcessing(true);
}

void EditorCore::IdleStyle() {
    const Position goal =
        (idleStylingMode == 2 || idleStylingMode == 3) ? document->Length() : PositionAfterArea(ClientArea());
    document->StyleUpToTimed(PositionAfterMaxStyling(goal, false));
    if (document->StyledTo() >= goal)
        idleStylingNeeded = false;
}

void EditorCore::RunIdleWork() {
    if (idleWorkItems & idleStyling) {
        const Line line = document->LineOfPosition(std::min(idleStylingEnd, document->Length()));
        StyleToPositionInView(document->StartOfLine(line + idleStylingLinesAhead));
    }
    NotifyUpdateUI();
    idleWorkItems = 0;
    idleStylingEnd = 0;
}

bool EditorCore::RunIdleStep() {
    NotifyUpdateUI();
    if (IsWrapping() && WrapIsPending()) {
        const double started = Platform::MonotonicSeconds();
        for (;;) {
            const Line rangeEnd = wrapPendingEnd;
            WrapPending(wrapScopeIdle);
            // A range done within a share of the step (the lines of an edit
            // far from the last) leaves the rest of it to the next range.
            if (!WrapIsPending() || wrapPendingEnd == rangeEnd ||
                Platform::MonotonicSeconds() - started > idleWrapRangesSeconds)
                break;
        }
        if (WrapIsPending())
            return true;
        return idleStylingNeeded;
    }
    if (!IsWrapping() && longLinesPending) {
        if (MeasureLongLinesStep())
            return true;
        return idleStylingNeeded;
    }
    if (idleStylingNeeded) {
        IdleStyle();
        return idleStylingNeeded;
    }
    return false;
}

} // namespace Tessera::Internal
