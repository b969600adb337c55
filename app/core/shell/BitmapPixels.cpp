/*
 * Sizes and recolours the chrome's 32-bit images. The two DPI functions are plain arithmetic on
 * their arguments; the two pixel functions rewrite the caller's buffer in place through the shared
 * channel shifts and leave alpha as it was.
 */
#include "app/core/shell/BitmapPixels.h"

#include <algorithm>

namespace Korvelin::App {

namespace {

constexpr std::uint32_t Channel(std::uint32_t pixel, int shift) noexcept {
    return (pixel >> shift) & 0xFFu;
}

constexpr int BlueShift = 0;
constexpr int GreenShift = 8;
constexpr int RedShift = 16;
constexpr int AlphaShift = 24;
constexpr std::uint32_t ColourBits = 0x00FFFFFFu;

} // namespace

int ImageHeightForDpi(int dpi) noexcept {
    // The high bits may carry flags of the caller; only the DPI counts.
    return ((dpi & 0x0FFFFFFF) / 6 + 1) & ~1;
}

int BitmapIdForDpi(int firstId, int dpi) noexcept {
    constexpr int SmallestVariantMaxDpi = 120;
    if (dpi <= SmallestVariantMaxDpi)
        return firstId;
    // Past 120 DPI the quotient starts at 3, hence the -2: 144 gives 167 / 48 = 3 and firstId + 1,
    // 192 gives firstId + 2. The cap of 6 holds higher DPIs at firstId + 4.
    return firstId - 2 + std::min((dpi + 23) / 48, 6);
}

void InvertGreyPixels(std::span<std::uint32_t> pixels) noexcept {
    for (std::uint32_t &pixel : pixels) {
        const std::uint32_t alpha = Channel(pixel, AlphaShift);
        if (alpha == 0)
            continue;
        const std::uint32_t r = Channel(pixel, RedShift);
        const std::uint32_t g = Channel(pixel, GreenShift);
        const std::uint32_t b = Channel(pixel, BlueShift);
        const std::uint32_t spread = std::max({r, g, b}) - std::min({r, g, b});
        // 0xFF404850 has a spread of 16, and 32 < 255, so it becomes 0xFFBFB7AF.
        if (spread * 2 < alpha)
            pixel ^= ColourBits;
    }
}

void FadePixelsTowards(std::span<std::uint32_t> pixels, std::uint32_t backgroundColorRef) noexcept {
    // A COLORREF holds red in its low byte; the pixels hold blue there.
    const std::uint32_t back[3] = {Channel(backgroundColorRef, 16), Channel(backgroundColorRef, 8),
                                   Channel(backgroundColorRef, 0)};
    for (std::uint32_t &pixel : pixels) {
        std::uint32_t faded = pixel & ~ColourBits;
        for (int c = 0; c < 3; ++c) {
            // The weights add up to 255, so no result leaves its byte: 255 over a background of 0
            // gives 128.
            const std::uint32_t value = (Channel(pixel, 8 * c) * 128 + back[c] * 127) / 255;
            faded |= value << (8 * c);
        }
        pixel = faded;
    }
}

} // namespace Korvelin::App
