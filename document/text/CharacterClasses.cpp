/*
 * Supplies default classes from two sources: a flat array for the BMP, expanded at run time, and
 * staged constant tables for higher code points. The array must be built before it is read, since
 * until then its entries are zero, which means space. After the build it is only read, so lookups
 * take no lock.
 */
#include "document/text/CharacterClasses.h"

#include "document/storage/RunLengthList.h"
#include "document/text/GraphemeCategories.h"
#include "document/text/tables/UnicodeClassData.h"

#include <atomic>
#include <cassert>

namespace Tessera::Internal {

namespace {

std::array<CharacterClass, 0x10000> defaultClasses{};
std::atomic<bool> classesBuilt{false};

void ExpandDefaultClasses() {
    const std::size_t written =
        ExpandRunLengthList(UnicodeClassData::DefaultClassRuns, UnicodeClassData::DefaultClassRunsSize, 3,
                            defaultClasses.data(), defaultClasses.size());
    assert(written == defaultClasses.size());
    (void)written;
    // The run list follows the general categories; these three differ from theirs.
    defaultClasses['\n'] = CharacterClassLineEnd;
    defaultClasses['\r'] = CharacterClassLineEnd;
    defaultClasses['_'] = CharacterClassWord;
}

} // namespace

const std::array<CharacterClass, 0x10000> &DefaultCodePointClasses = defaultClasses;

void BuildDefaultCharacterClasses() {
    // A function-local static is initialised exactly once, even when two
    // threads arrive together.
    static const bool built = [] {
        ExpandDefaultClasses();
        ExpandGraphemeCategories();
        // Stored last, with release order: a thread whose acquire load sees true also sees both
        // expansions finished.
        classesBuilt.store(true, std::memory_order_release);
        return true;
    }();
    (void)built;
}

bool DefaultCharacterClassesBuilt() noexcept {
    return classesBuilt.load(std::memory_order_acquire);
}

CharacterClass SupplementaryCharacterClassOf(char32_t codePoint) noexcept {
    using namespace SupplementaryClassStages;
    // Turning away BMP values here also keeps the subtraction below from wrapping around.
    if (codePoint < 0x10000 || codePoint > SupplementaryClassLast)
        return CharacterClassSpace;
    // Stage1 has one entry per 2,048 code points counted from 0x10000, so U+1F600 gives i = 0xF600
    // and reads entry 30.
    const char32_t i = codePoint - 0x10000;
    const std::size_t x = (static_cast<std::size_t>(Stage1[i >> 11]) << 8) | (codePoint & 0x7FF);
    const std::size_t y = (static_cast<std::size_t>(Stage2[x >> 6]) << 6) | (x & 0x3F);
    const std::size_t z = (static_cast<std::size_t>(Stage3[y >> 3]) << 3) | (y & 7);
    return Stage4[z];
}

} // namespace Tessera::Internal
