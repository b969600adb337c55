// Pixel geometry shared by the view, the margins, the indicators and the
// drawing surfaces: points, rectangles and intervals in doubles, and the
// snapping of coordinates to the device's pixel grid.
#pragma once

#include <algorithm>
#include <cmath>

// Points and rectangles are the editor core's own: one definition serves both layers.
#include "editor/services/Geometry.h"

namespace Tessera::Internal {

// A horizontal span in pixels.
struct IntervalD {
    double left = 0.0;
    double right = 0.0;
    bool operator==(const IntervalD &) const = default;
};

// Which side of a rectangle an operation works on; any other value acts as bottom.
enum RectangleEdge : int {
    edgeLeft = 0,
    edgeTop = 1,
    edgeBottom = 2,
    edgeRight = 3,
};

constexpr RectangleD ClampRectangleEdge(RectangleD rc, int edge, double position) noexcept {
    switch (edge) {
    case edgeLeft:
        rc.left = std::min(std::max(position, rc.left), rc.right);
        break;
    case edgeTop:
        rc.top = std::min(std::max(position, rc.top), rc.bottom);
        break;
    case edgeRight:
        rc.right = std::min(std::max(position, rc.left), rc.right);
        break;
    default:
        rc.bottom = std::min(rc.bottom, std::max(position, rc.top));
        break;
    }
    return rc;
}

constexpr RectangleD RectangleSideStrip(RectangleD rc, int edge, double size) noexcept {
    switch (edge) {
    case edgeLeft:
        rc.right = std::min(rc.right, rc.left + size);
        break;
    case edgeTop:
        rc.bottom = std::min(rc.bottom, rc.top + size);
        break;
    case edgeRight:
        rc.left = std::max(rc.left, rc.right - size);
        break;
    default:
        rc.top = std::max(rc.top, rc.bottom - size);
        break;
    }
    return rc;
}

constexpr IntervalD IntersectIntervals(IntervalD a, IntervalD b) noexcept {
    const double left = std::max(a.left, b.left);
    return {left, std::max(std::min(a.right, b.right), left)};
}

constexpr RectangleD ClipRectangleToInterval(RectangleD rc, IntervalD span) noexcept {
    const double left = std::max(rc.left, span.left);
    return {left, rc.top, std::max(std::min(rc.right, span.right), left), rc.bottom};
}

// Rounds halves away from zero (std::round's rule), the rounding every pixel
// computation of the view uses unless it says otherwise.
inline double RoundHalfAway(double value) noexcept {
    return std::round(value);
}

inline double PixelAlign(double value, int divisions) noexcept {
    return std::round(value * divisions) / divisions;
}

inline double PixelFloor(double value, int divisions) noexcept {
    return std::floor(value * divisions) / divisions;
}

inline double PixelCeil(double value, int divisions) noexcept {
    return std::ceil(value * divisions) / divisions;
}

inline PointD PixelAlignPoint(PointD pt, int divisions) noexcept {
    return {PixelAlign(pt.x, divisions), PixelAlign(pt.y, divisions)};
}

inline RectangleD PixelAlignRectangle(RectangleD rc, int divisions) noexcept {
    return {PixelAlign(rc.left, divisions), PixelFloor(rc.top, divisions), PixelAlign(rc.right, divisions),
            PixelFloor(rc.bottom, divisions)};
}

inline RectangleD PixelAlignOutside(RectangleD rc, int divisions) noexcept {
    return {PixelFloor(rc.left, divisions), PixelFloor(rc.top, divisions), PixelCeil(rc.right, divisions),
            PixelFloor(rc.bottom, divisions)};
}

} // namespace Tessera::Internal
