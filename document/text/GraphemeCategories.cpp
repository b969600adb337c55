#include "document/text/GraphemeCategories.h"

#include "document/storage/RunLengthList.h"
#include "document/text/tables/UnicodeClassData.h"

#include <cassert>
#include <cstddef>

namespace Tessera::Internal {

namespace {

// Expanded on first use, so that every reader sees a filled table whichever
// of them comes first (a function-local static is initialised once, even
// when two threads arrive together).
const std::array<unsigned char, GraphemeFlatTableEnd> &Categories() {
    static const std::array<unsigned char, GraphemeFlatTableEnd> table = [] {
        std::array<unsigned char, GraphemeFlatTableEnd> expanded{};
        const std::size_t written =
            ExpandRunLengthList(UnicodeClassData::GraphemeCategoryRuns, UnicodeClassData::GraphemeCategoryRunsSize, 4,
                                expanded.data(), expanded.size());
        assert(written == expanded.size());
        (void)written;
        return expanded;
    }();
    return table;
}

} // namespace

const std::array<unsigned char, GraphemeFlatTableEnd> &GraphemeCategoryTable = Categories();

void ExpandGraphemeCategories() {
    (void)Categories();
}

GraphemeCategory GraphemeCategoryOf(char32_t codePoint) noexcept {
    using namespace GraphemeCategoryStages;
    if (codePoint < GraphemeFlatTableEnd)
        return static_cast<GraphemeCategory>(Categories()[codePoint]);
    if (codePoint > GraphemeStagesLast)
        return GraphemeOther;
    const std::size_t x = (static_cast<std::size_t>(Stage1[codePoint >> 12]) << 8) | (codePoint & 0xFFF);
    const std::size_t y = (static_cast<std::size_t>(Stage2[x >> 7]) << 6) | (x & 0x7F);
    const std::size_t z = (static_cast<std::size_t>(Stage3[y >> 3]) << 3) | (y & 7);
    return static_cast<GraphemeCategory>(Stage4[z]);
}

} // namespace Tessera::Internal
