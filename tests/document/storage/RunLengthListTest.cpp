/*
 * Checks how ExpandRunLengthList unpacks entries, run length above valueBits low bits of value,
 * into one byte per position. Expand prints the output as text, and a case table compares it with
 * the expected string.
 */
#include "document/storage/RunLengthList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Tessera::Internal;

namespace {

// Values written as digits so that an expansion reads as a string.
std::string Expand(const std::vector<std::uint16_t> &entries, unsigned valueBits, std::size_t size) {
    std::vector<unsigned char> out(size, 9);
    const std::size_t written = ExpandRunLengthList(entries.data(), entries.size(), valueBits, out.data(), size);
    std::string s;
    // Positions at or past the returned count print as '.', so a short count shows in the string.
    // Values above 9 run on in ASCII: category 13 becomes '0' + 13, which is '='.
    for (std::size_t i = 0; i < size; i++)
        s += static_cast<char>(i < written ? '0' + out[i] : '.');
    return s;
}

} // namespace

TEST(RunLengthList, ExpandsRunsEndToEnd) {
    struct Case {
        const char *name;
        std::vector<std::uint16_t> entries;
        unsigned valueBits;
        std::size_t size;
        const char *expected;
    };
    const Case cases[] = {
        // (length << 3) | class
        {"class runs", {(2 << 3) | 3, (1 << 3) | 0, (3 << 3) | 4}, 3, 6, "330444"},
        {"an empty run writes nothing", {(2 << 3) | 1, (0 << 3) | 5, (1 << 3) | 2}, 3, 3, "112"},
        // (length << 4) | category: the fourth value bit belongs to the value
        {"category runs", {(1 << 4) | 13, (2 << 4) | 8}, 4, 3, "=88"},
        {"runs short of the table leave the rest", {(2 << 3) | 2}, 3, 4, "22.."},
        {"no runs", {}, 3, 2, ".."},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Expand(c.entries, c.valueBits, c.size), c.expected) << c.name;
}
