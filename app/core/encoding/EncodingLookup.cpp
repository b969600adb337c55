/*
 * Maps names, code pages and stored settings to rows of the encoding table and back. The table is
 * constant; what varies per process comes in through EncodingEnvironment, so the same input can
 * give another row on another system. Code page searches go through FirstRowWithCodePage, and name
 * lookups pass IsRowAvailable before a row is returned.
 */
#include "app/core/encoding/EncodingLookup.h"

#include "app/core/encoding/CodePageServices.h"

#include <array>
#include <string>

namespace Korvelin::App {

namespace {

// The small numbers rows 0-7 are stored as, indexed by the stored value.
constexpr std::array<EncodingRowIndex, 8> RowOfSmallSetting = {0, 2, 3, 6, 7, 1, 4, 5};
// The inverse, indexed by row.
constexpr std::array<int, 8> SmallSettingOfRow = {0, 5, 1, 2, 6, 7, 3, 4};

// Multi-byte ANSI code pages the component edits as such.
constexpr std::array<unsigned, 6> DocumentAnsiCodePages = {932, 936, 949, 950, 1361, CodePages::Utf8};

// Without services no code page counts as valid, which leaves only the built-in rows available.
bool SystemHasCodePage(unsigned codePage, const EncodingEnvironment &env) {
    return env.services && env.services->IsValidCodePage(codePage);
}

} // namespace

unsigned RowCodePage(EncodingRowIndex row, const EncodingEnvironment &env) {
    if (!IsEncodingRow(row))
        return 0;
    if (row == EncodingRows::Ansi)
        return env.ansiCodePage;
    if (row == EncodingRows::Oem)
        return env.oemCodePage;
    return GetEncodingRow(row).codePage;
}

unsigned AnsiDocumentCodePage(unsigned ansiCodePage) {
    for (const unsigned cp : DocumentAnsiCodePages) {
        if (cp == ansiCodePage)
            return cp;
    }
    // A single-byte code page such as 1252 ends here, while 932 is returned as itself.
    return 0;
}

unsigned DocumentCodePage(EncodingRowIndex row, const EncodingEnvironment &env) {
    return RowHas(row, EncodingFlag::Ansi) ? AnsiDocumentCodePage(env.ansiCodePage) : CodePages::Utf8;
}

bool IsRowAvailable(EncodingRowIndex row, const EncodingEnvironment &env) {
    if (!IsEncodingRow(row))
        return false;
    return RowHas(row, EncodingFlag::BuiltIn) || SystemHasCodePage(RowCodePage(row, env), env);
}

EncodingRowIndex FirstRowWithCodePage(unsigned codePage) {
    // Starting past the first rows keeps their stored 0 and 1 from matching as code pages. Code
    // page 65001 finds row 6, never the BOM variant in row 7.
    for (EncodingRowIndex row = EncodingRows::FirstCodePageSearchRow; row < EncodingRowCount; row++) {
        if (GetEncodingRow(row).codePage == codePage)
            return row;
    }
    return NoEncodingRow;
}

// "Windows-1252" becomes ",windows1252," and finds row 10. The first identifier of a row has no
// comma before it, so matching relies on the later aliases, which must be stored in lower case
// without '-' or '_'.
EncodingRowIndex FindEncodingByName(std::string_view name, const EncodingEnvironment &env) {
    // The key is enclosed in commas so that it matches whole aliases only.
    std::string key = ",";
    for (const char ch : name) {
        if (ch == '-' || ch == '_')
            continue;
        key += (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch - 'A' + 'a') : ch;
    }
    key += ',';
    for (EncodingRowIndex row = 0; row < EncodingRowCount; row++) {
        // The first matching row decides: if it is unavailable, the search ends without trying
        // later rows.
        if (GetEncodingRow(row).identifiers.find(key) != std::string_view::npos)
            return IsRowAvailable(row, env) ? row : NoEncodingRow;
    }
    return NoEncodingRow;
}

EncodingRowIndex GetAnsiEncodingRow(const EncodingEnvironment &env) {
    if (env.ansiCodePage == CodePages::Utf8)
        return EncodingRows::Utf8;
    if (!env.loadAsciiAsUtf8 && !env.loadAnsiAsUtf8)
        return EncodingRows::Ansi;
    // With either setting on, ANSI text gets an explicit row: 1252 gives row 10, and a code page
    // outside the table gives NoEncodingRow.
    return FirstRowWithCodePage(env.ansiCodePage);
}

EncodingRowIndex EncodingRowFromSetting(int value, const EncodingEnvironment &env) {
    // UTF-7 is stored as its row number, 8, just past the small settings; without this test it
    // would be taken for a code page.
    if (value == EncodingRows::Utf7)
        return EncodingRows::Utf7;
    if (value >= 0 && value < static_cast<int>(RowOfSmallSetting.size()))
        return RowOfSmallSetting[static_cast<std::size_t>(value)];
    if (value < 0)
        return EncodingRows::Utf8;
    const auto codePage = static_cast<unsigned>(value);
    // A stored code page that this system lacks falls back to ANSI, as does one without a row.
    if (!SystemHasCodePage(codePage, env))
        return EncodingRows::Ansi;
    const EncodingRowIndex row = FirstRowWithCodePage(codePage);
    return row == NoEncodingRow ? EncodingRows::Ansi : row;
}

int EncodingSettingFromRow(EncodingRowIndex row) {
    if (row >= 0 && row < static_cast<int>(SmallSettingOfRow.size()))
        return SmallSettingOfRow[static_cast<std::size_t>(row)];
    if (row == EncodingRows::Utf7)
        return EncodingRows::Utf7;
    // An invalid row is stored as the UTF-8 setting, 3, which reads back as row 6.
    if (!IsEncodingRow(row))
        return SmallSettingOfRow[EncodingRows::Utf8];
    return static_cast<int>(GetEncodingRow(row).codePage);
}

std::u16string_view ShortNameOfText(std::u16string_view text) {
    const std::size_t semicolon = text.find(u';');
    // "UTF-8;" fails the second test and keeps its semicolon, so the name does not become empty.
    if (semicolon != std::u16string_view::npos && semicolon + 1 < text.size())
        text = text.substr(semicolon + 1);
    return text.substr(0, ShortNameCapacity);
}

std::string_view GetEncodingShortName(EncodingRowIndex row) {
    return IsEncodingRow(row) ? GetEncodingRow(row).shortName : std::string_view();
}

} // namespace Korvelin::App
