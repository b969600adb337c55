/*
 * Draws through a Direct2D render target and measures with DirectWrite layouts. A surface gets its
 * target either from InitWithDevice, where beginning and ending the drawing is left to the caller,
 * or from CreatePixmap, whose bitmap target stays in its drawing state until ReleaseDevice.
 * Drawing calls do nothing without a target, while measuring needs only a font and the DirectWrite
 * factory. Solid colours share one brush that BrushOf recolours, and the public text calls funnel
 * into DrawText, MeasurePositions and MeasureWidth with the encoding as a parameter. Clips are
 * counted so that ReleaseDevice can undo those left open.
 */
#include "win32/direct2d/Direct2DSurface.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "document/text/DbcsCharacterTable.h"
#include "document/text/TextEncoding.h"
#include "document/text/UnicodeText.h"
#include "document/text/Utf8LeadByteTable.h"
#include "view/images/RgbaImage.h"
#include "win32/direct2d/Direct2DLoader.h"
#include "win32/direct2d/DirectWriteFont.h"
#include "win32/direct2d/DirectWriteLineLayout.h"
#include "win32/platform/Dpi.h"
#include "win32/surface/SurfaceText.h"

namespace Tessera::Internal {

namespace {

using Win32::ComReference;

// The layout every measurement is made in: wide and tall enough for any line.
constexpr float measuringWidth = 10000.0f;
constexpr float measuringHeight = 1000.0f;
constexpr float miterLimit = 4.0f;
// Rounded rectangles below this size get corners of half their size.
constexpr double roundedCornerLimit = 8.0;
constexpr float roundedCornerRadius = 4.0f;
// Images are made at this DPI; DrawBitmap sizes them to their rectangle.
constexpr float imageDpi = 72.0f;

// Channels of 0 to 255 become 0.0 to 1.0, so 51 gives 0.2. The alpha is passed on straight: the
// colour channels are not multiplied by it, unlike the pixels in DrawRgbaImage.
D2D1_COLOR_F ColourOf(RgbaColour colour) noexcept {
    return {colour.Red() / 255.0f, colour.Green() / 255.0f, colour.Blue() / 255.0f, colour.Alpha() / 255.0f};
}

D2D1_POINT_2F PointOf(PointD pt) noexcept {
    return {static_cast<float>(pt.x), static_cast<float>(pt.y)};
}

D2D1_POINT_2F PointOf(double x, double y) noexcept {
    return {static_cast<float>(x), static_cast<float>(y)};
}

D2D1_RECT_F RectOf(RectangleD rc) noexcept {
    return {static_cast<float>(rc.left), static_cast<float>(rc.top), static_cast<float>(rc.right),
            static_cast<float>(rc.bottom)};
}

// Direct2D centres a stroke on its path, so an outline inset by half the stroke width ends exactly
// on rc, and a fill inset by the full width meets the inner side of that outline.
RectangleD Inset(RectangleD rc, double by) noexcept {
    return {rc.left + by, rc.top + by, rc.right - by, rc.bottom - by};
}

D2D1_ROUNDED_RECT RoundedOf(RectangleD rc, double radius) noexcept {
    const auto r = static_cast<float>(radius);
    return {RectOf(rc), r, r};
}

D2D1_ELLIPSE EllipseOf(PointD centre, double radius) noexcept {
    const auto r = static_cast<float>(radius);
    return {PointOf(centre), r, r};
}

// The text of a call as UTF-16: in a fixed buffer when short.
class WideText {
public:
    // One unit per byte is room enough for UTF-8: a sequence of one to three bytes makes one
    // UTF-16 unit and one of four bytes makes two.
    WideText(std::string_view text, bool utf8, int codePage) : buffer(text.size()) {
        if (utf8) {
            length = static_cast<UINT32>(
                DecodeUtf8ToUtf16(text, reinterpret_cast<char16_t *>(buffer.Data()), buffer.Size()));
        } else if (!text.empty()) {
            // MultiByteToWideChar returns 0 on failure and treats a zero-length input as an error,
            // hence the test for empty text. After a failed conversion the length stays 0 and the
            // text is handled as empty.
            const int converted =
                ::MultiByteToWideChar(static_cast<UINT>(codePage), 0, text.data(), static_cast<int>(text.size()),
                                      buffer.Data(), static_cast<int>(buffer.Size()));
            length = converted > 0 ? static_cast<UINT32>(converted) : 0;
        }
    }
    const wchar_t *Units() noexcept { return buffer.Data(); }
    UINT32 Length() const noexcept { return length; }

private:
    SurfaceBuffer<wchar_t> buffer;
    UINT32 length = 0;
};

// Empty text counts as only spaces, since all_of holds for an empty range, so
// DrawTextWithoutBackground skips it as well.
bool OnlySpaces(std::string_view text) noexcept {
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; });
}

// Double-byte code pages: a lead byte and its trail share their unit's position.
void SpreadOverDoubleByte(std::string_view text, int codePage, const double *units, std::size_t unitCount,
                          double *positions) noexcept {
    // For a single-byte character followed by a double-byte one, with unit positions 7 and 19, the
    // three bytes get 7, 19 and 19. On a code page without lead bytes each byte takes the next
    // unit. Bytes left over when the units run out keep their old positions.
    std::size_t byte = 0;
    for (std::size_t unit = 0; unit < unitCount && byte < text.size(); unit++) {
        const auto value = static_cast<unsigned char>(text[byte]);
        positions[byte] = units[unit];
        // A lead byte that ends the text has no trail to share with and is stepped over as a
        // single byte, which keeps the write to byte + 1 inside the array.
        if (value >= 0x80 && IsLeadByteOfCodePage(codePage, value) && byte + 1 < text.size()) {
            positions[byte + 1] = units[unit];
            byte += 2;
        } else {
            byte++;
        }
    }
}

