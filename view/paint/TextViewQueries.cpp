// Display-line queries and the conversions between positions and points, all
// made on the same layouts painting uses so that answers agree with the screen.
#include <algorithm>
#include <cmath>

#include "document/TextDocument.h"
#include "view/layout/ScreenLineText.h"
#include "view/paint/TextView.h"
#include "view/style/ViewSettings.h"

namespace Tessera::Internal::Display {

TextView::Bounds TextView::DisplayLineBounds(DrawSurface *surface, ViewModel &model, Line displayLine,
                                             const ViewSettings &vs) {
    if (displayLine < 0)
        return {0, 0};
    TextDocument &document = model.Document();
    const Line line = model.DocumentLineAt(displayLine);
    const int subLine = static_cast<int>(displayLine - model.FirstDisplayLineOf(line));
    const Position lineStart = document.StartOfLine(line);
    if (!surface)
        return {lineStart, lineStart};
    SharedLayout layout = CachedLayoutOfLine(line, model);
    LayoutNeed need;
    need.lastSubLine = subLine;
    LayOutDocumentLine(model, surface, vs, *layout, model.WrapWidth(), layoutQuery, need);
    if (subLine >= layout->subLineCount)
        return {lineStart, lineStart};
    const LaidOutLine::Range range = layout->SubLineRange(subLine, false);
    const Position end = subLine == layout->subLineCount - 1 ? document.StartOfLine(line + 1) : lineStart + range.end;
    return {lineStart + range.start, end};
}

Line TextView::DisplayLineFromPosition(DrawSurface *surface, ViewModel &model, Position position,
                                       const ViewSettings &vs) {
    TextDocument &document = model.Document();
    const Line line = document.LineOfPosition(position);
    const Position lineStart = document.StartOfLine(line);
    if (!surface || position == lineStart)
        return model.FirstDisplayLineOf(line);
    const int offset = static_cast<int>(position - lineStart);
    SharedLayout layout = CachedLayoutOfLine(line, model);
    LayOutDocumentLine(model, surface, vs, *layout, model.WrapWidth(), layoutQuery, offset);
    int count = 0;
    if (layout->Windowed()) {
        count = std::min(layout->index->SubLineOfOffset(offset, layout->length) + 1, layout->subLineCount);
    } else {
        for (int s = 0; s < layout->subLineCount; s++)
            if (layout->SubLineStart(s) <= offset)
                count++;
    }
    return model.FirstDisplayLineOf(line) - 1 + count;
}

Position TextView::DisplayLineStartOrEnd(DrawSurface *surface, ViewModel &model, Position position, bool start,
                                         const ViewSettings &vs) {
    if (!surface)
        return -1;
    TextDocument &document = model.Document();
    const Line line = document.LineOfPosition(position);
    const Position lineStart = document.StartOfLine(line);
    const int offset = static_cast<int>(position - lineStart);
    SharedLayout layout = CachedLayoutOfLine(line, model);
    LayOutDocumentLine(model, surface, vs, *layout, model.WrapWidth(), layoutQuery, offset);
    Position result = -1;
    // The last sub-line starting at or before offset is the one that counts.
    const int first = layout->Windowed() ? std::max(layout->index->SubLineOfOffset(offset, layout->length) - 1, 0) : 0;
    const int last = layout->Windowed() ? std::min(first + 3, layout->subLineCount) : layout->subLineCount;
    for (int i = first; i < last; i++) {
        const int s = layout->SubLineStart(i);
        const int next = layout->SubLineStart(i + 1);
        if (s <= offset && offset <= next && offset <= layout->visibleLength) {
            if (start)
                result = lineStart + s;
            else if (i == layout->subLineCount - 1)
                result = lineStart + layout->visibleLength;
            else
                result = document.SnapOutsideCharacter(lineStart + next - 1, -1, false);
        }
    }
    return result;
}

ViewPosition TextView::PositionFromLineX(DrawSurface *surface, ViewModel &model, Line line, double x,
                                         const ViewSettings &vs) {
    if (!surface)
        return {0, 0};
    TextDocument &document = model.Document();
    const Position lineStart = document.StartOfLine(line);
    SharedLayout layout = CachedLayoutOfLine(line, model);
    LayoutNeed need;
    need.firstSubLine = need.lastSubLine = 0;
    need.xLeft = need.xRight = x;
    LayOutDocumentLine(model, surface, vs, *layout, model.WrapWidth(), layoutQuery, need);
    const LaidOutLine::Range range = layout->HeldRange(layout->SubLineRange(0, false));
    const double searched = x + layout->SubLineStartX(0);
    const int i = layout->OffsetAtX(searched, range.start, range.end, false);
    if (i < range.end)
        return {document.SnapOutsideCharacter(lineStart + i, 1, true), 0};
    const double spaceWidth = vs.Style(layout->LastVisibleStyle()).spaceWidth;
    const Position space = std::max<Position>(
        0,
        static_cast<Position>(std::trunc((searched - layout->XOfOffset(range.end) + 0.5 * spaceWidth) / spaceWidth)));
    return {lineStart + range.end, space};
}

PointD TextView::PointOfPosition(DrawSurface *surface, ViewModel &model, ViewPosition position, Line topLine,
                                 const ViewSettings &vs, int endFlags, RectangleD rcClient) {
    if (position.position < 0)
        return {};
    TextDocument &document = model.Document();
    Line line = document.LineOfPosition(position.position);
    Position lineStart = document.StartOfLine(line);
    if (line > 0 && (endFlags & pointLineEnd) && position.position == lineStart) {
        line--;
        lineStart = document.StartOfLine(line);
    }
    PointD pt{0, static_cast<double>((model.FirstDisplayLineOf(line) - topLine) * vs.lineHeight)};
    const int offset = static_cast<int>(position.position - lineStart);
    if (offset == 0 && position.virtualSpace == 0) {
        pt.x = vs.textStart - model.HorizontalOffset();
        return pt;
    }
    if (!surface)
        return {};
    SharedLayout layout = CachedLayoutOfLine(line, model);
    LayOutDocumentLine(model, surface, vs, *layout, model.WrapWidth(), layoutQuery, offset);
    if (model.BidiActive()) {
        FillBidiCells(model, vs, *layout);
        const int s = layout->SubLineOfOffset(offset, endFlags);
        const ScreenLineText screenLine(*layout, s, vs, rcClient.right, minimumTabPixels);
        std::unique_ptr<ScreenLineLayout> screenLayout = surface->LayoutScreenLine(screenLine);
        const int start = layout->SubLineStart(s);
        const double x = screenLayout ? screenLayout->XFromPosition(static_cast<std::size_t>(offset - start)) : 0.0;
        pt.x = vs.textStart - model.HorizontalOffset() + x;
        if (offset >= start)
            pt.y += static_cast<double>(s) * vs.lineHeight;
    } else {
        const PointD inLine = layout->PointOfOffset(offset, vs.lineHeight, endFlags);
        pt.x = vs.textStart - model.HorizontalOffset() + inLine.x;
        pt.y += inLine.y;
    }
    pt.x += static_cast<double>(position.virtualSpace) * vs.Style(layout->LastVisibleStyle()).spaceWidth;
    return pt;
}

ViewPosition TextView::PositionFromPoint(DrawSurface *surface, ViewModel &model, PointD pt, bool canReturnInvalid,
                                         bool byCharacter, bool allowVirtual, const ViewSettings &vs,
                                         RectangleD rcClient) {
    TextDocument &document = model.Document();
    Line visibleLine = static_cast<Line>(std::floor(pt.y / vs.lineHeight));
    if (!canReturnInvalid && visibleLine < 0)
        visibleLine = 0;
    const ViewPosition invalid{InvalidPosition, 0};
    if (visibleLine < 0 || visibleLine >= model.DisplayLineCount())
        return canReturnInvalid ? invalid : ViewPosition{document.Length(), 0};
    const Line line = model.DocumentLineAt(visibleLine);
    if (line >= document.LineCount())
        return canReturnInvalid ? invalid : ViewPosition{document.Length(), 0};
    const Position lineStart = document.StartOfLine(line);
    if (!surface)
        return canReturnInvalid ? invalid : ViewPosition{lineStart, 0};
    SharedLayout layout = CachedLayoutOfLine(line, model);
    const int subLine = static_cast<int>(visibleLine - model.FirstDisplayLineOf(line));
    double x = pt.x - vs.textStart;
    LayoutNeed need;
    need.firstSubLine = need.lastSubLine = subLine;
    need.xLeft = need.xRight = x;
    LayOutDocumentLine(model, surface, vs, *layout, model.WrapWidth(), layoutQuery, need);
    if (subLine >= layout->subLineCount)
        return canReturnInvalid ? invalid : ViewPosition{lineStart + layout->length, 0};
    const LaidOutLine::Range range = layout->HeldRange(layout->SubLineRange(subLine, false));
    const double subStartX = layout->SubLineStartX(subLine);
    if (subLine > 0)
        x -= layout->subLineIndent;
    int offset = 0;
    if (model.BidiActive()) {
        FillBidiCells(model, vs, *layout);
        const ScreenLineText screenLine(*layout, subLine, vs, rcClient.right, minimumTabPixels);
        std::unique_ptr<ScreenLineLayout> screenLayout = surface->LayoutScreenLine(screenLine);
        offset = range.start + (screenLayout ? static_cast<int>(screenLayout->PositionFromX(x, byCharacter)) : 0);
    } else {
        offset = layout->OffsetAtX(x + subStartX, range.start, range.end, byCharacter);
    }
    if (offset < range.end)
        return {document.SnapOutsideCharacter(lineStart + offset, 1, true), 0};
    const double endX = layout->XOfOffset(range.end);
    if (allowVirtual) {
        const double sw = vs.Style(layout->LastVisibleStyle()).spaceWidth;
        const Position space =
            std::max<Position>(0, static_cast<Position>(std::trunc((x + subStartX - endX + sw / 2) / sw)));
        return {lineStart + range.end, space};
    }
    if (canReturnInvalid) {
        if (x < endX - subStartX)
            return {document.SnapOutsideCharacter(lineStart + range.end, 1, true), 0};
        return invalid;
    }
    return {lineStart + range.end, 0};
}

} // namespace Tessera::Internal::Display
