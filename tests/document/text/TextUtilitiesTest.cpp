/*
 * Checks two text helpers: a C-string copy returned as an owning pointer, and a line-end
 * conversion run over a table of texts, modes and results.
 */
#include "document/text/TextUtilities.h"

#include <gtest/gtest.h>

namespace {

using namespace Tessera::Internal;

TEST(TextUtilities, CopyCString) {
    // Null and empty input both give null, so a caller cannot tell them apart.
    EXPECT_EQ(CopyCString(nullptr), nullptr);
    EXPECT_EQ(CopyCString(""), nullptr);
    const auto copy = CopyCString("abc");
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(copy.get(), "abc");
}

TEST(TextUtilities, ConvertTextLineEnds) {
    using namespace std::string_literals;
    struct Case {
        std::string text;
        int mode;
        std::string expected;
    };
    // "\n\r" counts as two line ends, so mode 1 turns it into two CRs.
    const Case cases[] = {
        {"a\r\nb\rc", 2, "a\nb\nc"},
        {"a\nb", 0, "a\r\nb"},
        {"a\r\nb\n\rc", 1, "a\rb\r\rc"},
        {"\r\n\r\n", 0, "\r\n\r\n"},
        {"a\n", 7, "a\n"},
        {"\r", 0, "\r\n"},
        {"ab\0cd\n"s, 0, "ab"}, // copying stops at a NUL byte
        {"", 0, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ConvertTextLineEnds(c.text, c.mode), c.expected) << testing::PrintToString(c.text) << " " << c.mode;
}

} // namespace