// A path geometry built by one figure; null when Direct2D cannot make it.
template <typename Build>
ComReference<ID2D1PathGeometry> MakePath(Build build) noexcept {
    // The callback runs once, before this returns, so it may capture the caller's locals by
    // reference. It must both begin and end its figure.
    ComReference<ID2D1PathGeometry> geometry;
    ID2D1Factory *factory = Win32::Direct2DFactory();
    if (!factory || FAILED(factory->CreatePathGeometry(geometry.Put())) || !geometry)
        return {};
    ComReference<ID2D1GeometrySink> sink;
    if (FAILED(geometry->Open(sink.Put())) || !sink)
        return {};
    build(*sink.Get());
    // The sink's drawing calls return nothing; an error in any of them surfaces here. The geometry
    // cannot be drawn until its sink is closed.
    if (FAILED(sink->Close()))
        return {};
    return geometry;
}

// Both ends get the same cap. The result is null when the style cannot be made, and Direct2D then
// draws a solid line with its default flat ends, so callers pass it on untested.
ComReference<ID2D1StrokeStyle> MakeStrokeStyle(D2D1_CAP_STYLE ends) noexcept {
    ComReference<ID2D1StrokeStyle> style;
    ID2D1Factory *factory = Win32::Direct2DFactory();
    if (!factory)
        return style;
    const D2D1_STROKE_STYLE_PROPERTIES properties{.startCap = ends,
                                                  .endCap = ends,
                                                  .dashCap = D2D1_CAP_STYLE_FLAT,
                                                  .lineJoin = D2D1_LINE_JOIN_MITER,
                                                  .miterLimit = miterLimit,
                                                  .dashStyle = D2D1_DASH_STYLE_SOLID,
                                                  .dashOffset = 0.0f};
    if (FAILED(factory->CreateStrokeStyle(&properties, nullptr, 0, style.Put())))
        style.Reset();
    return style;
}

} // namespace

Direct2DSurface::~Direct2DSurface() {
    ReleaseDevice();
}

std::unique_ptr<DrawSurface> Direct2DSurface::Create() {
    return std::make_unique<Direct2DSurface>();
}

// Takes only the DPI from the window and sets no target. That is enough for the measuring calls,
// which work from the font and the code page mode.
void Direct2DSurface::InitForMeasuring(void *window) {
    textQuality = noTextQuality;
    dpi = Win32::GetWindowDpi(static_cast<HWND>(window));
}

void Direct2DSurface::InitWithDevice(void *device, void *window, bool) {
    auto *renderTarget = static_cast<ID2D1RenderTarget *>(device);
    // Being given the same target again keeps the brush, which is still valid there.
    if (renderTarget != target.Get()) {
        // A brush belongs to the target it was made on.
        brush.Reset();
        target.Reset();
        if (renderTarget) {
            // The surface holds a reference of its own, because ReleaseDevice and the destructor
            // give one up; the caller's reference is untouched.
            renderTarget->AddRef();
            *target.Put() = renderTarget;
        }
    }
    // Forgetting the quality makes the next DrawText send its text settings again, whatever mode
    // the target has been left in.
    textQuality = noTextQuality;
    dpi = Win32::GetWindowDpi(static_cast<HWND>(window));
}

// The pixmap inherits the code page mode, DPI and text rendering parameters, so text looks and
// measures the same on it. If this surface has no target, or the bitmap target cannot be made, the
// caller still gets a surface, but one whose IsInitialised is false and whose drawing calls do
// nothing.
std::unique_ptr<DrawSurface> Direct2DSurface::CreatePixmap(int width, int height) {
    auto pixmap = std::make_unique<Direct2DSurface>();
    pixmap->codePageMode = codePageMode;
    pixmap->dpi = dpi;
    pixmap->defaultParameters = defaultParameters;
    pixmap->customParameters = customParameters;
    if (target) {
        const D2D1_SIZE_F size{static_cast<float>(width), static_cast<float>(height)};
        // The unknown format takes over the pixel format of the parent target; ignoring alpha
        // makes the pixmap opaque.
        const D2D1_PIXEL_FORMAT format{DXGI_FORMAT_UNKNOWN, D2D1_ALPHA_MODE_IGNORE};
        if (SUCCEEDED(target->CreateCompatibleRenderTarget(
                &size, nullptr, &format, D2D1_COMPATIBLE_RENDER_TARGET_OPTIONS_NONE, pixmap->bitmapTarget.Put())) &&
            pixmap->bitmapTarget) {
            // Both members name the same object and ReleaseDevice resets both, so each needs its
            // own reference.
            pixmap->bitmapTarget->AddRef();
            *pixmap->target.Put() = pixmap->bitmapTarget.Get();
            // Drawing is opened once here and ended in ReleaseDevice; BitmapOf only flushes in
            // between.
            pixmap->bitmapTarget->BeginDraw();
        } else {
            pixmap->bitmapTarget.Reset();
        }
    }
    return pixmap;
}

