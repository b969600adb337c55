/*
 * Scans a section's lines in order and returns the first match, so a later duplicate of a key has
 * no effect.
 */
#include "schemes/customize/IniValueLookup.h"

#include "document/text/CaseInsensitive.h"

namespace Korvelin::Schemes {

std::optional<std::u16string> FindIniValue(const IniLines &lines, std::u16string_view key, std::size_t capacity) {
    for (const std::u16string &line : lines) {
        const std::size_t equals = line.find(u'=');
        if (equals == std::u16string::npos)
            continue;
        const std::u16string_view name = TrimBlanks(std::u16string_view(line).substr(0, equals));
        if (!Tessera::Internal::EqualsIgnoringCase(name, key))
            continue;
        const std::u16string_view value = TrimBlanks(std::u16string_view(line).substr(equals + 1));
        // The cut comes after trimming, and an empty value is returned as an empty string, unlike
        // an absent key.
        return std::u16string(value.substr(0, capacity));
    }
    return std::nullopt;
}

} // namespace Korvelin::Schemes
