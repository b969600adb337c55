// The UTF-16 surrogate ranges and how a code point above U+FFFF splits into a
// lead and a trail unit and joins back.
#pragma once

namespace Tessera::Internal {

inline constexpr char32_t FirstSupplementaryCodePoint = 0x10000;

constexpr bool IsSurrogate(char32_t unit) noexcept {
    return unit >= 0xD800 && unit <= 0xDFFF;
}
constexpr bool IsLeadSurrogate(char32_t unit) noexcept {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
constexpr bool IsTrailSurrogate(char32_t unit) noexcept {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// The units of a code point at or above U+10000.
constexpr char16_t LeadSurrogateOf(char32_t codePoint) noexcept {
    return static_cast<char16_t>(0xD7C0 + (codePoint >> 10));
}
constexpr char16_t TrailSurrogateOf(char32_t codePoint) noexcept {
    return static_cast<char16_t>(0xDC00 | (codePoint & 0x3FF));
}

// The code point of a lead unit and the unit after it; only the low ten bits
// of each are read, so callers that pair units unchecked get a code point in
// the supplementary planes.
constexpr char32_t CombineSurrogates(char32_t lead, char32_t trail) noexcept {
    return FirstSupplementaryCodePoint + ((lead & 0x3FF) << 10) + (trail & 0x3FF);
}

static_assert(LeadSurrogateOf(0x1F600) == 0xD83D && TrailSurrogateOf(0x1F600) == 0xDE00);
static_assert(CombineSurrogates(0xD83D, 0xDE00) == 0x1F600);
static_assert(LeadSurrogateOf(0x10FFFF) == 0xDBFF && TrailSurrogateOf(0x10FFFF) == 0xDFFF);

} // namespace Tessera::Internal
