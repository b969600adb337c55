// A colour with alpha as the component keeps it: 0xAABBGGRR, alpha 0xFF opaque.
#pragma once

#include <cstdint>

namespace Tessera::Internal {

// One 32-bit colour: red in the low byte, then green, blue and alpha.
struct RgbaColour {
    std::uint32_t value = 0xFF000000u;

    static constexpr RgbaColour FromRgb(std::uint32_t bgr) noexcept { return {(bgr & 0xFFFFFFu) | 0xFF000000u}; }
    constexpr unsigned Red() const noexcept { return value & 0xFFu; }
    constexpr unsigned Green() const noexcept { return (value >> 8) & 0xFFu; }
    constexpr unsigned Blue() const noexcept { return (value >> 16) & 0xFFu; }
    constexpr unsigned Alpha() const noexcept { return value >> 24; }
    constexpr RgbaColour Opaque() const noexcept { return {value | 0xFF000000u}; }
    constexpr RgbaColour WithAlpha(unsigned alpha) const noexcept {
        return {(value & 0xFFFFFFu) | ((alpha & 0xFFu) << 24)};
    }
    constexpr bool IsOpaque() const noexcept { return Alpha() == 0xFFu; }
    bool operator==(const RgbaColour &) const = default;
};

inline constexpr RgbaColour opaqueBlack{0xFF000000u};
inline constexpr RgbaColour opaqueWhite{0xFFFFFFFFu};

// Per channel (alpha included): (over x a + under x (255 - a)) / 255, a being
// the alpha of `over`, rounded down.
constexpr RgbaColour BlendColour(RgbaColour over, RgbaColour under) noexcept {
    const unsigned a = over.Alpha();
    std::uint32_t result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const unsigned o = (over.value >> shift) & 0xFFu;
        const unsigned u = (under.value >> shift) & 0xFFu;
        result |= ((o * a + u * (255 - a)) / 255) << shift;
    }
    return {result};
}

} // namespace Tessera::Internal
