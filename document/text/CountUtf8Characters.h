// Counting the characters of a UTF-8 byte run for the character indexes.
#pragma once

#include "document/basics/Positions.h"

namespace Tessera::Internal {

struct Utf8CharacterCount {
    // Characters that take one UTF-16 unit (invalid bytes count one each).
    Position narrow = 0;
    // Characters outside the Basic Multilingual Plane (two UTF-16 units).
    Position wide = 0;
};

Utf8CharacterCount CountUtf8Characters(Position length, const unsigned char *bytes);

} // namespace Tessera::Internal
