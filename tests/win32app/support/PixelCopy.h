// What a drawing call leaves in a 32-bit top-down DIB of a given size, as
// pixels (0x00RRGGBB words, row after row).
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace Korvelin::App::Testing {

// Draws into a DIB section selected into a memory DC, then copies its words out before the bitmap
// is freed. An empty result means a size that was not positive or no bitmap memory.
inline std::vector<std::uint32_t> CopyPixels(int width, int height, const std::function<void(HDC)> &draw) {
    std::vector<std::uint32_t> pixels;
    if (width <= 0 || height <= 0)
        return pixels;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    // The negative height puts the top row first: at width 3, pixel (1, 1) is word 1 * 3 + 1 = 4.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    void *bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    draw(memory);
    // GDI may batch drawing calls, so they must be finished before the bits are read directly.
    GdiFlush();
    const auto *words = static_cast<const std::uint32_t *>(bits);
    if (words != nullptr)
        pixels.assign(words, words + static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return pixels;
}

} // namespace Korvelin::App::Testing
