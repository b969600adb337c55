// The one decimal reader: blanks, signs, overflow and garbage.
#include "base/text/DecimalNumber.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>

namespace {

using namespace Tessera::Internal;

TEST(DecimalNumber, ReadsBlanksSignDigitsAndSaturates) {
    struct Case {
        std::u16string_view text;
        std::optional<int> value;
        std::size_t end; // where reading stopped, when a number was read
        bool saturated = false;
    } const cases[] = {
        {u"42", 42, 2},
        {u"007", 7, 3},
        {u"0", 0, 1},
        // Blanks before the number: any ASCII white space.
        {u" 42", 42, 3},
        {u"\t\r\n\v\f 42", 42, 8},
        // Signs.
        {u"-7", -7, 2},
        {u"+3", 3, 2},
        {u" -5", -5, 3},
        {u"-0", 0, 2},
        // Reading stops at the first character that is no digit.
        {u"42abc", 42, 2},
        {u"12 34", 12, 2},
        {u"1,2", 1, 1},
        {u"3.9", 3, 1},
        // Overflow saturates at the ends of the int range, and the reading says so.
        {u"2147483647", INT_MAX, 10},
        {u"2147483648", INT_MAX, 10, true},
        {u"99999999999", INT_MAX, 11, true},
        {u"-2147483648", INT_MIN, 11},
        {u"-2147483649", INT_MIN, 11, true},
        {u"-99999999999999999999999", INT_MIN, 24, true},
        {u"000000000000000000001", 1, 21},
        // Nothing without a digit after the blanks and the sign.
        {u"", std::nullopt, 0},
        {u"   ", std::nullopt, 0},
        {u"abc", std::nullopt, 0},
        {u"-", std::nullopt, 0},
        {u"+-1", std::nullopt, 0},
        {u"- 1", std::nullopt, 0},
        {u"x42", std::nullopt, 0},
        // Only ASCII blanks and digits count.
        {u"\u00A042", std::nullopt, 0},
        {u"\uFF14\uFF12", std::nullopt, 0},
        {u"\u3000"
         u"5",
         std::nullopt, 0},
    };
    for (const Case &c : cases) {
        const std::string name(c.text.begin(), c.text.end());
        const std::optional<DecimalReading> reading = ReadDecimal(c.text);
        EXPECT_EQ(ParseDecimal(c.text), c.value) << name;
        ASSERT_EQ(reading.has_value(), c.value.has_value()) << name;
        if (reading) {
            EXPECT_EQ(reading->value, *c.value) << name;
            EXPECT_EQ(reading->end, c.end) << name;
            EXPECT_EQ(reading->saturated, c.saturated) << name;
        }
        // A byte text of the same ASCII reads the same.
        if (std::all_of(c.text.begin(), c.text.end(), [](char16_t unit) { return unit < 0x80; })) {
            const std::optional<DecimalReading> bytes = ReadDecimal(std::string_view(name));
            EXPECT_EQ(ParseDecimal(std::string_view(name)), c.value) << name;
            ASSERT_EQ(bytes.has_value(), c.value.has_value()) << name;
            if (bytes) {
                EXPECT_EQ(bytes->end, c.end) << name;
                EXPECT_EQ(bytes->saturated, c.saturated) << name;
            }
        }
    }
}

TEST(DecimalNumber, BytesBeyondAsciiAreNeitherBlanksNorDigits) {
    for (const std::string_view text : {"\xC2\xA0"
                                        "42",
                                        "\xEF\xBC\x94",
                                        "\xA0"
                                        "5",
                                        "\x85"
                                        "7"})
        EXPECT_EQ(ParseDecimal(text), std::nullopt);
}

} // namespace
