// The fill-and-alignment part that several string-format languages share
// ("{:*>8}", "{:<}"): an optional fill character, which may be any
// character, before one of '<', '^' and '>'.
#pragma once

#include "document/basics/Positions.h"

namespace Tessera::Internal {

class TextAccessor;

// The position after the fill and alignment that start at the position (a
// fill character, of any width, and an alignment byte; or an alignment byte
// alone); the position itself when there is none.
Position PassFillAndAlignment(const TextAccessor &accessor, Position position);

} // namespace Tessera::Internal
