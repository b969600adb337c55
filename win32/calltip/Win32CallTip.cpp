/*
 * Lays out, paints and hit-tests a call tip whose text may hold several lines, tabs, a highlighted
 * range and arrow bytes. Place runs PaintContents without drawing to size the box, and Paint runs
 * it again with drawing, so both follow the same steps. PaintContents splits each line around the
 * highlight, and DrawChunk moves x through text, tabs and arrows. The arrow boxes recorded on the
 * way are what HitArrowAt tests, so a layout pass has to come before a click.
 */
#include "win32/calltip/Win32CallTip.h"

#include <algorithm>
#include <cmath>

#include "view/surface/PixelGeometry.h"
#include "win32/surface/Win32Font.h"

namespace Tessera::Win32 {

namespace {

using Internal::DrawSurface;
using Internal::PointD;
using Internal::RectangleD;
using Internal::RgbaColour;

// Rounds halves away from zero, as every pixel size of the tip does.
int RoundToPixels(double value) noexcept {
    return static_cast<int>(std::lround(value));
}

bool IsArrowByte(char byte) noexcept {
    return byte == Win32CallTip::upArrowByte || byte == Win32CallTip::downArrowByte;
}

} // namespace

RectangleD Win32CallTip::Place(PointD point, int textHeight, DrawSurface *surface) {
    if (!surface)
        return CallTipBox::Place(point, textHeight, surface);
    layoutFont = Font();
    const Internal::SurfaceFontMetrics metrics = surface->FontMetrics(layoutFont);
    const std::string &shown = Text();
    const int lines = static_cast<int>(std::count(shown.begin(), shown.end(), '\n')) + 1;
    // Cleared so that arrows of an earlier text can't be hit when the new text has none.
    upArrow = RectangleD{};
    downArrow = RectangleD{};
    tabOrigin = inset + horizontalMargin;
    lineHeight = RoundToPixels(metrics.height);
    textStart = inset;
    // Multiplied before dividing, as these are integers: a line height of 16 gives 144 / 10 = 14,
    // while 9 / 10 first would give 0.
    arrowWidth = lineHeight * 9 / 10;
    const int width = PaintContents(*surface, false);
    // The internal leading comes off once, not per line, because PaintContents leaves it out above
    // the first baseline and then steps by the full line height.
    const int height =
        lines * lineHeight + 2 * borderHeight + 2 * verticalMargin - static_cast<int>(metrics.internalLeading);
    // Read after PaintContents, since DrawChunk moves textStart past each arrow. With the last
    // arrow ending at 33 and point.x at 100, the box starts at 67 and the text behind the arrow at
    // 100.
    const double left = point.x - textStart;
    // The width is the furthest x reached and already contains the left inset and margin, so just
    // the right-hand ones are added.
    const double right = left + width + inset + horizontalMargin;
    if (placeAbove) {
        const double bottom = point.y - verticalOffset;
        return RectangleD{left, bottom - height, right, bottom};
    }
    const double top = point.y + textHeight + verticalOffset;
    return RectangleD{left, top, right, top + height};
}

void Win32CallTip::Paint(DrawSurface &surface, int width, int height) {
    if (Text().empty())
        return;
    const auto w = static_cast<double>(width);
    const auto h = static_cast<double>(height);
    surface.FillRectangle(RectangleD{1, 1, w - 1, h - 1}, RgbaColour{background});
    textStart = inset;
    tabOrigin = inset + horizontalMargin;
    // The drawable font is made again when the tip's font has changed; other paints reuse it.
    if (paintFontSource != FontReference()) {
        paintFontSource = FontReference();
        paintFont = Internal::GdiDrawableFont(paintFontSource);
    }
    // A plain pointer that PaintContents and DrawChunk read. Place leaves it at the measuring
    // font, so it has to be set before this pass.
    layoutFont = paintFont.get();
    PaintContents(surface, true);
    // A raised frame: light above and to the left, shaded below and to the right.
    const RectangleD whole{0, 0, w, h};
    struct Side {
        int edge;
        std::uint32_t colour;
    };
    // The order decides the corners, where strips overlap: bottom comes after left and shades the
    // lower left pixel, and top comes last and keeps the upper right one light.
    static constexpr Side sides[] = {
        {.edge = Internal::edgeLeft, .colour = lightColour},
        {.edge = Internal::edgeRight, .colour = shadeColour},
        {.edge = Internal::edgeBottom, .colour = shadeColour},
        {.edge = Internal::edgeTop, .colour = lightColour},
    };
    for (const Side &side : sides)
        surface.FillRectangle(Internal::RectangleSideStrip(whole, side.edge, 1.0), RgbaColour{side.colour});
}

// Returns the largest x any line reached, measured from the box's left edge, or 0 for empty text.
int Win32CallTip::PaintContents(DrawSurface &surface, bool draw) {
    const Internal::SurfaceFontMetrics metrics = surface.FontMetrics(layoutFont);
    const std::string &shown = Text();
    if (shown.empty())
        return 0;
    const int ascent = RoundToPixels(metrics.ascent - metrics.internalLeading);
    double baseline = ascent + verticalMargin + 2;
    RectangleD line{0, 0, 0, baseline + metrics.descent + 1};
    int widest = 0;
    std::size_t lineStart = 0;
    while (true) {
        std::size_t lineEnd = shown.find('\n', lineStart);
        // Text after the final newline is still a line, even when empty: "a\n" runs the loop
        // twice, matching the count of two in Place.
        const bool last = lineEnd == std::string::npos;
        if (last)
            lineEnd = shown.size();
        line.top = baseline - ascent - 1;
        int x = tabOrigin;
        // The highlight, clamped to this line, as offsets in it.
        const auto clampToLine = [&](int offset) {
            // With a highlight of 5 to 14, a line spanning 0 to 9 gets 5 to 9 and the next,
            // starting at 10, gets 0 to 4. A line outside the highlight gets an empty range.
            const std::size_t at = static_cast<std::size_t>(std::max(offset, 0));
            return std::min(std::max(at, lineStart), lineEnd) - lineStart;
        };
        const std::size_t lightStart = clampToLine(highlightStart);
        // Keeps the end from falling before the start, which would make the unsigned length below
        // wrap round.
        const std::size_t lightEnd = std::max(clampToLine(highlightEnd), lightStart);
        const std::string_view text = std::string_view(shown).substr(lineStart, lineEnd - lineStart);
        DrawChunk(surface, x, text.substr(0, lightStart), baseline, line, false, draw);
        DrawChunk(surface, x, text.substr(lightStart, lightEnd - lightStart), baseline, line, true, draw);
        DrawChunk(surface, x, text.substr(lightEnd), baseline, line, false, draw);
        baseline += lineHeight;
        line.bottom += lineHeight;
        widest = std::max(widest, x);
        if (last)
            break;
        lineStart = lineEnd + 1;
    }
    return widest;
}

void Win32CallTip::DrawChunk(DrawSurface &surface, int &x, std::string_view part, double baseline, RectangleD line,
                             bool highlighted, bool draw) {
    const bool tabsExpanded = tabWidth > 0;
    // Without a tab width a tab is not special and stays in the text run.
    const auto isSeparate = [tabsExpanded](char byte) { return IsArrowByte(byte) || (tabsExpanded && byte == '\t'); };
    std::size_t i = 0;
    while (i < part.size()) {
        const char byte = part[i];
        if (tabsExpanded && byte == '\t') {
            // Goes to the next tab stop counted from tabOrigin. With origin 5 and width 40, x = 20
            // gives 60 - 55 % 40 = 45; from 45, already a stop, it moves on a whole tab to 85.
            x = x + tabWidth - ((x + tabWidth - tabOrigin) % tabWidth);
            i++;
        } else if (IsArrowByte(byte)) {
            const RectangleD box{static_cast<double>(x), line.top, static_cast<double>(x + arrowWidth), line.bottom};
            if (draw)
                DrawArrow(surface, box, byte == upArrowByte);
            // Recorded in measuring passes too, as Place needs it. If an arrow byte occurs twice,
            // the later box replaces the earlier.
            textStart = x + arrowWidth;
            (byte == upArrowByte ? upArrow : downArrow) = box;
            x += arrowWidth;
            i++;
        } else {
            // The byte at i is known to be ordinary text, so the run has at least one byte and the
            // loop advances.
            std::size_t end = i + 1;
            while (end < part.size() && !isSeparate(part[end]))
                end++;
            const std::string_view segment = part.substr(i, end - i);
            const int segmentEnd = x + RoundToPixels(surface.MeasureTextWidth(layoutFont, segment));
            if (draw)
                surface.DrawTextTransparent(
                    RectangleD{static_cast<double>(x), line.top, static_cast<double>(segmentEnd), line.bottom},
                    layoutFont, baseline, segment, RgbaColour{highlighted ? highlightForeground : foreground});
            x = segmentEnd;
            i = end;
        }
    }
}

void Win32CallTip::DrawArrow(DrawSurface &surface, RectangleD box, bool up) const {
    surface.FillRectangle(box, RgbaColour{background});
    // Leaves a one-pixel rim of background. An arrowWidth of 14 gives an inner width of 11, hence
    // half 5 and quarter 2: the up arrow has its base at cy + 2.5 and its tip at cy - 1.5.
    const RectangleD inner =
        Internal::ClampRectangleEdge(RectangleD{box.left + 1, box.top + 1, box.right, box.bottom - 1},
                                     Internal::edgeRight, box.left + arrowWidth - 2);
    surface.FillRectangle(inner, RgbaColour{foreground});
    const double innerWidth = std::floor(inner.right - inner.left);
    const double half = std::floor(innerWidth / 2);
    const double quarter = std::floor((half - 1) / 2);
    const double cx = inner.left + innerWidth / 2;
    const double cy = std::floor((inner.top + inner.bottom) / 2);
    // The triangle points away from its base by half the box's inner width.
    const double base = up ? cy + quarter + 0.5 : cy + 0.5 - quarter;
    const double tip = up ? base - half + 1 : base + half - 1;
    const PointD points[] = {{cx - half + 1, base}, {cx + half - 1, base}, {cx, tip}};
    const RgbaColour back{background};
    surface.DrawPolygon(points, 3, Internal::FillAndStroke{.fill = back, .stroke = {.colour = back, .width = 1.0}});
}

int Win32CallTip::HitArrowAt(PointD point) noexcept {
    // An arrow never laid out keeps an empty rectangle, which nothing hits.
    const auto inside = [point](const RectangleD &box) {
        return box.right > box.left && point.x >= box.left && point.x <= box.right && point.y >= box.top &&
               point.y <= box.bottom;
    };
    int place = clickElsewhere;
    if (inside(upArrow))
        place = clickUpArrow;
    // Tested second, so it wins on a shared edge: the boxes include their borders, and a down
    // arrow directly after an up arrow begins at the x where that one ends.
    if (inside(downArrow))
        place = clickDownArrow;
    HitArrow(place);
    return place;
}

} // namespace Tessera::Win32
