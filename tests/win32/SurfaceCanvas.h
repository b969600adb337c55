// A GDI surface drawing into a white 32-bit DIB section whose pixels the tests read.
#pragma once

#include "win32/direct2d/DrawingFactories.h"
#include "win32/platform/DibSection.h"
#include "win32/platform/Dpi.h"
#include "win32/surface/GdiSurface.h"
#include "win32/surface/Win32Font.h"

#include <cstdint>

namespace Tessera::Internal {

// The colour the surface tests draw with, and the pixel it leaves (0xBBGGRR).
inline constexpr RgbaColour Red{0xFF0000FFu};
inline constexpr std::uint32_t RedPixel = 0x0000FF;

class SurfaceCanvas {
public:
    static constexpr int Width = 240;
    static constexpr int Height = 64;
    static constexpr RgbaColour White{0xFFFFFFFFu};

    SurfaceCanvas() {
        InstallWin32DrawingFactories();
        created = dib.Create(nullptr, Width, -Height);
        surface.InitWithDevice(dib.Dc(), nullptr, false);
        surface.FillRectangle({0, 0, Width, Height}, White);
    }

    bool Created() const { return created; }
    GdiSurface &Surface() { return surface; }

    // The pixel as 0xBBGGRR, the order colours are given in.
    std::uint32_t At(int x, int y) const {
        ::GdiFlush();
        const std::uint32_t bgra = dib.Pixels()[y * Width + x];
        return ((bgra & 0xFF) << 16) | (bgra & 0xFF00) | ((bgra >> 16) & 0xFF);
    }

    // Number of pixels of the colour inside [left, right) x [top, bottom).
    int Count(std::uint32_t colour, int left = 0, int top = 0, int right = Width, int bottom = Height) const {
        int count = 0;
        for (int y = top; y < bottom; y++)
            for (int x = left; x < right; x++)
                count += At(x, y) == colour;
        return count;
    }

    // Number of pixels that are not white inside the area.
    int Inked(int left = 0, int top = 0, int right = Width, int bottom = Height) const {
        return (right - left) * (bottom - top) - Count(0xFFFFFF, left, top, right, bottom);
    }

private:
    Win32::DibSection dib;
    bool created = false;
    GdiSurface surface;
};

// A font that every Windows system, and Wine, can realise.
inline FontParameters TestFontParameters(double size = 16.0) {
    return {
        .name = "Tahoma", .size = size, .weight = 400, .extraFlags = 1, .characterSet = DEFAULT_CHARSET, .locale = {}};
}

} // namespace Tessera::Internal
