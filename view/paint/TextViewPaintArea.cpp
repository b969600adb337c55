// Painting the part of the text area an update rectangle covers, line by line
// through the line buffer or straight onto the window, then the area below
// the last line.
#include <algorithm>
#include <cmath>
#include <limits>

#include "view/paint/LineMarks.h"
#include "view/paint/LinePaint.h"

namespace Tessera::Internal::Display {

namespace {

// The timer is armed with this once per paint, before the first line is laid out, so it is one
// allowance for the whole call and not one per line.
constexpr int paintLayoutMilliseconds = 16;

} // namespace

// Walks the display lines that rcArea touches, laying out a document line when the walk reaches it
// and painting its sub-lines from that one layout. Without the buffer and with phasesMode 2 the
// whole walk is repeated once per phase, so the backgrounds of all rows are down before the first
// text is drawn and a glyph reaching into the next row is not covered by it.
void TextView::PaintTextArea(DrawSurface &windowSurface, ViewModel &model, const ViewSettings &vs, RectangleD rcArea,
                             RectangleD rcClient) {
    TextDocument &document = model.Document();
    const int xOffset = model.HorizontalOffset();
    // With no horizontal scroll and a left margin, the pixel column just left of the text belongs
    // to this area too; the clip, the fill and the buffer copy below all widen by it.
    const int overlap = (xOffset == 0 && vs.leftMarginWidth > 0) ? 1 : 0;
    if (rcArea.right <= vs.textStart - overlap)
        return;
    const bool buffered = bufferedDraw && lineBuffer;
    DrawSurface &surface = buffered ? *lineBuffer : windowSurface;
    if (buffered)
        surface.SetCodePageMode(document.CodePage());
    model.ArmIdleTimer(paintLayoutMilliseconds);
    const int lineHeight = vs.lineHeight;
    const Line first = static_cast<Line>(std::trunc(rcArea.top)) / lineHeight;
    const PointD origin = model.VisibleOrigin();
    const double xStart = vs.textStart - xOffset + std::trunc(origin.x);
    const ViewPosition drag = model.DragCaret();
    // During a drag the drop position stands in for the main caret, so the caret line follows the
    // drag. With neither a drag nor a selection it falls back to position 0.
    const Position caretPosition =
        drag.IsValid() ? drag.position : (model.SelectionCount() > 0 ? model.MainCaret().position : 0);
    const Line lineCaret = document.LineOfPosition(caretPosition);
    const int caretOffset = static_cast<int>(caretPosition - document.StartOfLine(lineCaret));
    double left = rcArea.left, right = rcArea.right;
    const bool clipArea = vs.marginsInside && !buffered;
    if (vs.marginsInside) {
        left = rcClient.left + vs.textStart;
        right = rcClient.right - vs.rightMarginWidth;
        if (clipArea)
            windowSurface.PushClip({left - overlap, rcClient.top, right, rcClient.bottom});
    }
    const int matchStyle = model.BraceMatchStyle();
    const bool bracesKeepStyles = (vs.braceHighlightIndicatorUsed && matchStyle == styleBraceLight) ||
                                  (vs.braceBadLightIndicatorUsed && matchStyle == styleBraceBad);
    const Position braces[2] = {model.BracePosition(0), model.BracePosition(1)};
    // The guide's column comes from a caller: far out, it is held at the
    // ends of int rather than converted past them.
    const int guideX = static_cast<int>(std::clamp(std::trunc(model.HighlightGuideColumn() * vs.averageCharWidth),
                                                   static_cast<double>(std::numeric_limits<int>::min()),
                                                   static_cast<double>(std::numeric_limits<int>::max())));
    const bool multiPass = phasesMode == 2 && !buffered;
    const Line displayLines = model.DisplayLineCount();
    paintedPartialLine = false;
    SharedLayout layout;
    // The phases are single bits: a multi-pass paint shifts from one to the next, while otherwise
    // the loop runs once with all bits set.
    for (int phase = multiPass ? phaseBack : phasesAll; phase <= phasesAll;
         phase = multiPass ? phase << 1 : phasesAll + 1) {
        // Forgotten at the start of each pass, since the layout then held belongs to the last line
        // of the pass before.
        Line previousLine = -1;
        double y = static_cast<double>(first * lineHeight);
        // The buffer holds one row, so yDraw stays 0 there and only y, the place copied to on the
        // window, moves down.
        double yDraw = buffered ? 0 : y;
        for (Line visibleLine = model.TopDisplayLine() + first;
             y < std::trunc(rcArea.bottom) && visibleLine < displayLines; visibleLine++) {
            const Line lineDoc = model.DocumentLineAt(visibleLine);
            const int subLine = static_cast<int>(visibleLine - model.FirstDisplayLineOf(lineDoc));
            if (lineDoc != previousLine) {
                layout = CachedLayoutOfLine(lineDoc, model);
                // A long line's window holds the sub-lines, or the span of x, the area shows.
                LayoutNeed need;
                need.firstSubLine = subLine;
                need.lastSubLine = subLine + static_cast<int>((std::trunc(rcArea.bottom) - y) / lineHeight);
                need.xLeft = xOffset;
                need.xRight = xOffset + rcClient.Width();
                LayOutDocumentLine(model, &surface, vs, *layout, model.WrapWidth(), layoutPaint, need);
                paintedPartialLine = paintedPartialLine || layout->measuredLength < layout->length ||
                                     (layout->Windowed() && !layout->index->Complete(layout->length));
                layoutCache.KeepPainted(static_cast<std::size_t>(visibleLine - model.TopDisplayLine()), layout);
                if (model.BidiActive())
                    FillBidiCells(model, vs, *layout);
                previousLine = lineDoc;
            }
            layout->caretLine =
                lineDoc == lineCaret && vs.selectionVisible &&
                (layout->subLineCount == 1 || !vs.caretLineSubLineOnly || layout->SubLineHolds(caretOffset, subLine));
            const RectangleD rcLine{left, yDraw, right, yDraw + lineHeight};
            const Position lineStart = document.StartOfLine(lineDoc);
            // Changes the layout itself, which outlives this row in the cache, so UnmarkBraces
            // must follow the painting with the same braces and the same bracesKeepStyles.
            layout->MarkBraces(lineStart, lineStart + layout->length, braces, matchStyle, guideX, bracesKeepStyles);
            if (overlap == 1 && (buffered || (phasesMode < 2 && (phase & phaseBack))))
                surface.FillAlignedRectangle({left - 1, yDraw, left, yDraw + lineHeight},
                                             vs.Style(styleDefault).background);
            PaintLine(surface, model, vs, *layout, lineDoc, visibleLine, xStart, rcLine, subLine, phase);
            layout->UnmarkBraces(lineStart, braces, bracesKeepStyles);
            if (phase & phaseCarets)
                PaintCarets(surface, model, vs, *layout, lineDoc, xStart, rcLine, subLine);
            if (buffered) {
                surface.FlushDrawing();
                windowSurface.CopyFromSurface({static_cast<double>(vs.textStart - overlap), y,
                                               std::trunc(rcClient.right - vs.rightMarginWidth), y + lineHeight},
                                              {static_cast<double>(vs.textStart - overlap), 0}, surface);
            }
            NoteLineWidth(std::min(layout->LineWidth(), 2147483647.0));
            y += lineHeight;
            if (!buffered)
                yDraw += lineHeight;
        }
    }
    // The first row below the last display line, relative to the top one: 10 display lines with
    // the fourth on top, counted from 0, and height 20 give 120. When text fills the area, top is
    // not above bottom and nothing is filled.
    RectangleD rcBeyond{static_cast<double>(vs.textStart),
                        static_cast<double>((displayLines - model.TopDisplayLine()) * lineHeight), rcArea.right,
                        rcArea.bottom};
    if (vs.marginsInside) {
        rcBeyond.right = rcClient.right - vs.rightMarginWidth;
        rcBeyond.bottom = rcClient.bottom;
    }
    if (rcBeyond.top < rcBeyond.bottom) {
        windowSurface.FillAlignedRectangle(rcBeyond, vs.Style(styleDefault).background);
        DrawEdgeColumns(windowSurface, vs, xStart, rcBeyond.top, rcBeyond.bottom);
    }
    if (clipArea)
        windowSurface.PopClip();
}

} // namespace Tessera::Internal::Display
