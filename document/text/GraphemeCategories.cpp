#include "document/text/GraphemeCategories.h"

#include "document/storage/RunLengthList.h"
#include "document/text/tables/UnicodeClassData.h"

#include <cassert>
#include <cstddef>

namespace Tessera::Internal {

namespace {

std::array<unsigned char, GraphemeFlatTableEnd> graphemeCategories{};

} // namespace

const std::array<unsigned char, GraphemeFlatTableEnd> &GraphemeCategoryTable = graphemeCategories;

void ExpandGraphemeCategories() {
    const std::size_t written =
        ExpandRunLengthList(UnicodeClassData::GraphemeCategoryRuns, UnicodeClassData::GraphemeCategoryRunsSize, 4,
                            graphemeCategories.data(), graphemeCategories.size());
    assert(written == graphemeCategories.size());
    (void)written;
}

GraphemeCategory GraphemeCategoryOf(char32_t codePoint) noexcept {
    using namespace GraphemeCategoryStages;
    if (codePoint < GraphemeFlatTableEnd)
        return static_cast<GraphemeCategory>(graphemeCategories[codePoint]);
    if (codePoint > GraphemeStagesLast)
        return GraphemeOther;
    const std::size_t x = (static_cast<std::size_t>(Stage1[codePoint >> 12]) << 8) | (codePoint & 0xFFF);
    const std::size_t y = (static_cast<std::size_t>(Stage2[x >> 7]) << 6) | (x & 0x7F);
    const std::size_t z = (static_cast<std::size_t>(Stage3[y >> 3]) << 3) | (y & 7);
    return static_cast<GraphemeCategory>(Stage4[z]);
}

} // namespace Tessera::Internal
