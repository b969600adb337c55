// Where a colouriser that restarts at a line start picks up the token before
// it, as a whole pass would hold it.
#pragma once

#include "document/basics/Positions.h"

namespace Tessera::Internal {

class TextAccessor;

// The last character before the position that is not white and whose stored
// style is above upperStyle (a double-byte character taken whole), with that
// style; both outputs stay as they are when there is none. Returns the
// position of the byte found, or -1 when there is none.
Position FindPreviousToken(const TextAccessor &accessor, Position position, int upperStyle, int &character, int &style);

} // namespace Tessera::Internal
