// Points and rectangles in pixels, as doubles; right and bottom are exclusive.
#pragma once

namespace Tessera::Internal {

// Plain value types for pixel geometry, whose rectangle operations neither reorder nor check the
// edges, so an inverted rectangle can arise and is left for Empty to detect.
struct PointD {
    double x = 0.0;
    double y = 0.0;
    constexpr bool operator==(const PointD &) const noexcept = default;
};

struct RectangleD {
    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;

    constexpr bool operator==(const RectangleD &) const noexcept = default;
    constexpr double Width() const noexcept { return right - left; }
    // The negated comparisons make a NaN edge count as empty too.
    constexpr bool Empty() const noexcept { return !(right > left) || !(bottom > top); }
    constexpr double Height() const noexcept { return bottom - top; }
    constexpr bool Contains(const RectangleD &other) const noexcept {
        return other.left >= left && other.right <= right && other.top >= top && other.bottom <= bottom;
    }
    // Rectangles that do not meet give inverted edges: 0 to 10 with 20 to 30 yields left 20, right
    // 10, so test Empty before using Width.
    constexpr RectangleD Intersection(const RectangleD &other) const noexcept {
        return RectangleD{other.left > left ? other.left : left, other.top > top ? other.top : top,
                          other.right < right ? other.right : right, other.bottom < bottom ? other.bottom : bottom};
    }
};

} // namespace Tessera::Internal
