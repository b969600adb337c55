/*
 * Draws small marks in a rectangle or column the caller supplies, taking fonts, ascent and edge
 * settings from the view settings. Nothing is kept between calls, so each mark depends only on its
 * arguments.
 */
#include "view/paint/LineMarks.h"

#include <cmath>

namespace Tessera::Internal {

void DrawTextBlob(DrawSurface &surface, const ViewSettings &vs, RectangleD rc, std::string_view text, RgbaColour back,
                  RgbaColour fore, bool fillBackground) {
    if (rc.Height() <= 0 || rc.Width() < 0.0001)
        return;
    if (fillBackground)
        surface.FillRectangle(rc, back);
    const TextStyle &control = vs.Style(styleControlChar);
    const double h = std::ceil(control.capitalHeight);
    // This is the text baseline; the box stands on it, and the text's clip reaches one unit past
    // the box above and below.
    const double y = rc.top + vs.ascent;
    surface.FillAlignedRectangle({rc.left + 1, y - h + 1, rc.right, y}, fore);
    surface.DrawTextClippedUtf8({rc.left + 2, y - h, rc.right - 1, y + 1}, control.Font(), y, text, back, fore);
}

void DrawEdgeColumns(DrawSurface &surface, const ViewSettings &vs, double xStart, double top, double bottom) {
    const auto edge = [&](int column, RgbaColour colour) {
        // Truncation comes before xStart is added: column 80 at an average width of 7.27 gives
        // 581, so a fractional scroll offset in xStart survives.
        const double x = std::trunc(column * vs.averageCharWidth) + xStart;
        surface.FillRectangle({x, top, x + 1, bottom}, colour);
    };
    if (vs.edgeMode == 1)
        edge(vs.edgeColumn, vs.edgeColour);
    else if (vs.edgeMode == 3)
        for (const EdgeLine &line : vs.edgeLines)
            if (line.column >= 0)
                edge(line.column, line.colour);
}

void DrawWrapMarker(DrawSurface &surface, RectangleD rc, bool endFlag, RgbaColour colour) {
    const int n = surface.PixelDivisions();
    const RectangleD r = PixelAlignOutside(rc, n);
    const double w = r.Width(), h = r.Height();
    const double t = std::floor(w / 6);
    const double a = std::floor(h / 5);
    const double m = std::floor(h / 2);
    // Lengthens the head's last stroke by one unit on surfaces that leave out a line's end point.
    const double e = surface.SupportsFeature(featureLineIncludesEnd) ? 0 : 1;
    const double s = endFlag ? r.left : r.right - t;
    // Mirrors the arrow: x offsets run rightwards from the left edge for the end flag, leftwards
    // from the right edge otherwise. With w 12 and h 20, t is 2 and a is 4, so the end flag's hook
    // spans left+2 to left+11.
    const double d = endFlag ? 1 : -1;
    const double x0 = s + t / 2;
    const double y0 = r.top + m + t / 2;
    const StrokeStyle stroke{colour, t};
    const PointD head[] = {{x0 + d * (1 + a), y0}, {x0 + d, y0 + a}, {x0 + d * (1 + e + a), y0 + 2 * a + e}};
    surface.DrawPolyline(head, 3, stroke);
    const PointD hook[] = {{x0 + d, y0 + a}, {x0 + d * (w - t), y0 + a}, {x0 + d * (w - t), y0 - a}, {x0 + d, y0 - a}};
    surface.DrawPolyline(hook, 4, stroke);
}

} // namespace Tessera::Internal
