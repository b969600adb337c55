/*
 * Draws one margin marker into a rectangle: a custom drawing, a picture, a fold sign, a geometric
 * shape or a character. Draw tries these in that order and leaves at the first that applies, so a
 * custom drawer overrides the symbol. Fold signs go through DrawFoldMark, which picks colours by
 * the part of the fold block and lines its strokes up on device pixels, so that marks in adjoining
 * rows join. The picture setters also switch the symbol, because a held picture is drawn only
 * while the symbol names its kind. A marker owns its pictures, and copies duplicate them.
 */
#include "view/style/MarkerSymbol.h"

#include <cmath>

#include "document/text/UnicodeText.h"

namespace Tessera::Internal {

namespace {

// Draws a fold box or circle in two halves, so that a highlighted block can
// colour its left and right outline differently, then its sign.
void DrawFoldBox(DrawSurface &surface, RectangleD box, bool circle, bool plus, double ws, RgbaColour fill,
                 RgbaColour leftOutline, RgbaColour rightOutline, RgbaColour sign) {
    const double wb = box.Width();
    const auto shape = [&](RgbaColour outline) {
        if (circle)
            surface.DrawEllipse(box, {fill, {outline, ws}});
        else
            surface.DrawRectangle(box, {fill, {outline, ws}});
    };
    // The clip strips share the width without overlap or gap: a box 11 wide with a stroke of 1 is
    // split into 6 and 5. The same shape is drawn in both, each time with its own outline colour.
    surface.PushClip(RectangleSideStrip(box, edgeLeft, (wb + ws) / 2));
    shape(leftOutline);
    surface.PopClip();
    surface.PushClip(RectangleSideStrip(box, edgeRight, (wb - ws) / 2));
    shape(rightOutline);
    surface.PopClip();
    const double inset = 1 + ws;
    // m is the space on either side of the sign's stroke. With a width of 11 and a stroke of 1 the
    // inset is 2 and m is 3, so the bar spans 2 to 9 and the upright 5 to 6, exactly in the
    // middle.
    const double m = (wb - 2 - 3 * ws) / 2;
    surface.FillRectangle({box.left + inset, box.top + inset + m, box.right - inset, box.top + inset + m + ws}, sign);
    if (plus)
        surface.FillRectangle({box.left + inset + m, box.top + inset, box.left + inset + m + ws, box.bottom - inset},
                              sign);
}

} // namespace

// The pictures are held by unique pointers and must be cloned by hand, with null staying null. A
// field added to the class needs an entry here as well, or copies would lose its value.
MarkerSymbol::MarkerSymbol(const MarkerSymbol &other)
    : symbol(other.symbol), foreground(other.foreground), background(other.background),
      selectedBackground(other.selectedBackground), layer(other.layer), strokeWidth(other.strokeWidth),
      customDrawer(other.customDrawer), pixmap(other.pixmap ? std::make_unique<PixmapImage>(*other.pixmap) : nullptr),
      image(other.image ? std::make_unique<RgbaImage>(*other.image) : nullptr) {}

MarkerSymbol &MarkerSymbol::operator=(const MarkerSymbol &other) {
    if (this != &other) {
        // Building the copy first leaves this marker untouched if an allocation throws. The next
        // line relies on a move assignment operator: without one it would select this same
        // operator and recurse.
        MarkerSymbol copy(other);
        *this = std::move(copy);
    }
    return *this;
}

// An RGBA image set earlier is kept, but no longer drawn once the symbol has changed.
void MarkerSymbol::SetPixmapFromText(std::string_view text) {
    pixmap = std::make_unique<PixmapImage>(text);
    symbol = markPixmap;
}

void MarkerSymbol::SetPixmapFromLines(const std::vector<std::string_view> &lines) {
    pixmap = std::make_unique<PixmapImage>(lines);
    symbol = markPixmap;
}

void MarkerSymbol::SetRgbaImage(int width, int height, float scale, const unsigned char *pixels) {
    image = std::make_unique<RgbaImage>(width, height, scale, pixels);
    symbol = markRgbaImage;
}

void MarkerSymbol::Draw(DrawSurface &surface, RectangleD rc, const PlatformFont *font, int foldPart,
                        int marginType) const {
    if (customDrawer) {
        customDrawer(surface, rc, font, foldPart, marginType, *this);
        return;
    }
    if (symbol == markPixmap && pixmap) {
        pixmap->Draw(surface, rc);
        return;
    }
    if (symbol == markRgbaImage && image) {
        // Pixels are divided by the scale to get drawing units: 32 pixels at scale 2 cover 16. The
        // image is centred and may reach beyond the rectangle if it is larger.
        const float w = static_cast<float>(image->Width()) / image->Scale();
        const float h = static_cast<float>(image->Height()) / image->Scale();
        const double left = (rc.left + rc.right - w) / 2;
        const double top = (rc.top + rc.bottom - h) / 2;
        surface.DrawRgbaImage({left, top, left + w, top + h}, image->Width(), image->Height(), image->PixelBytes());
        return;
    }
    // This test needs the fold symbols to be numbered without a break, from the vertical line to
    // the connected circle with a minus.
    if (symbol >= markVerticalLine && symbol <= markCircleMinusConnected) {
        DrawFoldMark(surface, rc, foldPart);
        return;
    }
    const double L = rc.left, T = rc.top, R = rc.right, B = rc.bottom, W = R - L;
    // Shape sizes derive from the smaller side, with room left for the outline. A rectangle 16
    // wide and 18 high gives 15, so d2 is 7 and d4 is 3. With a stroke of 1, p is 1 and arm is 5.
    const double minDim = std::min(W, B - T - 2) - 1;
    const double cy = std::floor((T + B) / 2);
    const double d2 = std::floor(minDim / 2);
    const double d4 = std::floor(minDim / 4);
    const double p = std::round(std::max(1.0, strokeWidth));
    const double arm = d2 - 2 * p;
    // In these margin types the shape sits against the left edge, and elsewhere it is centred.
    const double cx = (marginType == 1 || marginType == 4 || marginType == 5) ? L + 1 + d2 : std::floor((L + R) / 2);
    const FillAndStroke fillStroke{background, {foreground, strokeWidth}};
    // Moves the corners by half the stroke, so that a stroke 1 wide covers whole pixels and does
    // not straddle two. The points are copied first because an initializer list is read-only.
    const auto polygon = [&](std::initializer_list<PointD> points) {
        std::vector<PointD> moved(points);
        for (PointD &pt : moved) {
            pt.x += strokeWidth / 2;
            pt.y += strokeWidth / 2;
        }
        surface.DrawPolygon(moved.data(), moved.size(), fillStroke);
    };
    switch (symbol) {
    case markCircle:
        surface.DrawEllipse({cx - d2, cy - d2, cx + d2, cy + d2}, fillStroke);
        break;
    case markRoundRectangle:
        surface.DrawRoundedRectangle({L + 1, T + 1, R - 1, B - 1}, fillStroke);
        break;
    case markArrow:
        // The tip lies d2 to the right of the flat side, which is 2 * d2 high, so the edges slope
        // at 45 degrees.
        polygon({{cx - d4, cy - d2}, {cx - d4, cy + d2}, {cx + d2 - d4, cy}});
        break;
    case markSmallRectangle:
        surface.DrawRectangle({L + 1, T + 3, R - 1, B - 3}, fillStroke);
        break;
    case markShortArrow:
        polygon({{cx, cy + d2},
                 {cx + d2, cy},
                 {cx, cy - d2},
                 {cx, cy - d4},
                 {cx - d4, cy - d4},
                 {cx - d4, cy + d4},
                 {cx, cy + d4},
                 {cx, cy + d2}});
        break;
    case markArrowDown:
        polygon({{cx - d2, cy - d4}, {cx + d2, cy - d4}, {cx, cy + d2 - d4}});
        break;
    case markMinus:
        polygon({{cx - arm, cy - p}, {cx + arm, cy - p}, {cx + arm, cy + p}, {cx - arm, cy + p}});
        break;
    case markPlus:
        polygon({{cx - arm, cy - p},
                 {cx - p, cy - p},
                 {cx - p, cy - arm},
                 {cx + p, cy - arm},
                 {cx + p, cy - p},
                 {cx + arm, cy - p},
                 {cx + arm, cy + p},
                 {cx + p, cy + p},
                 {cx + p, cy + arm},
                 {cx - p, cy + arm},
                 {cx - p, cy + p},
                 {cx - arm, cy + p}});
        break;
    case markDotDotDot: {
        // Three squares of 2 at a pitch of 5 span 12, hence the 6 taken off: with cx 10 they start
        // at 4, 9 and 14.
        double x = std::floor(cx - 6);
        for (int i = 0; i < 3; i++, x += 5)
            surface.FillRectangle({x, B - 5, x + 2, B - 3}, foreground);
        break;
    }
    case markArrows: {
        const double a = std::round(d2 - strokeWidth);
        const double y = cy + strokeWidth / 2;
        // x is the tip of each chevron. The pitch grows with the stroke and is 4 at a width of 1,
        // so the first tip lies one such step left of the middle one.
        double x = cx + strokeWidth / 2 - 4;
        for (int i = 0; i < 3; i++, x += strokeWidth + 3) {
            const PointD points[] = {{x - a, y - a}, {x, y}, {x - a, y + a}};
            surface.DrawPolyline(points, 3, {foreground, strokeWidth});
        }
        break;
    }
    case markFullRectangle:
        surface.FillRectangle(rc, background);
        break;
    case markLeftRectangle:
        surface.FillRectangle({L, T, L + 4, B}, background);
        break;
    case markBookmark: {
        const double d3 = std::floor(minDim / 3);
        const double r = R - 2 - strokeWidth;
        // The right side is notched inwards by d3, and r keeps the outline clear of the right
        // edge.
        polygon({{L, cy - d3}, {r, cy - d3}, {r - d3, cy}, {r, cy + d3}, {L, cy + d3}});
        break;
    }
    case markVerticalBookmark: {
        const double d3 = std::floor(minDim / 3);
        polygon({{cx - d3, cy - d2}, {cx + d3, cy - d2}, {cx + d3, cy + d2}, {cx, cy + d2 - d3}, {cx - d3, cy + d2}});
        break;
    }
    case markBar: {
        // A third of the width, rounded up: 16 gives a bar of 6 that starts 3 left of cx.
        const double w = std::ceil(W / 3);
        const double x = cx - std::floor(w / 2);
        RectangleD bar;
        switch (foldPart) {
        case foldPartHead:
            // Where the block continues into the next row, the bar overshoots by 5 and the clip to
            // rc removes its end outline. Only the true ends of the block show a closing line.
            bar = {x, T, x + w, B + 5};
            break;
        case foldPartBody:
            bar = {x, T - 5, x + w, B + 5};
            break;
        case foldPartTail:
            bar = {x, T - 5, x + w, B};
            break;
        case foldPartHeadWithTail:
            bar = {x, T, x + w, B};
            break;
        default:
            // For other fold parts nothing is drawn. Returning here, before the clip is pushed,
            // keeps pushes and pops in balance.
            return;
        }
        surface.PushClip(rc);
        surface.DrawRectangle(bar, fillStroke);
        surface.PopClip();
        break;
    }
    // These symbols leave the margin blank.
    case markEmpty:
    case markBackground:
    case markAvailable:
    case markUnderline:
        break;
    default:
        // Numbers from markCharacter upwards encode a code point as an offset from it. Four bytes
        // hold the longest UTF-8 sequence. Any other number not handled above fills the rectangle
        // with the background.
        if (symbol >= markCharacter) {
            char utf8[4];
            const std::size_t length = EncodeCodePointUtf8(static_cast<char32_t>(symbol - markCharacter), utf8);
            const std::string_view text(utf8, length);
            const double width = surface.MeasureTextWidthUtf8(font, text);
            const double left = L + (W - width) / 2;
            surface.DrawTextOpaqueUtf8({left, T + 1, left + width, B - 1}, font, B - 3, text, foreground, background);
        } else {
            surface.FillRectangle(rc, background);
        }
        break;
    }
}

// The three colours stand for the strokes of the block that starts here, the block that runs
// through and the branch that ends. The part of the fold decides which two take the selected
// colour; for other parts all three stay plain.
void MarkerSymbol::DrawFoldMark(DrawSurface &surface, RectangleD rc, int foldPart) const {
    RgbaColour head = background, body = background, tail = background;
    if (foldPart == foldPartHead || foldPart == foldPartHeadWithTail)
        head = tail = selectedBackground;
    else if (foldPart == foldPartBody)
        head = body = selectedBackground;
    else if (foldPart == foldPartTail)
        body = tail = selectedBackground;
    const int n = surface.PixelDivisions();
    const double W = rc.Width();
    double minDim = std::floor(std::min(W, rc.Height() - 2)) - 1;
    // The stroke is at most a fifth of the size, and is cut to whole device pixels so that it
    // stays crisp.
    const double ws = PixelFloor(std::min(minDim * 0.2, strokeWidth), n);
    // Box and stroke need the same parity in device pixels, or the stroke cannot be centred. With
    // one division per unit, a size of 14 and a stroke of 1 shrink the box to 13, which leaves 6
    // on each side.
    if (static_cast<long long>(std::trunc(minDim * n)) % 2 != static_cast<long long>(std::round(ws * n)) % 2)
        minDim -= 1.0 / n;
    const PointD centre = PixelAlignPoint({(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2}, n);
    const double cx = centre.x, cy = centre.y;
    const double h = std::round(minDim / 2);
    const RectangleD box{cx - h, cy - h, cx - h + minDim, cy - h + minDim};
    // The connecting line is centred on the box, not on cx, as rounding h can set the box off
    // centre: a size of 15 runs from cx - 8 to cx + 7, and the line from cx - 1 to cx.
    const double x0 = (box.left + box.right - ws) / 2;
    const RectangleD line{x0, rc.top, x0 + ws, rc.bottom};
    // The line is cut at the box edges, so that it does not run through the box.
    const RectangleD above = ClampRectangleEdge(line, edgeBottom, box.top);
    const RectangleD below = ClampRectangleEdge(line, edgeTop, box.bottom);
    // The arm ends at cy + 1, the same level as the upright in the corner marks, which makes the
    // corner square.
    const RectangleD armRc{x0 + ws, cy + 1 - ws, rc.right - 1, cy + 1};
    const auto lineTo = [&](double y) { return ClampRectangleEdge(line, edgeBottom, y); };
    const auto lineFrom = [&](double y) { return ClampRectangleEdge(line, edgeTop, y); };
    // Replaces the square corner by a level stroke and a slanted one that meets the middle of the
    // upright just above cy.
    const auto curvedCorner = [&](RgbaColour colour) {
        const PointD points[] = {
            {rc.right - 1, cy + 2 + ws / 2}, {x0 + 2 + 1.5 * ws, cy + 2 + ws / 2}, {x0 + ws / 2, cy - ws / 2}};
        surface.DrawPolyline(points, 3, {colour, ws});
    };
    const bool circle = symbol >= markCirclePlus;
    // Circle signs reuse the box cases by subtracting the distance between the two groups. That
    // holds only while both groups list their signs in the same order.
    const int shape = circle ? symbol - (markCirclePlus - markBoxPlus) : symbol;
    switch (shape) {
    case markVerticalLine:
        surface.FillRectangle(line, body);
        break;
    case markLCorner:
        surface.FillRectangle(lineTo(cy + 1), tail);
        surface.FillRectangle(armRc, tail);
        break;
    case markTCorner:
        surface.FillRectangle(lineTo(cy + 1), body);
        surface.FillRectangle(lineFrom(cy + 1), head);
        surface.FillRectangle(armRc, tail);
        break;
    case markLCornerCurve:
        surface.FillRectangle(lineTo(cy), tail);
        curvedCorner(tail);
        break;
    case markTCornerCurve:
        surface.FillRectangle(lineTo(cy), body);
        surface.FillRectangle(lineFrom(cy), head);
        curvedCorner(tail);
        break;
    case markBoxPlus:
        DrawFoldBox(surface, box, circle, true, ws, foreground, head, head, tail);
        break;
    case markBoxPlusConnected:
        // When a block starts and ends in this row, the line below takes the tail colour, and
        // otherwise that of the enclosing block.
        surface.FillRectangle(below, foldPart == foldPartHeadWithTail ? tail : body);
        surface.FillRectangle(above, body);
        // In the body of a highlighted block the left half of the outline is highlighted as part
        // of the line running through, while the right half keeps the plain tail colour.
        DrawFoldBox(surface, box, circle, true, ws, foreground, head, foldPart == foldPartBody ? tail : head, tail);
        break;
    case markBoxMinus:
        surface.FillRectangle(below, head);
        DrawFoldBox(surface, box, circle, false, ws, foreground, head, head, tail);
        break;
    case markBoxMinusConnected:
        // An open fold begins its own line at the box, so the stretch below takes the head colour
        // and the one above that of the enclosing block.
        surface.FillRectangle(below, head);
        surface.FillRectangle(above, body);
        DrawFoldBox(surface, box, circle, false, ws, foreground, head, foldPart == foldPartBody ? tail : head, tail);
        break;
    default:
        break;
    }
}

} // namespace Tessera::Internal
