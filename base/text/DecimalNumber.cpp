/*
 * One template reads both byte and UTF-16 texts: it skips blanks, takes one sign and gathers
 * digits in 64 bits. The magnitude is clamped after each digit, so a run of any length is read to
 * its end without overflow. ParseDecimal goes through the same reading and drops the end index and
 * the saturation flag.
 */
#include "base/text/DecimalNumber.h"

#include <cstdint>
#include <limits>

#include "base/text/AsciiCharacters.h"

namespace Tessera::Internal {

namespace {

template <typename Char>
std::optional<DecimalReading> ReadUnits(std::basic_string_view<Char> text) noexcept {
    std::size_t i = 0;
    while (i < text.size() && IsAsciiWhitespace(text[i]))
        i++;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        i++;
    }
    if (i >= text.size() || !IsAsciiDigit(text[i]))
        return std::nullopt;
    // The magnitude stops growing one past the largest it can stand for.
    constexpr std::int64_t limit = static_cast<std::int64_t>(std::numeric_limits<int>::max()) + 1;
    std::int64_t magnitude = 0;
    bool pastLimit = false;
    for (; i < text.size() && IsAsciiDigit(text[i]); i++) {
        magnitude = magnitude * 10 + (text[i] - '0');
        if (magnitude > limit) {
            // A further digit passes the limit again and is clamped again. The flag tells
            // -2147483649, which saturates, from -2147483648, which fits exactly.
            magnitude = limit;
            pastLimit = true;
        }
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    // The limit itself is in range only for a negative value.
    const bool beyond = pastLimit || value > std::numeric_limits<int>::max();
    // Only the upper end needs a clamp: 2147483648 becomes 2147483647, while the negated limit is
    // already the smallest int.
    const std::int64_t saturated = value > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : value;
    return DecimalReading{.value = static_cast<int>(saturated), .end = i, .saturated = beyond};
}

template <typename Char>
std::optional<int> ValueOf(std::basic_string_view<Char> text) noexcept {
    const std::optional<DecimalReading> reading = ReadUnits(text);
    if (!reading)
        return std::nullopt;
    return reading->value;
}

} // namespace

std::optional<DecimalReading> ReadDecimal(std::u16string_view text) noexcept {
    return ReadUnits(text);
}

std::optional<DecimalReading> ReadDecimal(std::string_view text) noexcept {
    return ReadUnits(text);
}

std::optional<int> ParseDecimal(std::u16string_view text) noexcept {
    return ValueOf(text);
}

std::optional<int> ParseDecimal(std::string_view text) noexcept {
    return ValueOf(text);
}

} // namespace Tessera::Internal
