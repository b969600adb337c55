/*
 * Maps code points to grapheme categories: those below GraphemeFlatTableEnd are read from a flat
 * table, which stays all zero until ExpandGraphemeCategories has filled it from run-length data,
 * and higher ones go through chained stage tables.
 */
#include "document/GraphemeCategories.h"

#include "document/UnicodeClassData.h"

#include <cassert>
#include <cstddef>

namespace Tessera::Internal {

namespace {

std::array<unsigned char, GraphemeFlatTableEnd> graphemeCategories{};

} // namespace

const std::array<unsigned char, GraphemeFlatTableEnd> &GraphemeCategoryTable = graphemeCategories;

void ExpandGraphemeCategories() {
    std::size_t cp = 0;
    for (const std::uint16_t entry : UnicodeClassData::GraphemeCategoryRuns) {
        // The upper 12 bits hold the run length and the low 4 the category: 0x0123 gives 18 code
        // points category 3.
        const std::size_t length = entry >> 4;
        const auto category = static_cast<unsigned char>(entry & 15);
        assert(cp + length <= graphemeCategories.size());
        for (std::size_t k = 0; k < length; k++)
            graphemeCategories[cp + k] = category;
        cp += length;
    }
    // Runs that stop short would leave the table's tail at zero.
    assert(cp == graphemeCategories.size());
}

GraphemeCategory GraphemeCategoryOf(char32_t codePoint) noexcept {
    using namespace GraphemeCategoryStages;
    if (codePoint < GraphemeFlatTableEnd)
        return static_cast<GraphemeCategory>(graphemeCategories[codePoint]);
    // Must come before the Stage1 read, whose index grows with the code point.
    if (codePoint > GraphemeStagesLast)
        return GraphemeOther;
    const std::size_t x = (static_cast<std::size_t>(Stage1[codePoint >> 12]) << 8) | (codePoint & 0xFFF);
    const std::size_t y = (static_cast<std::size_t>(Stage2[x >> 7]) << 6) | (x & 0x7F);
    const std::size_t z = (static_cast<std::size_t>(Stage3[y >> 3]) << 3) | (y & 7);
    return static_cast<GraphemeCategory>(Stage4[z]);
}

} // namespace Tessera::Internal
