/*
 * Turns UTF-16 units into hexadecimal escapes and reads such escapes back. Writing picks the short
 * or the long form by the unit's value alone. Reading tries the table of forms at each position,
 * counts the digits that follow, and either emits the character and jumps past the escape or
 * copies one unit and moves on, so text between escapes passes through unchanged.
 */
#include "commands/text/conversion/HexEscapes.h"

#include "base/text/Utf16Surrogates.h"
#include "document/text/EscapeLetters.h"

#include <cstdio>

namespace Korvelin::Commands {

namespace {

using Tessera::Internal::HexDigitValue;

constexpr char32_t FirstUnitWithUnicodeEscape = 0x100;
constexpr char32_t CodePointLimit = 0x110000;

struct EscapeForm {
    char16_t first;
    char16_t second;
    // With fewer digits than this the text is no escape; reading stops at mostDigits even if more
    // hex digits follow.
    std::size_t fewestDigits;
    std::size_t mostDigits;
};
constexpr EscapeForm EscapeForms[] = {
    {.first = u'\\', .second = u'x', .fewestDigits = 2, .mostDigits = 4},
    {.first = u'\\', .second = u'u', .fewestDigits = 4, .mostDigits = 4},
    {.first = u'\\', .second = u'U', .fewestDigits = 8, .mostDigits = 8},
    {.first = u'U', .second = u'+', .fewestDigits = 4, .mostDigits = 6},
};

const EscapeForm *FormAt(std::u16string_view units, std::size_t i) {
    if (i + 1 >= units.size())
        return nullptr;
    for (const EscapeForm &form : EscapeForms) {
        if (units[i] == form.first && units[i + 1] == form.second)
            return &form;
    }
    return nullptr;
}

} // namespace

std::string CharactersToHexEscapes(std::u16string_view units) {
    std::string out;
    out.reserve(units.size() * 6 + 10);
    char written[16];
    for (const char16_t unit : units) {
        std::snprintf(written, sizeof written, unit < FirstUnitWithUnicodeEscape ? "\\x%02X" : "\\u%04X",
                      static_cast<unsigned>(unit));
        out += written;
    }
    if (units.size() == 2 && Tessera::Internal::IsLeadSurrogate(units[0]) &&
        Tessera::Internal::IsTrailSurrogate(units[1])) {
        std::snprintf(written, sizeof written, " U+%06X",
                      static_cast<unsigned>(Tessera::Internal::CombineSurrogates(units[0], units[1])));
        out += written;
    }
    return out;
}

std::optional<std::u16string> HexEscapesToCharacters(std::u16string_view units) {
    std::u16string out;
    out.reserve(units.size());
    bool accepted = false;
    std::size_t i = 0;
    while (i < units.size()) {
        const EscapeForm *form = FormAt(units, i);
        if (!form) {
            out += units[i++];
            continue;
        }
        // For "\x414" the run is three digits long, so one is given back: the escape reads as 0x41
        // and the last 4 stays as text.
        std::size_t digits = 0;
        while (digits < form->mostDigits && i + 2 + digits < units.size() && HexDigitValue(units[i + 2 + digits]) >= 0)
            digits++;
        // A run stopped after an odd count gives its last digit back, so that
        // the escape ends on a whole byte.
        if (digits < form->mostDigits && digits % 2 == 1)
            digits--;
        // Eight digits at most fill the 32 bits exactly, so the value cannot overflow before the
        // code point check.
        char32_t value = 0;
        for (std::size_t d = 0; d < digits; d++)
            value = value * 16 + static_cast<char32_t>(HexDigitValue(units[i + 2 + d]));
        // A refused escape gives up only its first unit, so another may begin at the next: in
        // "\U+0041" the backslash is copied and "U+0041" is then read as A.
        if (digits < form->fewestDigits || value >= CodePointLimit) {
            out += units[i++];
            continue;
        }
        if (value >= Tessera::Internal::FirstSupplementaryCodePoint) {
            out += Tessera::Internal::LeadSurrogateOf(value);
            out += Tessera::Internal::TrailSurrogateOf(value);
        } else {
            out += static_cast<char16_t>(value);
        }
        accepted = true;
        i += 2 + digits;
    }
    if (!accepted)
        return std::nullopt;
    return out;
}

} // namespace Korvelin::Commands
