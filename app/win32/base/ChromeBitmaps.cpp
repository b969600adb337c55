/*
 * Recolours a DIB section directly in its memory and leaves scaling to GDI, which makes a new
 * bitmap.
 */
#include "app/win32/base/ChromeBitmaps.h"

#include "app/core/shell/BitmapPixels.h"

#include <cstdlib>

namespace Korvelin::App {

bool WithDibPixels(HBITMAP bitmap, const std::function<void(std::span<std::uint32_t>)> &work) {
    DIBSECTION dib{};
    // GetObject fills a whole DIBSECTION only for a DIB section; for other bitmaps it returns a
    // smaller size, so they are refused here.
    if (bitmap == nullptr || GetObjectW(bitmap, sizeof(dib), &dib) != sizeof(dib) || dib.dsBm.bmBitsPixel != 32 ||
        dib.dsBm.bmBits == nullptr)
        return false;
    // GDI may still hold batched drawing, which has to reach the memory before the pixels are
    // read.
    GdiFlush();
    const auto count =
        static_cast<std::size_t>(dib.dsBm.bmWidth) * static_cast<std::size_t>(std::abs(dib.dsBm.bmHeight));
    work(std::span<std::uint32_t>(static_cast<std::uint32_t *>(dib.dsBm.bmBits), count));
    return true;
}

HBITMAP ScaleBitmapForDpi(HBITMAP bitmap, int dpi) {
    BITMAP info{};
    if (bitmap == nullptr || GetObjectW(bitmap, sizeof(info), &info) == 0 || info.bmHeight == 0)
        return bitmap;
    const int height = ImageHeightForDpi(dpi);
    const int oldHeight = std::abs(info.bmHeight);
    if (info.bmBitsPixel == 32 && oldHeight == height)
        return bitmap;
    // A strip 32 wide and 16 high becomes 48 wide at height 24.
    const int width = MulDiv(height, info.bmWidth, oldHeight);
    // A successful copy deletes the original, so the caller must go on with the returned handle
    // alone.
    auto scaled = static_cast<HBITMAP>(
        CopyImage(bitmap, IMAGE_BITMAP, width, height, LR_COPYDELETEORG | LR_COPYRETURNORG | LR_CREATEDIBSECTION));
    return scaled != nullptr ? scaled : bitmap;
}

void InvertGreyPixelsForDark(HBITMAP bitmap) {
    WithDibPixels(bitmap, [](std::span<std::uint32_t> pixels) { InvertGreyPixels(pixels); });
}

} // namespace Korvelin::App
