// DirectWrite text: loading the factories, fonts with text formats and their
// metrics, width and position measurement in every code-page mode, and the
// rendering-parameter gamma taken from the font-smoothing contrast.
#include "Direct2DCanvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "win32/direct2d/Direct2DLoader.h"
#include "win32/direct2d/DirectWriteFont.h"

namespace Tessera::Internal {
namespace {

class Direct2DText : public Direct2DFontTest {
protected:
    std::vector<double> Positions(std::string_view text, bool utf8, int mode = 0) {
        std::vector<double> positions(text.size(), -1.0);
        surface.SetCodePageMode(mode);
        if (utf8)
            surface.MeasureCharacterPositionsUtf8(font.get(), text, positions.data());
        else
            surface.MeasureCharacterPositions(font.get(), text, positions.data());
        return positions;
    }

    Direct2DSurface surface; // measuring needs no device
};

TEST(Direct2DLoading, FactoriesStayLoadedAcrossCalls) {
    const bool loaded = Win32::LoadDirect2D();
    EXPECT_EQ(Win32::LoadDirect2D(), loaded);
    if (!loaded)
        GTEST_SKIP() << "Direct2D and DirectWrite cannot be loaded here";
    EXPECT_NE(Win32::Direct2DFactory(), nullptr);
    EXPECT_NE(Win32::DirectWriteFactory(), nullptr);
    EXPECT_NE(Win32::DirectWriteGdiInterop(), nullptr);
    EXPECT_EQ(Win32::CreateTextLayout(L"x", 1, nullptr, 10.0f, 10.0f), nullptr);
}

TEST_F(Direct2DText, FontsOfDirectTechnologiesCarryFormatsMetricsAndTheirGdiForm) {
    const auto *directWriteFont = static_cast<const DirectWriteFont *>(font.get());
    // Measured metrics replace the placeholders 2, 1 and 0.
    const DirectWriteMetrics metrics = DirectWriteMetricsOf(font.get());
    EXPECT_GT(metrics.ascent, 10.0f);
    EXPECT_GT(metrics.descent, 1.0f);
    EXPECT_LT(metrics.ascent + metrics.descent, 30.0f);
    const SurfaceFontMetrics rounded = surface.FontMetrics(font.get());
    EXPECT_EQ(rounded.ascent, std::ceil(metrics.ascent));
    EXPECT_EQ(rounded.descent, std::ceil(metrics.descent));
    EXPECT_EQ(rounded.internalLeading, std::floor(metrics.internalLeading));
    EXPECT_EQ(rounded.height, rounded.ascent + rounded.descent);
    EXPECT_FALSE(directWriteFont->FamilyName().empty());
    // The GDI form stays for painting when no render target can be made.
    EXPECT_NE(directWriteFont->GdiFont(), nullptr);
    EXPECT_EQ(directWriteFont->LogicalFont().lfHeight, -16);

    // GDI fonts have no format and measure as 1.0 wide on this surface.
    const std::shared_ptr<PlatformFont> gdiFont = CreateFontForTechnology({.name = "Tahoma", .size = 16.0});
    EXPECT_EQ(TextFormatOf(gdiFont.get()), nullptr);
    EXPECT_EQ(surface.MeasureTextWidthUtf8(gdiFont.get(), "wide text"), 1.0);
    const SurfaceFontMetrics placeholder = surface.FontMetrics(gdiFont.get());
    EXPECT_EQ(placeholder.ascent, 2.0);
    EXPECT_EQ(placeholder.descent, 1.0);
    std::vector<double> untouched(3, -1.0);
    surface.MeasureCharacterPositionsUtf8(gdiFont.get(), "abc", untouched.data());
    EXPECT_EQ(untouched, std::vector<double>(3, -1.0));

    // A locale DirectWrite refuses still gives a font.
    FontParameters oddLocale = Direct2DFontParameters();
    oddLocale.locale = "not a locale at all";
    EXPECT_NE(TextFormatOf(CreateFontForTechnology(oddLocale).get()), nullptr);
}

TEST_F(Direct2DText, WidthsAndPositionsAgree) {
    const double width = surface.MeasureTextWidthUtf8(font.get(), "abc");
    EXPECT_GT(width, 10.0);
    // Trailing spaces count.
    EXPECT_GT(surface.MeasureTextWidthUtf8(font.get(), "abc  "), width);
    const std::vector<double> positions = Positions("abc", true);
    EXPECT_LT(0.0, positions[0]);
    EXPECT_LT(positions[0], positions[1]);
    EXPECT_LT(positions[1], positions[2]);
    EXPECT_NEAR(positions[2], width, 0.01);
    // Mode 0 reads one byte per character.
    EXPECT_EQ(Positions("abc", false, 0), positions);
}

TEST_F(Direct2DText, MultiByteCharactersShareTheirRightEdge) {
    // U+1F600 (four bytes, two units) then "a"; U+00E9 (two bytes) then "b".
    const std::vector<double> emoji = Positions("\xF0\x9F\x98\x80"
                                                "a",
                                                true);
    EXPECT_EQ(emoji[0], emoji[3]);
    EXPECT_EQ(emoji[1], emoji[3]);
    EXPECT_GT(emoji[0], 0.0);
    EXPECT_GT(emoji[4], emoji[3]);
    const std::vector<double> accent = Positions("\xC3\xA9"
                                                 "b",
                                                 false, 65001);
    EXPECT_EQ(accent[0], accent[1]);
    EXPECT_GT(accent[2], accent[1]);
    // A cut final sequence is measured as its lead byte alone, and the bytes
    // after it keep that last position.
    const std::vector<double> cut = Positions("a\xE2\x82", true);
    EXPECT_GT(cut[1], cut[0]);
    EXPECT_EQ(cut[2], cut[1]);
    // Shift-JIS: the lead and trail bytes of U+3042 share one position.
    const std::vector<double> shiftJis = Positions("a\x82\xA0"
                                                   "b",
                                                   false, 932);
    EXPECT_EQ(shiftJis[1], shiftJis[2]);
    EXPECT_GT(shiftJis[1], shiftJis[0]);
    EXPECT_GT(shiftJis[3], shiftJis[2]);
}

TEST_F(Direct2DText, OneSurfaceMeasuresFromSeveralThreadsAtOnce) {
    ASSERT_EQ(surface.SupportsFeature(featureThreadSafeMeasure), Win32::DirectWriteMeasuresOnSeveralThreads());
    if (!surface.SupportsFeature(featureThreadSafeMeasure))
        GTEST_SKIP() << "this DirectWrite (Wine's) is not claimed safe on several threads; only Windows tests it";
    const std::string text = "The view's layout workers measure long lines in parallel \xC3\xA9\xF0\x9F\x98\x80";
    const std::vector<double> expected = Positions(text, true);
    constexpr int threadCount = 4;
    constexpr int rounds = 50;
    std::vector<int> mismatches(threadCount, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < threadCount; t++) {
        threads.emplace_back([&, t] {
            std::vector<double> positions(text.size());
            for (int round = 0; round < rounds; round++) {
                surface.MeasureCharacterPositionsUtf8(font.get(), text, positions.data());
                mismatches[static_cast<std::size_t>(t)] += positions != expected;
            }
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    EXPECT_EQ(mismatches, std::vector<int>(threadCount, 0));
}

TEST(Direct2DRenderingParameters, GammaFollowsTheSmoothingContrastInRange) {
    struct Case {
        UINT contrast;
        std::optional<float> gamma;
    };
    const Case cases[] = {{1400, 1.4f},        {1000, 1.0f},         {2200, 2.2f},
                          {999, std::nullopt}, {2201, std::nullopt}, {0, std::nullopt}};
    for (const Case &c : cases) {
        const std::optional<float> gamma = Win32::GammaForSmoothingContrast(c.contrast);
        ASSERT_EQ(gamma.has_value(), c.gamma.has_value()) << c.contrast;
        if (gamma)
            EXPECT_FLOAT_EQ(*gamma, *c.gamma) << c.contrast;
    }
}

} // namespace
} // namespace Tessera::Internal
