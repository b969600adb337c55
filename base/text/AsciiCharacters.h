// The one set of ASCII character tests (argument: a character value, any
// int): word-part movement splits identifiers with them at case changes,
// digits, punctuation and separators, the case tables start from them, and
// the lexers' character predicates are built on them.
#pragma once

namespace Tessera::Internal {

constexpr bool IsAsciiValue(int value) noexcept {
    return value >= 0 && value < 0x80;
}

constexpr bool IsAsciiLower(int value) noexcept {
    return value >= 'a' && value <= 'z';
}

constexpr bool IsAsciiUpper(int value) noexcept {
    return value >= 'A' && value <= 'Z';
}

constexpr bool IsAsciiDigit(int value) noexcept {
    return value >= '0' && value <= '9';
}

constexpr bool IsAsciiLetter(int value) noexcept {
    return IsAsciiLower(value) || IsAsciiUpper(value);
}

constexpr bool IsAsciiLetterOrDigit(int value) noexcept {
    return IsAsciiLetter(value) || IsAsciiDigit(value);
}

// Letters, digits and '_', the characters of identifiers in most languages.
constexpr bool IsAsciiIdentifierCharacter(int value) noexcept {
    return IsAsciiLetterOrDigit(value) || value == '_';
}

// The lower-case letter of an upper-case ASCII letter; any other value as it is.
constexpr int AsciiLowerOf(int value) noexcept {
    return IsAsciiUpper(value) ? value - 'A' + 'a' : value;
}

constexpr int AsciiUpperOf(int value) noexcept {
    return IsAsciiLower(value) ? value - 'a' + 'A' : value;
}

// Tab, line feed, vertical tab, form feed, carriage return and space.
constexpr bool IsAsciiWhitespace(int value) noexcept {
    return value == ' ' || (value >= 0x09 && value <= 0x0D);
}

// Controls (below 0x21 and 0x7F), whitespace included.
constexpr bool IsAsciiControlOrSpace(int value) noexcept {
    return (value >= 0 && value < 0x21) || value == 0x7F;
}

// The ASCII punctuation: 0x21-0x2F, 0x3A-0x40, 0x5B-0x60, 0x7B-0x7E.
constexpr bool IsAsciiPunctuation(int value) noexcept {
    return (value >= 0x21 && value <= 0x2F) || (value >= 0x3A && value <= 0x40) || (value >= 0x5B && value <= 0x60) ||
           (value >= 0x7B && value <= 0x7E);
}

} // namespace Tessera::Internal
