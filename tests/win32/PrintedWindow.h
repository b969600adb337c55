// A window's client area read back as pixels: the window prints it
// (WM_PRINTCLIENT) into a 32-bit bitmap, so no screen is needed.
#pragma once

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "base/handles/GdiHandles.h"

namespace Tessera::Win32::Testing {

class PrintedWindow {
public:
    explicit PrintedWindow(HWND window) {
        RECT rc{};
        ::GetClientRect(window, &rc);
        width = rc.right;
        height = rc.bottom;
        BITMAPINFO info{};
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void *bits = nullptr;
        BitmapHandle bitmap(::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
        MemoryDcHandle memory(::CreateCompatibleDC(nullptr));
        if (!bitmap || !memory)
            return;
        {
            ScopedSelection selected(memory.Get(), bitmap.Get());
            printed = ::SendMessageW(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory.Get()), PRF_CLIENT) == 0;
            ::GdiFlush();
        }
        const auto *pixelsIn = static_cast<const std::uint32_t *>(bits);
        pixels.assign(pixelsIn, pixelsIn + static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    }

    // Pixels of the colour in the columns [left, right).
    int Count(COLORREF colour, int left = 0, int right = 1 << 20) const {
        return CountInRows(colour, 0, height, left, right);
    }
    // Pixels of the colour in the rows [top, bottom) and columns [left, right).
    int CountInRows(COLORREF colour, int top, int bottom, int left, int right) const {
        const std::uint32_t bgr = PixelOf(colour);
        int count = 0;
        for (int y = std::max(top, 0); y < std::min(bottom, height); y++)
            for (int x = std::max(left, 0); x < std::min(right, width); x++)
                count += (pixels[static_cast<std::size_t>(y * width + x)] & 0xFFFFFF) == bgr;
        return count;
    }
    // Leftmost and one past the rightmost column holding the colour.
    std::pair<int, int> Columns(COLORREF colour) const {
        const std::uint32_t bgr = PixelOf(colour);
        int first = width;
        int last = -1;
        for (int y = 0; y < height; y++)
            for (int x = 0; x < width; x++)
                if ((pixels[static_cast<std::size_t>(y * width + x)] & 0xFFFFFF) == bgr) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
        return {first, last + 1};
    }

    bool printed = false; // the window answered WM_PRINTCLIENT as handled
    int width = 0;
    int height = 0;

private:
    // A 32-bit DIB pixel holds blue in its low byte, the reverse of a COLORREF.
    static std::uint32_t PixelOf(COLORREF colour) {
        return (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
    }

    std::vector<std::uint32_t> pixels;
};

} // namespace Tessera::Win32::Testing
