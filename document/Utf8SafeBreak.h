// Where a long UTF-8 text may be split for layout without cutting a
// user-perceived character (grapheme cluster) in two.
#pragma once

#include "document/Positions.h"

namespace Tessera::Internal {

// An offset at or before pos at which the text may be split: the start of a
// character that may begin a new grapheme cluster after the character before
// it. Looks back at most 39 bytes (to the text start when pos < 40) and reads
// no byte at or beyond limit. A malformed sequence met on the way ends the
// search with the boundary found so far; when the look-back window holds no
// boundary the result is pos itself. Reads only static tables, so layout
// worker threads may call it.
Position Utf8SafeBreakOffset(const char *text, Position pos, Position limit) noexcept;

} // namespace Tessera::Internal
