/*
 * Finds the character for a typed name by walking one bucket of a packed table.
 * LookupShortNameCharacter picks the table and strips the colons, Lookup chooses the bucket by
 * first character, and Probe packs the key as the entries are packed, so that most mismatches fail
 * on one integer compare. The tables are constant, so no state is kept between calls.
 */
#include "win32/shortnames/ShortNames.h"

#include <cstring>

#include "base/text/Utf16Surrogates.h"
#include "win32/shortnames/ShortNameTables.h"

namespace Tessera::Win32 {

namespace {

constexpr std::uint32_t lengthMask = 0x3F;
constexpr std::uint32_t probeMask = 0x7FFF;
constexpr std::uint32_t pairLimit = 22;
constexpr std::uint32_t supplementaryStart = 0x10000;

// Needs a length of at least 1. For "pi" the length gives 3 and 'i' gives (105 - 33) << 6, masked
// to 0x200, so the probe is 0x203. The masks drop high bits, so different names can share a probe.
std::uint32_t Probe(const char *key, std::size_t length) noexcept {
    const auto last = static_cast<std::uint32_t>(static_cast<unsigned char>(key[length - 1]));
    std::uint32_t probe = static_cast<std::uint32_t>(length + 1) | (((last - 33) << 6) & 0xFC0);
    if (length > 2) {
        const auto second = static_cast<std::uint32_t>(static_cast<unsigned char>(key[length - 2]));
        probe |= ((second - 45) << 12) & 0x7000;
    }
    return probe;
}

std::uint32_t Lookup(const ShortNameTable &table, const char *key, std::size_t length) noexcept {
    if (length == 0)
        return 0;
    const int bucket = static_cast<unsigned char>(key[0]) - static_cast<unsigned char>(table.firstCharacter);
    if (bucket < 0 || bucket >= table.bucketCount)
        return 0;
    const std::uint32_t range = table.bucketRanges[bucket];
    if (range == 0)
        return 0;
    const std::uint32_t probe = Probe(key, length);
    std::size_t offset = table.bucketOffsets[bucket];
    for (std::uint32_t index = range & 0xFFFF; index < (range >> 16); index++) {
        const std::uint32_t entry = table.entries[index];
        // The bucket has already matched the first character, so the comparison starts at the
        // second.
        if ((entry & probeMask) == probe && std::memcmp(table.names + offset + 1, key + 1, length - 1) == 0) {
            const std::uint32_t value = entry >> 15;
            if (value <= pairLimit)
                return latexShortNames.entries[value];
            if (value >= supplementaryStart)
                return Internal::LeadSurrogateOf(value) | (std::uint32_t{Internal::TrailSurrogateOf(value)} << 16);
            return value;
        }
        // The stored length counts the trailing space, so this lands on the next name.
        offset += entry & lengthMask;
    }
    return 0;
}

} // namespace

bool IsShortNameCharacter(char c) noexcept {
    return (c >= '0' && c <= ':') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '!' || c == '(' ||
           c == ')' || c == '+' || c == '-' || c == '/' || c == '=' || c == '^' || c == '_';
}

std::uint32_t LookupShortNameCharacter(const char *name, std::size_t length) noexcept {
    if (!name || length == 0)
        return 0;
    if (name[0] == ':') {
        if (length < 2 || length > shortNameLimit)
            return 0;
        // ":tada:" and ":tada" both give the key "tada"; "::" gives an empty key, which Lookup
        // answers with 0.
        std::size_t keyLength = length - 1;
        if (name[length - 1] == ':')
            keyLength--;
        return Lookup(emojiShortNames, name + 1, keyLength);
    }
    if (length > latexNameLimit)
        return 0;
    return Lookup(latexShortNames, name, length);
}

} // namespace Tessera::Win32
