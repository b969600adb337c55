// The character tests the lexers share, on top of the document's ASCII tests
// (argument: a character value, which may be a decoded double-byte character
// above 0xFF; such values pass none of the ASCII tests).
#pragma once

#include <array>
#include <cstddef>

#include "base/text/AsciiCharacters.h"
#include "lexers/framework/characters/CharacterSets.h"

namespace Tessera::Internal {

constexpr bool IsOctalDigit(int ch) noexcept {
    return ch >= '0' && ch <= '7';
}

constexpr bool IsHexDigit(int ch) noexcept {
    return IsAsciiDigit(ch) || (ch >= 'a' && ch <= 'f') || (ch >= 'A' && ch <= 'F');
}

// Letters, digits and '_' as a table: the test runs for every byte of every
// identifier a colouriser passes.
inline constexpr std::array<bool, 256> AsciiIdentifierChars =
    ByteTableOf([](int ch) { return IsAsciiLetter(ch) || IsAsciiDigit(ch) || ch == '_'; });

constexpr bool IsAsciiIdentifierChar(int ch) noexcept {
    return static_cast<unsigned>(ch) < AsciiIdentifierChars.size() &&
           AsciiIdentifierChars[static_cast<std::size_t>(ch)];
}

constexpr bool IsWordOrDotChar(int ch) noexcept {
    return IsAsciiIdentifierChar(ch) || ch == '.';
}

// A letter, '_' or a byte or character above 0x7F: where a word may start in
// the lexers that take any non-ASCII character as part of a word.
constexpr bool IsIdentifierStartOrHighChar(int ch) noexcept {
    return IsAsciiLetter(ch) || ch == '_' || ch > 0x7F;
}

constexpr bool IsIdentifierOrHighChar(int ch) noexcept {
    return IsAsciiIdentifierChar(ch) || ch > 0x7F;
}

// Space or tab: the blanks of indentation and of the gaps inside a line.
constexpr bool IsSpaceOrTab(int ch) noexcept {
    return ch == ' ' || ch == '\t';
}

} // namespace Tessera::Internal
