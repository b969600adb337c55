#include "app/core/settings/IniValues.h"

#include <limits>

namespace Korvelin::App {

const std::array<std::uint8_t, IniSeedSize> IniSeed = {
    0xFF, 0xFE, '[', 0, 'K', 0, 'o', 0, 'r', 0, 'v', 0, 'e', 0, 'l', 0, 'i', 0, 'n', 0, ']', 0, '\r', 0, '\n', 0,
};

std::optional<int> ParseLeadingInt(std::u16string_view text) noexcept {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    if (i >= text.size() || text[i] < u'0' || text[i] > u'9')
        return std::nullopt;
    constexpr std::int64_t limit = static_cast<std::int64_t>(std::numeric_limits<int>::max()) + 1;
    std::int64_t magnitude = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        magnitude = magnitude * 10 + (text[i] - u'0');
        if (magnitude > limit)
            magnitude = limit;
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    return static_cast<int>(value);
}

int ReadIniInt(const std::u16string *value, int fallback) noexcept {
    if (!value)
        return fallback;
    return ParseLeadingInt(*value).value_or(fallback);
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
    return IniPreparation::WriteSeed;
}

} // namespace Korvelin::App
