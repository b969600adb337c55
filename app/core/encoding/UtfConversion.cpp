#include "app/core/encoding/UtfConversion.h"

#include "app/core/encoding/Utf8Validation.h"
#include "document/text/UnicodeText.h"
#include "document/text/Utf16Surrogates.h"

#include <utility>

namespace Korvelin::App {

std::optional<std::u16string> Utf8ToUtf16(std::string_view bytes) {
    if (!IsValidUtf8(bytes))
        return std::nullopt;
    std::u16string units;
    units.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto *s = reinterpret_cast<const unsigned char *>(bytes.data() + i);
        const unsigned length = s[0] < 0x80 ? 1 : s[0] < 0xE0 ? 2 : s[0] < 0xF0 ? 3 : 4;
        const char32_t cp = Tessera::Internal::DecodeUtf8Unchecked(s, length);
        if (cp >= Tessera::Internal::FirstSupplementaryCodePoint) {
            units.push_back(Tessera::Internal::LeadSurrogateOf(cp));
            units.push_back(Tessera::Internal::TrailSurrogateOf(cp));
        } else {
            units.push_back(static_cast<char16_t>(cp));
        }
        i += length;
    }
    return units;
}

std::optional<std::string> Utf16ToUtf8(std::u16string_view units) {
    std::string bytes;
    bytes.reserve(units.size() + units.size() / 2);
    for (std::size_t i = 0; i < units.size(); i++) {
        char32_t cp = units[i];
        if (Tessera::Internal::IsSurrogate(cp)) {
            if (!Tessera::Internal::IsLeadSurrogate(cp) || i + 1 >= units.size() ||
                !Tessera::Internal::IsTrailSurrogate(units[i + 1]))
                return std::nullopt;
            cp = Tessera::Internal::CombineSurrogates(cp, units[i + 1]);
            i++;
        }
        char encoded[Tessera::Internal::Utf8MaxBytesPerCharacter + 1];
        const std::size_t length = Tessera::Internal::EncodeCodePointUtf8(cp, encoded);
        bytes.append(encoded, length);
    }
    return bytes;
}

std::u16string Utf16FromBytes(std::string_view bytes, bool bigEndian) {
    std::u16string units(bytes.size() / 2, u'\0');
    for (std::size_t i = 0; i < units.size(); i++) {
        const auto first = static_cast<unsigned char>(bytes[2 * i]);
        const auto second = static_cast<unsigned char>(bytes[2 * i + 1]);
        units[i] =
            bigEndian ? static_cast<char16_t>((first << 8) | second) : static_cast<char16_t>(first | (second << 8));
    }
    return units;
}

std::string BytesFromUtf16(std::u16string_view units, bool bigEndian) {
    std::string bytes(units.size() * 2, '\0');
    for (std::size_t i = 0; i < units.size(); i++) {
        const char low = static_cast<char>(units[i] & 0xFF);
        const char high = static_cast<char>(units[i] >> 8);
        bytes[2 * i] = bigEndian ? high : low;
        bytes[2 * i + 1] = bigEndian ? low : high;
    }
    return bytes;
}

void SwapBytePairs(std::string &bytes) noexcept {
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
        std::swap(bytes[i], bytes[i + 1]);
}

} // namespace Korvelin::App
