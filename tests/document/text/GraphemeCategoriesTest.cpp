/*
 * Checks the category each code point has for splitting text into grapheme clusters, and the masks
 * that tell whether a cluster ends between two neighbours. The tables are built before any
 * category is looked up. A caller takes the categories of two adjacent code points, selects a mask
 * with the first and tests the bit of the second.
 */
#include "document/text/GraphemeCategories.h"
#include "document/text/CharacterClasses.h"

#include <gtest/gtest.h>

namespace {

using namespace Tessera::Internal;

TEST(GraphemeCategories, CategoryOfCodePoints) {
    BuildDefaultCharacterClasses();
    struct Case {
        char32_t cp;
        GraphemeCategory category;
    };
    // Carriage return and line feed share the control category, so categories alone cannot tell
    // that pair from others. Hangul syllables repeat every 28 from 0xAC00: the first of each group
    // is LV and the rest are LVT, so 0xD7A3, at offset 11171 with remainder 27, is LVT.
    const Case cases[] = {
        {'a', GraphemeOther},
        {0x00, GraphemeControl},
        {'\r', GraphemeControl},
        {'\n', GraphemeControl},
        {0xAD, GraphemeControl},
        {0x0301, GraphemeExtend},
        {0x0903, GraphemeExtend},
        {0x0E33, GraphemeExtend},
        {0x200D, GraphemeZeroWidthJoiner},
        {0x0600, GraphemePrepend},
        {0x094D, GraphemeConjunctLinker},
        {0x0915, GraphemeConjunctConsonant},
        {0x0905, GraphemeOther},
        {0x00A9, GraphemeExtendedPictographic},
        {0x1100, GraphemeHangulL},
        {0x1160, GraphemeHangulV},
        {0x11A8, GraphemeHangulT},
        {0x3FFF, GraphemeOther},
        // Served by the stages
        {0x4000, GraphemeOther},
        {0xA960, GraphemeHangulL},
        {0xAC00, GraphemeHangulLV},
        {0xAC01, GraphemeHangulLVT},
        {0xD7A3, GraphemeHangulLVT},
        {0xD7B0, GraphemeHangulV},
        {0xD7CB, GraphemeHangulT},
        {0xFE0F, GraphemeExtend},
        {0xFEFF, GraphemeControl},
        {0x1F1E6, GraphemeRegionalIndicator},
        {0x1F600, GraphemeExtendedPictographic},
        {0x1F3FB, GraphemeExtend},
        {0x1FFFD, GraphemeExtendedPictographic},
        {0x20000, GraphemeOther},
        {0xE0001, GraphemeControl},
        {0xE0020, GraphemeExtend},
        {0xE0100, GraphemeExtend},
        {0xE0FFF, GraphemeControl},
        {0xE1000, GraphemeOther},
        {0x10FFFF, GraphemeOther},
    };
    for (const Case &c : cases)
        EXPECT_EQ(GraphemeCategoryOf(c.cp), c.category) << std::hex << static_cast<unsigned long>(c.cp);
}

TEST(GraphemeCategories, FlatTableMatchesLookup) {
    // The flat array is read directly here, with no lookup function in between, so the build has
    // to come first.
    BuildDefaultCharacterClasses();
    EXPECT_EQ(GraphemeCategoryTable[0x0301], GraphemeExtend);
    EXPECT_EQ(GraphemeCategoryTable['\n'], GraphemeControl);
}

TEST(GraphemeCategories, BreakMasksKeepClustersTogether) {
    auto breaks = [](GraphemeCategory before, GraphemeCategory after) {
        // A set bit means a break. The mask sees just two categories, so a rule that depends on
        // earlier text, such as what stands before a joiner, has to be settled elsewhere.
        return (GraphemeBreakMasks[before] >> after) & 1;
    };
    EXPECT_FALSE(breaks(GraphemeOther, GraphemeExtend));
    EXPECT_FALSE(breaks(GraphemeOther, GraphemeZeroWidthJoiner));
    EXPECT_TRUE(breaks(GraphemeOther, GraphemeOther));
    EXPECT_FALSE(breaks(GraphemePrepend, GraphemeOther));
    EXPECT_FALSE(breaks(GraphemeHangulL, GraphemeHangulV));
    EXPECT_FALSE(breaks(GraphemeHangulLV, GraphemeHangulT));
    // Order matters: a trailing consonant ends its syllable, so a leading one after it starts a
    // new cluster.
    EXPECT_TRUE(breaks(GraphemeHangulT, GraphemeHangulL));
    EXPECT_FALSE(breaks(GraphemeZeroWidthJoiner, GraphemeExtendedPictographic));
    EXPECT_FALSE(breaks(GraphemeConjunctLinker, GraphemeConjunctConsonant));
    // An extending mark joins an ordinary character, but a control stays alone, so even a mark
    // after it begins a new cluster.
    EXPECT_TRUE(breaks(GraphemeControl, GraphemeExtend));
}

} // namespace
