// Expanding the compact run lists that the static class and category tables
// are stored as: each 16-bit entry is one run, its value in the low bits and
// its length in the bits above them, the runs laid end to end.
#pragma once

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>

namespace Tessera::Internal {

// Writes the runs of entries[0, count) to output from index 0 and returns the
// number of values written. valueBits is the width of the value field (3 for
// character classes, 4 for grapheme categories). A run that would pass
// outputSize is cut there, so a damaged list never writes outside the table.
inline std::size_t ExpandRunLengthList(const std::uint16_t *entries, std::size_t count, unsigned valueBits,
                                       unsigned char *output, std::size_t outputSize) noexcept {
    const unsigned valueMask = (1u << valueBits) - 1u;
    std::size_t at = 0;
    for (std::size_t k = 0; k < count; k++) {
        const std::size_t length = entries[k] >> valueBits;
        assert(length <= outputSize - at);
        const std::size_t fits = std::min(length, outputSize - at);
        std::fill_n(output + at, fits, static_cast<unsigned char>(entries[k] & valueMask));
        at += fits;
    }
    return at;
}

} // namespace Tessera::Internal