void Direct2DSurface::SetCodePageMode(int mode) {
    codePageMode = mode;
}

// These reach the target only when ApplyTextQuality next sees a changed quality, so they should be
// set before the first text is drawn.
void Direct2DSurface::SetRenderingParameters(void *defaultParameters_, void *customParameters_) {
    defaultParameters = static_cast<IDWriteRenderingParams *>(defaultParameters_);
    customParameters = static_cast<IDWriteRenderingParams *>(customParameters_);
}

// The order matters: open clips have to be popped before EndDraw, which fails on an unbalanced
// stack, and EndDraw has to come before the last reference goes. Calling it again is harmless,
// since everything is null or zero by then.
void Direct2DSurface::ReleaseDevice() {
    brush.Reset();
    if (target) {
        for (; clipsPushed > 0; clipsPushed--)
            target->PopAxisAlignedClip();
        // Only a pixmap's drawing was begun by this class; a target handed to InitWithDevice is
        // left for its owner to end.
        if (bitmapTarget)
            target->EndDraw();
        target.Reset();
    }
    clipsPushed = 0;
    bitmapTarget.Reset();
}

bool Direct2DSurface::SupportsFeature(int code) {
    switch (code) {
    case featureLineIncludesEnd:
    case featureFractionalStrokes:
    case featureTranslucentStrokes:
    case featurePixelModification:
        return true;
    case featureThreadSafeMeasure:
        return Win32::DirectWriteMeasuresOnSeveralThreads();
    default:
        return false;
    }
}

bool Direct2DSurface::IsInitialised() {
    return static_cast<bool>(target);
}

int Direct2DSurface::VerticalDpi() {
    return dpi;
}

int Direct2DSurface::PixelDivisions() {
    return 1;
}

// MulDiv rounds to the nearest whole number: 10 points at 96 DPI are 960 / 72 = 13.3, hence 13
// pixels.
int Direct2DSurface::FontHeightForPoints(int size) {
    return ::MulDiv(size, dpi, 72);
}

// The one brush is shared, so the next call changes the colour of the pointer returned earlier.
// Finish drawing with one colour before asking for another, as the fill-then-outline methods do.
// Null comes back when there is no target or the brush cannot be made, and callers then skip that
// part of the shape.
ID2D1SolidColorBrush *Direct2DSurface::BrushOf(RgbaColour colour) noexcept {
    if (!target)
        return nullptr;
    const D2D1_COLOR_F d2dColour = ColourOf(colour);
    if (brush)
        brush->SetColor(&d2dColour);
    else if (FAILED(target->CreateSolidColorBrush(&d2dColour, nullptr, brush.Put())))
        brush.Reset();
    return brush.Get();
}

void Direct2DSurface::DrawLine(PointD from, PointD to, StrokeStyle stroke) {
    if (!target)
        return;
    // Square caps carry the line half its width beyond both end points.
    const ComReference<ID2D1StrokeStyle> style = MakeStrokeStyle(D2D1_CAP_STYLE_SQUARE);
    if (ID2D1SolidColorBrush *paint = BrushOf(stroke.colour))
        target->DrawLine(PointOf(from), PointOf(to), paint, static_cast<float>(stroke.width), style.Get());
}

void Direct2DSurface::DrawPolyline(const PointD *points, std::size_t count, StrokeStyle stroke) {
    if (!target || !points || count < 2)
        return;
    // A hollow, open figure: only the stroke is drawn, and the last point is not joined to the
    // first.
    const auto geometry = MakePath([&](ID2D1GeometrySink &sink) {
        sink.BeginFigure(PointOf(points[0]), D2D1_FIGURE_BEGIN_HOLLOW);
        for (std::size_t i = 1; i < count; i++)
            sink.AddLine(PointOf(points[i]));
        sink.EndFigure(D2D1_FIGURE_END_OPEN);
    });
    const ComReference<ID2D1StrokeStyle> style = MakeStrokeStyle(D2D1_CAP_STYLE_ROUND);
    if (geometry)
        if (ID2D1SolidColorBrush *paint = BrushOf(stroke.colour))
            target->DrawGeometry(geometry.Get(), paint, static_cast<float>(stroke.width), style.Get());
}

void Direct2DSurface::DrawPolygon(const PointD *points, std::size_t count, FillAndStroke fillStroke) {
    if (!target || !points || count == 0)
        return;
    // The closed end adds the side from the last point back to the first, so callers need not
    // repeat it.
    const auto geometry = MakePath([&](ID2D1GeometrySink &sink) {
        sink.BeginFigure(PointOf(points[0]), D2D1_FIGURE_BEGIN_FILLED);
        for (std::size_t i = 1; i < count; i++)
            sink.AddLine(PointOf(points[i]));
        sink.EndFigure(D2D1_FIGURE_END_CLOSED);
    });
    FillAndOutline(geometry.Get(), fillStroke);
}

void Direct2DSurface::DrawRectangle(RectangleD rc, FillAndStroke fillStroke) {
    if (!target)
        return;
    const double w = fillStroke.stroke.width;
    // With rc from 0 to 100 and a stroke of 2, the fill covers 2 to 98 and the frame's centre line
    // runs at 1 and 99, covering 0 to 2 and 98 to 100. Fill and frame do not overlap, so a
    // translucent stroke does not show the fill through it.
    const D2D1_RECT_F inside = RectOf(Inset(rc, w));
    if (ID2D1SolidColorBrush *paint = BrushOf(fillStroke.fill))
        target->FillRectangle(&inside, paint);
    FrameRectangle(rc, fillStroke.stroke);
}

