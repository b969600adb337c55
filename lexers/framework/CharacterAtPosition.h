// Reading a whole character at any position ahead of a scanner, the way
// ScanContext reads its current one: in a double-byte document a lead byte
// and its trail byte form one character, so that a trail byte that happens to
// equal a quote, backslash or bracket is never taken for one.
#pragma once

#include "document/Positions.h"
#include "lexers/framework/TextAccessor.h"

namespace Tessera::Internal {

// The character at the position and its width in bytes (1 or 2); 0 with
// width 1 outside the text.
int CharacterAtPosition(const TextAccessor &accessor, Position position, int &width);

} // namespace Tessera::Internal
