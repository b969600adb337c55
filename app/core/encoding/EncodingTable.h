// The file encodings the editor reads and writes: one constant record per
// encoding row, the flag bits that steer conversion, and the fixed rows.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "document/text/TextEncoding.h"

namespace Korvelin::App {

// A document's encoding is a row of the table; NoEncodingRow means none.
using EncodingRowIndex = int;
inline constexpr EncodingRowIndex NoEncodingRow = -1;
inline constexpr int EncodingRowCount = 92;

namespace EncodingFlag {
inline constexpr std::uint16_t Ansi = 0x0001;          // held in the ANSI document code page
inline constexpr std::uint16_t Utf8 = 0x0002;          // UTF-8
inline constexpr std::uint16_t Utf8Signature = 0x0004; // EF BB BF written on save
inline constexpr std::uint16_t Utf16 = 0x0008;         // UTF-16
inline constexpr std::uint16_t BigEndian = 0x0010;     // big-endian byte order
inline constexpr std::uint16_t Utf16Mark = 0x0020;     // byte-order mark written on save
inline constexpr std::uint16_t CodePage = 0x0040;      // converted through its code page
inline constexpr std::uint16_t ReloadSource = 0x0080;  // offered when reloading with a chosen encoding
inline constexpr std::uint16_t Stateful7Bit = 0x0100;  // converted even when the file holds only 7-bit bytes
// A built-in row, available whatever code pages the system has.
inline constexpr std::uint16_t BuiltIn = Ansi | Utf8 | Utf8Signature | Utf16 | BigEndian | Utf16Mark;
// A forced row that a load takes without detection when the file is not 7-bit.
inline constexpr std::uint16_t ForcedWithoutDetection = Ansi | CodePage;
// A row converted through its code page on load.
inline constexpr std::uint16_t ConvertedOnLoad = CodePage | Stateful7Bit;
// A row that carries a signature.
inline constexpr std::uint16_t Signature = Utf8Signature | Utf16Mark;
} // namespace EncodingFlag

// The fixed rows.
namespace EncodingRows {
inline constexpr EncodingRowIndex Ansi = 0;
inline constexpr EncodingRowIndex Oem = 1;
inline constexpr EncodingRowIndex Utf16LeBom = 2;
inline constexpr EncodingRowIndex Utf16BeBom = 3;
inline constexpr EncodingRowIndex Utf16Le = 4;
inline constexpr EncodingRowIndex Utf16Be = 5;
inline constexpr EncodingRowIndex Utf8 = 6;
inline constexpr EncodingRowIndex Utf8Bom = 7;
inline constexpr EncodingRowIndex Utf7 = 8;
// Rows searched when a code page is turned into a row.
inline constexpr EncodingRowIndex FirstCodePageSearchRow = 6;
} // namespace EncodingRows

// Code pages with a meaning of their own.
namespace CodePages {
inline constexpr unsigned AnsiPlaceholder = 0; // row 0: replaced by the process's ANSI code page
inline constexpr unsigned OemPlaceholder = 1;  // row 1: replaced by the process's OEM code page
inline constexpr unsigned Utf7 = 65000;
inline constexpr unsigned Utf8 = Tessera::Internal::Utf8CodePage;
inline constexpr unsigned Latin1 = 28591;
inline constexpr unsigned Windows1252 = 1252;
inline constexpr unsigned Latin5 = 28599;
inline constexpr unsigned Windows1254 = 1254;
inline constexpr unsigned Gb18030 = 54936;
} // namespace CodePages

// The signatures written before the text.
namespace Signatures {
inline constexpr std::string_view Utf8 = "\xEF\xBB\xBF";
inline constexpr std::string_view Utf16LittleEndian = "\xFF\xFE";
inline constexpr std::string_view Utf16BigEndian = "\xFE\xFF";
} // namespace Signatures

// One encoding: how its bytes become the component's text and back, and the
// names the user and the files may use for it.
struct EncodingRow {
    unsigned codePage = 0;
    std::uint16_t flags = 0;
    std::uint16_t textId = 0;     // string-table text "long name;short name"
    std::string_view longName;    // the English long name
    std::string_view shortName;   // the English short name, at most 31 characters
    std::string_view identifiers; // canonical identifier, then lookup aliases; each ends in ','

    bool Has(std::uint16_t mask) const { return (flags & mask) != 0; }
};

extern const std::array<EncodingRow, EncodingRowCount> EncodingTable;

inline bool IsEncodingRow(EncodingRowIndex row) {
    return row >= 0 && row < EncodingRowCount;
}

// The row's record; row must be a valid index.
inline const EncodingRow &GetEncodingRow(EncodingRowIndex row) {
    return EncodingTable[static_cast<std::size_t>(row)];
}

// Whether the row has any of the flags (false for no row).
inline bool RowHas(EncodingRowIndex row, std::uint16_t mask) {
    return IsEncodingRow(row) && GetEncodingRow(row).Has(mask);
}

inline bool IsUtf16Row(EncodingRowIndex row) {
    return RowHas(row, EncodingFlag::Utf16);
}

} // namespace Korvelin::App
