/*
 * Checks that a bit field within a line state clamps values on packing and ignores neighbouring
 * bits on reading.
 */
#include "lexers/framework/LineStateField.h"

#include <gtest/gtest.h>

namespace Tessera::Internal::LineStateFieldTests {
namespace {

TEST(LineStateFieldTest, ValuesAreHeldWithinTheField) {
    constexpr LineStateField field{.shift = 4, .bits = 8};
    static_assert(field.Largest() == 255);
    EXPECT_EQ(field.Pack(0), 0);
    EXPECT_EQ(field.Pack(255), 0xFF0);
    EXPECT_EQ(field.Pack(256), 0xFF0); // one past the largest value stays the largest
    EXPECT_EQ(field.Pack(-3), 0);
    EXPECT_EQ(field.Read(0x7FFFFFFF), 255);
    EXPECT_EQ(field.Read(0x0000A5F), 0xA5);
    EXPECT_EQ(field.Raised(254), 255);
    EXPECT_EQ(field.Raised(255), 255);
    // Bits 16 to 30 leave the sign bit clear. 0x12345 is clamped to 0x7FFF, not cut down to its
    // low bits, 0x2345.
    constexpr LineStateField top{.shift = 16, .bits = 15};
    EXPECT_EQ(top.Pack(0x12345), 0x7FFF0000);
    EXPECT_EQ(top.Read(top.Pack(40)), 40);
}

} // namespace
} // namespace Tessera::Internal::LineStateFieldTests
