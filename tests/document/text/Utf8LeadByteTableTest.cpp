/*
 * Checks a packed UTF-8 table with one entry per byte value. One test walks all 256 bytes for
 * sequence length, trail flag and range index. The other checks the second-byte rules, which share
 * the entries below 0x40 by using their top two bits.
 */
#include "document/text/Utf8LeadByteTable.h"

#include <gtest/gtest.h>

namespace {

using namespace Tessera::Internal;

TEST(Utf8LeadByteTable, LengthTrailFlagAndRangeIndexPerByte) {
    struct Case {
        unsigned first, last, length, trail, range;
    };
    const Case cases[] = {
        {0x00, 0x7F, 1, 0, 0},  {0x80, 0x8F, 1, 1, 1},  {0x90, 0x9F, 1, 1, 2}, {0xA0, 0xBF, 1, 1, 3},
        {0xC0, 0xC1, 1, 0, 11}, {0xC2, 0xDF, 2, 0, 4},  {0xE0, 0xE0, 3, 0, 5}, {0xE1, 0xEC, 3, 0, 6},
        {0xED, 0xED, 3, 0, 7},  {0xEE, 0xEF, 3, 0, 6},  {0xF0, 0xF0, 4, 0, 8}, {0xF1, 0xF3, 4, 0, 9},
        {0xF4, 0xF4, 4, 0, 10}, {0xF5, 0xFF, 1, 0, 11},
    };
    for (const Case &c : cases) {
        for (unsigned b = c.first; b <= c.last; b++) {
            // Bits 0-2 hold the length, bit 3 the trail flag and bits 4-7 the range index, so 0xE0
            // must read 0x53: length 3, no trail flag, range 5.
            const unsigned entry = Utf8LeadByteTable[b];
            EXPECT_EQ(entry & 7u, c.length) << std::hex << b;
            EXPECT_EQ((entry >> 3) & 1u, c.trail) << std::hex << b;
            // Bytes 0x00-0x3F carry the second-byte table in bits 6-7.
            if (b >= 0x40) {
                EXPECT_EQ(entry >> 4, c.range) << std::hex << b;
            }
        }
    }
}

TEST(Utf8LeadByteTable, SecondByteRangesFollowWellFormedTable) {
    // Which trail ranges (1: 80-8F, 2: 90-9F, 3: A0-BF) each lead range allows.
    struct Case {
        unsigned leadIndex;
        bool allowed[4];
        unsigned char bit;
    };
    const Case cases[] = {
        {5, {false, false, false, true}, Utf8AllowedAfter3ByteLead},  // E0
        {6, {false, true, true, true}, Utf8AllowedAfter3ByteLead},    // E1-EC, EE-EF
        {7, {false, true, true, false}, Utf8AllowedAfter3ByteLead},   // ED
        {8, {false, false, true, true}, Utf8AllowedAfter4ByteLead},   // F0
        {9, {false, true, true, true}, Utf8AllowedAfter4ByteLead},    // F1-F3
        {10, {false, true, false, false}, Utf8AllowedAfter4ByteLead}, // F4
    };
    for (const Case &c : cases) {
        for (unsigned trail = 1; trail <= 3; trail++) {
            // The index is the trail range times 16 plus the lead range. ED (7) followed by A0-BF
            // (3) gives 0x37, where the 3-byte bit must be clear because that pair would begin a
            // surrogate.
            const unsigned entry = Utf8LeadByteTable[(trail << 4) + c.leadIndex];
            EXPECT_EQ((entry & c.bit) != 0, c.allowed[trail]) << c.leadIndex << "/" << trail;
            EXPECT_EQ(entry & 0x3Fu, 1u); // otherwise an ordinary ASCII entry
            const unsigned other =
                c.bit == Utf8AllowedAfter3ByteLead ? Utf8AllowedAfter4ByteLead : Utf8AllowedAfter3ByteLead;
            EXPECT_EQ(entry & other, 0u);
        }
    }
    // No other entry carries the range bits.
    int flagged = 0;
    for (unsigned b = 0; b < 0x40; b++)
        flagged += (Utf8LeadByteTable[b] & 0xC0) != 0;
    // One term per lead range from 5 to 10, each counting its allowed trail ranges: 12 entries.
    EXPECT_EQ(flagged, 1 + 3 + 2 + 2 + 3 + 1);
}

} // namespace
