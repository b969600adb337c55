// The one decimal writer: signs, the ends of each range, and the choice of the
// signed or unsigned form by the argument's type.
#include "base/text/DecimalText.h"

#include "base/text/AsciiWidening.h"
#include "base/text/DecimalNumber.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

namespace {

using namespace Tessera::Internal;

TEST(DecimalText, WritesSignedAndUnsignedExtremes) {
    const struct {
        long long value;
        std::u16string_view text;
    } signedCases[] = {
        {0, u"0"},
        {7, u"7"},
        {-1, u"-1"},
        {10, u"10"},
        {-100, u"-100"},
        {INT_MAX, u"2147483647"},
        {INT_MIN, u"-2147483648"},
        {LLONG_MAX, u"9223372036854775807"},
        {LLONG_MIN, u"-9223372036854775808"},
    };
    for (const auto &c : signedCases)
        EXPECT_EQ(SignedDecimalText(c.value), c.text) << c.value;
    const struct {
        unsigned long long value;
        std::u16string_view text;
    } unsignedCases[] = {
        {0, u"0"},
        {65001, u"65001"},
        {UINT_MAX, u"4294967295"},
        {ULLONG_MAX, u"18446744073709551615"},
    };
    for (const auto &c : unsignedCases)
        EXPECT_EQ(UnsignedDecimalText(c.value), c.text) << c.value;
}

TEST(DecimalText, TypeChoosesTheForm) {
    // An unsigned value with the top bit set is never written as negative,
    // a negative narrow value never as a large unsigned one.
    EXPECT_EQ(DecimalText(UINT_MAX), u"4294967295");
    EXPECT_EQ(DecimalText(static_cast<std::uint16_t>(65535)), u"65535");
    EXPECT_EQ(DecimalText(static_cast<std::int16_t>(-32768)), u"-32768");
    EXPECT_EQ(DecimalText(-1L), u"-1");
    EXPECT_EQ(DecimalText(static_cast<std::size_t>(0)), u"0");
}

TEST(DecimalText, ReadsBackThroughTheDecimalReader) {
    for (const int value : {0, 1, -1, 42, -907, INT_MAX, INT_MIN})
        EXPECT_EQ(ParseDecimal(DecimalText(value)), value);
}

TEST(AsciiWidening, EachByteBecomesTheUnitOfItsValue) {
    EXPECT_EQ(FromAscii(""), u"");
    EXPECT_EQ(FromAscii("utf-8, x"), u"utf-8, x");
    // A byte above 0x7F is not sign-extended into a surrogate or a private-use unit.
    EXPECT_EQ(FromAscii("\xE9\xFF"), u"\u00E9\u00FF");
    EXPECT_EQ(FromAscii(std::string_view("a\0b", 3)), std::u16string(u"a\0b", 3));
}

} // namespace
