// Plain 32-bit images (red, green, blue, alpha bytes per pixel, rows top
// down), the set of item images of the auto-completion list, and the
// conversion to premultiplied BGRA that both drawing surfaces hand on.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "view/images/PixmapImage.h"

namespace Tessera::Internal {

// A 32-bit RGBA image.
class RgbaImage {
public:
    // Copies width x height x 4 bytes, or starts fully transparent without
    // pixels. An image larger than maxImagePixels is refused: 0 x 0.
    RgbaImage(int width, int height, float scale, const unsigned char *pixels);
    static RgbaImage FromPixmap(const PixmapImage &pixmap);

    int Width() const noexcept { return width; }
    int Height() const noexcept { return height; }
    float Scale() const noexcept { return scale; }
    std::size_t CountBytes() const noexcept { return static_cast<std::size_t>(width) * height * 4; }
    // Null for an image without pixels.
    const unsigned char *PixelBytes() const noexcept { return pixelBytes.empty() ? nullptr : pixelBytes.data(); }
    void SetPixel(int x, int y, RgbaColour colour) noexcept;

private:
    int height;
    int width;
    float scale;
    std::vector<unsigned char> pixelBytes;
};

// Writes count pixels as blue, green, red premultiplied by alpha, then alpha.
void ConvertToPremultipliedBgra(unsigned char *out, const unsigned char *in, std::size_t count) noexcept;

// Images by id, with their largest size.
class RgbaImageSet {
public:
    void AddImage(int id, std::unique_ptr<RgbaImage> image);
    const RgbaImage *Get(int id) const;
    void Clear();
    int MaxHeight() const;
    int MaxWidth() const;

private:
    std::map<int, std::unique_ptr<RgbaImage>> images;
    mutable int largestHeight = -1;
    mutable int largestWidth = -1;
};

} // namespace Tessera::Internal
