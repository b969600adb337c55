/*
 * Draws and measures with GDI on a device context that is either borrowed from the caller or owned
 * by the surface. Attach takes the context, the drawing methods select pens, brushes, fonts and
 * colours into it, and ReleaseDevice puts back the objects it replaced. The font, colours and
 * background mode last set are remembered, so that repeated requests skip the GDI call. On a
 * pixmap an opaque fill is held back so that adjoining fills can join it; whatever draws, copies
 * or changes the clip must therefore call DrawPendingFill first, or the fill would land on top of
 * later output or under the wrong clip.
 */
#include "win32/surface/GdiSurface.h"

#include "base/handles/BorrowedDc.h"
#include "document/text/TextEncoding.h"
#include "view/images/RgbaImage.h"
#include "win32/platform/DibSection.h"
#include "win32/platform/Dpi.h"
#include "win32/surface/SurfaceText.h"
#include "win32/surface/Win32Font.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>

namespace Tessera::Internal {

namespace {

constexpr int MaximumAnsiMeasureBytes = 65535;
constexpr double RoundedCornerSize = 8;
constexpr COLORREF MissingPatternColour = RGB(255, 0, 0);

// Drops the alpha byte, since GDI pens, brushes and text colours have none. It relies on the low
// 24 bits of the value being laid out as a COLORREF.
constexpr COLORREF ColourRef(RgbaColour colour) noexcept {
    return colour.value & 0xFFFFFFu;
}

// Rounds towards zero, not down: 2.9 becomes 2 and -0.5 becomes 0.
constexpr int Truncate(double value) noexcept {
    return static_cast<int>(value);
}

RECT TruncatedRect(RectangleD rc) noexcept {
    return {Truncate(rc.left), Truncate(rc.top), Truncate(rc.right), Truncate(rc.bottom)};
}

POINT TruncatedPoint(PointD pt) noexcept {
    return {Truncate(pt.x), Truncate(pt.y)};
}

std::vector<POINT> TruncatedPoints(const PointD *points, std::size_t count) {
    std::vector<POINT> result(count);
    std::transform(points, points + count, result.begin(), TruncatedPoint);
    return result;
}

// A colour premultiplied by its alpha as a DIB pixel: floor(c * a / 255) by
// the exact multiply-shift.
constexpr std::uint32_t PremultipliedPixel(RgbaColour colour) noexcept {
    // With a channel of 200 and an alpha of 128, 25600 * 32897 >> 23 is 100, the floor of 100.39.
    // The largest product, 255 * 255 * 32897, still fits in 32 unsigned bits.
    const std::uint32_t a = colour.Alpha();
    const auto scale = [a](std::uint32_t c) { return (c * a * 32897u) >> 23; };
    return a << 24 | scale(colour.Red()) << 16 | scale(colour.Green()) << 8 | scale(colour.Blue());
}

// The gradient's pixel at a proportion 0-1; transparent where no pair of stops encloses it.
std::uint32_t GradientPixel(const std::vector<GradientStop> &stops, double proportion) noexcept {
    // The first enclosing pair wins, so at a stop shared by two pairs the earlier pair decides.
    // Fewer than two stops leave the loop without a pass and give a transparent pixel.
    for (std::size_t i = 0; i + 1 < stops.size(); i++) {
        const GradientStop &first = stops[i];
        const GradientStop &second = stops[i + 1];
        if (first.position <= proportion && proportion <= second.position) {
            const double span = second.position - first.position;
            // Between stops at 0.2 and 0.6 a proportion of 0.3 gives t = 0.25. Two stops at the
            // same position have no span, and t stays 0 to avoid dividing by zero.
            const float t = span > 0 ? static_cast<float>((proportion - first.position) / span) : 0.0f;
            const auto mix = [t](unsigned a, unsigned b) {
                return static_cast<float>(a) + t * (static_cast<float>(b) - static_cast<float>(a));
            };
            // The colours are mixed unmultiplied and multiplied by the mixed alpha afterwards,
            // because the blend in BlendPixels expects premultiplied pixels. A mixed red of 127.5
            // at an alpha of 128 is stored as 64.
            const float alpha = mix(first.colour.Alpha(), second.colour.Alpha());
            const auto channel = [alpha](float c) {
                return static_cast<std::uint32_t>(std::clamp(static_cast<int>(c * alpha / 255.0f), 0, 255));
            };
            const auto a = static_cast<std::uint32_t>(std::clamp(static_cast<int>(alpha), 0, 255));
            return a << 24 | channel(mix(first.colour.Red(), second.colour.Red())) << 16 |
                   channel(mix(first.colour.Green(), second.colour.Green())) << 8 |
                   channel(mix(first.colour.Blue(), second.colour.Blue()));
        }
    }
    return 0;
}

// True for empty text as well, so transparent drawing skips that too.
bool OnlySpaces(std::string_view text) noexcept {
    return std::all_of(text.begin(), text.end(), [](char ch) { return ch == ' '; });
}

} // namespace

GdiSurface::~GdiSurface() {
    ReleaseDevice();
}

std::unique_ptr<DrawSurface> GdiSurface::Create() {
    return std::make_unique<GdiSurface>();
}

void GdiSurface::Attach(HDC context, bool owned) noexcept {
    // Hands the earlier context its own objects back and clears the remembered state, which would
    // be wrong for the new context.
    ReleaseDevice();
    dc = context;
    if (owned)
        ownedDc.Reset(context);
    // DrawText passes the baseline as its y coordinate, which is correct only with this alignment.
    if (dc)
        ::SetTextAlign(dc, TA_BASELINE);
}

void GdiSurface::InitForMeasuring(void *window) {
    Attach(::CreateCompatibleDC(nullptr), true);
    dpi = Win32::GetWindowDpi(static_cast<HWND>(window));
}

void GdiSurface::InitWithDevice(void *device, void *window, bool printing) {
    Attach(static_cast<HDC>(device), false);
    // A printer's own resolution is used when printing, because the window's DPI says nothing
    // about the page's device units.
    dpi = printing && dc ? ::GetDeviceCaps(dc, LOGPIXELSY) : Win32::GetWindowDpi(static_cast<HWND>(window));
}

std::unique_ptr<DrawSurface> GdiSurface::CreatePixmap(int width, int height) {
    auto pixmap = std::make_unique<GdiSurface>();
    // The pixmap owns this context, so its ReleaseDevice deletes it.
    pixmap->Attach(::CreateCompatibleDC(dc), true);
    if (pixmap->dc) {
        // Without a context of its own the pixmap takes the screen's format: a
        // bitmap compatible with a fresh memory context would be monochrome.
        std::optional<Win32::WindowDc> screen;
        if (!dc)
            screen.emplace(nullptr);
        pixmap->bitmap.Reset(::CreateCompatibleBitmap(dc ? dc : screen->Get(), width, height));
        // The replaced bitmap is kept so that ReleaseDevice can select it back; a bitmap has to be
        // out of the context before it is deleted. Having a bitmap is also what lets FillOpaque
        // hold fills back.
        if (pixmap->bitmap)
            pixmap->previousBitmap = ::SelectObject(pixmap->dc, pixmap->bitmap.Get());
    }
    // Text on the pixmap must be decoded and sized as on this surface, so both settings are
    // carried over.
    pixmap->codePageMode = codePageMode;
    pixmap->dpi = dpi;
    return pixmap;
}

void GdiSurface::SetCodePageMode(int mode) {
    codePageMode = mode;
}

void GdiSurface::SetRenderingParameters(void *, void *) {}

void GdiSurface::ReleaseDevice() {
    // The held-back fill was requested under the current clip and on the current bitmap, so it is
    // drawn before either is taken away.
    DrawPendingFill();
    RestoreFirstClip();
    if (dc) {
        // Pen and brush are deselected before they are deleted, since GDI objects must not be
        // deleted while selected in a context. The font is merely deselected, as it belongs to the
        // PlatformFont.
        if (pen) {
            ::SelectObject(dc, previousPen);
            pen.Reset();
        }
        if (brush) {
            ::SelectObject(dc, previousBrush);
            brush.Reset();
        }
        if (previousFont)
            ::SelectObject(dc, previousFont);
        // Text calls used to leave the context opaque after each call.
        if (backMode == TRANSPARENT)
            ::SetBkMode(dc, OPAQUE);
        if (bitmap) {
            ::SelectObject(dc, previousBitmap);
            bitmap.Reset();
        }
    }
    previousPen = previousBrush = previousFont = previousBitmap = nullptr;
    ForgetDeviceState();
    // An owned context is deleted and forgotten, while a borrowed one stays in dc for its owner to
    // release. A second call straight after the first finds nothing to restore, so the destructor
    // may follow an explicit release.
    if (ownedDc) {
        ownedDc.Reset();
        dc = nullptr;
    }
}

bool GdiSurface::SupportsFeature(int code) {
    return code == featurePixelModification;
}

bool GdiSurface::IsInitialised() {
    return dc != nullptr;
}

int GdiSurface::VerticalDpi() {
    return dpi;
}

int GdiSurface::PixelDivisions() {
    return 1;
}

int GdiSurface::FontHeightForPoints(int size) {
    // A size of 10 at 96 DPI gives 13, from 13.33 rounded to the nearest whole number.
    return ::MulDiv(size, dpi, 72);
}

bool GdiSurface::SelectStrokePen(StrokeStyle stroke) noexcept {
    // Flushing here covers the line, polygon, rounded rectangle and ellipse methods, which all
    // select their pen before drawing.
    DrawPendingFill();
    if (pen) {
        ::SelectObject(dc, previousPen);
        pen.Reset();
    }
    const int width = static_cast<int>(std::round(stroke.width));
    const COLORREF colour = ColourRef(stroke.colour);
    // Widths that round to 0 or 1 get a one-pixel pen. From 1.5 up the width rounds to 2 or more
    // and a geometric pen with mitred joins keeps the corners sharp.
    if (width < 2) {
        pen.Reset(::CreatePen(PS_INSIDEFRAME, 1, colour));
    } else {
        const LOGBRUSH solid{BS_SOLID, colour, 0};
        pen.Reset(::ExtCreatePen(PS_GEOMETRIC | PS_JOIN_MITER, width, &solid, 0, nullptr));
    }
    if (!pen)
        return false;
    HGDIOBJ replaced = ::SelectObject(dc, pen.Get());
    // Records the object the context came with, the one ReleaseDevice must put back.
    if (!previousPen)
        previousPen = replaced;
    return true;
}

// Does not draw the pending fill itself: its callers select the stroke pen first, and that does
// it. On failure the context's earlier brush is left selected and the caller draws nothing.
bool GdiSurface::SelectFillBrush(RgbaColour colour) noexcept {
    if (brush) {
        ::SelectObject(dc, previousBrush);
        brush.Reset();
    }
    brush.Reset(::CreateSolidBrush(ColourRef(colour)));
    if (!brush)
        return false;
    HGDIOBJ replaced = ::SelectObject(dc, brush.Get());
    if (!previousBrush)
        previousBrush = replaced;
    return true;
}

void GdiSurface::SelectFont(const PlatformFont *font) noexcept {
    HFONT gdiFont = GdiFontOf(font);
    // A null font leaves the current one selected, and a font that is already selected costs no
    // GDI call.
    if (!gdiFont || !dc || gdiFont == selectedFont)
        return;
    HGDIOBJ replaced = ::SelectObject(dc, gdiFont);
    if (!replaced)
        return;
    selectedFont = gdiFont;
    // Only the first font replaced is the context's own; later ones are fonts this surface
    // selected itself.
    if (!previousFont)
        previousFont = replaced;
}

void GdiSurface::SetTextColour(COLORREF colour) noexcept {
    // The colour is remembered only once GDI has accepted it, so a failed call is tried again next
    // time. The background colour and mode follow the same rule.
    if (colour != textColour && ::SetTextColor(dc, colour) != CLR_INVALID)
        textColour = colour;
}

void GdiSurface::SetBackColour(COLORREF colour) noexcept {
    if (colour != backColour && ::SetBkColor(dc, colour) != CLR_INVALID)
        backColour = colour;
}

void GdiSurface::SetBackMode(int mode) noexcept {
    if (mode != backMode && ::SetBkMode(dc, mode) != 0)
        backMode = mode;
}

// Makes the next font, colour and mode requests reach GDI. Zero stands for an unknown background
// mode, as it is neither TRANSPARENT nor OPAQUE.
void GdiSurface::ForgetDeviceState() noexcept {
    selectedFont = nullptr;
    textColour = backColour = unknownColour;
    backMode = 0;
}

// LineTo stops short of its end point, so a thin horizontal line from x = 0 to x = 5 paints pixels
// 0 to 4.
void GdiSurface::DrawLine(PointD from, PointD to, StrokeStyle stroke) {
    if (!dc || !SelectStrokePen(stroke))
        return;
    ::MoveToEx(dc, Truncate(from.x), Truncate(from.y), nullptr);
    ::LineTo(dc, Truncate(to.x), Truncate(to.y));
}

void GdiSurface::DrawPolyline(const PointD *points, std::size_t count, StrokeStyle stroke) {
    if (count <= 1 || !dc || !SelectStrokePen(stroke))
        return;
    const std::vector<POINT> corners = TruncatedPoints(points, count);
    ::Polyline(dc, corners.data(), static_cast<int>(corners.size()));
}

void GdiSurface::DrawPolygon(const PointD *points, std::size_t count, FillAndStroke fillStroke) {
    if (count == 0 || !dc || !SelectStrokePen(fillStroke.stroke) || !SelectFillBrush(fillStroke.fill))
        return;
    const std::vector<POINT> corners = TruncatedPoints(points, count);
    ::Polygon(dc, corners.data(), static_cast<int>(corners.size()));
}

void GdiSurface::DrawRectangle(RectangleD rc, FillAndStroke fillStroke) {
    FrameRectangle(rc, fillStroke.stroke);
    // FrameRect draws a border one unit wide, so with a stroke width of 1 the fill starts just
    // inside it: a 10 by 10 rectangle gets an 8 by 8 fill.
    const double inset = fillStroke.stroke.width;
    FillRectangle({rc.left + inset, rc.top + inset, rc.right - inset, rc.bottom - inset}, fillStroke.fill);
}

void GdiSurface::FrameRectangle(RectangleD rc, StrokeStyle stroke) {
    if (!dc)
        return;
    DrawPendingFill();
    const Win32::BrushHandle frame(::CreateSolidBrush(ColourRef(stroke.colour)));
    if (!frame)
        return;
    const RECT r = TruncatedRect(rc);
    ::FrameRect(dc, &r, frame.Get());
}

void GdiSurface::FillRectangle(RectangleD rc, RgbaColour colour) {
    if (!dc)
        return;
    if (!colour.IsOpaque()) {
        // GDI's opaque fill would ignore the alpha, so the rectangle is blended instead. The
        // stroke takes the fill's colour so that no outline shows, and a corner size of 0 cuts no
        // corners.
        DrawTranslucentRectangle(rc, 0, {colour, {colour, 1.0}});
        return;
    }
    FillOpaque(TruncatedRect(rc), ColourRef(colour));
}

// Joins a fill to the one held back when it continues it to the right in the same colour and rows:
// 0 to 10 followed by 10 to 14 is drawn once as 0 to 14. Any other fill draws the held one first.
void GdiSurface::FillOpaque(const RECT &r, COLORREF colour) noexcept {
    const bool proper = r.left < r.right && r.top < r.bottom;
    if (fillPending && proper && colour == pendingColour && r.left == pendingFill.right && r.top == pendingFill.top &&
        r.bottom == pendingFill.bottom) {
        pendingFill.right = r.right;
        return;
    }
    DrawPendingFill();
    // Fills wait only on a pixmap, whose content is not seen until it is copied. On a window or
    // printer context they are drawn at once, as are empty or inverted rectangles.
    if (bitmap && proper) {
        fillPending = true;
        pendingFill = r;
        pendingColour = colour;
        return;
    }
    // ExtTextOut with ETO_OPAQUE and no text paints the rectangle in the background colour, which
    // saves creating a brush.
    SetBackColour(colour);
    ::ExtTextOutW(dc, r.left, r.top, ETO_OPAQUE, &r, L"", 0, nullptr);
}

void GdiSurface::DrawPendingFill() noexcept {
    if (!fillPending)
        return;
    fillPending = false;
    if (!dc)
        return;
    // This changes the context's background colour, so a caller that needs its own must set it
    // after the flush.
    SetBackColour(pendingColour);
    ::ExtTextOutW(dc, pendingFill.left, pendingFill.top, ETO_OPAQUE, &pendingFill, L"", 0, nullptr);
}

void GdiSurface::FillAlignedRectangle(RectangleD rc, RgbaColour colour) {
    FillRectangle(PixelAlignRectangle(rc, 1), colour);
}

void GdiSurface::FillRectangleWithPattern(RectangleD rc, DrawSurface &pattern) {
    if (!dc)
        return;
    DrawPendingFill();
    auto *patternSurface = dynamic_cast<GdiSurface *>(&pattern);
    // The pattern's bitmap must hold its last fill before a brush is made from it. A pattern that
    // is no GDI surface or has no bitmap is replaced by solid red.
    if (patternSurface)
        patternSurface->DrawPendingFill();
    const Win32::BrushHandle patternBrush(patternSurface && patternSurface->bitmap
                                              ? ::CreatePatternBrush(patternSurface->bitmap.Get())
                                              : ::CreateSolidBrush(MissingPatternColour));
    if (!patternBrush)
        return;
    const RECT r = TruncatedRect(rc);
    ::FillRect(dc, &r, patternBrush.Get());
}

void GdiSurface::DrawRoundedRectangle(RectangleD rc, FillAndStroke fillStroke) {
    if (!dc || !SelectStrokePen(fillStroke.stroke) || !SelectFillBrush(fillStroke.fill))
        return;
    const RECT r = TruncatedRect(rc);
    ::RoundRect(dc, r.left + 1, r.top, r.right - 1, r.bottom, static_cast<int>(RoundedCornerSize),
                static_cast<int>(RoundedCornerSize));
}

// Lets fill write premultiplied pixels into a temporary bitmap, then blends that over the context.
// The callback is not run when the size is empty or the bitmap cannot be made, so it must not do
// work the caller depends on.
template <typename Fill>
void GdiSurface::BlendPixels(int left, int top, int width, int height, Fill fill) {
    if (!dc || width <= 0 || height <= 0)
        return;
    DrawPendingFill();
    Win32::DibSection dib;
    // The negative height asks for a top-down bitmap, so that pixel (x, y) is at y * width + x
    // with row 0 at the top, as the callbacks index it.
    if (!dib.Create(dc, width, -height))
        return;
    fill(dib.Pixels());
    // The constant alpha of 255 adds no further fading: the result depends on the pixels' own
    // alpha alone.
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    ::GdiAlphaBlend(dc, left, top, width, height, dib.Dc(), 0, 0, width, height, blend);
}

void GdiSurface::DrawTranslucentRectangle(RectangleD rc, double cornerSize, FillAndStroke fillStroke) {
    if (!dc)
        return;
    const RECT r = TruncatedRect(rc);
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    // Too narrow to have an inside, so just the frame is drawn.
    if (width < 1) {
        FrameRectangle(rc, fillStroke.stroke);
        return;
    }
    // Keeps the cuts on opposite sides apart: a 20 by 10 rectangle with a corner size of 8 gets
    // min(8, 10 / 2 - 2) = 3. Small rectangles can give 0 or less, and then the loops below do not
    // run.
    const int corner = std::min(static_cast<int>(cornerSize), std::min(width, height) / 2 - 2);
    const std::uint32_t fillPixel = PremultipliedPixel(fillStroke.fill);
    const std::uint32_t strokePixel = PremultipliedPixel(fillStroke.stroke.colour);
    BlendPixels(r.left, r.top, width, height, [&](std::uint32_t *pixels) {
        for (int y = 0; y < height; y++) {
            for (int x = 0; x < width; x++) {
                const bool edge = x == 0 || y == 0 || x == width - 1 || y == height - 1;
                pixels[y * width + x] = edge ? strokePixel : fillPixel;
            }
        }
        // Cuts the corners at 45 degrees and outlines the cut edge.
        const auto setMirrored = [&](int x, int y, std::uint32_t value) {
            // One position in the top left corner is written to all four corners by reflecting it
            // in both directions.
            pixels[y * width + x] = value;
            pixels[y * width + (width - 1 - x)] = value;
            pixels[(height - 1 - y) * width + x] = value;
            pixels[(height - 1 - y) * width + (width - 1 - x)] = value;
        };
        // For a corner of 3 this clears the 6 pixels where x + y is below 3. The next loop strokes
        // (1, 2) and (2, 1), which join the edge pixels (0, 3) and (3, 0) already drawn.
        for (int k = 0; k < corner; k++)
            for (int i = 0; i <= k; i++)
                setMirrored(i, k - i, 0);
        if (corner > 1)
            for (int i = 1; i < corner; i++)
                setMirrored(i, corner - i, strokePixel);
    });
}

// Direction 1 runs from top to bottom and any other value from left to right. Dividing by the size
// less one makes the last row or column reach 1: five rows get 0, 0.25, 0.5, 0.75 and 1.
// Proportions outside the stops stay transparent.
void GdiSurface::DrawGradientRectangle(RectangleD rc, const std::vector<GradientStop> &stops, int direction) {
    const int width = Truncate(rc.right) - Truncate(rc.left);
    const int height = Truncate(rc.bottom) - Truncate(rc.top);
    BlendPixels(Truncate(rc.left), Truncate(rc.top), width, height, [&](std::uint32_t *pixels) {
        if (direction == 1) {
            for (int y = 0; y < height; y++)
                std::fill_n(pixels + y * width, width, GradientPixel(stops, y / (rc.bottom - 1 - rc.top)));
        } else {
            for (int x = 0; x < width; x++) {
                const std::uint32_t value = GradientPixel(stops, x / (rc.right - 1 - rc.left));
                for (int y = 0; y < height; y++)
                    pixels[y * width + x] = value;
            }
        }
    });
}

void GdiSurface::DrawRgbaImage(RectangleD rc, int width, int height, const unsigned char *pixels) {
    if (rc.Width() <= 0 || !pixels)
        return;
    // The image is not scaled. In a larger rectangle it is centred on a whole-pixel offset, so 16
    // pixels in a width of 21 move right by 2; in a smaller one it keeps its full size from the
    // top left.
    if (rc.Width() > width)
        rc.left += std::floor((rc.Width() - width) / 2);
    if (rc.Height() > height)
        rc.top += std::floor((rc.Height() - height) / 2);
    BlendPixels(Truncate(rc.left), Truncate(rc.top), width, height, [&](std::uint32_t *out) {
        ConvertToPremultipliedBgra(reinterpret_cast<unsigned char *>(out), pixels,
                                   static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    });
}

void GdiSurface::DrawEllipse(RectangleD rc, FillAndStroke fillStroke) {
    if (!dc || !SelectStrokePen(fillStroke.stroke) || !SelectFillBrush(fillStroke.fill))
        return;
    const RECT r = TruncatedRect(rc);
    ::Ellipse(dc, r.left, r.top, r.right, r.bottom);
}

// Drawn as a plain rectangle; the requested shape of the ends is ignored.
void GdiSurface::DrawStadium(RectangleD rc, FillAndStroke fillStroke, StadiumEnds) {
    DrawRectangle(rc, fillStroke);
}

void GdiSurface::CopyFromSurface(RectangleD destination, PointD source, DrawSurface &surface) {
    auto *from = dynamic_cast<GdiSurface *>(&surface);
    if (!dc || !from || !from->dc)
        return;
    // Both surfaces are flushed: this one so that its held fill does not later cover the copy, the
    // source so that its bitmap is complete when read.
    DrawPendingFill();
    from->DrawPendingFill();
    ::BitBlt(dc, Truncate(destination.left), Truncate(destination.top), Truncate(destination.Width()),
             Truncate(destination.Height()), from->dc, Truncate(source.x), Truncate(source.y), SRCCOPY);
}

// No layout object is offered here, so a caller has to check for null.
std::unique_ptr<ScreenLineLayout> GdiSurface::LayoutScreenLine(const ScreenLineText &) {
    return nullptr;
}

// UTF-8 text is converted and goes to the wide GDI functions. Other text goes as bytes to the ANSI
// functions, which read it by the selected font's character set.
bool GdiSurface::UsesUtf16(TextEncoding encoding) const noexcept {
    return encoding == TextEncoding::Utf8 || codePageMode == Utf8CodePage;
}

// Expects the caller to have drawn the pending fill and set the colours and background mode. The
// rectangle supplies the left edge, and its other sides matter only when options ask for filling
// or clipping.
void GdiSurface::DrawText(RectangleD rc, const PlatformFont *font, double baseline, std::string_view text, UINT options,
                          TextEncoding encoding) {
    if (!dc)
        return;
    SelectFont(font);
    const RECT r = TruncatedRect(rc);
    const int x = r.left;
    const int y = Truncate(baseline);
    if (UsesUtf16(encoding)) {
        Utf16Text units(text);
        ::ExtTextOutW(dc, x, y, options, &r, units.Units(), static_cast<UINT>(units.Length()), nullptr);
    } else {
        ::ExtTextOutA(dc, x, y, options, &r, text.data(), static_cast<UINT>(text.size()), nullptr);
    }
}

void GdiSurface::DrawTextOn(RectangleD rc, const PlatformFont *font, double baseline, std::string_view text,
                            RgbaColour fore, RgbaColour back, UINT options, TextEncoding encoding) {
    if (!dc)
        return;
    // The pending fill sets the background colour: it goes first.
    DrawPendingFill();
    SetTextColour(ColourRef(fore));
    SetBackColour(ColourRef(back));
    SetBackMode(OPAQUE);
    DrawText(rc, font, baseline, text, options, encoding);
}

void GdiSurface::DrawTextTransparentIn(RectangleD rc, const PlatformFont *font, double baseline, std::string_view text,
                                       RgbaColour fore, TextEncoding encoding) {
    // Spaces leave no mark on a transparent background, so this returns early and a held fill can
    // go on growing.
    if (!dc || OnlySpaces(text))
        return;
    DrawPendingFill();
    SetTextColour(ColourRef(fore));
    SetBackMode(TRANSPARENT);
    DrawText(rc, font, baseline, text, 0, encoding);
}

void GdiSurface::DrawTextOpaque(RectangleD rc, const PlatformFont *font, double baseline, std::string_view text,
                                RgbaColour fore, RgbaColour back) {
    DrawTextOn(rc, font, baseline, text, fore, back, ETO_OPAQUE, TextEncoding::CodePageMode);
}

void GdiSurface::DrawTextClipped(RectangleD rc, const PlatformFont *font, double baseline, std::string_view text,
                                 RgbaColour fore, RgbaColour back) {
    DrawTextOn(rc, font, baseline, text, fore, back, ETO_OPAQUE | ETO_CLIPPED, TextEncoding::CodePageMode);
}

void GdiSurface::DrawTextTransparent(RectangleD rc, const PlatformFont *font, double baseline, std::string_view text,
                                     RgbaColour fore) {
    DrawTextTransparentIn(rc, font, baseline, text, fore, TextEncoding::CodePageMode);
}

void GdiSurface::DrawTextOpaqueUtf8(RectangleD rc, const PlatformFont *font, double baseline, std::string_view text,
                                    RgbaColour fore, RgbaColour back) {
    DrawTextOn(rc, font, baseline, text, fore, back, ETO_OPAQUE, TextEncoding::Utf8);
}

void GdiSurface::DrawTextClippedUtf8(RectangleD rc, const PlatformFont *font, double baseline, std::string_view text,
                                     RgbaColour fore, RgbaColour back) {
    DrawTextOn(rc, font, baseline, text, fore, back, ETO_OPAQUE | ETO_CLIPPED, TextEncoding::Utf8);
}

void GdiSurface::DrawTextTransparentUtf8(RectangleD rc, const PlatformFont *font, double baseline,
                                         std::string_view text, RgbaColour fore) {
    DrawTextTransparentIn(rc, font, baseline, text, fore, TextEncoding::Utf8);
}

// Writes one position for each byte of the text, the distance from its start to the end of that
// character, so positions needs room for text.size() values. When GDI fails, or there is no
// context, the array is left as it was.
void GdiSurface::MeasurePositions(const PlatformFont *font, std::string_view text, double *positions,
                                  TextEncoding encoding) {
    if (!dc || text.empty())
        return;
    if (UsesUtf16(encoding)) {
        Utf16Text units(text);
        SurfaceBuffer<int> extents(static_cast<std::size_t>(units.Length()));
        int fitted = 0;
        BOOL measured = FALSE;
        SIZE size{};
        {
            // Selecting the font and measuring with it share one lock, so that another thread in
            // this method cannot change the font in between. The conversion to UTF-16 and the
            // allocation stay outside it.
            Platform::LockGuard guard(measuringLock);
            SelectFont(font);
            measured =
                ::GetTextExtentExPointW(dc, units.Units(), units.Length(), INT_MAX, &fitted, extents.Data(), &size);
        }
        if (!measured)
            return;
        // GDI reports one extent per UTF-16 unit, while the caller counts UTF-8 bytes.
        SpreadUtf16ExtentsOverUtf8(text, extents.Data(), static_cast<std::size_t>(std::max(fitted, 0)), positions);
        return;
    }
    SurfaceBuffer<int> extents(text.size());
    int fitted = 0;
    BOOL measured = FALSE;
    SIZE size{};
    {
        Platform::LockGuard guard(measuringLock);
        SelectFont(font);
        measured = ::GetTextExtentExPointA(dc, text.data(), static_cast<int>(text.size()), INT_MAX, &fitted,
                                           extents.Data(), &size);
    }
    if (!measured)
        return;
    // Bytes GDI gave no extent for repeat the last one, so the positions do not fall back: extents
    // 7, 14 and 21 for five bytes give 7, 14, 21, 21, 21.
    const std::size_t count = std::min(text.size(), static_cast<std::size_t>(std::max(fitted, 0)));
    double last = 0.0;
    for (std::size_t i = 0; i < count; i++)
        positions[i] = last = extents.Data()[i];
    std::fill(positions + count, positions + text.size(), last);
}

double GdiSurface::MeasureWidth(const PlatformFont *font, std::string_view text, TextEncoding encoding) {
    if (!dc)
        return 0.0;
    SelectFont(font);
    SIZE size{};
    if (UsesUtf16(encoding)) {
        Utf16Text units(text);
        ::GetTextExtentPoint32W(dc, units.Units(), units.Length(), &size);
    } else {
        // Bytes beyond the limit are left out of the width.
        const int length = static_cast<int>(std::min<std::size_t>(text.size(), MaximumAnsiMeasureBytes));
        ::GetTextExtentPoint32A(dc, text.data(), length, &size);
    }
    return size.cx;
}

void GdiSurface::MeasureCharacterPositions(const PlatformFont *font, std::string_view text, double *positions) {
    MeasurePositions(font, text, positions, TextEncoding::CodePageMode);
}

void GdiSurface::MeasureCharacterPositionsUtf8(const PlatformFont *font, std::string_view text, double *positions) {
    MeasurePositions(font, text, positions, TextEncoding::Utf8);
}

double GdiSurface::MeasureTextWidth(const PlatformFont *font, std::string_view text) {
    return MeasureWidth(font, text, TextEncoding::CodePageMode);
}

double GdiSurface::MeasureTextWidthUtf8(const PlatformFont *font, std::string_view text) {
    return MeasureWidth(font, text, TextEncoding::Utf8);
}

SurfaceFontMetrics GdiSurface::FontMetrics(const PlatformFont *font) {
    if (!dc)
        return {};
    SelectFont(font);
    TEXTMETRICW metrics{};
    if (!::GetTextMetricsW(dc, &metrics))
        return {};
    return {static_cast<double>(metrics.tmAscent), static_cast<double>(metrics.tmDescent),
            static_cast<double>(metrics.tmInternalLeading), static_cast<double>(metrics.tmHeight)};
}

void GdiSurface::PushClip(RectangleD rc) {
    if (!dc)
        return;
    // The held fill belongs to the clip in force when it was requested, so it is drawn before the
    // clip changes; PopClip does the same.
    DrawPendingFill();
    // Only the clip region is saved, not the whole context as SaveDC would:
    // the selected font and colours stay valid across the clip. The regions
    // are kept for the next clips at the same depth.
    if (clipDepth == clips.size())
        clips.push_back({Win32::RegionHandle(::CreateRectRgn(0, 0, 0, 0)), false});
    SavedClip &saved = clips[clipDepth++];
    // GetClipRgn returns 1 when a clip was set, 0 when there was none and -1 on failure. Without a
    // saved clip PopClip selects null, which removes clipping. IntersectClipRect can only narrow
    // the area, so a nested clip stays inside the outer one.
    saved.hadClip = saved.region && ::GetClipRgn(dc, saved.region.Get()) == 1;
    const RECT r = TruncatedRect(rc);
    ::IntersectClipRect(dc, r.left, r.top, r.right, r.bottom);
}

void GdiSurface::PopClip() {
    if (!dc || clipDepth == 0)
        return;
    DrawPendingFill();
    const SavedClip &saved = clips[--clipDepth];
    ::SelectClipRgn(dc, saved.hadClip ? saved.region.Get() : nullptr);
}

// The first entry holds the clip from before any push, so one call undoes every open level. The
// entries stay in clips for reuse.
void GdiSurface::RestoreFirstClip() noexcept {
    if (clipDepth == 0)
        return;
    if (dc)
        ::SelectClipRgn(dc, clips[0].hadClip ? clips[0].region.Get() : nullptr);
    clipDepth = 0;
}

void GdiSurface::ForgetCachedObjects() {
    // The caller has reset the context, so these are no longer selected and
    // can be deleted without restoring anything.
    pen.Reset();
    brush.Reset();
    // The remembered font and colours no longer match the reset context; keeping them would make
    // the setters skip calls that are needed.
    ForgetDeviceState();
}

// For a caller about to use the context or bitmap by other means, which would miss a fill still
// held back.
void GdiSurface::FlushDrawing() {
    DrawPendingFill();
}

} // namespace Tessera::Internal
