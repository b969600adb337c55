#include "app/core/encoding/CodePageServices.h"

#include "app/core/encoding/EncodingTable.h"
#include "app/core/encoding/Utf8Validation.h"
#include "app/core/encoding/UtfConversion.h"
#include "document/text/Utf16Surrogates.h"
#include "platform/OsServices.h"

namespace Korvelin::App {

namespace {

std::optional<std::string> StrictBytes(unsigned codePage, std::u16string_view units) {
    const std::size_t needed =
        Tessera::Platform::Utf16ToMultiByte(static_cast<int>(codePage), units.data(), units.size(), nullptr, 0);
    if (needed == 0)
        return std::nullopt;
    std::string bytes(needed, '\0');
    Tessera::Platform::Utf16ToMultiByte(static_cast<int>(codePage), units.data(), units.size(), bytes.data(),
                                        bytes.size());
    return bytes;
}

// Length of the character starting at units[i]: 2 for a surrogate pair.
std::size_t CharacterUnits(std::u16string_view units, std::size_t i) {
    if (Tessera::Internal::IsLeadSurrogate(units[i]) && i + 1 < units.size() &&
        Tessera::Internal::IsTrailSurrogate(units[i + 1]))
        return 2;
    return 1;
}

constexpr char16_t PlaceholderUnit = u'?';

} // namespace

bool SystemCodePages::IsValidCodePage(unsigned codePage) const {
    if (codePage == CodePages::Utf8)
        return true;
    const char probe = 'A';
    return Tessera::Platform::MultiByteToUtf16(static_cast<int>(codePage), &probe, 1, nullptr, 0) > 0;
}

std::optional<std::u16string> SystemCodePages::ToUtf16(unsigned codePage, std::string_view bytes, bool strict) const {
    if (bytes.empty())
        return std::u16string();
    const int cp = static_cast<int>(codePage);
    const std::size_t needed = Tessera::Platform::MultiByteToUtf16(cp, bytes.data(), bytes.size(), nullptr, 0);
    if (needed == 0)
        return std::nullopt;
    std::u16string units(needed, u'\0');
    Tessera::Platform::MultiByteToUtf16(cp, bytes.data(), bytes.size(), units.data(), units.size());
    // The platform converts leniently; bytes are valid in the code page exactly
    // when the strict way back gives them again.
    if (strict) {
        const std::optional<std::string> back = StrictBytes(codePage, units);
        if (!back || *back != bytes)
            return std::nullopt;
    }
    return units;
}

std::optional<EncodedBytes> SystemCodePages::FromUtf16(unsigned codePage, std::u16string_view units) const {
    if (units.empty())
        return EncodedBytes{};
    if (std::optional<std::string> exact = StrictBytes(codePage, units))
        return EncodedBytes{.bytes = std::move(*exact), .lossy = false};
    // Character by character, a placeholder for each that has no exact form.
    const std::u16string_view placeholder(&PlaceholderUnit, 1);
    const std::optional<std::string> placeholderBytes = StrictBytes(codePage, placeholder);
    if (!placeholderBytes)
        return std::nullopt;
    EncodedBytes result{.bytes = {}, .lossy = true};
    for (std::size_t i = 0; i < units.size();) {
        const std::size_t n = CharacterUnits(units, i);
        if (std::optional<std::string> one = StrictBytes(codePage, units.substr(i, n)))
            result.bytes += *one;
        else
            result.bytes += *placeholderBytes;
        i += n;
    }
    return result;
}

std::optional<std::string> ConvertCodePageToUtf8(const CodePageServices &services, unsigned codePage,
                                                 std::string_view bytes, bool strict) {
    if (codePage == CodePages::Utf8) {
        if (IsValidUtf8(bytes))
            return std::string(bytes);
        if (strict)
            return std::nullopt;
    }
    std::optional<std::u16string> units = services.ToUtf16(codePage, bytes, strict);
    if (!units)
        return std::nullopt;
    return Utf16ToUtf8(*units);
}

std::optional<EncodedBytes> ConvertUtf8ToCodePage(const CodePageServices &services, unsigned codePage,
                                                  std::string_view text) {
    if (codePage == CodePages::Utf8) {
        if (!IsValidUtf8(text))
            return std::nullopt;
        return EncodedBytes{.bytes = std::string(text), .lossy = false};
    }
    const std::optional<std::u16string> units = Utf8ToUtf16(text);
    if (!units)
        return std::nullopt;
    return services.FromUtf16(codePage, *units);
}

} // namespace Korvelin::App
