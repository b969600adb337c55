#include "document/text/CodePageCaseFolds.h"

#include "document/text/CaseConversionTable.h"
#include "document/text/CaseConverter.h"
#include "document/text/CharacterClasses.h"
#include "document/text/DbcsCharacterTable.h"
#include "document/text/TextEncoding.h"
#include "document/text/UnicodeText.h"
#include "platform/OsServices.h"

#include <cassert>
#include <cstring>
#include <string_view>

namespace Tessera::Internal {

namespace {

// The one UTF-16 unit the bytes stand for in the code page, or 0 when they
// stand for none, several, or an unconvertible sequence.
char16_t SingleUnitOf(int codePage, const char *bytes, std::size_t length) {
    char16_t unit[2] = {};
    if (Platform::MultiByteToUtf16(codePage, bytes, length, unit, 2) != 1)
        return 0;
    return unit[0] == ReplacementCharacter ? 0 : unit[0];
}

// The fold of a unit as UTF-16 (at most 16 units); empty when it has none.
std::u16string_view FoldedUnits(char16_t unit, char16_t (&buffer)[16]) {
    const char *folded = FoldedTextOfCharacter(unit, CaseConversion::Fold);
    if (!folded)
        return {};
    const std::size_t n = DecodeUtf8ToUtf16(folded, buffer, std::size(buffer));
    return {buffer, n};
}

} // namespace

void AddAnsiCaseFolds(TableCaseConverter &converter) {
    for (unsigned b = 128; b < 256; b++) {
        const char byte = static_cast<char>(b);
        const char16_t unit = SingleUnitOf(0, &byte, 1);
        if (!unit)
            continue;
        char16_t buffer[16];
        const std::u16string_view folded = FoldedUnits(unit, buffer);
        if (folded.size() != 1)
            continue;
        char back[2] = {};
        if (Platform::Utf16ToMultiByte(0, folded.data(), 1, back, sizeof(back)) != 1)
            continue;
        const auto foldedByte = static_cast<unsigned char>(back[0]);
        if (foldedByte != b)
            converter.SetByteFold(static_cast<unsigned char>(b), foldedByte);
    }
}

void AddDbcsCaseFolds(DbcsCaseConverter &converter, int codePage) {
    const DbcsCharacterTable &table = *converter.CharacterTable();
    for (unsigned value = 0x8130; value < 0xFF00; value++) {
        if (table.DoubleByteClass(value) != CharacterClassWord)
            continue;
        const char bytes[2] = {static_cast<char>(value >> 8), static_cast<char>(value & 0xFF)};
        const char16_t unit = SingleUnitOf(codePage, bytes, 2);
        if (!unit)
            continue;
        char16_t buffer[16];
        const std::u16string_view folded = FoldedUnits(unit, buffer);
        if (folded.empty())
            continue;
        char back[3] = {};
        if (Platform::Utf16ToMultiByte(codePage, folded.data(), folded.size(), back, sizeof(back)) != 2)
            continue;
        converter.SetPairFold(value, static_cast<unsigned char>(back[0]), static_cast<unsigned char>(back[1]));
    }
}

std::unique_ptr<CaseConverter> CreateCaseConverterForCodePage(int codePage, const DbcsCharacterTable *dbcsTable) {
    if (codePage == Utf8CodePage)
        return std::make_unique<Utf8CaseConverter>();
    if (codePage != 0) {
        // A document has a double-byte table exactly while its code page is a
        // double-byte one; without it the ASCII table is all that is safe.
        assert(dbcsTable);
        if (!dbcsTable)
            return std::make_unique<TableCaseConverter>();
        auto converter = std::make_unique<DbcsCaseConverter>(dbcsTable);
        AddDbcsCaseFolds(*converter, codePage);
        return converter;
    }
    auto converter = std::make_unique<TableCaseConverter>();
    AddAnsiCaseFolds(*converter);
    return converter;
}

} // namespace Tessera::Internal
