// Fresh storage into which a rewrite writes the text that replaces a range of
// the document's text, laid out so that the text can take the storage as its
// own instead of copying the replacement into its old one.
#pragma once

#include "document/basics/Positions.h"
#include "document/storage/ByteBlock.h"

namespace Tessera::Internal {

// The replacement goes to text, where capacity bytes are free. When
// storageSlots is not 0 the block is sized for the whole text after the
// replacement, with text at `position`: the bytes kept around the range go
// before and after it (see GapVector::AdoptStorage).
struct ReplacementRoom {
    ByteBlock block;
    char *text = nullptr;
    Position capacity = 0;
    Position storageSlots = 0;
    Position position = 0;
    // The length of the text after the range is removed, as laid out for.
    Position keptLength = 0;
};

} // namespace Tessera::Internal
