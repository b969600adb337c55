// What makes a line long, and the sizes the parts that treat long lines apart
// work in: one set of figures, every line length counted with its line end,
// so that the document's counts, the view's layout, wrapping and styling
// agree on which lines are long.
#pragma once

#include "document/basics/Positions.h"
#include "document/lexing/ResumeDistances.h"

namespace Tessera::Internal {

// A line of more bytes than this, its line end included, is long: the view
// lays it out a window at a time, the document counts its characters and
// columns in pieces, and styling ahead of its layout goes in slices.
inline constexpr Position longLineBytes = 0x40000;

constexpr bool IsLongLine(Position bytesWithLineEnd) noexcept {
    return bytesWithLineEnd > longLineBytes;
}

// Styling ahead of a long line's layout goes this far past where it stands.
inline constexpr Position longLineStylingSliceBytes = 0x40000;

// A line of no more bytes than this, its line end included, is measured
// whole by every layout; the rest of a longer one may be left for later.
inline constexpr Position wholeLayoutBytes = 8192;

// The view measures a long line in pieces of about this many bytes: what an
// edit makes it measure again.
inline constexpr Position longLineLayoutPieceBytes = 0x4000;

// The document counts a long line's characters in pieces of this many bytes;
// a count over fewer bytes walks them.
inline constexpr Position longLineCountPieceBytes = 0x10000;

} // namespace Tessera::Internal
