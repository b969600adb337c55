/*
 * Converts strings and numbers to and from the little-endian bytes of registry values, and adds a
 * typed read and a caseless search. Only ReadString touches a store, the one it is given.
 */
#include "app/core/integration/RegistryStore.h"

#include "document/text/CaseInsensitive.h"

namespace Korvelin::App {

RegistryValue StringValue(std::u16string_view text) {
    RegistryValue value{.type = RegistryType::String, .data = {}};
    if (text.empty())
        return value;
    value.data.reserve((text.size() + 1) * 2);
    for (const char16_t unit : text) {
        // Low byte first: the letter A (0x0041) is stored as 41 00.
        value.data.push_back(static_cast<std::uint8_t>(unit & 0xFF));
        value.data.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    value.data.push_back(0);
    value.data.push_back(0);
    return value;
}

RegistryValue DwordValue(std::uint32_t number) {
    RegistryValue value{.type = RegistryType::Dword, .data = {}};
    // Lowest byte first, so 1 becomes 01 00 00 00.
    for (int shift = 0; shift < 32; shift += 8)
        value.data.push_back(static_cast<std::uint8_t>((number >> shift) & 0xFF));
    return value;
}

std::u16string StringOf(const RegistryValue &value) {
    std::u16string text;
    // Stepping by whole units drops an odd last byte, and data without a terminator is read to its
    // end.
    for (std::size_t i = 0; i + 1 < value.data.size(); i += 2) {
        const auto unit = static_cast<char16_t>(value.data[i] | (value.data[i + 1] << 8));
        if (unit == u'\0')
            break;
        text.push_back(unit);
    }
    return text;
}

std::optional<std::u16string> ReadString(RegistryStore &store, RegistryRoot root, std::u16string_view key,
                                         std::u16string_view name) {
    const std::optional<RegistryValue> value = store.Read(root, key, name);
    if (!value || value->type != RegistryType::String)
        return std::nullopt;
    return StringOf(*value);
}

bool ContainsIgnoringCase(std::u16string_view text, std::u16string_view fragment) {
    // An empty fragment occurs in every text, even an empty one.
    if (fragment.empty())
        return true;
    // Adding on the left keeps the unsigned sizes from wrapping when the fragment is longer than
    // the text; the loop then does not run.
    for (std::size_t at = 0; at + fragment.size() <= text.size(); at++) {
        if (Tessera::Internal::EqualsIgnoringCase(text.substr(at, fragment.size()), fragment))
            return true;
    }
    return false;
}

} // namespace Korvelin::App
