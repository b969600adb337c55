/*
 * Folds the case of text in three ways: byte by byte through a table, as UTF-8 through the shared
 * fold table, and as double-byte text through a table of pairs. Each converter starts from the
 * same ASCII byte folds. FoldText returns the length written, or 0 when the room is too small. The
 * byte and double-byte forms keep the length of the text, while UTF-8 folding may change it.
 */
#include "document/text/CaseConverter.h"

#include "base/text/AsciiCharacters.h"
#include "document/text/CaseConversionTable.h"
#include "document/text/DbcsCharacterTable.h"

#include <cassert>

namespace Tessera::Internal {

ByteFoldTable AsciiByteFoldTable() noexcept {
    ByteFoldTable table{};
    for (unsigned b = 0; b < table.size(); b++)
        table[b] = static_cast<unsigned char>(AsciiLowerOf(static_cast<int>(b)));
    return table;
}

TableCaseConverter::TableCaseConverter() noexcept : byteFolds(AsciiByteFoldTable()) {}

std::size_t TableCaseConverter::FoldText(char *out, std::size_t capacity, const char *in, std::size_t length) {
    if (capacity < length)
        return 0;
    for (std::size_t i = 0; i < length; i++)
        out[i] = static_cast<char>(byteFolds[static_cast<unsigned char>(in[i])]);
    return length;
}

Utf8CaseConverter::Utf8CaseConverter()
    : byteFolds(AsciiByteFoldTable()), foldTable(&CaseConversionTableOf(CaseConversion::Fold)) {}

std::size_t Utf8CaseConverter::FoldText(char *out, std::size_t capacity, const char *in, std::size_t length) {
    // A single byte is either ASCII or no complete character, so the byte table is enough. It also
    // fits a capacity of 1, where Convert would need room to spare.
    if (length == 1 && capacity > 0) {
        out[0] = static_cast<char>(byteFolds[static_cast<unsigned char>(in[0])]);
        return 1;
    }
    return foldTable->Convert(out, capacity, in, length);
}

DbcsCaseConverter::DbcsCaseConverter(const DbcsCharacterTable *characterTable_)
    : byteFolds(AsciiByteFoldTable()), characterTable(characterTable_),
      pairFolds(std::make_unique<std::array<unsigned char, 2>[]>(pairCount)) {
    assert(characterTable);
    // Every pair first folds to itself, split into lead and trail (0x8260 into 0x82 and 0x60), so
    // only pairs that differ need SetPairFold.
    for (std::size_t i = 0; i < pairCount; i++) {
        const std::size_t value = firstPair + i;
        pairFolds[i] = {static_cast<unsigned char>(value >> 8), static_cast<unsigned char>(value & 0xFF)};
    }
}

void DbcsCaseConverter::SetPairFold(unsigned value, unsigned char lead, unsigned char trail) noexcept {
    assert(value >= firstPair && value < firstPair + pairCount);
    pairFolds[value - firstPair] = {lead, trail};
}

unsigned DbcsCaseConverter::FoldedPair(unsigned value) const noexcept {
    assert(value >= firstPair && value < firstPair + pairCount);
    const auto &pair = pairFolds[value - firstPair];
    return (static_cast<unsigned>(pair[0]) << 8) | pair[1];
}

std::size_t DbcsCaseConverter::FoldText(char *out, std::size_t capacity, const char *in, std::size_t length) {
    // Folding keeps the length; without that much room nothing is written.
    if (capacity < length)
        return 0;
    std::size_t i = 0;
    while (i < length) {
        const auto lead = static_cast<unsigned char>(in[i]);
        // A lead byte at the very end, or one without a valid trail byte, is folded as a single
        // byte, and the byte after it is then examined on its own.
        if (i + 1 < length && characterTable->IsLeadByte(lead) &&
            characterTable->IsTrailByte(static_cast<unsigned char>(in[i + 1]))) {
            const unsigned value = (static_cast<unsigned>(lead) << 8) | static_cast<unsigned char>(in[i + 1]);
            // Pairs below firstPair have no entry, and the subtraction would wrap around; their
            // bytes go through the single-byte table instead.
            if (value >= firstPair) {
                const auto &pair = pairFolds[value - firstPair];
                out[i] = static_cast<char>(pair[0]);
                out[i + 1] = static_cast<char>(pair[1]);
                i += 2;
                continue;
            }
        }
        out[i] = static_cast<char>(byteFolds[lead]);
        i++;
    }
    return length;
}

} // namespace Tessera::Internal
