// The two tables of names typed after a backslash and replaced by their
// character: LaTeX-style symbol names and emoji short names.
#pragma once

#include <cstdint>

namespace Tessera::Win32 {

// Names sorted and grouped by their first character, each followed by a
// space. Entry bits: 0-5 the name's length + 1, 6-11 its last character
// minus 33, 12-14 its second-to-last character minus 45 (names of three or
// more characters), 15-31 the value: a code point, or for the LaTeX table an
// index below 23 into its first entries, which hold two UTF-16 units.
struct ShortNameTable {
    const char *names;
    const std::uint32_t *entries;
    // By first character: where its names start in the text, and its
    // entries as first index (low half) and end index (high half).
    const std::uint16_t *bucketOffsets;
    const std::uint32_t *bucketRanges;
    char firstCharacter;
    int bucketCount;
};

extern const ShortNameTable latexShortNames;
extern const ShortNameTable emojiShortNames;

} // namespace Tessera::Win32
