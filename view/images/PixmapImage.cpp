/*
 * Turns XPM text into one code byte per pixel plus a 256-entry colour table, and draws the result
 * as horizontal runs of equal colour. Text is first split into its quoted lines, then ParseLines
 * checks the header against them before it allocates pixels. The lines are views into the caller's
 * text and are needed only during parsing, since codes and colours are copied. A refused image has
 * no pixels, which the drawing and lookup methods treat as nothing to show.
 */
#include "view/images/PixmapImage.h"

#include "base/text/DecimalNumber.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace Tessera::Internal {

namespace {

constexpr std::string_view xpmSignature = "/* XPM */";

// The space-separated integer fields of a header line; a number too large
// for an int reads as the nearest int.
std::vector<int> HeaderFields(std::string_view line) {
    // The result has exactly four entries: width, height, colour count and characters per pixel.
    // "16 16 2 1" gives 16, 16, 2, 1, while "16 16" gives 16, 16, 0, 0.
    std::vector<int> fields;
    std::size_t i = 0;
    while (i < line.size() && fields.size() < 4) {
        while (i < line.size() && line[i] == ' ')
            i++;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ')
            i++;
        if (i > start) {
            const std::string_view field = line.substr(start, i - start);
            // A field that does not parse counts as 0, which ParseLines then refuses for a size or
            // colour count.
            fields.push_back(ParseDecimal(std::u16string(field.begin(), field.end())).value_or(0));
        }
    }
    while (fields.size() < 4)
        fields.push_back(0);
    return fields;
}

} // namespace

std::vector<std::string_view> SplitPixmapText(std::string_view text) {
    std::vector<std::string_view> lines;
    // Only the header is wanted at first; reading it raises the goal. With "16 16 2 1" that
    // becomes 1 + 16 + 2 = 19 lines.
    std::size_t wanted = 1;
    std::size_t i = 0;
    while (lines.size() < wanted) {
        const std::size_t open = text.find('"', i);
        if (open == std::string_view::npos)
            return {};
        const std::size_t close = text.find('"', open + 1);
        if (close == std::string_view::npos)
            return {};
        lines.push_back(text.substr(open + 1, close - open - 1));
        // Steps past the closing quote, which the next search would otherwise take for an opening
        // one.
        i = close + 1;
        if (lines.size() == 1) {
            const std::vector<int> fields = HeaderFields(lines[0]);
            // Negative counts must go before the casts below, which would turn them into huge
            // unsigned numbers.
            if (fields[1] < 0 || fields[2] < 0)
                return {};
            wanted = 1 + static_cast<std::size_t>(fields[1]) + static_cast<std::size_t>(fields[2]);
        }
    }
    return lines;
}

PixmapImage::PixmapImage(std::string_view text) {
    ParseText(text);
}

PixmapImage::PixmapImage(const std::vector<std::string_view> &lines) {
    ParseLines(lines);
}

void PixmapImage::ParseText(std::string_view text) {
    // The signature must be the very first bytes. This return comes before any member changes, so
    // an image loaded earlier stays.
    if (text.substr(0, xpmSignature.size()) != xpmSignature)
        return;
    const std::vector<std::string_view> lines = SplitPixmapText(text);
    if (!lines.empty())
        ParseLines(lines);
}

