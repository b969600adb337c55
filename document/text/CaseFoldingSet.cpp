/*
 * Looks up one bit per code point, from a flat bitmap for low values and through a block index
 * above them.
 */
#include "document/text/CaseFoldingSet.h"

#include "document/text/tables/CaseFoldingSetData.h"

namespace Tessera::Internal {

bool IsCaseFoldingCodePoint(char32_t codePoint) noexcept {
    if (codePoint < CaseFoldingLowLimit)
        return (CaseFoldingLowBits[codePoint >> 5] >> (codePoint & 31)) & 1;
    if (codePoint > CaseFoldingLast)
        return false;
    const std::uint32_t *block = CaseFoldingBlocks[CaseFoldingBlockIndex[codePoint >> 8]];
    // A low byte of 0x9E picks word 4, bit 30.
    return (block[(codePoint & 0xFF) >> 5] >> (codePoint & 31)) & 1;
}

} // namespace Tessera::Internal