void Direct2DSurface::FrameRectangle(RectangleD rc, StrokeStyle stroke) {
    if (!target)
        return;
    const D2D1_RECT_F edge = RectOf(Inset(rc, stroke.width / 2));
    if (ID2D1SolidColorBrush *paint = BrushOf(stroke.colour))
        target->DrawRectangle(&edge, paint, static_cast<float>(stroke.width), nullptr);
}

void Direct2DSurface::FillRectangle(RectangleD rc, RgbaColour colour) {
    if (!target)
        return;
    const D2D1_RECT_F area = RectOf(rc);
    if (ID2D1SolidColorBrush *paint = BrushOf(colour))
        target->FillRectangle(&area, paint);
}

void Direct2DSurface::FillAlignedRectangle(RectangleD rc, RgbaColour colour) {
    FillRectangle(PixelAlignRectangle(rc, 1), colour);
}

ID2D1Bitmap *Direct2DSurface::BitmapOf(DrawSurface &surface) const noexcept {
    // Only a pixmap has a bitmap to read. A surface of another class, or one that draws on a
    // target from outside, gives null, and the callers then draw nothing.
    auto *source = dynamic_cast<Direct2DSurface *>(&surface);
    if (!source || !source->bitmapTarget)
        return nullptr;
    // The pixmap stays in its drawing state: what was drawn on it is carried
    // out before its pixels are read.
    source->bitmapTarget->Flush(nullptr, nullptr);
    // GetBitmap adds a reference that passes to the caller; both callers put it straight into a
    // ComReference that releases it.
    ID2D1Bitmap *bitmap = nullptr;
    if (FAILED(source->bitmapTarget->GetBitmap(&bitmap)))
        return nullptr;
    return bitmap;
}

void Direct2DSurface::FillRectangleWithPattern(RectangleD rc, DrawSurface &pattern) {
    if (!target)
        return;
    ComReference<ID2D1Bitmap> bitmap;
    *bitmap.Put() = BitmapOf(pattern);
    if (!bitmap)
        return;
    // A bitmap brush is anchored at the origin of the target, not at the corner of rc, so the
    // pattern runs on without a seam across neighbouring rectangles. Nearest-neighbour sampling
    // avoids blending its pixels.
    const D2D1_BITMAP_BRUSH_PROPERTIES properties{D2D1_EXTEND_MODE_WRAP, D2D1_EXTEND_MODE_WRAP,
                                                  D2D1_BITMAP_INTERPOLATION_MODE_NEAREST_NEIGHBOR};
    ComReference<ID2D1BitmapBrush> tiles;
    if (FAILED(target->CreateBitmapBrush(bitmap.Get(), &properties, nullptr, tiles.Put())) || !tiles)
        return;
    const D2D1_RECT_F area = RectOf(rc);
    target->FillRectangle(&area, tiles.Get());
}

// Accepts the null geometry of a failed MakePath. The target needs no test of its own, because
// BrushOf returns null without one.
void Direct2DSurface::FillAndOutline(ID2D1Geometry *geometry, FillAndStroke fillStroke) noexcept {
    if (!geometry)
        return;
    if (ID2D1SolidColorBrush *paint = BrushOf(fillStroke.fill))
        target->FillGeometry(geometry, paint, nullptr);
    if (ID2D1SolidColorBrush *paint = BrushOf(fillStroke.stroke.colour))
        target->DrawGeometry(geometry, paint, static_cast<float>(fillStroke.stroke.width), nullptr);
}

// The two shapes are passed separately because the fill is inset further than the centre line of
// the outline. The fill goes first; the outline is then laid over its rim.
void Direct2DSurface::FillAndOutline(const D2D1_ROUNDED_RECT &inside, const D2D1_ROUNDED_RECT &edge,
                                     FillAndStroke fillStroke) noexcept {
    if (ID2D1SolidColorBrush *paint = BrushOf(fillStroke.fill))
        target->FillRoundedRectangle(&inside, paint);
    if (ID2D1SolidColorBrush *paint = BrushOf(fillStroke.stroke.colour))
        target->DrawRoundedRectangle(&edge, paint, static_cast<float>(fillStroke.stroke.width), nullptr);
}

void Direct2DSurface::DrawRoundedRectangle(RectangleD rc, FillAndStroke fillStroke) {
    if (!target)
        return;
    const double smaller = std::min(rc.Width(), rc.Height());
    // A box 6 high gets corners of 3, so its ends are half circles. At 8 both rules give 4, so the
    // radius does not jump at the limit.
    const double radius = smaller < roundedCornerLimit ? smaller / 2 : roundedCornerRadius;
    // With one colour for both, a single filled shape out to the full rc does the work, without
    // two antialiased edges meeting inside it.
    if (fillStroke.fill == fillStroke.stroke.colour) {
        const D2D1_ROUNDED_RECT box = RoundedOf(rc, radius);
        if (ID2D1SolidColorBrush *paint = BrushOf(fillStroke.fill))
            target->FillRoundedRectangle(&box, paint);
        return;
    }
    // The insets match a stroke one unit wide: it covers 0 to 1 around its centre line at 0.5, and
    // the fill starts at 1 with a correspondingly smaller radius.
    FillAndOutline(RoundedOf(Inset(rc, 1.0), radius - 1), RoundedOf(Inset(rc, 0.5), radius), fillStroke);
}

