/*
 * Checks a store of string keys and values: what a write reports, how a value reads back as text
 * or as a number, and what a lookup yields for a key that was never stored. Each test builds its
 * own set, and the number cases build one per value, so nothing carries over.
 */
#include "lexers/framework/PropertySet.h"

#include <cstdint>
#include <cstring>

#include <gtest/gtest.h>

namespace Tessera::Internal::PropertySetTests {
namespace {

bool Store(PropertySet &set, const char *key, const char *value) {
    return set.Store(key, std::strlen(key), value, std::strlen(value));
}

TEST(PropertySetTest, StoreReportsChanges) {
    PropertySet set;
    EXPECT_TRUE(Store(set, "fold", "1"));
    EXPECT_FALSE(Store(set, "fold", "1"));
    EXPECT_TRUE(Store(set, "fold", "10"));
    EXPECT_TRUE(Store(set, "Fold", "10")); // keys are case-sensitive
    EXPECT_EQ(set.Count(), 2u);
    EXPECT_TRUE(Store(set, "fold", ""));
    EXPECT_FALSE(Store(set, "fold", ""));
    EXPECT_STREQ(set.Lookup(4, "fold"), "");
    // A stored empty value counts as present and parses as 0; the fallback 7 is for missing keys.
    EXPECT_EQ(set.LookupNumber("fold", 4, 7), 0);
}

TEST(PropertySetTest, LookupNumberParsesLikeAtoi) {
    struct Case {
        const char *value;
        int expected;
    };
    // Leading blanks are skipped, reading stops at the first non-digit, and 99999999999 is clamped
    // to the largest int. The smallest int is written as a subtraction because 2147483648 does not
    // fit an int.
    const Case cases[] = {
        {"1", 1},
        {"  42", 42},
        {"-3", -3},
        {"+5x", 5},
        {"x5", 0},
        {"", 0},
        {"\t\n7", 7},
        {"12 34", 12},
        {"99999999999", 0x7FFFFFFF},
        {"-2147483648", -2147483647 - 1},
    };
    for (const Case &c : cases) {
        PropertySet set;
        Store(set, "lexer.lang", c.value);
        EXPECT_EQ(set.LookupNumber("lexer.lang", 10, 99), c.expected) << c.value;
    }
}

TEST(PropertySetTest, MissingKeys) {
    PropertySet set;
    Store(set, "fold", "1");
    EXPECT_STREQ(set.Lookup(10, "lexer.lang"), "");
    EXPECT_EQ(set.LookupNumber("lexer.lang", 10, 7), 7);
    // A key is matched by its whole length.
    EXPECT_STREQ(set.Lookup(3, "fol"), "");
    EXPECT_STREQ(set.Lookup(4, "fold"), "1");
}

TEST(PropertySetTest, ShortValuesCanBeReadAsOneWord) {
    // Some lexers read the first four bytes of a value as a 32-bit word.
    PropertySet set;
    Store(set, "lexer.lang", "A");
    const char *value = set.Lookup(10, "lexer.lang");
    std::uint32_t word = 0;
    // Needs four readable bytes even for a one-character or missing value. Expecting 'A' in the
    // low byte assumes a little-endian machine.
    std::memcpy(&word, value, 4);
    EXPECT_EQ(word & 0xFF, static_cast<std::uint32_t>('A'));
    EXPECT_EQ(word >> 8, 0u);
    const char *missing = set.Lookup(4, "none");
    std::memcpy(&word, missing, 4);
    EXPECT_EQ(word, 0u);
}

} // namespace
} // namespace Tessera::Internal::PropertySetTests
