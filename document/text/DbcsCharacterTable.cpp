/*
 * Builds one flat byte array per code page: lead and trail flags, then single-byte classes, then
 * double-byte classes. Fill derives the flags from the range functions, takes the ASCII classes
 * from the shared defaults and expands the pair classes from a run list. It can be called again
 * for another code page, as it rewrites the whole array.
 */
#include "document/text/DbcsCharacterTable.h"

#include "document/storage/RunLengthList.h"
#include "document/text/tables/DbcsClassData.h"

#include <cassert>
#include <cstdint>

namespace Tessera::Internal {

bool IsLeadByteOfCodePage(int codePage, unsigned char byte) noexcept {
    switch (codePage) {
    // Bytes 0xA0 to 0xDF lie between the two lead ranges and stay single characters; Fill gives
    // them their own classes.
    case 932:
        return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
    case 936:
    case 949:
    case 950:
        return byte >= 0x81 && byte <= 0xFE;
    default: // Johab
        return (byte >= 0x84 && byte <= 0xD3) || (byte >= 0xD8 && byte <= 0xDE) || (byte >= 0xE0 && byte <= 0xF9);
    }
}

// Trail ranges overlap ASCII letters and the lead ranges, so a true result does not show that a
// byte is a trail byte. The caller must know that a lead byte precedes it.
bool IsTrailByteOfCodePage(int codePage, unsigned char byte) noexcept {
    switch (codePage) {
    case 932:
        return byte >= 0x40 && byte <= 0xFC && byte != 0x7F;
    case 936:
        return byte >= 0x40 && byte <= 0xFE && byte != 0x7F;
    case 949:
        return (byte >= 0x41 && byte <= 0x5A) || (byte >= 0x61 && byte <= 0x7A) || (byte >= 0x81 && byte <= 0xFE);
    case 950:
        return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0xA1 && byte <= 0xFE);
    default: // Johab
        return (byte >= 0x31 && byte <= 0x7E) || (byte >= 0x81 && byte <= 0xFE);
    }
}

// Callers need this test because the range functions and Fill treat an unknown code page as Johab
// instead of rejecting it.
bool IsDbcsCodePage(int codePage) noexcept {
    return codePage == 932 || codePage == 936 || codePage == 949 || codePage == 950 || codePage == 1361;
}

namespace {

// The run list of a code page's double-byte classes.
struct ClassRuns {
    const std::uint16_t *runs;
    std::size_t count;
};

ClassRuns DoubleByteRuns(int codePage) noexcept {
    using namespace DbcsClassData;
    switch (codePage) {
    case 932:
        return {Runs932, Runs932Size};
    case 936:
        return {Runs936, Runs936Size};
    case 949:
        return {Runs949, Runs949Size};
    case 950:
        return {Runs950, Runs950Size};
    default:
        return {Runs1361, Runs1361Size};
    }
}

} // namespace

void DbcsCharacterTable::Fill(int codePage_) {
    // The ASCII classes below are copied from the default array, which must be expanded first.
    BuildDefaultCharacterClasses();
    codePage = codePage_;
    // High bytes not assigned below keep 0, the space class, instead of a value from an earlier
    // code page.
    bytes.fill(0);

    for (unsigned b = 0; b < 256; b++) {
        const auto byte = static_cast<unsigned char>(b);
        unsigned char flags = 0;
        if (IsLeadByteOfCodePage(codePage, byte))
            flags |= LeadFlag;
        if (IsTrailByteOfCodePage(codePage, byte))
            flags |= TrailFlag;
        // A byte can carry both flags: 0x81 in code page 936 can lead or trail, so it stores 3.
        bytes[FlagsOffset + b] = flags;
    }

    unsigned char *single = bytes.data() + SingleByteClassesOffset;
    for (unsigned b = 0; b < 128; b++)
        single[b] = DefaultCodePointClasses[b];
    if (codePage == 932) {
        // Half-width katakana and their punctuation, and the vendor bytes.
        single[0xA0] = CharacterClassIdeographic;
        for (unsigned b = 0xA1; b <= 0xA5; b++)
            single[b] = CharacterClassPunctuation;
        for (unsigned b = 0xA6; b <= 0xDF; b++)
            single[b] = CharacterClassIdeographic;
        for (unsigned b = 0xFD; b <= 0xFF; b++)
            single[b] = CharacterClassIdeographic;
    } else if (codePage == 936) {
        single[0x80] = CharacterClassPunctuation; // the euro sign
    }

    const ClassRuns list = DoubleByteRuns(codePage);
    const std::size_t written = ExpandRunLengthList(list.runs, list.count, 3, bytes.data() + DoubleByteClassesOffset,
                                                    Size - DoubleByteClassesOffset);
    // The run list must cover all 0x8000 values from 0x8000 up. The class of 0x8140 lands at index
    // 512 + 0x140 = 832.
    assert(written == Size - DoubleByteClassesOffset);
    (void)written;
}

} // namespace Tessera::Internal
