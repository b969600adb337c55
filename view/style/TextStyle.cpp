/*
 * Turns font descriptions into measured platform fonts and keeps the results in the styles that
 * use them. Realise creates the font for one description at a given zoom and measures it;
 * TakeRealisedFont then copies font and measurements into a style, so styles with equal
 * descriptions can share one measuring pass. Until that copy is made, a reset style has no font
 * and holds default measurements.
 */
#include "view/style/TextStyle.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <tuple>

namespace Tessera::Internal {

namespace {

// The name is compared as a pointer, so the order follows addresses, not the alphabet, and equal
// texts at two addresses count as different fonts.
auto SpecTuple(const FontSpecification &s) {
    return std::tuple(s.fontName, s.size, s.weight, s.stretch, s.italic, s.characterSet, s.extraFontFlags);
}

// A, y, f, i and space; the ASCII punctuation and digits in code order; the
// lower-case letters; the upper-case letters.
constexpr std::string_view measureSample = "Ayfi !\"#$%&'()*+,-./0123456789:;<=>?@[\\]^_`{|}~"
                                           "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
// Realise indexes the sample by number: 46 is the last character before the 52 letters and 98 the
// last letter, so a change in length or order must be matched there.
static_assert(measureSample.size() == 99);

// Realised sizes in hundredths of a point: 2 points at least, 1000 at most.
constexpr std::int64_t smallestZoomedSize = 200;
constexpr std::int64_t largestZoomedSize = 100000;

} // namespace

bool FontSpecification::FontSpecLess(const FontSpecification &other) const noexcept {
    return SpecTuple(*this) < SpecTuple(other);
}

void RealisedFont::Realise(DrawSurface &surface, int zoomPercent, int technology, const FontSpecification &fontSpec,
                           const char *locale) {
    // In 64 bits and held to a range of real fonts: a size near the limits of
    // int must neither wrap nor give metrics that overflow line positions.
    const std::int64_t scaled = std::int64_t{zoomPercent} * fontSpec.size + 50;
    // The added 50 rounds to nearest: size 950 at 105 percent gives 99800 / 100 = 998. Size 900 at
    // 10 percent gives 90, which is raised to 200.
    zoomedSize = static_cast<int>(std::clamp<std::int64_t>(scaled / 100, smallestZoomedSize, largestZoomedSize));
    const int height = surface.FontHeightForPoints(zoomedSize);
    font = PlatformFont::Create({.name = fontSpec.fontName ? fontSpec.fontName : "",
                                 .size = height / 100.0,
                                 .weight = fontSpec.weight,
                                 .italic = fontSpec.italic != 0,
                                 .extraFlags = fontSpec.extraFontFlags,
                                 .technology = technology,
                                 .characterSet = fontSpec.characterSet,
                                 .locale = locale ? locale : "",
                                 .stretch = fontSpec.stretch});
    const SurfaceFontMetrics metrics = surface.FontMetrics(font.get());
    ascent = metrics.ascent;
    descent = metrics.descent;
    capitalHeight = metrics.ascent - metrics.internalLeading;
    spaceWidth = surface.MeasureTextWidth(font.get(), " ");
    double positions[measureSample.size()];
    surface.MeasureCharacterPositionsUtf8(font.get(), measureSample, positions);
    averageCharWidth = (positions[98] - positions[46]) / 52;
    if (technology == 0)
        averageCharWidth = std::round(averageCharWidth);
    double smallest = positions[0], largest = positions[0];
    for (std::size_t i = 1; i < measureSample.size(); i++) {
        const double width = positions[i] - positions[i - 1];
        smallest = std::min(smallest, width);
        largest = std::max(largest, width);
    }
    // The relative tolerance absorbs floating-point noise: with a smallest width of 8 the spread
    // must stay below 0.000008.
    monospaceAscii = smallest * 0.000001 > largest - smallest;
}

void TextStyle::ResetToDefault(const char *fontName_) {
    font.reset();
    static_cast<FontSpecification &>(*this) = FontSpecification{.fontName = fontName_};
    static_cast<FontMeasurements &>(*this) = FontMeasurements{};
    foreground = opaqueBlack;
    background = opaqueWhite;
    endOfLineFilled = underline = strikeThrough = overline = false;
    caseMode = 0;
    visible = changeable = true;
    hotspot = false;
    std::memset(invisibleRepresentation, 0, sizeof(invisibleRepresentation));
    invisibleRepresentationLength = 0;
}

void TextStyle::TakeRealisedFont(const RealisedFont &realised) {
    font = realised.font;
    static_cast<FontMeasurements &>(*this) = realised;
}

void TextStyle::SetInvisibleRepresentation(const char *text) {
    std::memset(invisibleRepresentation, 0, sizeof(invisibleRepresentation));
    const std::size_t length = text ? std::min<std::size_t>(std::strlen(text), sizeof(invisibleRepresentation) - 1) : 0;
    if (length)
        std::memcpy(invisibleRepresentation, text, length);
    invisibleRepresentationLength = static_cast<int>(length);
}

// Scales the channels by (255 - l) / l, where l is their average. For 200, 100, 60 the average is
// 120 and k is 135, giving 225, 112 and 67. The result is opaque whatever the input alpha.
RgbaColour InvertLightColour(RgbaColour colour) noexcept {
    const unsigned r = colour.Red(), g = colour.Green(), b = colour.Blue();
    const unsigned s = r + g + b;
    // Below 3 the average would be 0 and channel would divide by zero.
    if (s <= 2)
        return opaqueWhite;
    const unsigned l = s / 3;
    const unsigned k = 255 - l;
    const auto channel = [&](unsigned c) { return std::min(255u, c * k / l); };
    return {0xFF000000u | (channel(b) << 16) | (channel(g) << 8) | channel(r)};
}

} // namespace Tessera::Internal
