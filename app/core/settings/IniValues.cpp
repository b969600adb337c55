/*
 * Turns an ini value into a number, a flag or a text, and decides what must happen to the ini file
 * before a write. The readers take a pointer so that null can stand for an absent key, and they
 * hand back the caller's fallback instead of reporting an error.
 */
#include "app/core/settings/IniValues.h"

#include "base/text/DecimalNumber.h"

namespace Korvelin::App {

const std::array<std::uint8_t, IniSeedSize> IniSeed = {
    0xFF, 0xFE, '[', 0, 'K', 0, 'o', 0, 'r', 0, 'v', 0, 'e', 0, 'l', 0, 'i', 0, 'n', 0, ']', 0, '\r', 0, '\n', 0,
};

int ReadIniInt(const std::u16string *value, int fallback) noexcept {
    if (!value)
        return fallback;
    return Tessera::Internal::ParseDecimal(*value).value_or(fallback);
}

bool ReadIniBool(const std::u16string *value, bool fallback) noexcept {
    if (!value || value->empty())
        return fallback;
    if ((*value)[0] == u'1')
        return true;
    if ((*value)[0] == u'0')
        return false;
    return fallback;
}

std::u16string ReadIniText(const std::u16string *value, std::u16string_view fallback, std::size_t maxUnits) {
    if (!value || value->empty())
        return std::u16string(fallback);
    return value->substr(0, maxUnits);
}

IniPreparation DecideIniPreparation(std::u16string_view path, const IniFileFacts &facts) noexcept {
    if (path.empty())
        return IniPreparation::Refuse;
    if (facts.exists) {
        if (facts.readOnly || facts.directory)
            return IniPreparation::Refuse;
        if (!IniNeedsSeed(facts.size))
            return IniPreparation::Ready;
    }
    // Reached by a missing file and also by an existing one of zero or one byte, since neither
    // holds content to keep.
    return IniPreparation::WriteSeed;
}

} // namespace Korvelin::App
