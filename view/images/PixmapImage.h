// A palette image read from the text form of the X PixMap format, one
// character per pixel: the images of margin markers and list items.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "view/surface/DrawSurface.h"

namespace Tessera::Internal {

// The most pixels an image may have: margin markers and list items are icons,
// and the list keeps four bytes a pixel of every image it is given.
constexpr std::int64_t maxImagePixels = std::int64_t{4096} * 4096;

// Finds the quoted lines of an XPM text: the header and the colour and pixel
// lines it announces. Empty when the text ends before all are found. Each
// entry views the line's bytes up to (not including) its closing quote.
std::vector<std::string_view> SplitPixmapText(std::string_view text);

// A palette image with one code byte per pixel.
class PixmapImage {
public:
    // From an XPM text starting "/* XPM */"; anything else yields the 1 x 1
    // default, and so does a header whose size exceeds maxImagePixels or the
    // bytes of the pixel rows.
    explicit PixmapImage(std::string_view text);
    // From the lines of an XPM (header, colours, rows).
    explicit PixmapImage(const std::vector<std::string_view> &lines);

    void ParseText(std::string_view text);
    void ParseLines(const std::vector<std::string_view> &lines);
    void Draw(DrawSurface &surface, RectangleD rc) const;

    int Width() const noexcept { return width; }
    int Height() const noexcept { return height; }
    RgbaColour PixelColour(int x, int y) const noexcept;
    unsigned char CodeAt(int x, int y) const noexcept;

private:
    int height = 1;
    int width = 1;
    int colourCount = 1;
    int transparentCode = ' ';
    std::vector<std::uint8_t> pixels;
    std::array<RgbaColour, 256> colourTable{};
};

} // namespace Tessera::Internal
