// The Direct2D surface: its fixed answers before attaching, drawing into a DC
// render target (fills, clips, rounded boxes, stadiums, pixmaps, text) and
// releasing a device with clips still pushed.
#include "Direct2DCanvas.h"

#include <gtest/gtest.h>

#include "win32/direct2d/Direct2DLoader.h"
#include "win32/direct2d/DirectWriteFont.h"

namespace Tessera::Internal {
namespace {

constexpr RgbaColour red{0xFF0000FFu}; // 0xAABBGGRR
constexpr RgbaColour blue{0xFFFF0000u};
constexpr std::uint32_t redPixel = 0x0000FF; // 0xBBGGRR as the canvas reads
constexpr std::uint32_t bluePixel = 0xFF0000;

TEST(Direct2DSurface, AnswersBeforeAnyDeviceAndDrawsNothingWithout) {
    const std::unique_ptr<DrawSurface> surface = Direct2DSurface::Create();
    EXPECT_FALSE(surface->IsInitialised());
    EXPECT_EQ(surface->VerticalDpi(), 96);
    EXPECT_EQ(surface->PixelDivisions(), 1);
    EXPECT_EQ(surface->FontHeightForPoints(1000), 1333);
    struct FeatureCase {
        int code;
        bool supported;
    };
    constexpr FeatureCase features[] = {{0, true}, {1, false}, {2, true},  {3, true},
                                        {4, true}, {6, false}, {-1, false}};
    for (const FeatureCase &c : features)
        EXPECT_EQ(surface->SupportsFeature(c.code), c.supported) << "feature " << c.code;
    EXPECT_EQ(surface->SupportsFeature(featureThreadSafeMeasure), Win32::DirectWriteMeasuresOnSeveralThreads());
    // Without a target every drawing call and clip is a no-op, not a crash.
    surface->FillRectangle({0, 0, 10, 10}, red);
    surface->PushClip({0, 0, 5, 5});
    surface->PopClip();
    surface->PopClip();
    const PointD one[] = {{1, 1}};
    surface->DrawPolyline(one, 1, {red, 1.0});
    EXPECT_EQ(surface->CreatePixmap(8, 8)->IsInitialised(), false);
    // The technology factory makes this surface for every non-GDI technology.
    for (const int technology : {1, 2, 3, 4})
        EXPECT_NE(dynamic_cast<Direct2DSurface *>(DrawSurface::Create(technology).get()), nullptr) << technology;
}

TEST(Direct2DSurface, FillsClipsAndReleasesClipsLeftPushed) {
    Direct2DCanvas canvas;
    if (!canvas.Drawing())
        GTEST_SKIP() << "no Direct2D DC render target here";
    DrawSurface &surface = canvas.Surface();
    EXPECT_TRUE(surface.IsInitialised());
    surface.FillRectangle({10, 10, 30, 20}, red);
    // A pop without its push is ignored rather than unbalancing the target.
    surface.PopClip();
    surface.PushClip({100, 0, 120, 64});
    surface.FillRectangle({0, 30, 240, 40}, blue);
    surface.PushClip({0, 0, 110, 64}); // nested: the intersection remains
    surface.FillRectangle({0, 50, 240, 60}, red);
    // Released with two clips pushed: the target must still end cleanly.
    ASSERT_TRUE(canvas.Finish());
    EXPECT_EQ(canvas.Count(redPixel, 10, 10, 30, 20), 200);
    EXPECT_EQ(canvas.Count(bluePixel), 20 * 10);
    EXPECT_EQ(canvas.Count(bluePixel, 100, 30, 120, 40), 200);
    EXPECT_EQ(canvas.Count(redPixel, 0, 50, 240, 60), 10 * 10);
    EXPECT_EQ(canvas.Count(redPixel, 100, 50, 110, 60), 100);
}

TEST(Direct2DSurface, RoundedBoxesStadiumsAndGradients) {
    Direct2DCanvas canvas;
    if (!canvas.Drawing())
        GTEST_SKIP() << "no Direct2D DC render target here";
    DrawSurface &surface = canvas.Surface();
    // Equal fill and stroke: one filled box with round corners.
    surface.DrawRoundedRectangle({10, 10, 30, 16}, {red, {red, 1.0}});
    surface.DrawRoundedRectangle({40, 10, 60, 40}, {red, {red, 1.0}});
    // Taller than wide: a plain rectangle, corners filled.
    surface.DrawStadium({70, 10, 80, 30}, {blue, {blue, 1.0}}, StadiumEnds{0});
    // Flat ends on both sides fill the corners too; round ends do not.
    surface.DrawStadium({100, 10, 140, 30}, {blue, {blue, 1.0}}, StadiumEnds{0x11});
    surface.DrawStadium({150, 10, 190, 30}, {blue, {blue, 1.0}}, StadiumEnds{0});
    surface.DrawGradientRectangle({200, 10, 230, 20}, {{0.0, red}, {1.0, blue}}, 0);
    ASSERT_TRUE(canvas.Finish());
    EXPECT_EQ(canvas.At(20, 13), redPixel);
    EXPECT_EQ(canvas.At(10, 10), 0xFFFFFFu) << "a 6-pixel-high box has corners of radius 3";
    EXPECT_EQ(canvas.At(50, 25), redPixel);
    EXPECT_EQ(canvas.At(40, 10), 0xFFFFFFu);
    EXPECT_EQ(canvas.At(70, 10), bluePixel);
    EXPECT_EQ(canvas.At(79, 29), bluePixel);
    EXPECT_EQ(canvas.At(101, 11), bluePixel);
    EXPECT_EQ(canvas.At(120, 20), bluePixel);
    EXPECT_EQ(canvas.At(151, 11), 0xFFFFFFu);
    EXPECT_EQ(canvas.At(170, 20), bluePixel);
    // Left end red, right end blue.
    const std::uint32_t left = canvas.At(200, 15);
    const std::uint32_t right = canvas.At(229, 15);
    EXPECT_GT(left & 0xFF, (left >> 16) & 0xFF);
    EXPECT_GT((right >> 16) & 0xFF, right & 0xFF);
}

TEST(Direct2DSurface, LinesPolygonsCirclesImagesAndTranslucentBoxes) {
    Direct2DCanvas canvas;
    if (!canvas.Drawing())
        GTEST_SKIP() << "no Direct2D DC render target here";
    DrawSurface &surface = canvas.Surface();
    // A two-pixel line along y = 5 covers rows 4 and 5.
    surface.DrawLine({10, 5}, {30, 5}, {red, 2.0});
    const PointD triangle[] = {{40, 0}, {60, 0}, {40, 20}};
    surface.DrawPolygon(triangle, 3, {blue, {blue, 1.0}});
    surface.DrawEllipse({70, 0, 90, 20}, {red, {red, 1.0}});
    // A 2 x 2 image is drawn at its own size, centred in a larger rectangle.
    constexpr unsigned char image[] = {0xFF, 0, 0, 0xFF, 0xFF, 0, 0, 0xFF, 0xFF, 0, 0, 0xFF, 0xFF, 0, 0, 0xFF};
    surface.DrawRgbaImage({100, 0, 110, 10}, 2, 2, image);
    // Half-transparent blue over white.
    surface.DrawTranslucentRectangle({120, 0, 140, 20}, 0.0, {blue.WithAlpha(0x80), {blue, 1.0}});
    ASSERT_TRUE(canvas.Finish());
    EXPECT_EQ(canvas.Count(redPixel, 12, 4, 28, 6), 16 * 2);
    EXPECT_EQ(canvas.Inked(12, 7, 28, 10), 0);
    EXPECT_EQ(canvas.At(42, 2), bluePixel);
    EXPECT_EQ(canvas.Inked(55, 15, 60, 20), 0) << "outside the triangle";
    EXPECT_EQ(canvas.At(80, 10), redPixel);
    EXPECT_EQ(canvas.Inked(70, 0, 72, 2), 0) << "a circle leaves the corners";
    EXPECT_EQ(canvas.Count(redPixel, 100, 0, 110, 10), 4);
    EXPECT_EQ(canvas.At(104, 4), redPixel);
    EXPECT_EQ(canvas.At(105, 5), redPixel);
    EXPECT_EQ(canvas.At(120, 0), bluePixel) << "the opaque outline";
    const std::uint32_t blended = canvas.At(130, 10);
    EXPECT_EQ(blended & 0xFF0000, 0xFF0000u);
    EXPECT_NEAR(static_cast<int>(blended & 0xFF), 0x7F, 3);
}

TEST(Direct2DSurface, PixmapsCopyAndTile) {
    Direct2DCanvas canvas;
    if (!canvas.Drawing())
        GTEST_SKIP() << "no Direct2D DC render target here";
    DrawSurface &surface = canvas.Surface();
    surface.SetCodePageMode(65001);
    std::unique_ptr<DrawSurface> pixmap = surface.CreatePixmap(4, 4);
    ASSERT_TRUE(pixmap->IsInitialised());
    pixmap->FillRectangle({0, 0, 4, 4}, blue);
    pixmap->FillRectangle({0, 0, 2, 2}, red);
    surface.CopyFromSurface({10, 10, 14, 14}, {0, 0}, *pixmap);
    surface.FillRectangleWithPattern({20, 0, 28, 8}, *pixmap);
    // Only pixmaps can be sources: another attached surface is refused.
    surface.CopyFromSurface({40, 10, 44, 14}, {0, 0}, surface);
    pixmap.reset();
    ASSERT_TRUE(canvas.Finish());
    EXPECT_EQ(canvas.At(10, 10), redPixel);
    EXPECT_EQ(canvas.At(13, 13), bluePixel);
    // The pattern repeats from the device origin.
    EXPECT_EQ(canvas.At(20, 0), redPixel);
    EXPECT_EQ(canvas.At(24, 4), redPixel);
    EXPECT_EQ(canvas.At(26, 1), bluePixel);
    EXPECT_EQ(canvas.Inked(40, 10, 44, 14), 0);
}

TEST(Direct2DSurface, TextIsDrawnClippedAndNotForSpaces) {
    Direct2DCanvas canvas;
    if (!canvas.Drawing())
        GTEST_SKIP() << "no Direct2D DC render target here";
    const std::shared_ptr<PlatformFont> font = CreateFontForTechnology(Direct2DFontParameters(20.0));
    ASSERT_NE(TextFormatOf(font.get()), nullptr);
    DrawSurface &surface = canvas.Surface();
    surface.DrawTextTransparentUtf8({0, 0, 120, 30}, font.get(), 20, "Hello", opaqueBlack);
    surface.DrawTextTransparent({120, 0, 240, 30}, font.get(), 20, "   ", opaqueBlack);
    // Clipped text leaves everything right of its rectangle alone.
    surface.DrawTextClippedUtf8({0, 32, 20, 64}, font.get(), 52, "WWWWWW", opaqueBlack, red);
    // A GDI font has no text format: nothing is drawn with it.
    const std::shared_ptr<PlatformFont> gdiFont = CreateFontForTechnology({.name = "Tahoma", .size = 20.0});
    surface.DrawTextTransparentUtf8({120, 32, 240, 64}, gdiFont.get(), 52, "Hello", opaqueBlack);
    ASSERT_TRUE(canvas.Finish());
    EXPECT_GT(canvas.Inked(0, 0, 120, 30), 30);
    EXPECT_EQ(canvas.Inked(120, 0, 240, 30), 0);
    EXPECT_GT(canvas.Count(redPixel, 0, 32, 20, 64), 0);
    EXPECT_EQ(canvas.Inked(20, 32, 120, 64), 0);
    EXPECT_EQ(canvas.Inked(120, 32, 240, 64), 0);
}

TEST(Direct2DSurface, FontQualityChoosesAntialiasingAndRenderingParameters) {
    Direct2DCanvas canvas;
    if (!canvas.Drawing())
        GTEST_SKIP() << "no Direct2D DC render target here";
    Win32::ComReference<IDWriteRenderingParams> monitor;
    Win32::ComReference<IDWriteRenderingParams> gamma;
    ASSERT_HRESULT_SUCCEEDED(Win32::DirectWriteFactory()->CreateRenderingParams(monitor.Put()));
    ASSERT_HRESULT_SUCCEEDED(Win32::DirectWriteFactory()->CreateCustomRenderingParams(
        1.4f, 0.5f, 0.5f, DWRITE_PIXEL_GEOMETRY_RGB, DWRITE_RENDERING_MODE_DEFAULT, gamma.Put()));
    struct Case {
        int quality;
        bool withGamma;
        D2D1_TEXT_ANTIALIAS_MODE mode;
        IDWriteRenderingParams *parameters;
    };
    // ClearType text takes the gamma parameters when there are any; every
    // other mode the monitor's.
    const Case cases[] = {
        {3, false, D2D1_TEXT_ANTIALIAS_MODE_CLEARTYPE, monitor.Get()},
        {1, true, D2D1_TEXT_ANTIALIAS_MODE_ALIASED, monitor.Get()},
        {3, true, D2D1_TEXT_ANTIALIAS_MODE_CLEARTYPE, gamma.Get()},
        {2, true, D2D1_TEXT_ANTIALIAS_MODE_GRAYSCALE, monitor.Get()},
        {0, true, D2D1_TEXT_ANTIALIAS_MODE_DEFAULT, monitor.Get()},
        {7, true, D2D1_TEXT_ANTIALIAS_MODE_DEFAULT, monitor.Get()},
    };
    for (const Case &c : cases) {
        FontParameters parameters = Direct2DFontParameters();
        parameters.extraFlags = c.quality;
        const std::shared_ptr<PlatformFont> font = CreateFontForTechnology(parameters);
        canvas.Surface().SetRenderingParameters(monitor.Get(), c.withGamma ? gamma.Get() : nullptr);
        canvas.Surface().DrawTextTransparentUtf8({0, 0, 100, 30}, font.get(), 20, "x", opaqueBlack);
        EXPECT_EQ(canvas.Target()->GetTextAntialiasMode(), c.mode) << "quality " << c.quality;
        Win32::ComReference<IDWriteRenderingParams> applied;
        canvas.Target()->GetTextRenderingParams(applied.Put());
        EXPECT_EQ(applied.Get(), c.parameters) << "quality " << c.quality;
    }
}

} // namespace
} // namespace Tessera::Internal
