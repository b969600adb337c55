// Grapheme-cluster categories of code points and the pairs of categories
// between which a cluster may break; used to find safe break points in UTF-8
// text without splitting a user-perceived character.
#pragma once

#include <array>
#include <cstdint>

namespace Tessera::Internal {

enum GraphemeCategory : unsigned char {
    GraphemeOther = 0,
    GraphemeControl = 1, // CR and LF included
    GraphemeExtend = 2,  // SpacingMark included
    GraphemeZeroWidthJoiner = 3,
    GraphemePrepend = 4,
    GraphemeHangulL = 5,
    GraphemeHangulV = 6,
    GraphemeHangulT = 7,
    GraphemeHangulLV = 8,
    GraphemeHangulLVT = 9,
    GraphemeExtendedPictographic = 10,
    GraphemeRegionalIndicator = 11,
    GraphemeConjunctLinker = 12, // viramas
    GraphemeConjunctConsonant = 13,
};

inline constexpr char32_t GraphemeFlatTableEnd = 0x4000;
inline constexpr char32_t GraphemeStagesLast = 0xE0FFF;

// The category of each code point below U+4000, filled on first use and
// read-only afterwards.
extern const std::array<unsigned char, GraphemeFlatTableEnd> &GraphemeCategoryTable;

// Indexed by the category of the earlier character: bit b set means a break
// is allowed before a following character of category b.
inline constexpr std::array<std::uint16_t, 16> GraphemeBreakMasks = {
    0xAFF3, 0xFFFF, 0xAFF3, 0x8BF3, 0x8002, 0xAC93, 0xAF33, 0xAF73,
    0xAF33, 0xAF73, 0xAFF3, 0xA7F3, 0x8FF3, 0xAFF3, 0x6561, 0x4100,
};

// The category of any code point (0 above U+E0FFF).
GraphemeCategory GraphemeCategoryOf(char32_t codePoint) noexcept;

// Makes sure GraphemeCategoryTable is filled; called by BuildDefaultCharacterClasses.
void ExpandGraphemeCategories();

} // namespace Tessera::Internal
