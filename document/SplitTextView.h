// A read-only description of a byte store with one gap as two contiguous
// segments, so that readers (lexers, the view) can fetch bytes without calling
// into the storage for each one.
#pragma once

#include "document/Positions.h"

namespace Tessera::Internal {

struct SplitTextView {
    // Bytes at positions below frontLength are front[position].
    const unsigned char *front = nullptr;
    Position frontLength = 0;
    // Bytes at positions from frontLength up to length are back[position]
    // (the pointer is offset so that it is indexed by the absolute position).
    const unsigned char *back = nullptr;
    Position length = 0;

    // The byte at the position, or the default for a position outside the
    // bytes; a negative position compares as a huge unsigned one.
    unsigned char ByteAtOrDefault(Position position, unsigned char defaultByte) const noexcept {
        const auto unsignedPosition = static_cast<std::size_t>(position);
        if (unsignedPosition < static_cast<std::size_t>(frontLength))
            return front[position];
        if (unsignedPosition < static_cast<std::size_t>(length))
            return back[position];
        return defaultByte;
    }
};

} // namespace Tessera::Internal
