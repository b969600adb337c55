// How the bytes of one style number are drawn: font description, colours
// and flags, plus the measurements of its realised font.
#pragma once

#include <cstdint>
#include <memory>

#include "view/surface/DrawSurface.h"

namespace Tessera::Internal {

class DrawSurface;

// Style numbers with a fixed role.
enum FixedStyle : int {
    styleDefault = 0,
    styleLineNumber = 32,
    styleBraceLight = 34,
    styleBraceBad = 35,
    styleControlChar = 36,
    styleIndentGuide = 37,
    styleCallTip = 38,
    styleFoldDisplayText = 39,
};

inline constexpr int defaultFontSize = 900; // hundredths of a point
inline constexpr const char *defaultFontName = "Segoe UI";

// The seven fields that make a font description; names are interned, so a
// name comparison is a pointer comparison.
struct FontSpecification {
    const char *fontName = nullptr;
    int size = defaultFontSize;
    int weight = 400;
    int stretch = 5;
    int italic = 0;
    int characterSet = 1;
    int extraFontFlags = 0;

    bool FontSpecLess(const FontSpecification &other) const noexcept;
    bool operator<(const FontSpecification &other) const noexcept { return FontSpecLess(other); }
};

// What measuring a realised font gives.
struct FontMeasurements {
    double ascent = 1.0;
    double descent = 1.0;
    double capitalHeight = 1.0;
    double averageCharWidth = 1.0;
    double spaceWidth = 1.0;
    bool monospaceAscii = false;
    int zoomedSize = 2;
};

// A realised font: one per distinct font description, shared by every style with it.
struct RealisedFont : FontMeasurements {
    FontReference font;

    void Realise(DrawSurface &surface, int zoomPercent, int technology, const FontSpecification &fontSpec,
                 const char *locale);
};

// One style.
struct TextStyle : FontSpecification, FontMeasurements {
    explicit TextStyle(const char *fontName_ = nullptr) { ResetToDefault(fontName_); }
    void ResetToDefault(const char *fontName_);
    void TakeRealisedFont(const RealisedFont &realised);
    const PlatformFont *Font() const noexcept { return font.get(); }

    RgbaColour foreground = opaqueBlack;
    RgbaColour background = opaqueWhite;
    bool endOfLineFilled = false;
    bool underline = false;
    bool strikeThrough = false;
    bool overline = false;
    std::uint8_t caseMode = 0;
    bool visible = true;
    bool changeable = true;
    bool hotspot = false;
    char invisibleRepresentation[16] = {};
    int invisibleRepresentationLength = 0;
    FontReference font;

    // Stores the text drawn instead of an invisible style's bytes, cut to 15 bytes.
    void SetInvisibleRepresentation(const char *text);
};

// Light colours become dark and dark ones light, hue kept (print colour mode 1).
RgbaColour InvertLightColour(RgbaColour colour) noexcept;

} // namespace Tessera::Internal
