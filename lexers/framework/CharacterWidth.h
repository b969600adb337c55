// Widths of whole characters for the look-aheads that step over one
// character (the one after an apostrophe, a fill character): a multi-byte
// character is never split, so none of its bytes is taken for the ASCII
// character it equals.
#pragma once

#include "document/basics/Positions.h"

namespace Tessera::Internal {

class TextAccessor;

// The width in bytes of the character that starts at the position: a UTF-8
// sequence as the document decodes it, a double-byte character, else 1.
int WholeCharacterWidth(const TextAccessor &accessor, Position position);

} // namespace Tessera::Internal
