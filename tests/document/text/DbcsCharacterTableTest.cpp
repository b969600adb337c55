/*
 * Checks the lead bytes, trail bytes and character classes of the double-byte code pages 932, 936,
 * 949, 950 and 1361. A table has to be filled for a code page before it is asked anything, and
 * filling it again replaces the contents. The byte predicates exist both as free functions and as
 * table lookups, and the tests hold both to the same ranges. A double-byte value carries its lead
 * byte in the high eight bits and its trail byte in the low eight.
 */
#include "document/text/DbcsCharacterTable.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace Tessera::Internal;

// The byte values of a predicate as a compact list of ranges, "81-9F E0-FC".
template <typename Predicate>
std::string Ranges(Predicate predicate) {
    std::string result;
    char buffer[16];
    // No step in the loop header: the body moves b by one on a miss and past the whole run on a
    // hit.
    for (int b = 0; b < 256;) {
        if (!predicate(static_cast<unsigned char>(b))) {
            b++;
            continue;
        }
        int last = b;
        // The bound is tested first; without it 256 would be cast to byte 0 and the run could wrap
        // round.
        while (last + 1 < 256 && predicate(static_cast<unsigned char>(last + 1)))
            last++;
        // A run of one byte is still written as a range, such as 80-80. The longest piece is six
        // characters and the terminator, which fits the buffer.
        std::snprintf(buffer, sizeof(buffer), "%s%02X-%02X", result.empty() ? "" : " ", b, last);
        result += buffer;
        b = last + 1;
    }
    return result;
}