void Direct2DSurface::DrawTranslucentRectangle(RectangleD rc, double cornerSize, FillAndStroke fillStroke) {
    if (!target)
        return;
    const double w = fillStroke.stroke.width;
    // Square corners need no rounded shape, and the radius of the fill below would come out as -1.
    if (cornerSize == 0.0) {
        DrawRectangle(rc, fillStroke);
        return;
    }
    FillAndOutline(RoundedOf(Inset(rc, w), cornerSize - 1), RoundedOf(Inset(rc, w / 2), cornerSize), fillStroke);
}

void Direct2DSurface::DrawGradientRectangle(RectangleD rc, const std::vector<GradientStop> &stops, int direction) {
    if (!target || stops.empty())
        return;
    std::vector<D2D1_GRADIENT_STOP> d2dStops;
    d2dStops.reserve(stops.size());
    for (const GradientStop &stop : stops)
        d2dStops.push_back({static_cast<float>(stop.position), ColourOf(stop.colour)});
    ComReference<ID2D1GradientStopCollection> collection;
    if (FAILED(target->CreateGradientStopCollection(d2dStops.data(), static_cast<UINT32>(d2dStops.size()),
                                                    D2D1_GAMMA_2_2, D2D1_EXTEND_MODE_CLAMP, collection.Put())) ||
        !collection)
        return;
    // Direction 1 runs the gradient from top to bottom; any other value runs it from left to
    // right.
    const D2D1_LINEAR_GRADIENT_BRUSH_PROPERTIES line{
        PointOf(rc.left, rc.top), direction == 1 ? PointOf(rc.left, rc.bottom) : PointOf(rc.right, rc.top)};
    ComReference<ID2D1LinearGradientBrush> gradient;
    if (FAILED(target->CreateLinearGradientBrush(&line, nullptr, collection.Get(), gradient.Put())) || !gradient)
        return;
    // Only the left and right edges are rounded to whole pixels, while the gradient line keeps the
    // unrounded ones. The clamp mode extends the end colours over the sliver that rounding may
    // add.
    const D2D1_RECT_F area = RectOf({RoundHalfAway(rc.left), rc.top, RoundHalfAway(rc.right), rc.bottom});
    target->FillRectangle(&area, gradient.Get());
}

void Direct2DSurface::DrawRgbaImage(RectangleD rc, int width, int height, const unsigned char *pixels) {
    if (!target || !pixels || width <= 0 || height <= 0)
        return;
    // A smaller image is centred, with the offset rounded down to keep whole steps: an image 15
    // wide in a box 20 wide moves right by floor(2.5) = 2. Where the box is no larger than the
    // image, that side stays put.
    if (rc.Width() > width)
        rc.left += std::floor((rc.Width() - width) / 2);
    if (rc.Height() > height)
        rc.top += std::floor((rc.Height() - height) / 2);
    // Widened before multiplying, so that the product is not formed in int.
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    std::vector<unsigned char> bgra(count * 4);
    ConvertToPremultipliedBgra(bgra.data(), pixels, count);
    const D2D1_BITMAP_PROPERTIES properties{
        {DXGI_FORMAT_B8G8R8A8_UNORM, D2D1_ALPHA_MODE_PREMULTIPLIED}, imageDpi, imageDpi};
    ComReference<ID2D1Bitmap> bitmap;
    const D2D1_SIZE_U size{static_cast<UINT32>(width), static_cast<UINT32>(height)};
    if (FAILED(target->CreateBitmap(size, bgra.data(), static_cast<UINT32>(width) * 4, &properties, bitmap.Put())) ||
        !bitmap)
        return;
    // The size comes from the image and not from rc, so the image is not squeezed: one larger than
    // rc runs over its right and bottom edges.
    const D2D1_RECT_F destination = RectOf({rc.left, rc.top, rc.left + width, rc.top + height});
    target->DrawBitmap(bitmap.Get(), &destination, 1.0f, D2D1_BITMAP_INTERPOLATION_MODE_LINEAR, nullptr);
}

