// The per-byte facts about UTF-8 that every UTF-8 helper needs, in one
// 256-entry table so that a single lookup of a lead byte gives the length of
// its sequence, its UTF-16 width and the range its second byte must fall in.
#pragma once

#include <array>
#include <cstddef>

namespace Tessera::Internal {

// Bit layout of one entry:
//   bits 0-2  sequence length (1 for ASCII, stray trail bytes and bytes that
//             can never start a sequence; 2, 3 or 4 for leads). Bit 2 alone
//             marks a 4-byte lead, whose character takes two UTF-16 units.
//   bit 3     the byte is a trail byte (0x80-0xBF).
//   bits 4-7  range index: trail bytes 1 (0x80-0x8F), 2 (0x90-0x9F),
//             3 (0xA0-0xBF); leads 4 (0xC2-0xDF), 5 (0xE0), 6 (0xE1-0xEC,
//             0xEE-0xEF), 7 (0xED), 8 (0xF0), 9 (0xF1-0xF3), 10 (0xF4),
//             11 (0xC0, 0xC1, 0xF5-0xFF).
// The entries of bytes 0x00-0x3F double as the second-byte range table: the
// entry at (trail index << 4) + lead index has bit 6 set when that second
// byte may follow a 3-byte lead and bit 7 set when it may follow a 4-byte one.
inline constexpr unsigned char Utf8LengthMask = 0x07;
inline constexpr unsigned char Utf8TrailFlag = 0x08;
inline constexpr unsigned char Utf8FourByteFlag = 0x04;
inline constexpr unsigned char Utf8AllowedAfter3ByteLead = 0x40;
inline constexpr unsigned char Utf8AllowedAfter4ByteLead = 0x80;

namespace Utf8Detail {

constexpr unsigned RangeIndexOfByte(unsigned b) noexcept {
    if (b >= 0x80 && b <= 0x8F)
        return 1;
    if (b >= 0x90 && b <= 0x9F)
        return 2;
    if (b >= 0xA0 && b <= 0xBF)
        return 3;
    if (b >= 0xC2 && b <= 0xDF)
        return 4;
    if (b == 0xE0)
        return 5;
    if ((b >= 0xE1 && b <= 0xEC) || b == 0xEE || b == 0xEF)
        return 6;
    if (b == 0xED)
        return 7;
    if (b == 0xF0)
        return 8;
    if (b >= 0xF1 && b <= 0xF3)
        return 9;
    if (b == 0xF4)
        return 10;
    if (b >= 0xC0)
        return 11; // 0xC0, 0xC1 and 0xF5-0xFF
    return 0;
}

constexpr unsigned LengthOfByte(unsigned b) noexcept {
    if (b >= 0xC2 && b <= 0xDF)
        return 2;
    if (b >= 0xE0 && b <= 0xEF)
        return 3;
    if (b >= 0xF0 && b <= 0xF4)
        return 4;
    return 1;
}

// Whether a second byte of the given trail range may follow a lead of the
// given lead range (the well-formed UTF-8 table of the Unicode standard).
constexpr bool SecondByteAllowed(unsigned trailIndex, unsigned leadIndex) noexcept {
    switch (leadIndex) {
    case 5:
        return trailIndex == 3; // E0: A0-BF
    case 7:
        return trailIndex == 1 || trailIndex == 2; // ED: 80-9F
    case 8:
        return trailIndex == 2 || trailIndex == 3; // F0: 90-BF
    case 10:
        return trailIndex == 1; // F4: 80-8F
    case 6:
    case 9:
        return trailIndex >= 1 && trailIndex <= 3;
    default:
        return false;
    }
}

constexpr std::array<unsigned char, 256> MakeLeadByteTable() noexcept {
    std::array<unsigned char, 256> table{};
    for (unsigned b = 0; b < 256; b++) {
        unsigned entry = LengthOfByte(b) | (RangeIndexOfByte(b) << 4);
        if (b >= 0x80 && b <= 0xBF)
            entry |= Utf8TrailFlag;
        table[b] = static_cast<unsigned char>(entry);
    }
    for (unsigned trailIndex = 1; trailIndex <= 3; trailIndex++) {
        for (unsigned leadIndex = 5; leadIndex <= 10; leadIndex++) {
            if (!SecondByteAllowed(trailIndex, leadIndex))
                continue;
            const unsigned index = (trailIndex << 4) + leadIndex;
            table[index] = static_cast<unsigned char>(
                table[index] | (leadIndex <= 7 ? Utf8AllowedAfter3ByteLead : Utf8AllowedAfter4ByteLead));
        }
    }
    return table;
}

} // namespace Utf8Detail

inline constexpr std::array<unsigned char, 256> Utf8LeadByteTable = Utf8Detail::MakeLeadByteTable();

// Length (1-4) of the sequence that a byte starts.
constexpr unsigned Utf8SequenceLength(unsigned char byte) noexcept {
    return Utf8LeadByteTable[byte] & Utf8LengthMask;
}

constexpr bool IsUtf8TrailByte(unsigned char byte) noexcept {
    return (Utf8LeadByteTable[byte] & Utf8TrailFlag) != 0;
}

constexpr unsigned Utf8RangeIndex(unsigned char byte) noexcept {
    return Utf8LeadByteTable[byte] >> 4;
}

} // namespace Tessera::Internal
