#include "app/core/settings/AutoSavePeriodText.h"

#include "app/core/files/AutoSaveRecord.h"
#include "app/core/settings/SettingValues.h"
#include "base/text/AsciiCharacters.h"
#include "base/text/DecimalNumber.h"

namespace Korvelin::App {

namespace {

using Tessera::Internal::DecimalReading;
using Tessera::Internal::IsAsciiDigit;
using Tessera::Internal::IsAsciiWhitespace;
using Tessera::Internal::ReadDecimal;

constexpr std::int64_t NanosecondsPerSecond = 1'000'000'000;
constexpr std::int64_t NanosecondsPerMillisecond = 1'000'000;
// Fraction digits that still count; later ones are below a nanosecond.
constexpr std::size_t FractionDigits = 9;

bool DigitAt(std::u16string_view text, std::size_t at) noexcept {
    return at < text.size() && IsAsciiDigit(text[at]);
}

// The whole seconds at the start and the index after them; a text that opens
// with its decimal point (".5") has none.
std::optional<DecimalReading> ReadWholeSeconds(std::u16string_view text) noexcept {
    if (const auto whole = ReadDecimal(text))
        return *whole;
    std::size_t at = 0;
    while (at < text.size() && IsAsciiWhitespace(text[at]))
        ++at;
    if (at < text.size() && (text[at] == u'+' || text[at] == u'-'))
        ++at;
    if (at < text.size() && text[at] == u'.' && DigitAt(text, at + 1))
        return DecimalReading{.value = 0, .end = at};
    return std::nullopt;
}

} // namespace

std::u16string AutoSavePeriodText(std::uint32_t milliseconds) {
    const std::uint32_t fraction = milliseconds % 1000;
    std::u16string text = DecimalText(static_cast<int>(milliseconds / 1000)) + u".";
    if (fraction == 0)
        return text + u"0";
    const std::u16string digits = DecimalText(static_cast<int>(fraction));
    return text + std::u16string(3 - digits.size(), u'0') + digits;
}

std::optional<std::uint32_t> AutoSavePeriodFromText(std::u16string_view text) noexcept {
    const auto whole = ReadWholeSeconds(text);
    if (!whole)
        return std::nullopt;
    // A negative number of seconds is below the range whatever its fraction.
    if (whole->value < 0 || (whole->end > 0 && text.substr(0, whole->end).find(u'-') != std::u16string_view::npos))
        return ClampAutoSavePeriod(-1);
    std::int64_t nanoseconds = static_cast<std::int64_t>(whole->value) * NanosecondsPerSecond;
    std::size_t at = whole->end;
    if (at < text.size() && text[at] == u'.') {
        ++at;
        if (DigitAt(text, at)) {
            const std::u16string_view digits = text.substr(at, FractionDigits);
            const DecimalReading fraction = *ReadDecimal(digits);
            std::int64_t scaled = fraction.value;
            for (std::size_t i = fraction.end; i < FractionDigits; ++i)
                scaled *= 10;
            nanoseconds += scaled;
            at += fraction.end;
            while (DigitAt(text, at))
                ++at;
        }
    }
    // An exponent moves the point; once past the longest period the value is
    // clamped, so that no count of digits or exponent can overflow.
    if (at < text.size() && (text[at] == u'e' || text[at] == u'E')) {
        const std::size_t sign = (at + 1 < text.size() && (text[at + 1] == u'+' || text[at + 1] == u'-')) ? 1 : 0;
        if (DigitAt(text, at + 1 + sign)) {
            const int exponent = ReadDecimal(text.substr(at + 1))->value;
            constexpr std::int64_t Longest = MaxAutoSavePeriod * NanosecondsPerMillisecond;
            for (int step = 0; step < exponent && nanoseconds != 0 && nanoseconds <= Longest; ++step)
                nanoseconds *= 10;
            for (int step = 0; step > exponent && nanoseconds != 0; --step)
                nanoseconds /= 10;
        }
    }
    return ClampAutoSavePeriod(nanoseconds / NanosecondsPerMillisecond);
}

} // namespace Korvelin::App
