/*
 * Reads a row's display name from a module's string table, falls back to the encoding table's
 * English names, and caches the short form for each row.
 */
#include "app/win32/files/EncodingNames.h"

#include "app/core/encoding/EncodingLookup.h"
#include "app/win32/base/AppProcess.h"
#include "app/win32/base/WideText.h"

#include <array>

namespace Korvelin::App {

std::wstring EncodingNameText(HINSTANCE module, EncodingRowIndex row) {
    if (!IsEncodingRow(row))
        return {};
    const EncodingRow &record = GetEncodingRow(row);
    const wchar_t *text = nullptr;
    // Length 0 asks for a read-only pointer into the resource itself.
    const int length = LoadStringW(module, record.textId, reinterpret_cast<LPWSTR>(&text), 0);
    // String table entries need not end in a null character, so the returned length bounds the
    // copy.
    if (length > 0 && text != nullptr)
        return std::wstring(text, static_cast<std::size_t>(length));
    std::wstring english(record.longName.begin(), record.longName.end());
    english += L';';
    english.append(record.shortName.begin(), record.shortName.end());
    return english;
}

const std::wstring &EncodingShortNameText(EncodingRowIndex row) {
    static std::array<std::wstring, EncodingRowCount> cache;
    static const std::wstring none;
    if (!IsEncodingRow(row))
        return none;
    // Nothing clears an entry, so it keeps the language of its first lookup; the array never
    // grows, so returned references stay valid.
    std::wstring &entry = cache[static_cast<std::size_t>(row)];
    if (entry.empty()) {
        const std::wstring text = EncodingNameText(Process().resourceInstance, row);
        entry = ToWide(ShortNameOfText(ToU16(text)));
    }
    return entry;
}

} // namespace Korvelin::App