void PixmapImage::ParseLines(const std::vector<std::string_view> &lines) {
    // Reset before any check, so that each early return up to the size checks leaves a 1 x 1 image
    // without pixels.
    height = 1;
    width = 1;
    colourCount = 1;
    pixels.clear();
    transparentCode = ' ';
    if (lines.empty())
        return;
    // A code used in a row but missing from the colour lines shows as opaque black.
    colourTable.fill(opaqueBlack);
    const std::vector<int> fields = HeaderFields(lines[0]);
    // The pixel array is sized by the header: a size beyond the largest
    // image or beyond what the lines hold is refused rather than trusted
    // (a few bytes of text could otherwise ask for gigabytes).
    if (fields[0] <= 0 || fields[1] <= 0 || fields[2] <= 0)
        return;
    // Multiplied in 64 bits, because 65536 x 65536 would already overflow an int.
    const std::int64_t area = std::int64_t{fields[0]} * fields[1];
    if (area > maxImagePixels)
        return;
    const std::size_t needed = 1 + static_cast<std::size_t>(fields[1]) + static_cast<std::size_t>(fields[2]);
    if (lines.size() < needed)
        return;
    std::int64_t rowBytes = 0;
    for (std::size_t y = needed - static_cast<std::size_t>(fields[1]); y < needed; y++)
        rowBytes += static_cast<std::int64_t>(std::min(lines[y].find('"'), lines[y].size()));
    if (rowBytes < area)
        return;
    width = fields[0];
    height = fields[1];
    colourCount = fields[2];
    pixels.assign(static_cast<std::size_t>(width) * height, 0);
    // Other code widths are not decoded: the image keeps its size, and its codes stay 0, which the
    // table maps to opaque black.
    if (fields[3] != 1)
        return;
    for (int c = 0; c < colourCount; c++) {
        const std::string_view line = lines[1 + c];
        if (line.empty())
            continue;
        // The cast to unsigned keeps bytes above 127 from becoming negative table indexes.
        const unsigned char code = static_cast<unsigned char>(line[0]);
        // Expects the form "a c #FF8000", with the code at index 0 and the hash at 4. Red FF,
        // green 80 and blue 00 are stored with red lowest, as 0xFF0080FF.
        if (line.size() > 4 && line[4] == '#') {
            const unsigned long rgb = std::strtoul(std::string(line.substr(5)).c_str(), nullptr, 16);
            const std::uint32_t r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
            colourTable[code] = {0xFF000000u | (b << 16) | (g << 8) | r};
        } else {
            // Any other colour line, such as one ending in "None", marks its code transparent. If
            // several do, the last one sets transparentCode.
            transparentCode = code;
            colourTable[code] = {0};
        }
    }
    for (int y = 0; y < height; y++) {
        const std::string_view row = lines[1 + colourCount + y];
        // The size check summed all rows, so a single row may still be short; its remaining pixels
        // keep code 0.
        for (int x = 0; x < width && x < static_cast<int>(row.size()) && row[x] != '"'; x++)
            pixels[static_cast<std::size_t>(y) * width + x] = static_cast<std::uint8_t>(row[x]);
    }
}

unsigned char PixmapImage::CodeAt(int x, int y) const noexcept {
    if (x < 0 || y < 0 || x >= width || y >= height || pixels.empty())
        return 0;
    return pixels[static_cast<std::size_t>(y) * width + x];
}

RgbaColour PixmapImage::PixelColour(int x, int y) const noexcept {
    // Repeats CodeAt's test because the 0 returned there is also a valid table index, and would
    // give that entry's colour.
    if (x < 0 || y < 0 || x >= width || y >= height || pixels.empty())
        return {0};
    return colourTable[CodeAt(x, y)];
}

void PixmapImage::Draw(DrawSurface &surface, RectangleD rc) const {
    if (pixels.empty() || height <= 0)
        return;
    // Centres the image: a 16 wide image between 10 and 30 starts at 12. One larger than the
    // rectangle extends beyond it, as nothing clips here.
    const int x0 = static_cast<int>(rc.left + (rc.right - rc.left - width) / 2);
    const int y0 = static_cast<int>(rc.top + (rc.bottom - rc.top - height) / 2);
    for (int y = 0; y < height; y++) {
        int start = 0;
        // Runs one step past the last pixel so that the final run is drawn too. The row "aabb" is
        // filled from 0 to 2 when x is 2, and from 2 to 4 when x is 4.
        for (int x = 1; x <= width; x++) {
            if (x == width || CodeAt(x, y) != CodeAt(start, y)) {
                const unsigned char code = CodeAt(start, y);
                if (code != transparentCode && x > start)
                    surface.FillRectangle({static_cast<double>(x0 + start), static_cast<double>(y0 + y),
                                           static_cast<double>(x0 + x), static_cast<double>(y0 + y + 1)},
                                          colourTable[code]);
                start = x;
            }
        }
    }
}

} // namespace Tessera::Internal
