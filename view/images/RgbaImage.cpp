/*
 * Keeps 32-bit pixels in one byte vector per image and converts them for drawing. The constructor
 * settles the size first, and copying and SetPixel rely on the vector matching it. The image set
 * works out its largest height and width when asked, and forgets them when its images change.
 */
#include "view/images/RgbaImage.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace Tessera::Internal {

namespace {

// A side of a new image: none when the image would exceed the largest one.
int SideWithin(int side, int otherSide) noexcept {
    // The product is taken in 64 bits, as 70000 x 70000 would overflow an int. It is the same for
    // both sides, so a refused image loses both.
    return std::int64_t{std::max(0, side)} * std::max(0, otherSide) > maxImagePixels ? 0 : std::max(0, side);
}

} // namespace

// Members are initialised in order of declaration, so both sides are set before CountBytes sizes
// the vector.
RgbaImage::RgbaImage(int width_, int height_, float scale_, const unsigned char *pixels)
    : height(SideWithin(height_, width_)), width(SideWithin(width_, height_)), scale(scale_),
      pixelBytes(CountBytes(), 0) {
    if (pixels && !pixelBytes.empty())
        std::memcpy(pixelBytes.data(), pixels, pixelBytes.size());
}

RgbaImage RgbaImage::FromPixmap(const PixmapImage &pixmap) {
    RgbaImage image(pixmap.Width(), pixmap.Height(), 1.0f, nullptr);
    for (int y = 0; y < image.height; y++)
        for (int x = 0; x < image.width; x++)
            image.SetPixel(x, y, pixmap.PixelColour(x, y));
    return image;
}

void RgbaImage::SetPixel(int x, int y, RgbaColour colour) noexcept {
    if (x < 0 || y < 0 || x >= width || y >= height)
        return;
    unsigned char *pixel = pixelBytes.data() + (static_cast<std::size_t>(y) * width + x) * 4;
    pixel[0] = static_cast<unsigned char>(colour.Red());
    pixel[1] = static_cast<unsigned char>(colour.Green());
    pixel[2] = static_cast<unsigned char>(colour.Blue());
    pixel[3] = static_cast<unsigned char>(colour.Alpha());
}

// The two buffers must not be the same one: out[0] is written before in[0] is read.
void ConvertToPremultipliedBgra(unsigned char *out, const unsigned char *in, std::size_t count) noexcept {
    // Divides by 255 without a division: 200 at alpha 128 gives 100. Even 255 * 255 * 32897 fits
    // 32 bits.
    const auto premultiply = [](unsigned c, unsigned alpha) {
        return static_cast<unsigned char>(std::min(255u, (c * alpha * 32897u) >> 23));
    };
    for (std::size_t i = 0; i < count; i++, in += 4, out += 4) {
        const unsigned alpha = in[3];
        out[0] = premultiply(in[2], alpha);
        out[1] = premultiply(in[1], alpha);
        out[2] = premultiply(in[0], alpha);
        out[3] = static_cast<unsigned char>(alpha);
    }
}

void RgbaImageSet::AddImage(int id, std::unique_ptr<RgbaImage> image) {
    images[id] = std::move(image);
    // -1 means unknown. A replaced image may have been the tallest, so the maximum cannot just be
    // raised.
    largestHeight = -1;
    largestWidth = -1;
}

const RgbaImage *RgbaImageSet::Get(int id) const {
    const auto it = images.find(id);
    return it == images.end() ? nullptr : it->second.get();
}

void RgbaImageSet::Clear() {
    images.clear();
    largestHeight = -1;
    largestWidth = -1;
}

int RgbaImageSet::MaxHeight() const {
    if (largestHeight < 0) {
        largestHeight = 0;
        for (const auto &[id, image] : images)
            largestHeight = std::max(largestHeight, image->Height());
    }
    return largestHeight;
}

int RgbaImageSet::MaxWidth() const {
    if (largestWidth < 0) {
        largestWidth = 0;
        for (const auto &[id, image] : images)
            largestWidth = std::max(largestWidth, image->Width());
    }
    return largestWidth;
}

} // namespace Tessera::Internal