TEST(DbcsCodePages, LeadAndTrailBytes) {
    struct Case {
        int codePage;
        const char *leads;
        const char *trails;
    };
    // Code page 0 expects the same ranges as 1361.
    const Case cases[] = {
        {932, "81-9F E0-FC", "40-7E 80-FC"},        {936, "81-FE", "40-7E 80-FE"},
        {949, "81-FE", "41-5A 61-7A 81-FE"},        {950, "81-FE", "40-7E A1-FE"},
        {1361, "84-D3 D8-DE E0-F9", "31-7E 81-FE"}, {0, "84-D3 D8-DE E0-F9", "31-7E 81-FE"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(Ranges([&](unsigned char b) { return IsLeadByteOfCodePage(c.codePage, b); }), c.leads) << c.codePage;
        EXPECT_EQ(Ranges([&](unsigned char b) { return IsTrailByteOfCodePage(c.codePage, b); }), c.trails)
            << c.codePage;
        DbcsCharacterTable table;
        table.Fill(c.codePage);
        EXPECT_EQ(Ranges([&](unsigned char b) { return table.IsLeadByte(b); }), c.leads) << c.codePage;
        EXPECT_EQ(Ranges([&](unsigned char b) { return table.IsTrailByte(b); }), c.trails) << c.codePage;
        // The first 256 entries hold nothing above the low two bits.
        for (int b = 0; b < 256; b++)
            EXPECT_EQ(table.Bytes()[static_cast<std::size_t>(b)] & ~3, 0);
    }
}

TEST(DbcsCharacterTable, SingleByteClasses) {
    struct Case {
        int codePage;
        unsigned char byte;
        CharacterClass cls;
    };
    // The same byte differs by code page: 0xA6 is a character of class 4 in 932, but a lead byte
    // in 949 and 950, where it gives 0 on its own.
    const Case cases[] = {
        {932, 'A', 3},  {932, '\n', 1}, {932, ' ', 0},  {932, 0x80, 0}, {932, 0xA0, 4},  {932, 0xA1, 2}, {932, 0xA5, 2},
        {932, 0xA6, 4}, {932, 0xDF, 4}, {932, 0xE0, 0}, {932, 0xFD, 4}, {932, 0xFF, 4},  {936, 0x80, 2}, {936, 0xA1, 0},
        {936, '_', 3},  {949, 0x80, 0}, {949, 0xA6, 0}, {950, 0xA6, 0}, {1361, 0xFF, 0},
    };
    for (const Case &c : cases) {
        DbcsCharacterTable table;
        table.Fill(c.codePage);
        EXPECT_EQ(table.CodePage(), c.codePage);
        EXPECT_EQ(table.SingleByteClass(c.byte), c.cls) << c.codePage << " " << std::hex << int(c.byte);
    }
}

TEST(DbcsCharacterTable, DoubleByteClasses) {
    struct Case {
        int codePage;
        unsigned value;
        CharacterClass cls;
    };
    // A trail byte outside the code page's ranges usually gives 0: 932 has no trail 0x7F, so
    // 0x817F is 0. In 950 that does not hold throughout: 0x817F and 0xC6FF are 4, while 0xA17F and
    // 0xFEFF are 0. An invalid lead byte, as in 0xA040 for 932, gives 0 too.
    const Case cases[] = {
        // 932: ideographic space, full stop, hiragana, full-width letter, kanji,
        // user-defined area (ideographs in Shift_JIS-2004), a value with no trail byte
        {932, 0x8140, 0},
        {932, 0x8142, 2},
        {932, 0x82A0, 4},
        {932, 0x8260, 3},
        {932, 0x889F, 4},
        {932, 0xF040, 4},
        {932, 0xF9FC, 4},
        {932, 0x817F, 0},
        {932, 0xA040, 0},
        {932, 0x7FFF, 0},
        // 936: user-defined rows are ideographic
        {936, 0xA1A1, 0},
        {936, 0xA1A2, 2},
        {936, 0xA3C1, 3},
        {936, 0xB0A1, 4},
        {936, 0x8140, 4},
        {936, 0xAAA1, 4},
        {936, 0xFEFE, 4},
        {936, 0x817F, 0},
        {936, 0xFF40, 0},
        // 949
        {949, 0xA1A1, 0},
        {949, 0xA1A2, 2},
        {949, 0xA3C1, 3},
        {949, 0xB0A1, 4},
        {949, 0x8141, 4},
        {949, 0xC9A1, 4},
        {949, 0xFEFE, 4},
        {949, 0xC9A0, 0},
        {949, 0xA2E8, 0},
        {949, 0x8160, 0},
        // 950: user-defined and undefined values are ideographic
        {950, 0xA140, 0},
        {950, 0xA141, 2},
        {950, 0xA2CF, 3},
        {950, 0xA440, 4},
        {950, 0x8140, 4},
        {950, 0x8862, 4},
        {950, 0x817F, 4},
        {950, 0xC6FF, 4},
        {950, 0xF9FF, 4},
        {950, 0xA17F, 0},
        {950, 0xA0A1, 4},
        {950, 0xC6A1, 4},
        {950, 0xFEFF, 0},
        // Johab
        {1361, 0x8861, 4},
        {1361, 0x8442, 4},
        {1361, 0xD931, 0},
        {1361, 0xD831, 4},
        {1361, 0xD891, 4},
        {1361, 0xD880, 0},
        {1361, 0xDA31, 2},
        {1361, 0x8041, 0},
    };
    for (const Case &c : cases) {
        DbcsCharacterTable table;
        table.Fill(c.codePage);
        EXPECT_EQ(table.DoubleByteClass(c.value), c.cls) << c.codePage << " " << std::hex << c.value;
    }
}

TEST(DbcsCharacterTable, RefillReplacesContents) {
    DbcsCharacterTable table;
    table.Fill(932);
    table.Fill(949);
    // Under 932 this byte had class 4, so a leftover from the first fill would show here.
    EXPECT_EQ(table.SingleByteClass(0xA6), 0);
    EXPECT_FALSE(table.IsLeadByte(0x80));
    // 0xFE is a lead byte in 949 but not in 932, whose leads end at 0xFC.
    EXPECT_TRUE(table.IsLeadByte(0xFE));
    EXPECT_EQ(table.DoubleByteClass(0x1234), 0);
    // The size after two fills shows that the second one overwrites and does not append.
    EXPECT_EQ(table.Bytes().size(), 33280u);
}

} // namespace
