// Reads arbitrary bytes as an XPM image, in the text form (with the
// signature put in front when it is missing) and in the lines form (one line
// a text line), as markers and list images do, and draws and converts it;
// then makes RGBA images of sizes read from the input. Nothing may read past
// the input, an image is never larger than the largest image nor than the
// bytes of its rows, drawing fills at most one rectangle a pixel, and the
// RGBA copy of a pixmap holds its pixel colours.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/FuzzCheck.h"
#include "tests/support/RecordingSurface.h"
#include "view/images/PixmapImage.h"
#include "view/images/RgbaImage.h"
#include "view/style/MarkerSymbol.h"

using namespace Tessera::Internal;

namespace {

// Images up to this many pixels are drawn with every call recorded.
constexpr std::int64_t recordedPixels = 4096;

void CheckPixmap(const PixmapImage &image, std::size_t inputSize) {
    const int width = image.Width();
    const int height = image.Height();
    FUZZ_CHECK(width >= 1 && height >= 1);
    const std::int64_t area = std::int64_t{width} * height;
    FUZZ_CHECK(area <= maxImagePixels);
    FUZZ_CHECK(area == 1 || area <= static_cast<std::int64_t>(inputSize));

    Testing::RecordingSurface surface(area <= recordedPixels);
    image.Draw(surface, {0, 0, static_cast<double>(width), static_cast<double>(height)});
    if (surface.recording)
        FUZZ_CHECK(static_cast<std::int64_t>(surface.calls.size()) <= area);

    const RgbaImage rgba = RgbaImage::FromPixmap(image);
    FUZZ_CHECK(rgba.Width() == width && rgba.Height() == height);
    FUZZ_CHECK(rgba.CountBytes() == static_cast<std::size_t>(area) * 4);
    // A few pixels, the corners and the middle, hold the table colours.
    const int xs[] = {0, width / 2, width - 1};
    const int ys[] = {0, height / 2, height - 1};
    for (const int y : ys) {
        for (const int x : xs) {
            const RgbaColour colour = image.PixelColour(x, y);
            const unsigned char *pixel =
                rgba.PixelBytes() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + x) * 4;
            FUZZ_CHECK(pixel[0] == colour.Red() && pixel[1] == colour.Green() && pixel[2] == colour.Blue() &&
                       pixel[3] == colour.Alpha());
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char *>(data), size);
    constexpr std::string_view signature = "/* XPM */";

    // The text form, as a NUL-terminated string like the message's.
    const std::string text = input.substr(0, signature.size()) == signature
                                 ? std::string(input)
                                 : std::string(signature) + std::string(input);
    const PixmapImage fromText{std::string_view(text.c_str())};
    CheckPixmap(fromText, text.size());

    // The lines form.
    std::vector<std::string_view> lines;
    for (std::size_t start = 0; start <= input.size();) {
        const std::size_t end = std::min(input.find('\n', start), input.size());
        lines.push_back(input.substr(start, end - start));
        start = end + 1;
    }
    const PixmapImage fromLines(lines);
    CheckPixmap(fromLines, input.size());

    // A marker drawn from the text, as the marker message gives it.
    MarkerSymbol marker;
    marker.SetPixmapFromText(text.c_str());
    Testing::RecordingSurface markerSurface(false);
    marker.Draw(markerSurface, {0, 0, 16, 16}, nullptr, 0, 0);

    // RGBA images: a size from the first bytes with pixels from the input,
    // and a size from the input that may be hostile, without pixels.
    if (size >= 4) {
        const int width = data[0] % 64;
        const int height = data[1] % 64;
        std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
        for (std::size_t i = 0; i < pixels.size(); i++)
            pixels[i] = data[i % size];
        const RgbaImage image(width, height, 1.0f, pixels.data());
        FUZZ_CHECK(image.CountBytes() == pixels.size());
        std::vector<unsigned char> premultiplied(image.CountBytes());
        ConvertToPremultipliedBgra(premultiplied.data(), image.PixelBytes(), image.CountBytes() / 4);
        for (std::size_t i = 0; i < premultiplied.size(); i += 4)
            FUZZ_CHECK(premultiplied[i] <= premultiplied[i + 3] && premultiplied[i + 1] <= premultiplied[i + 3] &&
                       premultiplied[i + 2] <= premultiplied[i + 3]);

        const int hostileWidth =
            static_cast<int>(static_cast<std::uint32_t>(data[0]) << 24 | data[1] << 16 | data[2] << 8 | data[3]);
        const int hostileHeight =
            static_cast<int>(static_cast<std::uint32_t>(data[3]) << 24 | data[2] << 16 | data[1] << 8 | data[0]);
        // Sizes the cap accepts are only tried while small: each would be
        // allocated and cleared.
        const std::int64_t hostileArea = std::int64_t{std::max(hostileWidth, 0)} * std::max(hostileHeight, 0);
        if (hostileArea > recordedPixels && hostileArea <= maxImagePixels)
            return 0;
        const RgbaImage hostile(hostileWidth, hostileHeight, 1.0f, nullptr);
        FUZZ_CHECK(static_cast<std::int64_t>(hostile.CountBytes()) <= maxImagePixels * 4);
        FUZZ_CHECK(hostile.CountBytes() == 0 || hostile.PixelBytes() != nullptr);
        marker.SetRgbaImage(hostileWidth, hostileHeight, 1.0f, nullptr);
        marker.Draw(markerSurface, {0, 0, 16, 16}, nullptr, 0, 0);
    }
    return 0;
}
