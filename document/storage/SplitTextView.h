// A read-only view of a byte gap buffer as two contiguous segments, so that
// lexers and the view can read text and style bytes without calling into
// the storage.
#pragma once

#include <cstddef>

#include "document/basics/Positions.h"

namespace Tessera::Internal {

// SplitTextView describes the bytes of a gap buffer: positions below
// frontLength are read from front, the others from back, which is offset so
// that it is indexed by the position itself. It does not own the bytes and
// is valid until the next change of the buffer it describes.
struct SplitTextView {
    const char *front = nullptr;
    Position frontLength = 0;
    const char *back = nullptr;
    Position length = 0;

    // The byte at p, or defaultByte outside the view. Comparing as unsigned
    // sends negative positions to the default as well.
    char ByteAtOrDefault(Position p, char defaultByte) const noexcept {
        const std::size_t up = static_cast<std::size_t>(p);
        if (up < static_cast<std::size_t>(frontLength))
            return front[p];
        if (up < static_cast<std::size_t>(length))
            return back[p];
        return defaultByte;
    }
};

} // namespace Tessera::Internal
