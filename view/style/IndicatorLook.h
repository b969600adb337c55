// How one of the 44 indicators looks, and the drawing of one look over a run's
// rectangle in each of its 23 styles.
#pragma once

#include "view/surface/DrawSurface.h"

namespace Tessera::Internal {

// Indicator drawing styles.
enum IndicatorStyle : int {
    indicatorPlain = 0,
    indicatorSquiggle = 1,
    indicatorTT = 2,
    indicatorDiagonal = 3,
    indicatorStrike = 4,
    indicatorHidden = 5,
    indicatorBox = 6,
    indicatorRoundBox = 7,
    indicatorStraightBox = 8,
    indicatorDash = 9,
    indicatorDots = 10,
    indicatorSquiggleLow = 11,
    indicatorDotBox = 12,
    indicatorSquigglePixmap = 13,
    indicatorCompositionThick = 14,
    indicatorCompositionThin = 15,
    indicatorFullBox = 16,
    indicatorTextColour = 17,
    indicatorPoint = 18,
    indicatorPointCharacter = 19,
    indicatorGradient = 20,
    indicatorGradientCentre = 21,
    indicatorPointTop = 22,
};

inline constexpr int indicatorCount = 44;
inline constexpr int indicatorValueGivesColour = 1; // flags bit 0

// One indicator's look.
struct IndicatorLook {
    int style = indicatorPlain;
    RgbaColour colour = opaqueBlack;
    int hoverStyle = indicatorPlain;
    RgbaColour hoverColour = opaqueBlack;
    bool dynamic = false;
    bool setsTextColour = false;
    bool under = false;
    bool isUrl = false;
    int fillAlpha = 30;
    int outlineAlpha = 50;
    int flags = 0;
    double strokeWidth = 1.0;

    // Set both the normal and the hover look; true when either changed.
    bool SetStyle(int newStyle) noexcept;
    bool SetColour(RgbaColour newColour) noexcept;
    // Recomputes the two derived flags.
    void RefreshDerived() noexcept;

    enum State : int {
        stateNormal = 0,
        stateHover = 1,
    };
    void Draw(DrawSurface &surface, RectangleD rc, RectangleD rcLine, RectangleD rcCharacter, int state,
              int value) const;
};

} // namespace Tessera::Internal