void Direct2DSurface::DrawEllipse(RectangleD rc, FillAndStroke fillStroke) {
    if (!target)
        return;
    const double w = fillStroke.stroke.width;
    // Both radii come from the width: the shapes drawn are circles.
    const PointD centre{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    // For a box 20 wide and a stroke of 2, the fill has radius 8 and the outline's centre line
    // radius 9, so the stroke covers 8 to 10 and touches the sides of the box.
    const D2D1_ELLIPSE inside = EllipseOf(centre, rc.Width() / 2 - w);
    if (ID2D1SolidColorBrush *paint = BrushOf(fillStroke.fill))
        target->FillEllipse(&inside, paint);
    const D2D1_ELLIPSE edge = EllipseOf(centre, (rc.Width() - w) / 2);
    if (ID2D1SolidColorBrush *paint = BrushOf(fillStroke.stroke.colour))
        target->DrawEllipse(&edge, paint, static_cast<float>(w), nullptr);
}

void Direct2DSurface::DrawStadium(RectangleD rc, FillAndStroke fillStroke, StadiumEnds ends) {
    if (!target)
        return;
    // The ends are half as wide as the shape is high, so two of them would not fit side by side in
    // a box taller than wide.
    if (rc.Height() > rc.Width()) {
        DrawRectangle(rc, fillStroke);
        return;
    }
    const double w = fillStroke.stroke.width;
    const double h = rc.Height() / 2;
    const double hs = w / 2;
    const double r = h - w;
    enum End : int {
        semicircle = 0,
        flat = 1,
        angled = 2
    };
    // The low four bits choose the left end and the next four the right: 0x12 means angled on the
    // left and flat on the right. A value outside the enum is drawn as a semicircle by the
    // branches below.
    const int left = ends.value & 0xF;
    const int right = (ends.value >> 4) & 0xF;
    // Two round ends make a plain rounded rectangle. For a height of 20 and a stroke of 2, h is 10
    // and the fill is 16 high with radius 8, exactly a half circle at each end.
    if (left == semicircle && right == semicircle) {
        FillAndOutline(RoundedOf(Inset(rc, w), h - w), RoundedOf(Inset(rc, hs), h), fillStroke);
        return;
    }
    const double middle = (rc.top + rc.bottom) / 2;
    // The figure runs down the left end, along the bottom and up the right end, so both arcs turn
    // counter-clockwise on the screen to bulge outwards.
    const auto arcTo = [r](ID2D1GeometrySink &sink, D2D1_POINT_2F end) {
        const D2D1_ARC_SEGMENT arc{end,
                                   {static_cast<float>(r), static_cast<float>(r)},
                                   0.0f,
                                   D2D1_SWEEP_DIRECTION_COUNTER_CLOCKWISE,
                                   D2D1_ARC_SIZE_SMALL};
        sink.AddArc(&arc);
    };
    const auto geometry = MakePath([&](ID2D1GeometrySink &sink) {
        // In a box 40 by 20 with a stroke of 2, h is 10 and hs is 1. A flat end runs down x = 1;
        // an angled one goes from (11, 1) to its tip at (1, 10) and back to (11, 19).
        if (left == flat) {
            sink.BeginFigure(PointOf(rc.left + hs, rc.top + hs), D2D1_FIGURE_BEGIN_FILLED);
            sink.AddLine(PointOf(rc.left + hs, rc.bottom - hs));
        } else if (left == angled) {
            sink.BeginFigure(PointOf(rc.left + h + hs, rc.top + hs), D2D1_FIGURE_BEGIN_FILLED);
            sink.AddLine(PointOf(rc.left + hs, middle));
            sink.AddLine(PointOf(rc.left + h + hs, rc.bottom - hs));
        } else {
            sink.BeginFigure(PointOf(rc.left + h + hs, rc.top + hs), D2D1_FIGURE_BEGIN_FILLED);
            arcTo(sink, PointOf(rc.left + h + hs, rc.bottom - hs));
        }
        // Each branch starts at the bottom, where the left end stopped, and finishes at the top;
        // closing the figure then draws the top edge.
        if (right == flat) {
            sink.AddLine(PointOf(rc.right - hs, rc.bottom - hs));
            sink.AddLine(PointOf(rc.right - hs, rc.top + hs));
        } else if (right == angled) {
            sink.AddLine(PointOf(rc.right - h - hs, rc.bottom - hs));
            sink.AddLine(PointOf(rc.right - hs, middle));
            sink.AddLine(PointOf(rc.right - h - hs, rc.top + hs));
        } else {
            sink.AddLine(PointOf(rc.right - h - hs, rc.bottom - hs));
            arcTo(sink, PointOf(rc.right - h - hs, rc.top + hs));
        }
        sink.EndFigure(D2D1_FIGURE_END_CLOSED);
    });
    FillAndOutline(geometry.Get(), fillStroke);
}

void Direct2DSurface::CopyFromSurface(RectangleD destination, PointD source, DrawSurface &surface) {
    if (!target)
        return;
    ComReference<ID2D1Bitmap> bitmap;
    *bitmap.Put() = BitmapOf(surface);
    if (!bitmap)
        return;
    const D2D1_RECT_F to = RectOf(destination);
    // The part read has the size of the destination, so pixels are copied without scaling.
    const D2D1_RECT_F from =
        RectOf({source.x, source.y, source.x + destination.Width(), source.y + destination.Height()});
    target->DrawBitmap(bitmap.Get(), &to, 1.0f, D2D1_BITMAP_INTERPOLATION_MODE_NEAREST_NEIGHBOR, &from);
}

std::unique_ptr<ScreenLineLayout> Direct2DSurface::LayoutScreenLine(const ScreenLineText &text) {
    return DirectWriteLineLayout::Create(text);
}

// Text is UTF-8 when the call says so or when the whole surface is set to it, so the calls without
// Utf8 in their name also decode UTF-8 in that mode.
bool Direct2DSurface::IsUtf8(TextEncoding encoding) const noexcept {
    return encoding == TextEncoding::Utf8 || codePageMode == Utf8CodePage;
}

void Direct2DSurface::ApplyTextQuality(int quality) noexcept {
    // The target keeps its text settings between calls, so they are sent only when the quality
    // changes. Relies on target being set, which DrawText checks first.
    if (quality == textQuality)
        return;
    textQuality = quality;
    // Four two-bit modes packed in one number and indexed by the quality: 0x6C is 01 10 11 00, so
    // 0 gives 0 (default), 1 gives 3 (aliased), 2 gives 2 (greyscale) and 3 gives 1 (ClearType).
    // Higher qualities shift all the bits out and give the default; bits above the low four are
    // ignored.
    const auto mode = static_cast<D2D1_TEXT_ANTIALIAS_MODE>((0x6C >> (2 * (quality & 15))) & 3);
    IDWriteRenderingParams *parameters = defaultParameters;
    if (mode == D2D1_TEXT_ANTIALIAS_MODE_CLEARTYPE && customParameters)
        parameters = customParameters;
    if (parameters)
        target->SetTextRenderingParams(parameters);
    target->SetTextAntialiasMode(mode);
}

void Direct2DSurface::DrawText(RectangleD rc, const PlatformFont *font, double baseline, std::string_view text,
                               RgbaColour fore, TextEncoding encoding, bool clipped) {
    IDWriteTextFormat *format = TextFormatOf(font);
    if (!target || !format)
        return;
    WideText wide(text, IsUtf8(encoding), codePageMode);
    const auto *win32Font = static_cast<const Win32Font *>(font);
    ApplyTextQuality(win32Font->Quality());
    const D2D1_RECT_F clip = RectOf(rc);
    // This clip is not added to clipsPushed, because the pop at the end is reached even when the
    // layout could not be made.
    if (clipped)
        target->PushAxisAlignedClip(&clip, D2D1_ANTIALIAS_MODE_ALIASED);
    ComReference<IDWriteTextLayout> layout;
    *layout.Put() = Win32::CreateTextLayout(wide.Units(), wide.Length(), format, static_cast<float>(rc.Width()),
                                            static_cast<float>(rc.Height()));
    if (layout) {
        // DrawTextLayout places the top of the layout, while callers give the baseline, so the
        // ascent is taken off: baseline 14 with ascent 10.5 starts at 3.5. The ascent is the
        // unrounded one, not the value FontMetrics reports.
        const double ascent = DirectWriteMetricsOf(font).ascent;
        if (ID2D1SolidColorBrush *paint = BrushOf(fore))
            target->DrawTextLayout(PointOf(rc.left, baseline - ascent), layout.Get(), paint,
                                   Win32::TextDrawingOptions());
    }
    if (clipped)
        target->PopAxisAlignedClip();
}

void Direct2DSurface::DrawTextOn(RectangleD rc, const PlatformFont *font, double baseline, std::string_view text,
                                 RgbaColour fore, RgbaColour back, TextEncoding encoding, bool clipped) {
    // The background is widened or narrowed to whole pixels, while the text and its clip keep the
    // exact rc.
    FillAlignedRectangle(rc, back);
    DrawText(rc, font, baseline, text, fore, encoding, clipped);
}

void Direct2DSurface::DrawTextWithoutBackground(RectangleD rc, const PlatformFont *font, double baseline,
                                                std::string_view text, RgbaColour fore, TextEncoding encoding) {
    // Blanks leave no mark when no background is painted, so making a layout for them is skipped.
    if (!OnlySpaces(text))
        DrawText(rc, font, baseline, text, fore, encoding, false);
}

void Direct2DSurface::DrawTextOpaque(RectangleD rc, const PlatformFont *font, double baseline, std::string_view text,
                                     RgbaColour fore, RgbaColour back) {
    DrawTextOn(rc, font, baseline, text, fore, back, TextEncoding::CodePageMode, false);
}

void Direct2DSurface::DrawTextClipped(RectangleD rc, const PlatformFont *font, double baseline, std::string_view text,
                                      RgbaColour fore, RgbaColour back) {
    DrawTextOn(rc, font, baseline, text, fore, back, TextEncoding::CodePageMode, true);
}

void Direct2DSurface::DrawTextTransparent(RectangleD rc, const PlatformFont *font, double baseline,
                                          std::string_view text, RgbaColour fore) {
    DrawTextWithoutBackground(rc, font, baseline, text, fore, TextEncoding::CodePageMode);
}

void Direct2DSurface::DrawTextOpaqueUtf8(RectangleD rc, const PlatformFont *font, double baseline,
                                         std::string_view text, RgbaColour fore, RgbaColour back) {
    DrawTextOn(rc, font, baseline, text, fore, back, TextEncoding::Utf8, false);
}

void Direct2DSurface::DrawTextClippedUtf8(RectangleD rc, const PlatformFont *font, double baseline,
                                          std::string_view text, RgbaColour fore, RgbaColour back) {
    DrawTextOn(rc, font, baseline, text, fore, back, TextEncoding::Utf8, true);
}

void Direct2DSurface::DrawTextTransparentUtf8(RectangleD rc, const PlatformFont *font, double baseline,
                                              std::string_view text, RgbaColour fore) {
    DrawTextWithoutBackground(rc, font, baseline, text, fore, TextEncoding::Utf8);
}

// Writes, for each byte, the distance from the start of the text to the right edge of its
// character. The text is converted to UTF-16 and laid out, the cluster widths are summed per unit,
// and the unit positions are then spread back over the bytes. On failure positions is left as it
// was, so callers must not count on it being filled.
void Direct2DSurface::MeasurePositions(const PlatformFont *font, std::string_view text, double *positions,
                                       TextEncoding encoding) const {
    IDWriteTextFormat *format = TextFormatOf(font);
    if (!format || text.empty() || !positions)
        return;
    const bool utf8 = IsUtf8(encoding);
    WideText wide(text, utf8, codePageMode);
    ComReference<IDWriteTextLayout> layout;
    *layout.Put() = Win32::CreateTextLayout(wide.Units(), wide.Length(), format, measuringWidth, measuringHeight);
    if (!layout)
        return;
    const UINT32 units = wide.Length();
    // A cluster covers at least one unit, so one entry per unit is always enough. The minimum of 1
    // covers a conversion that gave no units.
    SurfaceBuffer<DWRITE_CLUSTER_METRICS> clusters(std::max<UINT32>(units, 1));
    UINT32 clusterCount = 0;
    if (FAILED(layout->GetClusterMetrics(clusters.Data(), static_cast<UINT32>(clusters.Size()), &clusterCount)))
        return;
    SurfaceBuffer<double> unitPositions(std::max<UINT32>(units, 1));
    std::size_t unit = 0;
    double x = 0.0;
    for (UINT32 i = 0; i < clusterCount && unit < units; i++) {
        const DWRITE_CLUSTER_METRICS &cluster = clusters.Data()[i];
        const double width = cluster.width;
        const UINT32 length = std::max<UINT32>(cluster.length, 1);
        // Units that share a cluster, such as a ligature, divide its width evenly: a cluster of
        // two units, 12 wide and starting at 10, gives 16 and 22. The bound on unit keeps the
        // writes inside the buffer.
        for (UINT32 k = 1; k <= length && unit < units; k++)
            unitPositions.Data()[unit++] = x + k * width / length;
        x += width;
    }
    // The mapping must match how WideText decoded the text. With code page mode 0 each byte is
    // taken as one unit and copied directly, bounded by the shorter of the two counts.
    if (utf8)
        SpreadUtf16ExtentsOverUtf8(text, unitPositions.Data(), unit, positions);
    else if (codePageMode == 0)
        std::copy_n(unitPositions.Data(), std::min(unit, text.size()), positions);
    else
        SpreadOverDoubleByte(text, codePageMode, unitPositions.Data(), unit, positions);
}

// A failure gives a width of 1 and not 0, so a caller cannot tell it from a very narrow text.
double Direct2DSurface::MeasureWidth(const PlatformFont *font, std::string_view text, TextEncoding encoding) const {
    constexpr double failedWidth = 1.0;
    IDWriteTextFormat *format = TextFormatOf(font);
    if (!format)
        return failedWidth;
    WideText wide(text, IsUtf8(encoding), codePageMode);
    ComReference<IDWriteTextLayout> layout;
    *layout.Put() = Win32::CreateTextLayout(wide.Units(), wide.Length(), format, measuringWidth, measuringHeight);
    DWRITE_TEXT_METRICS metrics{};
    if (!layout || FAILED(layout->GetMetrics(&metrics)))
        return failedWidth;
    // The plain width leaves out blanks at the end, so "a " would measure the same as "a".
    return metrics.widthIncludingTrailingWhitespace;
}

void Direct2DSurface::MeasureCharacterPositions(const PlatformFont *font, std::string_view text, double *positions) {
    MeasurePositions(font, text, positions, TextEncoding::CodePageMode);
}

double Direct2DSurface::MeasureTextWidth(const PlatformFont *font, std::string_view text) {
    return MeasureWidth(font, text, TextEncoding::CodePageMode);
}

void Direct2DSurface::MeasureCharacterPositionsUtf8(const PlatformFont *font, std::string_view text,
                                                    double *positions) {
    MeasurePositions(font, text, positions, TextEncoding::Utf8);
}

double Direct2DSurface::MeasureTextWidthUtf8(const PlatformFont *font, std::string_view text) {
    return MeasureWidth(font, text, TextEncoding::Utf8);
}

// Ascent and descent are rounded up separately and then added: 10.2 and 2.6 become 11 and 3, a
// height of 14, where rounding their sum would give 13.
SurfaceFontMetrics Direct2DSurface::FontMetrics(const PlatformFont *font) {
    const DirectWriteMetrics metrics = DirectWriteMetricsOf(font);
    const double ascent = std::ceil(metrics.ascent);
    const double descent = std::ceil(metrics.descent);
    return {ascent, descent, std::floor(metrics.internalLeading), ascent + descent};
}

// Each call needs its PopClip; clips nest, and the area drawn is where all of them overlap.
// Without a target nothing is pushed or counted, which matches the early return in PopClip.
void Direct2DSurface::PushClip(RectangleD rc) {
    if (!target)
        return;
    const D2D1_RECT_F clip = RectOf(rc);
    target->PushAxisAlignedClip(&clip, D2D1_ANTIALIAS_MODE_ALIASED);
    clipsPushed++;
    CheckInvariants();
}

void Direct2DSurface::PopClip() {
    // An unmatched pop would unbalance the target's own clip stack.
    if (!target || clipsPushed == 0)
        return;
    target->PopAxisAlignedClip();
    clipsPushed--;
    CheckInvariants();
}

// Does nothing: the brush kept between calls stays valid as long as its target and is dropped
// together with it.
void Direct2DSurface::ForgetCachedObjects() {}

void Direct2DSurface::FlushDrawing() {
    if (target)
        target->Flush(nullptr, nullptr);
}

// A pixmap draws on its own bitmap target, so bitmapTarget without target would mean that only
// half of the pair had been set or released.
void Direct2DSurface::CheckInvariants() const noexcept {
    assert(clipsPushed >= 0);
    assert(!bitmapTarget || target);
}

} // namespace Tessera::Internal
