// Decoding one UTF-8 character and finding where UTF-8 text may be split
// without breaking a user-perceived character. Free of any document so that
// the layout workers can use them on a copy of the text.
#pragma once

#include "document/basics/Positions.h"

namespace Tessera::Internal {

// A character value with the number of bytes it takes.
struct CharacterAndWidth {
    int value = 0;
    int width = 0;
};

// The code point at bytes[0] with its width; an unacceptable sequence
// (non-characters included) gives {0xFFFD, 1}.
CharacterAndWidth DecodeUtf8Character(const unsigned char *bytes, Position available) noexcept;

// An offset at or before position where the text may be split between
// grapheme clusters, looking back at most 39 bytes; bytes up to limit may be
// read to classify a sequence. The position itself when no boundary is found.
Position Utf8SafeBreakOffset(const char *text, Position position, Position limit) noexcept;

} // namespace Tessera::Internal
