// How one of the 32 margin markers looks, and its drawing into one margin
// cell: shapes, the folding symbols that join from line to line, pixmaps,
// RGBA images and single characters.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "view/images/PixmapImage.h"
#include "view/images/RgbaImage.h"

namespace Tessera::Internal {

// Where a line stands in the fold block the margin highlights.
enum FoldPart : int {
    foldPartNone = 0,
    foldPartHead = 1,
    foldPartBody = 2,
    foldPartTail = 3,
    foldPartHeadWithTail = 4,
};

// Marker symbol codes.
enum MarkerSymbolCode : int {
    markCircle = 0,
    markRoundRectangle = 1,
    markArrow = 2,
    markSmallRectangle = 3,
    markShortArrow = 4,
    markEmpty = 5,
    markArrowDown = 6,
    markMinus = 7,
    markPlus = 8,
    markVerticalLine = 9,
    markLCorner = 10,
    markTCorner = 11,
    markBoxPlus = 12,
    markBoxPlusConnected = 13,
    markBoxMinus = 14,
    markBoxMinusConnected = 15,
    markLCornerCurve = 16,
    markTCornerCurve = 17,
    markCirclePlus = 18,
    markCirclePlusConnected = 19,
    markCircleMinus = 20,
    markCircleMinusConnected = 21,
    markBackground = 22,
    markDotDotDot = 23,
    markArrows = 24,
    markPixmap = 25,
    markFullRectangle = 26,
    markLeftRectangle = 27,
    markAvailable = 28,
    markUnderline = 29,
    markRgbaImage = 30,
    markBookmark = 31,
    markVerticalBookmark = 32,
    markBar = 33,
    markCharacter = 10000,
};

// One marker's look.
class MarkerSymbol {
public:
    using CustomDrawer = std::function<void(DrawSurface &, RectangleD, const PlatformFont *, int foldPart,
                                            int marginType, const MarkerSymbol &)>;

    MarkerSymbol() = default;
    MarkerSymbol(const MarkerSymbol &other);
    MarkerSymbol &operator=(const MarkerSymbol &other);
    MarkerSymbol(MarkerSymbol &&) noexcept = default;
    MarkerSymbol &operator=(MarkerSymbol &&) noexcept = default;

    void SetPixmapFromText(std::string_view text);
    void SetPixmapFromLines(const std::vector<std::string_view> &lines);
    void SetRgbaImage(int width, int height, float scale, const unsigned char *pixels);
    void Draw(DrawSurface &surface, RectangleD rc, const PlatformFont *font, int foldPart, int marginType) const;

    int symbol = markCircle;
    RgbaColour foreground = opaqueBlack;
    RgbaColour background = opaqueWhite;
    RgbaColour selectedBackground{0xFF0000FFu};
    int layer = 0;
    double strokeWidth = 1.0;
    CustomDrawer customDrawer;
    std::unique_ptr<PixmapImage> pixmap;
    std::unique_ptr<RgbaImage> image;

private:
    void DrawFoldMark(DrawSurface &surface, RectangleD rc, int foldPart) const;
};

} // namespace Tessera::Internal
