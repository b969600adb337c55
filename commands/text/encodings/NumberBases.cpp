/*
 * Rewrites the numbers found in a text in another base, and steps a single number up or down.
 * ConvertNumbersToBase walks the text once, copies words and other characters as they are, and
 * passes each number's value to FormatNumberInBase. StepNumber stands apart: it reads the whole
 * text as one 32-bit number and writes it back in the same notation and width. Both read digits
 * through DigitValue, whose -1 ends a number.
 */
#include "commands/text/encodings/NumberBases.h"

#include "document/text/EscapeLetters.h"

#include <algorithm>
#include <cstdio>

namespace Korvelin::Commands {

namespace {

using Tessera::Internal::HexDigitValue;

constexpr std::size_t BinaryDigitGroup = 8;

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsDecimalDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsWordCharacter(char c) {
    return IsLetter(c) || IsDecimalDigit(c) || c == '_';
}

// The digit's value in the base; -1 when it is none of its digits.
int DigitValue(char c, int base) {
    // A negative value from HexDigitValue is below every base and so passes through, still marking
    // no digit.
    const int value = HexDigitValue(static_cast<unsigned char>(c));
    return value < base ? value : -1;
}

// The base of a "0x", "0o" or "0b" prefix's letter; 0 for any other.
int PrefixBase(char letter) {
    switch (letter) {
    case 'x':
    case 'X':
        return 16;
    case 'o':
    case 'O':
        return 8;
    case 'b':
    case 'B':
        return 2;
    default:
        return 0;
    }
}

} // namespace

std::string FormatNumberInBase(std::uint64_t value, int base) {
    // The longest result, a 64-bit value in octal, takes 22 digits, two prefix characters and the
    // terminator, 25 in all.
    char text[32];
    switch (base) {
    case 10:
        std::snprintf(text, sizeof text, "%llu", static_cast<unsigned long long>(value));
        return text;
    case 16:
        std::snprintf(text, sizeof text, "0x%llx", static_cast<unsigned long long>(value));
        return text;
    case 8:
        std::snprintf(text, sizeof text, "0O%llo", static_cast<unsigned long long>(value));
        return text;
    case 2: {
        std::string digits;
        // Digits are collected from the lowest up and reversed at the end, which is why the prefix
        // is added as "b0" and why groups are counted from the right. With its underscore a group
        // takes nine places, so the test holds at sizes 8, 17, 26: 300 gives "0b1_00101100".
        // Testing after the body lets zero give "0b0".
        do {
            if (digits.size() % (BinaryDigitGroup + 1) == BinaryDigitGroup)
                digits += '_';
            digits += static_cast<char>('0' + (value & 1));
            value >>= 1;
        } while (value);
        digits += "b0";
        std::reverse(digits.begin(), digits.end());
        return digits;
    }
    default:
        return {};
    }
}

std::string ConvertNumbersToBase(std::string_view text, int base) {
    std::string out;
    out.reserve(text.size() + text.size() / 2 + 8);
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        // A word is taken whole, so the digits inside a name such as "utf8" or "x86" are not
        // converted.
        if (IsLetter(c) || c == '_') {
            const std::size_t start = i;
            while (i < text.size() && IsWordCharacter(text[i]))
                i++;
            out.append(text.substr(start, i - start));
            continue;
        }
        if (!IsDecimalDigit(c)) {
            out += c;
            i++;
            continue;
        }
        // At the text's end the NUL is neither a prefix letter nor a digit, so a final "0" is
        // treated as a lone zero.
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        int numberBase = 10;
        std::size_t digitsStart = i;
        // A leading zero alone does not mean octal: "010" is read as decimal ten and becomes "0xa"
        // in base 16.
        if (c == '0') {
            if (const int prefixed = PrefixBase(next)) {
                numberBase = prefixed;
                digitsStart = i + 2;
            } else if (!IsDecimalDigit(next)) {
                out += c; // a lone zero is the same in every base
                i++;
                continue;
            }
        }
        // Already in the target's notation: the number and whatever word
        // characters follow it stay as they are.
        if (numberBase == base) {
            const std::size_t start = i;
            i = digitsStart;
            while (i < text.size() && IsWordCharacter(text[i]))
                i++;
            out.append(text.substr(start, i - start));
            continue;
        }
        std::uint64_t value = 0;
        i = digitsStart;
        for (; i < text.size(); i++) {
            // Separators are skipped so that grouped binary can be read back: "0b1_00101100" gives
            // 300.
            if (text[i] == '_')
                continue;
            const int digit = DigitValue(text[i], numberBase);
            if (digit < 0)
                break;
            value = value * static_cast<std::uint64_t>(numberBase) + static_cast<std::uint64_t>(digit);
        }
        out += FormatNumberInBase(value, base);
    }
    return out;
}

std::optional<std::string> StepNumber(std::string_view text, bool up) {
    // An x anywhere makes the number hexadecimal, and its position is kept because its case
    // decides how the result is written.
    const std::size_t x = text.find_first_of("xX");
    const bool hexadecimal = x != std::string_view::npos;
    const int base = hexadecimal ? 16 : 10;
    // Read as the C library reads an unsigned long of 32 bits: blanks, a sign,
    // for hexadecimal an optional "0x", then digits; too large saturates and
    // a minus wraps around.
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r')))
        i++;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    // The prefix is skipped only if a hex digit follows it; otherwise the "0" itself is the number
    // and the x ends it.
    if (hexadecimal && i + 2 < text.size() && text[i] == '0' && PrefixBase(text[i + 1]) == 16 &&
        DigitValue(text[i + 2], 16) >= 0)
        i += 2;
    constexpr std::uint64_t Limit = 0xFFFFFFFFu;
    std::uint64_t value = 0;
    bool overflow = false;
    const std::size_t digitsStart = i;
    for (; i < text.size(); i++) {
        const int digit = DigitValue(text[i], base);
        if (digit < 0)
            break;
        value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
        // Checked after each digit, so the value stays far below 64 bits. Once at the limit, any
        // further digit exceeds it again, and the result remains the limit.
        if (value > Limit) {
            overflow = true;
            value = Limit;
        }
    }
    // No digit was read, so there is nothing to step.
    if (i == digitsStart)
        return std::nullopt;
    auto number = static_cast<std::uint32_t>(value);
    // "-1" becomes 4294967295. A saturated value is not negated.
    if (negative && !overflow)
        number = static_cast<std::uint32_t>(0u - number);
    // Stepping stops at 0 and at 4294967295 instead of wrapping round.
    if (up && number != Limit)
        number++;
    else if (!up && number != 0)
        number--;
    char written[48];
    // Padding to the old length keeps leading zeros: "007" goes up to "008" and "100" down to
    // "099". Blanks and a sign count towards the length but are not written back, so "+5" goes up
    // to "06".
    const int width = static_cast<int>(text.size());
    if (!hexadecimal) {
        std::snprintf(written, sizeof written, "%0*u", width, static_cast<unsigned>(number));
        return std::string(written);
    }
    // The digits follow the case of the x, not their own: "0xAB" goes up to "0xac". The width
    // leaves out the two prefix characters, so "0x0f" goes up to "0x10".
    const bool upper = text[x] == 'X';
    std::snprintf(written, sizeof written, upper ? "0X%0*X" : "0x%0*x", std::max(width - 2, 0),
                  static_cast<unsigned>(number));
    return std::string(written);
}

} // namespace Korvelin::Commands
