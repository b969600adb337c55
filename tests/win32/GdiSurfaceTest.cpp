/*
 * Draws through GdiSurface, or through pixmaps it creates, and then samples or counts pixels on a
 * SurfaceCanvas to pin down exactly which ones changed. Within a test the drawings pile up on one
 * canvas, so a later count often depends on what an earlier call painted over. Clips, selected
 * pens, brushes and fonts also carry over from call to call, and several tests check that this
 * state survives or is put back. The order of calls in a test is therefore part of what it checks.
 */
#include "SurfaceCanvas.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace Tessera::Internal {
namespace {

// Colours hold red in the lowest byte, then green, blue and alpha at the top. The pixel values
// below use the same order without alpha, so this blue reads back as 0xFF0000.
constexpr RgbaColour Blue{0xFFFF0000u};
constexpr RgbaColour Black{0xFF000000u};
constexpr std::uint32_t BluePixel = 0xFF0000;
constexpr std::uint32_t WhitePixel = 0xFFFFFF;

TEST(GdiSurface, FactoryMakesGdiSurfacesThatReportTheirFeatures) {
    InstallWin32DrawingFactories();
    // The other technologies make Direct2D surfaces (Direct2DSurfaceTest).
    for (int technology : {0}) {
        std::unique_ptr<DrawSurface> surface = DrawSurface::Create(technology);
        ASSERT_NE(surface, nullptr);
        EXPECT_EQ(surface->VerticalDpi(), 96);
        EXPECT_FALSE(surface->IsInitialised());
        EXPECT_TRUE(surface->SupportsFeature(featurePixelModification));
        for (int code : {0, 1, 2, 3, 5, 6})
            EXPECT_FALSE(surface->SupportsFeature(code)) << code;
        // At 96 dpi, 1000 * 96 / 72 is 1333.3, reported as 1333.
        EXPECT_EQ(surface->FontHeightForPoints(1000), 1333);
        EXPECT_EQ(surface->PixelDivisions(), 1);
    }
}

TEST(GdiSurface, OpaqueFillsAreExactAndTranslucentOnesBlend) {
    SurfaceCanvas canvas;
    ASSERT_TRUE(canvas.Created());
    GdiSurface &surface = canvas.Surface();
    surface.FillRectangle({10.7, 5.2, 20.9, 15.0}, Red);
    // Truncated: columns 10-19, rows 5-14.
    EXPECT_EQ(canvas.Count(RedPixel), 100);
    // The count inside the box equals the count for the whole canvas, so no red pixel lies outside
    // it.
    EXPECT_EQ(canvas.Count(RedPixel, 10, 5, 20, 15), 100);

    surface.FillRectangle({30, 0, 40, 10}, Blue.WithAlpha(0x80));
    const std::uint32_t blended = canvas.At(35, 5);
    EXPECT_NE(blended, WhitePixel);
    EXPECT_NE(blended, BluePixel);
    EXPECT_EQ(blended & 0xFF0000, 0xFF0000u) << std::hex << blended; // blue stays full, red and green halve
    // Alpha 0x80 is 128 of 255, so white's red channel keeps 255 - 128 = 127, or 0x7F. The margin
    // of 2 allows for rounding in the blend.
    EXPECT_NEAR(static_cast<int>(blended & 0xFF), 0x7F, 2);
    EXPECT_EQ(canvas.At(30, 0), blended); // the border has the fill's colour
    EXPECT_EQ(canvas.At(40, 5), WhitePixel);
}

TEST(GdiSurface, RectangleFramesOnePixelAndFillsInsideTheStroke) {
    SurfaceCanvas canvas;
    canvas.Surface().DrawRectangle({0, 0, 10, 10}, {Blue, {Red, 2.0}});
    EXPECT_EQ(canvas.At(0, 0), RedPixel);
    EXPECT_EQ(canvas.At(9, 9), RedPixel);
    EXPECT_EQ(canvas.At(1, 1), WhitePixel); // frame is one pixel, fill inset by the width
    EXPECT_EQ(canvas.At(2, 2), BluePixel);
    // The fill starts 2 pixels in from each side: 10 - 2 * 2 = 6, and 6 * 6 = 36. A white ring one
    // pixel wide stays between frame and fill.
    EXPECT_EQ(canvas.Count(BluePixel), 36);
}

TEST(GdiSurface, LinesLeaveOutTheirEndPixelAndOnePointPolylinesDrawNothing) {
    SurfaceCanvas canvas;
    GdiSurface &surface = canvas.Surface();
    surface.DrawLine({5, 20}, {15, 20}, {Red, 1.0});
    // Columns 5 to 14 are drawn, which is ten pixels.
    EXPECT_EQ(canvas.Count(RedPixel, 0, 20, SurfaceCanvas::Width, 21), 10);
    EXPECT_EQ(canvas.At(15, 20), WhitePixel);

    const PointD one[] = {{50, 30}};
    surface.DrawPolyline(one, 1, {Blue, 1.0});
    const PointD bend[] = {{60, 30}, {70, 30}, {70, 40}};
    // The count decides and not the array: with a count of 0 the three valid points are ignored.
    surface.DrawPolyline(bend, 0, {Blue, 1.0});
    EXPECT_EQ(canvas.Count(BluePixel), 0);
    surface.DrawPolyline(bend, 3, {Blue, 1.0});
    // The first leg covers columns 60 to 69 and the second rows 30 to 39 of column 70. That makes
    // 10 + 10, with the last point (70, 40) left out.
    EXPECT_EQ(canvas.Count(BluePixel), 20);
}

TEST(GdiSurface, StrokeWidthsRoundToWholePixels) {
    struct Case {
        double width;
        int rows;
    };
    for (const Case c : {Case{1.49, 1}, Case{1.5, 2}, Case{3.0, 3}}) {
        SurfaceCanvas canvas;
        // The line is sampled at column 40, midway between its ends, so the shape of the line ends
        // cannot affect the number of rows.
        canvas.Surface().DrawLine({20, 30}, {60, 30}, {Red, c.width});
        int rows = 0;
        for (int y = 20; y < 40; y++)
            rows += canvas.At(40, y) == RedPixel;
        EXPECT_EQ(rows, c.rows) << c.width;
    }
}

TEST(GdiSurface, ClipsNestAndRestore) {
    SurfaceCanvas canvas;
    GdiSurface &surface = canvas.Surface();
    surface.PushClip({0, 0, 50, 50});
    // Nested clips intersect: 20 to 50 remains in both directions, hence the 30 * 30 red pixels.
    surface.PushClip({20, 20, 100, 100});
    surface.FillRectangle({0, 0, 100, 60}, Red);
    EXPECT_EQ(canvas.Count(RedPixel), 30 * 30);
    surface.PopClip();
    // Popping the inner clip brings back the outer one, so this fill covers the full 50 * 50
    // square, including the red part from before.
    surface.FillRectangle({0, 0, 100, 60}, Blue);
    EXPECT_EQ(canvas.Count(BluePixel), 50 * 50);
    surface.PopClip();
    // Columns 100 to 109 lie outside both earlier clips, so any clip left behind would cut this
    // fill.
    surface.FillRectangle({100, 0, 110, 60}, Blue);
    EXPECT_EQ(canvas.Count(BluePixel, 100, 0, 110, 60), 600);
}

TEST(GdiSurface, ClipsPutBackTheRegionFromBefore) {
    SurfaceCanvas canvas;
    GdiSurface &surface = canvas.Surface();
    HDC dc = surface.Dc();
    // A clip region of the caller's own stays after a clip inside it is popped.
    const Win32::RegionHandle callers(::CreateRectRgn(0, 0, 40, 40));
    ::SelectClipRgn(dc, callers.Get());
    surface.PushClip({20, 20, 100, 100});
    surface.PopClip();
    surface.FillRectangle({0, 0, 100, 60}, Red);
    EXPECT_EQ(canvas.Count(RedPixel), 40 * 40);
    // Releasing with clips still open puts back the caller's region too; a
    // pop without a push changes nothing.
    surface.PushClip({0, 0, 10, 10});
    // Both clips are deliberately left open, so the release has two levels to unwind.
    surface.PushClip({0, 0, 5, 5});
    surface.ReleaseDevice();
    surface.PopClip();
    // The context belongs to the canvas and outlives the release, so the surface can attach to it
    // again.
    surface.InitWithDevice(dc, nullptr, false);
    surface.FillRectangle({0, 0, 100, 60}, Blue);
    // A clip left over from before the release would give 100 or 25 blue pixels and not 1,600;
    // losing the caller's region would give more.
    EXPECT_EQ(canvas.Count(BluePixel), 40 * 40);
    ::SelectClipRgn(dc, nullptr);
}

TEST(GdiSurface, PixmapFillsJoinedAlongARowKeepTheirOrder) {
    SurfaceCanvas canvas;
    GdiSurface &surface = canvas.Surface();
    std::unique_ptr<DrawSurface> pixmap = surface.CreatePixmap(12, 4);
    // Three fills continuing each other, two colours, then a line over them.
    pixmap->FillRectangle({0, 0, 4, 4}, Red);
    // This fill begins at the column where the previous one ended and has the same colour, so the
    // two can be painted as one. The next continues the row in another colour and must not be
    // merged with them.
    pixmap->FillRectangle({4, 0, 8, 4}, Red);
    pixmap->FillRectangle({8, 0, 12, 4}, Blue);
    pixmap->FillRectangle({12, 0, 12, 4}, Red); // empty: nothing, and nothing joined to it
    // The line crosses the earlier fills, so a fill still held back when it is drawn would later
    // cover it.
    pixmap->DrawLine({0, 1}, {12, 1}, {Black, 1.0});
    pixmap->FillRectangle({0, 3, 12, 4}, Blue);
    surface.CopyFromSurface({0, 10, 12, 14}, {0, 0}, *pixmap);
    // Row 1 is black and row 3 blue, so red keeps columns 0 to 7 of rows 0 and 2. Blue has columns
    // 8 to 11 of those two rows plus the 12 pixels of row 3.
    EXPECT_EQ(canvas.Count(RedPixel, 0, 10, 12, 14), 8 * 2);
    EXPECT_EQ(canvas.Count(BluePixel, 0, 10, 12, 14), 4 * 2 + 12);
    EXPECT_EQ(canvas.Count(0x000000, 0, 10, 12, 14), 12);
    // Opaque text drawn after a fill of another colour keeps its own background.
    const FontReference font = PlatformFont::Create(TestFontParameters());
    pixmap->FillRectangle({0, 0, 12, 4}, Red);
    // A space has no ink, so the whole 12 * 4 rectangle must show the text background. Any red
    // left would mean the fill was painted after the text.
    pixmap->DrawTextOpaque({0, 0, 12, 4}, font.get(), 3, " ", Black, Blue);
    surface.CopyFromSurface({0, 30, 12, 34}, {0, 0}, *pixmap);
    EXPECT_EQ(canvas.Count(BluePixel, 0, 30, 12, 34), 48);
    // A pattern taken from a pixmap shows its last fills.
    pixmap->FillRectangle({0, 0, 12, 4}, Red);
    // The red fill has no later drawing on the pixmap to push it out, so taking the pattern must
    // itself bring the bitmap up to date.
    surface.FillRectangleWithPattern({0, 20, 12, 24}, *pixmap);
    EXPECT_EQ(canvas.Count(RedPixel, 0, 20, 12, 24), 48);
}

TEST(GdiSurface, PensChangedInsideAClipKeepDrawingAfterIt) {
    SurfaceCanvas canvas;
    GdiSurface &surface = canvas.Surface();
    surface.DrawLine({0, 2}, {10, 2}, {Blue, 1.0});
    surface.PushClip({0, 0, 100, 20});
    // The pen changes from blue to red inside the clip. If popping the clip put the old pen back
    // into the context, the surface's idea of the selected pen would no longer match.
    surface.DrawLine({0, 10}, {200, 10}, {Red, 1.0});
    surface.PopClip();
    EXPECT_EQ(canvas.Count(RedPixel), 100);
    // The line is 200 pixels long, so it also shows that the clip at column 100 is gone.
    surface.DrawLine({0, 30}, {200, 30}, {Blue, 1.0});
    EXPECT_EQ(canvas.Count(BluePixel, 0, 30, SurfaceCanvas::Width, 31), 200);

    // After the caller resets the context (as printing does for each page) the
    // surface makes new drawing objects and still puts back the first ones.
    HDC dc = surface.Dc();
    const int saved = ::SaveDC(dc);
    // The ellipse selects a new pen and brush after the save. The restore then takes them out of
    // the context without the surface knowing.
    surface.DrawEllipse({0, 40, 10, 50}, {Red, {Blue, 1.0}});
    ::RestoreDC(dc, saved);
    // This has to follow the restore and precede the next drawing call. Otherwise the surface
    // could take its remembered pen for the selected one and draw with whatever the restore put
    // back.
    surface.ForgetCachedObjects();
    surface.DrawLine({0, 60}, {50, 60}, {Red, 1.0});
    EXPECT_EQ(canvas.Count(RedPixel, 0, 60, SurfaceCanvas::Width, 61), 50);
    surface.ReleaseDevice();
    EXPECT_EQ(::GetCurrentObject(dc, OBJ_PEN), ::GetStockObject(BLACK_PEN)); // a new context's pen
    EXPECT_EQ(::GetCurrentObject(dc, OBJ_BRUSH), ::GetStockObject(WHITE_BRUSH));
}

TEST(GdiSurface, TranslucentBoxesCutTheirCorners) {
    SurfaceCanvas canvas;
    GdiSurface &surface = canvas.Surface();
    // 10 x 6 with corner 4 uses corner 1: only the four corner pixels stay untouched.
    surface.DrawTranslucentRectangle({10, 10, 20, 16}, 4, {Blue, {Red, 1.0}});
    for (const auto &[x, y] : std::array<std::pair<int, int>, 4>{{{10, 10}, {19, 10}, {10, 15}, {19, 15}}})
        EXPECT_EQ(canvas.At(x, y), WhitePixel) << x << "," << y;
    EXPECT_EQ(canvas.At(11, 10), RedPixel);
    EXPECT_EQ(canvas.At(10, 11), RedPixel);
    EXPECT_EQ(canvas.At(12, 12), BluePixel);
    // Red and blue together cover 10 * 6 = 60 pixels less the four corners, so no pixel of the box
    // has a blended colour.
    EXPECT_EQ(canvas.Count(RedPixel) + canvas.Count(BluePixel), 60 - 4);

    // Narrower than one pixel: a frame in the stroke colour.
    surface.DrawTranslucentRectangle({40.2, 10, 40.7, 20}, 0, {Blue, {Red, 1.0}});
    // The area starts at column 30, clear of the first box and its blue fill, which end at column
    // 19.
    EXPECT_EQ(canvas.Count(BluePixel, 30, 0, 60, 40), 0);
}

TEST(GdiSurface, GradientsBlendBetweenStopsAndOneStopDrawsNothing) {
    SurfaceCanvas canvas;
    GdiSurface &surface = canvas.Surface();
    // A single stop leaves nothing to blend towards, so the rectangle stays untouched.
    surface.DrawGradientRectangle({0, 0, 10, 10}, {{0.0, Red}}, 0);
    EXPECT_EQ(canvas.Inked(0, 0, 10, 10), 0);
    // With 11 columns the first and last carry the pure stop colours and column 5 lies exactly
    // halfway, where red and blue are each about 255 / 2.
    surface.DrawGradientRectangle({0, 0, 11, 10}, {{0.0, Red}, {1.0, Blue}}, 0);
    EXPECT_EQ(canvas.At(0, 5), RedPixel);
    EXPECT_EQ(canvas.At(10, 5), BluePixel);
    const std::uint32_t middle = canvas.At(5, 5);
    EXPECT_NEAR(static_cast<int>(middle & 0xFF), 127, 2);
    EXPECT_NEAR(static_cast<int>(middle >> 16), 127, 2);
    // Top to bottom: rows change, columns do not.
    surface.DrawGradientRectangle({20, 0, 30, 11}, {{0.0, Black}, {1.0, Red}}, 1);
    EXPECT_EQ(canvas.At(20, 0), 0u);
    EXPECT_EQ(canvas.At(29, 10), RedPixel);
    EXPECT_EQ(canvas.At(21, 5), canvas.At(28, 5));
}

TEST(GdiSurface, RgbaImagesAreCentredAndKeepTheirAlpha) {
    SurfaceCanvas canvas;
    constexpr int side = 16;
    std::vector<unsigned char> image(side * side * 4);
    // The bytes of a pixel are red, green, blue and alpha. Green and blue stay zero from the
    // vector's initialisation.
    for (int i = 0; i < side * side; i++) {
        const bool transparent = i % side == 0; // first column see-through
        image[i * 4 + 0] = 0xFF;                // red
        image[i * 4 + 3] = transparent ? 0 : 0xFF;
    }
    // 21 wide: the image moves right by floor(5 / 2) = 2.
    canvas.Surface().DrawRgbaImage({0, 0, 21, 16}, side, side, image.data());
    EXPECT_EQ(canvas.At(1, 4), WhitePixel);
    EXPECT_EQ(canvas.At(2, 4), WhitePixel); // the transparent column
    EXPECT_EQ(canvas.At(3, 4), RedPixel);
    EXPECT_EQ(canvas.At(17, 15), RedPixel);
    // The image occupies columns 2 to 17, so column 18 is the first one past it.
    EXPECT_EQ(canvas.At(18, 4), WhitePixel);
    EXPECT_EQ(canvas.Count(RedPixel), 15 * 16);

    // A smaller rectangle neither shrinks nor clips it.
    canvas.Surface().DrawRgbaImage({100, 40, 104, 44}, side, side, image.data());
    // Centring would give a negative offset here, (4 - 16) / 2 = -6. The full 15 * 16 count in
    // this area shows that the image starts at the rectangle's own corner.
    EXPECT_EQ(canvas.Count(RedPixel, 100, 40, 116, 56), 15 * 16);
}

TEST(GdiSurface, PixmapsCopyAndTileThroughTheirBitmap) {
    SurfaceCanvas canvas;
    GdiSurface &surface = canvas.Surface();
    std::unique_ptr<DrawSurface> pixmap = surface.CreatePixmap(4, 4);
    ASSERT_TRUE(pixmap->IsInitialised());
    pixmap->FillRectangle({0, 0, 4, 4}, Blue);
    pixmap->FillRectangle({0, 0, 2, 2}, Red);
    surface.CopyFromSurface({50, 10, 54, 14}, {0, 0}, *pixmap);
    EXPECT_EQ(canvas.At(50, 10), RedPixel);
    EXPECT_EQ(canvas.At(53, 13), BluePixel);
    // The 8 * 8 area holds four tiles, each with 4 red and 12 blue pixels. It spans whole periods
    // both ways, so a shifted pattern origin would not change these counts.
    surface.FillRectangleWithPattern({0, 32, 8, 40}, *pixmap);
    EXPECT_EQ(canvas.Count(RedPixel, 0, 32, 8, 40), 16);
    EXPECT_EQ(canvas.Count(BluePixel, 0, 32, 8, 40), 48);

    // A pattern without a bitmap paints pure red so that the fault shows.
    GdiSurface unattached;
    surface.FillRectangleWithPattern({100, 0, 110, 10}, unattached);
    EXPECT_EQ(canvas.Count(RedPixel, 100, 0, 110, 10), 100);
}

TEST(GdiSurface, PixmapsOfAnUnattachedSurfaceKeepTheirColours) {
    SurfaceCanvas canvas;
    GdiSurface unattached;
    // The surface has no context whose colour format could be copied. A bitmap compatible with a
    // fresh memory context would be monochrome and lose the blue.
    std::unique_ptr<DrawSurface> pixmap = unattached.CreatePixmap(4, 4);
    ASSERT_TRUE(pixmap->IsInitialised());
    pixmap->FillRectangle({0, 0, 4, 4}, Blue);
    canvas.Surface().CopyFromSurface({0, 0, 4, 4}, {0, 0}, *pixmap);
    EXPECT_EQ(canvas.Count(BluePixel), 16);
}

TEST(GdiSurface, ShapesFillInsideTheirOutline) {
    SurfaceCanvas canvas;
    GdiSurface &surface = canvas.Surface();
    const PointD triangle[] = {{10, 10}, {50, 10}, {10, 50}};
    surface.DrawPolygon(triangle, 3, {Blue, {Red, 1.0}});
    EXPECT_EQ(canvas.At(10, 10), RedPixel);
    EXPECT_EQ(canvas.At(20, 20), BluePixel);
    // The slanted side runs along x + y = 60, so (45, 45) lies beyond it and (20, 20) inside.
    EXPECT_EQ(canvas.At(45, 45), WhitePixel);
    surface.DrawEllipse({100, 10, 140, 50}, {Blue, {Red, 1.0}});
    EXPECT_EQ(canvas.At(120, 30), BluePixel);
    // This point is inside the ellipse's bounding box but outside its curve.
    EXPECT_EQ(canvas.At(101, 11), WhitePixel);
    EXPECT_EQ(canvas.At(120, 10), RedPixel);
    // Rounded boxes are drawn one pixel in from each side.
    surface.DrawRoundedRectangle({160, 10, 200, 50}, {Blue, {Red, 1.0}});
    EXPECT_EQ(canvas.At(180, 30), BluePixel);
    EXPECT_EQ(canvas.At(160, 30), WhitePixel);
    EXPECT_EQ(canvas.At(161, 30), RedPixel);
    // The inset applies at the top as well, so row 10 stays white even in the column where the
    // left edge is drawn.
    EXPECT_EQ(canvas.At(161, 10), WhitePixel);
}

TEST(GdiSurface, ReleasingPutsBackWhatWasSelectedAndFreesOwnedContexts) {
    SurfaceCanvas canvas;
    GdiSurface &surface = canvas.Surface();
    HDC dc = surface.Dc();
    // Handles are compared, not colours or sizes, so an equivalent object put back in place of the
    // original would fail.
    const HGDIOBJ pen = ::GetCurrentObject(dc, OBJ_PEN);
    const HGDIOBJ brush = ::GetCurrentObject(dc, OBJ_BRUSH);
    const HGDIOBJ font = ::GetCurrentObject(dc, OBJ_FONT);
    const FontReference realised = PlatformFont::Create(TestFontParameters());
    surface.DrawLine({0, 0}, {10, 0}, {Red, 3.0});
    surface.DrawEllipse({20, 20, 30, 30}, {Blue, {Red, 1.0}});
    // Asking for metrics selects the font into the context, which gives the release a font to put
    // back too.
    surface.FontMetrics(realised.get());
    // Shows that drawing really replaced the pen; without this the checks after the release could
    // pass with nothing restored.
    EXPECT_NE(::GetCurrentObject(dc, OBJ_PEN), pen);
    surface.ReleaseDevice();
    EXPECT_EQ(::GetCurrentObject(dc, OBJ_PEN), pen);
    EXPECT_EQ(::GetCurrentObject(dc, OBJ_BRUSH), brush);
    EXPECT_EQ(::GetCurrentObject(dc, OBJ_FONT), font);
    EXPECT_TRUE(surface.IsInitialised()); // a borrowed context stays recorded

    // A surface that made its own context lets it go and can attach again.
    std::unique_ptr<DrawSurface> pixmap = surface.CreatePixmap(8, 8);
    ASSERT_TRUE(pixmap->IsInitialised());
    pixmap->ReleaseDevice();
    EXPECT_FALSE(pixmap->IsInitialised());
    pixmap->FillRectangle({0, 0, 8, 8}, Red); // nothing to draw on; must not fail
    // With no device given, the pixmap makes a context of its own again, and its resolution is
    // then the system's.
    pixmap->InitForMeasuring(nullptr);
    EXPECT_TRUE(pixmap->IsInitialised());
    EXPECT_EQ(pixmap->VerticalDpi(), Win32::SystemDpi());
}

} // namespace
} // namespace Tessera::Internal
