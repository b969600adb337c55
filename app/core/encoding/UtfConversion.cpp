/*
 * Converts between UTF-8 and UTF-16 only after checking that the input is well formed, and moves
 * UTF-16 units to and from file bytes in either byte order. The byte functions check nothing, so
 * unpaired surrogates pass through them and are refused only by Utf16ToUtf8. The overloads that
 * return a value wrap those that fill a caller's buffer.
 */
#include "app/core/encoding/UtfConversion.h"

#include "app/core/encoding/Utf8Validation.h"
#include "document/text/UnicodeText.h"

#include <utility>

namespace Korvelin::App {

std::optional<std::u16string> Utf8ToUtf16(std::string_view bytes) {
    std::u16string units;
    if (!Utf8ToUtf16(bytes, units))
        return std::nullopt;
    return units;
}

bool Utf8ToUtf16(std::string_view bytes, std::u16string &units) {
    if (!IsValidUtf8(bytes))
        return false;
    units.resize(Tessera::Internal::Utf16LengthOfUtf8(bytes));
    // Cuts units to the count the decoder reports, so no unwritten tail remains.
    units.resize(Tessera::Internal::DecodeUtf8ToUtf16(bytes, units.data(), units.size()));
    return true;
}

std::optional<std::string> Utf16ToUtf8(std::u16string_view units) {
    if (!Tessera::Internal::IsWellFormedUtf16(units))
        return std::nullopt;
    return Tessera::Internal::Utf8StringFromWide(units);
}

std::u16string Utf16FromBytes(std::string_view bytes, bool bigEndian) {
    // The division drops an odd last byte, which keeps 2 * i + 1 in range: 5 bytes give 2 units.
    std::u16string units(bytes.size() / 2, u'\0');
    for (std::size_t i = 0; i < units.size(); i++) {
        // Without the unsigned cast, a byte such as 0xE9 could sign-extend and spoil the other
        // half.
        const auto first = static_cast<unsigned char>(bytes[2 * i]);
        const auto second = static_cast<unsigned char>(bytes[2 * i + 1]);
        units[i] =
            bigEndian ? static_cast<char16_t>((first << 8) | second) : static_cast<char16_t>(first | (second << 8));
    }
    return units;
}

std::string BytesFromUtf16(std::u16string_view units, bool bigEndian) {
    std::string bytes;
    BytesFromUtf16(units, bigEndian, bytes);
    return bytes;
}

void BytesFromUtf16(std::u16string_view units, bool bigEndian, std::string &bytes) {
    bytes.resize(units.size() * 2);
    for (std::size_t i = 0; i < units.size(); i++) {
        const char low = static_cast<char>(units[i] & 0xFF);
        const char high = static_cast<char>(units[i] >> 8);
        bytes[2 * i] = bigEndian ? high : low;
        bytes[2 * i + 1] = bigEndian ? low : high;
    }
}

void SwapBytePairs(std::string &bytes) noexcept {
    // Testing i + 1 avoids size() - 1, which would wrap on an empty string.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
        std::swap(bytes[i], bytes[i + 1]);
}

} // namespace Korvelin::App
