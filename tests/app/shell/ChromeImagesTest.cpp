#include "app/core/shell/BitmapPixels.h"
#include "app/core/shell/ToolbarLayout.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace Korvelin::App {
namespace {

TEST(ChromeImages, ImageHeightFollowsTheDpi) {
    struct Case {
        int dpi;
        int height;
    };
    const Case cases[] = {{96, 16},  {120, 20}, {144, 24}, {168, 28},
                          {192, 32}, {288, 48}, {100, 16}, {0x10000000 | 144, 24}};
    for (const Case &c : cases)
        EXPECT_EQ(ImageHeightForDpi(c.dpi), c.height) << c.dpi;
}

// The five stored variants of a dialog bitmap (the browse button's 105-109):
// the base up to 120 DPI, then one per 48 DPI, the last from 288 DPI on.
TEST(ChromeImages, BitmapVariantFollowsTheDpi) {
    struct Case {
        int dpi;
        int offset;
    };
    const Case cases[] = {{96, 0},  {120, 0}, {121, 1}, {144, 1}, {168, 1}, {169, 2},
                          {192, 2}, {240, 3}, {288, 4}, {480, 4}, {0, 0}};
    for (const Case &c : cases)
        EXPECT_EQ(BitmapIdForDpi(105, c.dpi), 105 + c.offset) << c.dpi;
}

TEST(ChromeImages, StripAndSizeForDpiAndAutoScale) {
    struct Case {
        int windowDpi;
        int autoScale;
        ToolbarImageChoice expected;
    };
    const Case cases[] = {
        // The system's DPI alone picks the strip; scaling keeps its size.
        {144, 96, {.bitmapId = 101, .scaledTo = 24, .imageSize = 24}},
        // A large toolbar adds 48 DPI: 192 takes the 32-pixel strip.
        {144, 144, {.bitmapId = 102, .scaledTo = 32, .imageSize = 32}},
        // Without auto scaling the strip is chosen by the window's DPI and used as it is.
        {144, 0, {.bitmapId = 101, .scaledTo = 0, .imageSize = 24}},
        {120, 0, {.bitmapId = 100, .scaledTo = 0, .imageSize = 16}},
        // At 120 DPI the 16-pixel strip is stretched to 20.
        {120, 96, {.bitmapId = 100, .scaledTo = 20, .imageSize = 20}},
        {96, 192, {.bitmapId = 102, .scaledTo = 32, .imageSize = 32}},
        {288, 96, {.bitmapId = 104, .scaledTo = 48, .imageSize = 48}},
        // A setting past its most draws the largest built-in images, never a larger or a wrapped DPI.
        {96, 10000, {.bitmapId = 104, .scaledTo = 48, .imageSize = 48}},
        {96, std::numeric_limits<int>::max(), {.bitmapId = 104, .scaledTo = 48, .imageSize = 48}},
    };
    for (const Case &c : cases) {
        const ToolbarImageChoice got = ChooseToolbarImages(c.windowDpi, c.autoScale);
        EXPECT_EQ(got.bitmapId, c.expected.bitmapId) << c.windowDpi << " " << c.autoScale;
        EXPECT_EQ(got.scaledTo, c.expected.scaledTo) << c.windowDpi << " " << c.autoScale;
        EXPECT_EQ(got.imageSize, c.expected.imageSize) << c.windowDpi << " " << c.autoScale;
    }
}

TEST(ChromeImages, OnlyGreyVisiblePixelsAreInverted) {
    struct Case {
        std::uint32_t pixel;
        std::uint32_t expected;
        const char *what;
    };
    const Case cases[] = {
        {0xFF000000, 0xFFFFFFFF, "opaque black becomes white"},
        {0xFF404040, 0xFFBFBFBF, "opaque grey"},
        {0xFF3070E0, 0xFF3070E0, "a blue icon colour stays"},
        {0x00000000, 0x00000000, "transparent stays"},
        // Spread 20: doubled 40 is below alpha 64 but not below alpha 30.
        {0x400A141E, 0x40F5EBE1, "half-transparent near-grey"},
        {0x1E0A141E, 0x1E0A141E, "fainter pixel with the same spread"},
    };
    for (const Case &c : cases) {
        std::vector<std::uint32_t> pixels{c.pixel};
        InvertGreyPixels(pixels);
        EXPECT_EQ(pixels[0], c.expected) << c.what;
    }
}

TEST(ChromeImages, DisabledLookMovesHalfwayToTheBackground) {
    // COLORREF 0x313030 is red 0x30, green 0x30, blue 0x31.
    std::vector<std::uint32_t> pixels{0xFFFFFFFF, 0x80000000, 0xFF0000FF};
    FadePixelsTowards(pixels, 0x313030);
    EXPECT_EQ(pixels[0], 0xFF979798u) << "white";
    EXPECT_EQ(pixels[1], 0x80171718u) << "alpha kept, black lifted towards the background";
    EXPECT_EQ(pixels[2], 0xFF171798u) << "pure blue";
}

} // namespace
} // namespace Korvelin::App
