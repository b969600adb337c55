/*
 * Draws the decoration of a text run as lines, boxes, small generated images, triangles or
 * gradients, in a normal or a hover look. The setters give both looks the same value, and code
 * that wants a separate hover look writes the hover fields afterwards. RefreshDerived then has to
 * run, because the two derived flags are not updated by the setters. Draw changes nothing in the
 * look: it picks colour and style from the state, aligns the rectangles to device pixels and
 * branches on the style.
 */
#include "view/style/IndicatorLook.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "view/images/RgbaImage.h"

namespace Tessera::Internal {

namespace {

// Bounds the memory for the styles that build an image, since a run on a long line can be very
// wide.
constexpr int largestImageWidth = 4000;

} // namespace

// The comparison has to come before the assignment, which overwrites both values. A separate hover
// style set earlier is lost here.
bool IndicatorLook::SetStyle(int newStyle) noexcept {
    const bool changed = style != newStyle || hoverStyle != newStyle;
    style = hoverStyle = newStyle;
    return changed;
}

bool IndicatorLook::SetColour(RgbaColour newColour) noexcept {
    const bool changed = colour != newColour || hoverColour != newColour;
    colour = hoverColour = newColour;
    return changed;
}

// After SetStyle and SetColour both looks match and dynamic becomes false. It turns true once a
// hover field differs from its normal one.
void IndicatorLook::RefreshDerived() noexcept {
    dynamic = style != hoverStyle || colour != hoverColour;
    setsTextColour = style == indicatorTextColour || hoverStyle == indicatorTextColour;
}

void IndicatorLook::Draw(DrawSurface &surface, RectangleD rc, RectangleD rcLine, RectangleD rcCharacter, int state,
                         int value) const {
    // The value can carry the colour of the run in its low 24 bits, and the top byte is forced to
    // opaque: 0x00123456 becomes 0xFF123456. Hovering replaces this colour too.
    RgbaColour fore =
        (flags & indicatorValueGivesColour) ? RgbaColour{static_cast<std::uint32_t>(value) | 0xFF000000u} : colour;
    int drawStyle = style;
    if (state == stateHover) {
        drawStyle = hoverStyle;
        fore = hoverColour;
    }
    // An unknown style number falls back to the plain line, so the run stays visible.
    if (drawStyle < 0 || drawStyle > indicatorPointTop)
        drawStyle = indicatorPlain;
    const bool pointStyle =
        drawStyle == indicatorPoint || drawStyle == indicatorPointCharacter || drawStyle == indicatorPointTop;
    // An empty run has nothing to underline, but the point styles mark a place and are drawn from
    // the character rectangle instead.
    if (rc.Width() < 0.0001 && !pointStyle)
        return;
    const int n = surface.PixelDivisions();
    const double w = strokeWidth;
    const double h = w / 2;
    const RectangleD rcAligned = PixelAlignOutside(rc, n);
    const RectangleD rcFull = PixelAlignOutside(rcLine, n);
    const double yMid = PixelAlign((rc.top + rc.bottom) / 2, n);
    // Keeps zigzags within the run sideways, while letting them reach down to the bottom of the
    // line.
    const RectangleD rcClip{rcAligned.left, rcAligned.top, rcAligned.right, rcFull.bottom};
    const RgbaColour fillColour = fore.WithAlpha(static_cast<unsigned>(fillAlpha));
    const RgbaColour outlineColour = fore.WithAlpha(static_cast<unsigned>(outlineAlpha));
    const RectangleD box{rcAligned.left, rcFull.top + 1, rcAligned.right, rcFull.bottom};
    switch (drawStyle) {
    case indicatorPlain:
        surface.FillRectangle({rcAligned.left, yMid, rcAligned.right, yMid + std::round(w)}, fore);
        break;
    case indicatorSquiggle: {
        surface.PushClip(rcClip);
        std::vector<PointD> points;
        double x = rcAligned.left + h;
        const double top = rcAligned.top + h;
        double y = 0;
        points.push_back({x, top});
        // y flips between 0 and 1 + w, giving 0, 2, 0, 2 at a stroke width of 1. The last point
        // may lie beyond the run, where the clip cuts the line.
        while (x < rcAligned.right + h) {
            x += 1 + w;
            y = (1 + w) - y;
            points.push_back({x, top + y});
        }
        surface.DrawPolyline(points.data(), points.size(), {fore, w});
        surface.PopClip();
        break;
    }
    case indicatorTT: {
        surface.PushClip(rcClip);
        // x is the right end of each T. At a stroke width of 1 the bar is 5 wide, the stem is 1
        // wide below its middle, and the next T starts 6 further on. The loop continues while a
        // bar starts inside the run, and the clip trims the last one.
        for (double x = rcAligned.left + 5; x < rc.right + 4 + w; x += 5 + w) {
            surface.FillRectangle({x - (4 + w), yMid, x, yMid + w}, fore);
            surface.FillRectangle({x - 2 - w, yMid + w, x - 2, yMid + 2 * w}, fore);
        }
        surface.PopClip();
        break;
    }
    case indicatorDiagonal: {
        surface.PushClip(rcClip);
        const double top = rcAligned.top + h;
        for (double x = rcAligned.left + h; x < rc.right; x += w + 3)
            surface.DrawLine({x, top + 2}, {x + 3, top - 1}, {fore, w});
        surface.PopClip();
        break;
    }
    case indicatorStrike: {
        const double y = std::round((rcLine.top + rcLine.bottom) / 2);
        surface.FillRectangle({rcAligned.left, y, rcAligned.right, y + w}, fore);
        break;
    }
    // Nothing is drawn for these two. The text colour style makes itself known through
    // setsTextColour.
    case indicatorHidden:
    case indicatorTextColour:
        break;
    case indicatorBox:
        surface.FrameRectangle({rcAligned.left, rcFull.top + 1, rcAligned.right, yMid + 1}, {outlineColour, w});
        break;
    case indicatorRoundBox:
    case indicatorStraightBox:
        surface.DrawTranslucentRectangle(box, drawStyle == indicatorRoundBox ? 1.0 : 0.0,
                                         {fillColour, {outlineColour, w}});
        break;
    case indicatorFullBox:
        surface.DrawTranslucentRectangle({rcAligned.left, rcFull.top, rcAligned.right, rcFull.bottom}, 0.0,
                                         {fillColour, {outlineColour, w}});
        break;
    case indicatorDash: {
        const double d = std::round(w);
        // At a stroke width of 1 the dashes are 4 wide and start every 7, which leaves gaps of 3.
        for (double x = std::floor(rc.left); x < rc.right; x += 6 + d)
            surface.FillRectangle({x, yMid, x + 3 + d, yMid + d}, fore);
        break;
    }
    case indicatorDots: {
        const double d = std::round(w);
        for (double x = std::floor(rc.left); x < rc.right; x += 2 * d)
            surface.FillRectangle({x, yMid, x + d, yMid + d}, fore);
        break;
    }
    case indicatorSquiggleLow: {
        const double pitch = 2 + w;
        double x = std::round(rcAligned.left) + h;
        const double top = rcAligned.top + h;
        double y = 0;
        std::vector<PointD> points{{x, top}};
        // Each step adds a level stretch and then a change of 1 in height over the last unit. At a
        // stroke width of 1 that is 2 level and 1 sloping. The final point lies on the right edge,
        // so no clip is needed.
        for (x += pitch; x < rcAligned.right; x += pitch) {
            points.push_back({x - 1, top + y});
            y = 1 - y;
            points.push_back({x, top + y});
        }
        points.push_back({rcAligned.right, top + y});
        surface.DrawPolyline(points.data(), points.size(), {fore, w});
        break;
    }
    case indicatorDotBox: {
        const int width = std::min(static_cast<int>(box.Width()), largestImageWidth);
        const int height = static_cast<int>(box.Height());
        if (width <= 0 || height <= 0)
            break;
        RgbaImage image(width, height, 1.0f, nullptr);
        // Neighbouring border pixels alternate between the two alphas, by default 30 for an even x
        // + y and 50 for an odd one.
        const auto dot = [&](int x, int y) {
            image.SetPixel(x, y, fore.WithAlpha(static_cast<unsigned>((x + y) % 2 ? outlineAlpha : fillAlpha)));
        };
        for (int x = 0; x < width; x++) {
            dot(x, 0);
            if (height > 1)
                dot(x, height - 1);
        }
        // The corners belong to the rows above, so the sides run from 1 to height - 2. The tests
        // for a size of 1 avoid setting the same pixel twice.
        for (int y = 1; y < height - 1; y++) {
            dot(0, y);
            if (width > 1)
                dot(width - 1, y);
        }
        surface.DrawRgbaImage(box, width, height, image.PixelBytes());
        break;
    }
    case indicatorSquigglePixmap: {
        const RectangleD r = PixelAlignRectangle(rc, 1);
        const int width = std::min(static_cast<int>(r.Width()), largestImageWidth);
        if (width <= 0)
            break;
        RgbaImage image(width, 3, 1.0f, nullptr);
        // The wave repeats every 4 columns, with its opaque pixel in rows 2, 1, 0, 1. The fainter
        // pixels beside it soften the steps.
        for (int x = 0; x < width; x++) {
            if (x % 2) {
                image.SetPixel(x, 0, fore.WithAlpha(0x2F));
                image.SetPixel(x, 2, fore.WithAlpha(0x2F));
                image.SetPixel(x, 1, fore.WithAlpha(0xFF));
            } else {
                image.SetPixel(x, x % 4 == 0 ? 2 : 0, fore.WithAlpha(0xFF));
                image.SetPixel(x, 1, fore.WithAlpha(0x5F));
            }
        }
        surface.DrawRgbaImage(r, width, 3, image.PixelBytes());
        break;
    }
    case indicatorCompositionThick:
        // The inset of 1 at each end leaves a gap of 2 between adjoining runs.
        surface.FillRectangle({rc.left + 1, rcLine.bottom - 2, rc.right - 1, rcLine.bottom}, outlineColour);
        break;
    case indicatorCompositionThin:
        surface.FillRectangle({rc.left + 1, rcLine.bottom - 2, rc.right - 1, rcLine.bottom - 1}, fore);
        break;
    case indicatorPoint:
    case indicatorPointCharacter:
    case indicatorPointTop: {
        if (rcCharacter.Width() < 0.1)
            break;
        // The triangle is as high as the run rectangle and twice as wide. With a height of 3 and a
        // character at 10.2, x is 10.5 and the base spans 7.5 to 13.5. The top style hangs from
        // the top of the line and points down, the others stand at the bottom of the run and point
        // up.
        const double s = std::floor(rc.Height());
        const double x = (drawStyle == indicatorPointCharacter ? std::round((rcCharacter.left + rcCharacter.right) / 2)
                                                               : std::round(rcCharacter.left)) +
                         0.5;
        if (drawStyle == indicatorPointTop) {
            const double y = std::floor(rcLine.top) - 0.5;
            const PointD points[] = {{x - s, y}, {x + s, y}, {x, y + s}};
            surface.DrawPolygon(points, 3, {fore, {fore, 1.0}});
        } else {
            const double y = std::ceil(rc.bottom) + 0.5;
            const PointD points[] = {{x - s, y}, {x + s, y}, {x, y - s}};
            surface.DrawPolygon(points, 3, {fore, {fore, 1.0}});
        }
        break;
    }
    case indicatorGradient:
        surface.DrawGradientRectangle(box, {{0.0, fillColour}, {1.0, fore.WithAlpha(0)}}, 1);
        break;
    case indicatorGradientCentre:
        // The colour is strongest halfway and fades to transparent at both ends, unlike the plain
        // gradient, which starts at full strength.
        surface.DrawGradientRectangle(box, {{0.0, fore.WithAlpha(0)}, {0.5, fillColour}, {1.0, fore.WithAlpha(0)}}, 1);
        break;
    default:
        break;
    }
}

} // namespace Tessera::Internal
