// Whether a scheme's colour stands out from its background: the weighted
// brightness gap first, the summed channel gap when that falls short.
#include <gtest/gtest.h>

#include "SchemeTestSupport.h"
#include "schemes/styles/ColourContrast.h"

namespace KorvelinTests {
namespace {

TEST(ColourContrast, BrightnessGapThenChannelGap) {
    struct Case {
        const char *name;
        std::uint32_t candidate; // #RRGGBB
        std::uint32_t background;
        bool apart;
    };
    const Case cases[] = {
        // Brightness 1152 against 800, channels 144 apart: too close.
        {.name = "mid grey on dark grey", .candidate = 0x808080, .background = 0x505050, .apart = false},
        {.name = "white on white", .candidate = 0xFFFFFF, .background = 0xFFFFFF, .apart = false},
        {.name = "black on white", .candidate = 0x000000, .background = 0xFFFFFF, .apart = true},
        // Green 80 weighs 400 in the candidate: exactly the brightness gap.
        {.name = "brightness gap of 400", .candidate = 0x005000, .background = 0x000000, .apart = true},
        {.name = "brightness gap of 399", .candidate = 0x850000, .background = 0x000000, .apart = false},
        // Green weighs 5 in the candidate and 6 in the background.
        {.name = "green candidate on black", .candidate = 0x004B00, .background = 0x000000, .apart = false},
        {.name = "black candidate on green", .candidate = 0x000000, .background = 0x004B00, .apart = true},
        // Brightness 365 against 369 and 366: the channels decide.
        {.name = "channel gap of 400", .candidate = 0x0016FF, .background = 0x7B0000, .apart = true},
        {.name = "channel gap of 399", .candidate = 0x0016FF, .background = 0x7A0000, .apart = false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ColoursDifferEnough(ColourFromRgb(c.candidate), ColourFromRgb(c.background)), c.apart) << c.name;
}

} // namespace
} // namespace KorvelinTests
