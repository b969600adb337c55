// Decoding of one UTF-8 character into its code point and byte width, with
// every unacceptable sequence (malformed, cut short, surrogate, overlong or
// non-character) read as a single replacement character.
#pragma once

#include "document/Positions.h"

namespace Tessera::Internal {

// A character value and the bytes it takes. Values are code points in UTF-8
// text, lead << 8 | trail for a double-byte pair, else the byte.
struct CharacterAndWidth {
    int value = 0;
    int width = 0;
    bool operator==(const CharacterAndWidth &) const = default;
};

// The character at bytes[0] with `available` bytes readable: {code point,
// width}; {0xFFFD, 1} for a sequence that is not acceptable.
CharacterAndWidth DecodeUtf8Character(const unsigned char *bytes, Position available) noexcept;

} // namespace Tessera::Internal
