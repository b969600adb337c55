// Lead and trail bytes and character classes of a double-byte (DBCS) code
// page: 932 (Japanese), 936 (Simplified Chinese), 949 (Korean), 950
// (Traditional Chinese) and 1361 (Korean Johab). A document owns one table
// while its code page is one of these.
#pragma once

#include "document/text/CharacterClasses.h"

#include <array>
#include <cstddef>

namespace Tessera::Internal {

// Whether the byte can start a double-byte character in the code page (any
// code page other than 932, 936, 949 and 950 uses the Johab ranges).
bool IsLeadByteOfCodePage(int codePage, unsigned char byte) noexcept;

// Whether the byte can end a double-byte character in the code page.
bool IsTrailByteOfCodePage(int codePage, unsigned char byte) noexcept;

// True for the code pages that have a DbcsCharacterTable.
bool IsDbcsCodePage(int codePage) noexcept;

class DbcsCharacterTable {
public:
    static constexpr std::size_t FlagsOffset = 0;
    static constexpr std::size_t SingleByteClassesOffset = 256;
    static constexpr std::size_t DoubleByteClassesOffset = 512;
    static constexpr std::size_t Size = 512 + 0x8000; // 33,280 bytes
    static constexpr unsigned char LeadFlag = 1;
    static constexpr unsigned char TrailFlag = 2;

    // Fills the table for the code page (every code page other than 932,
    // 936, 949 and 950 is treated as Johab).
    void Fill(int codePage);

    int CodePage() const noexcept { return codePage; }
    bool IsLeadByte(unsigned char byte) const noexcept { return (bytes[FlagsOffset + byte] & LeadFlag) != 0; }
    bool IsTrailByte(unsigned char byte) const noexcept { return (bytes[FlagsOffset + byte] & TrailFlag) != 0; }
    CharacterClass SingleByteClass(unsigned char byte) const noexcept { return bytes[SingleByteClassesOffset + byte]; }
    // The class of a double-byte value (lead << 8 | trail); 0 outside 0x8000-0xFFFF.
    CharacterClass DoubleByteClass(unsigned value) const noexcept {
        if (value < 0x8000 || value > 0xFFFF)
            return CharacterClassSpace;
        return bytes[DoubleByteClassesOffset + (value - 0x8000)];
    }
    const std::array<unsigned char, Size> &Bytes() const noexcept { return bytes; }

private:
    int codePage = 0;
    std::array<unsigned char, Size> bytes{};
};

} // namespace Tessera::Internal
