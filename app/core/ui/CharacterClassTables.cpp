/*
 * Holds the character classes of the upper 128 byte values for a set of ANSI code pages, and the
 * text shown after folded lines. The classes are written as hex text and unpacked into byte tables
 * at compile time, so a lookup at run time is a search for the code page followed by a shift and a
 * mask. The fold text is chosen by the document's code page first and by the ANSI code page after
 * that.
 */
#include "app/core/ui/CharacterClassTables.h"

#include <string_view>

#include "document/text/TextEncoding.h"

namespace Korvelin::App {

namespace {

// The hex text must hold two digits for each of the 32 table bytes, 64 in all; a shorter one would
// be read past its end, which stops the compile-time unpacking.
struct PackedClassRow {
    int codePage;
    std::string_view hex;
};

constexpr PackedClassRow PackedClassRows[] = {
    {.codePage = 1250, .hex = "22AAB8FFA8AAB8FFECAEBAE2EAAEBEFBFFFFFFFFFFBFFFFFFFFFFFFFFFBFFFBF"},
    {.codePage = 1251, .hex = "EFAABAFFABAAB8FFFCAEBBE2FAAFBBFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF"},
    {.codePage = 1252, .hex = "E2AABB33A8AABAF3A8AABAA2FAAEBEBFFFFFFFFFFFBFFFFFFFFFFFFFFFBFFFFF"},
    {.codePage = 1253, .hex = "E2AA8800A8AA8800B8AA8AA2FAAEBFFFFFFFFFFFCFFFFFFFFFFFFFFFFFFFFF3F"},
    {.codePage = 1254, .hex = "E2AABB03A8AABAC3A8AABAA2FAAEBEBFFFFFFFFFFFBFFFFFFFFFFFFFFFBFFFFF"},
    {.codePage = 1255, .hex = "E2AA8B00A8AA8A00A8AAAAA2FAAEAEBFFFFFFFEFBEBF0200FFFFFFFFFFFF3F00"},
    {.codePage = 1256, .hex = "EEAABBFFABAABBC3A8AABAA2FAAEAEBFFFFFFFFFFFBFFFFFFFFFFFFFFFBFFFC3"},
    {.codePage = 1257, .hex = "22AA88B8A8AA8828A0A2BBE2FAAEBFFFFFFFFFFFFFBFFFFFFFFFFFFFFFBFFFBF"},
    {.codePage = 1258, .hex = "E2AA8B03A8AA8AC3A8AABAA2FAAEBEBFFFFFFFFFFFBFFFFFFFFFFFFFFFBFFFEF"},
    {.codePage = 874, .hex = "02080000A8AA0000FCFFFFFFFFFFFFFFFFFFFFFFFFFF3F80FFFFFFBFFFFFAF00"},
};
constexpr std::size_t PackedClassRowCount = std::size(PackedClassRows);

// Takes 0-9 and capital A-F and checks nothing, so the rows have to be written in capitals: 'A'
// gives 65 - 65 + 10 = 10.
constexpr int HexDigit(char c) {
    return c <= '9' ? c - '0' : c - 'A' + 10;
}

constexpr std::array<PackedClasses, PackedClassRowCount> DecodeRows() {
    std::array<PackedClasses, PackedClassRowCount> tables{};
    for (std::size_t row = 0; row < PackedClassRowCount; ++row) {
        for (std::size_t i = 0; i < PackedClassBytes; ++i) {
            const std::string_view hex = PackedClassRows[row].hex;
            // The first digit of a pair is the high half of the byte, so "2A" becomes 2 * 16 + 10
            // = 42.
            tables[row][i] = static_cast<std::uint8_t>(HexDigit(hex[2 * i]) * 16 + HexDigit(hex[2 * i + 1]));
        }
    }
    return tables;
}

// Keeps the order of the packed rows; the lookup relies on this when it uses a row's index for its
// table.
constexpr auto PackedTables = DecodeRows();

struct FoldDotsRow {
    int codePage;
    std::string_view dots;
};

constexpr FoldDotsRow FoldDotsRows[] = {
    {.codePage = 932, .dots = "\xA5\xA5\xA5"},
    {.codePage = 936, .dots = "\xA1\xA4\xA1\xA4\xA1\xA4"},
    {.codePage = 949, .dots = "\xA1\xA4\xA1\xA4\xA1\xA4"},
    {.codePage = 950, .dots = "\xA1\x50\xA1\x50\xA1\x50"},
    {.codePage = 1361, .dots = "\xD9\x34\xD9\x34\xD9\x34"},
    {.codePage = Tessera::Internal::Utf8CodePage, .dots = "\xC2\xB7\xC2\xB7\xC2\xB7"},
};

constexpr std::string_view AnsiMiddleDots = "\xB7\xB7\xB7";
constexpr std::string_view FullStops = "...";

} // namespace

// The pointer leads into a constant table that lasts as long as the program, so callers may keep
// it and must not free it.
const PackedClasses *PackedClassesForAnsiCodePage(int codePage) noexcept {
    for (std::size_t row = 0; row < PackedClassRowCount; ++row) {
        if (PackedClassRows[row].codePage == codePage)
            return &PackedTables[row];
    }
    return nullptr;
}

int PackedClassOf(const PackedClasses &table, int byte) noexcept {
    const int index = byte - 0x80;
    // Bytes below 0x80, and values outside a byte's range, get class 0 instead of reading outside
    // the table.
    if (index < 0 || index >= 128)
        return 0;
    // Byte 0x86 has index 6: table byte 6 / 4 = 1, shifted right by 2 * (6 % 4) = 4 bits, and the
    // mask keeps the two bits of its class.
    return (table[static_cast<std::size_t>(index / 4)] >> (2 * (index % 4))) & 3;
}

std::string FoldDisplayText(int documentCodePage, int ansiCodePage) {
    // This table goes first because these documents need their own byte sequence whatever the ANSI
    // code page is.
    for (const FoldDotsRow &row : FoldDotsRows) {
        if (row.codePage == documentCodePage)
            return std::string(row.dots);
    }
    // Code page 874 has packed classes but lies outside this range, so it gets the full stops.
    if (ansiCodePage >= 1250 && ansiCodePage <= 1258)
        return std::string(AnsiMiddleDots);
    return std::string(FullStops);
}

} // namespace Korvelin::App
