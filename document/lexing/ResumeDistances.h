// The distances that decide where styling takes up its work again inside a
// long line, in one place with what ties them together: how far apart a
// colouriser marks the places it can resume at, how near before where styling
// stands a restart takes one, how far into a line styling goes on from one
// rather than from the line's start, how far a restyle past an edit goes
// before it asks whether what follows stands, and how much text before a
// window styling ahead reads first.
#pragma once

#include "document/basics/Positions.h"

namespace Tessera::Internal {

// Bytes of a line between the places a colouriser that can resume inside
// lines marks: a restyle that stands deep in a long line goes back to the
// last of them, about this far, and a restyle past an edit meets one this
// soon (a place due shortly before one kept from an earlier pass waits for
// it, up to this far again).
inline constexpr Position resumePointSpacing = 0x1000;

// A restart takes no resume point within this many bytes before where
// styling stands: a look past a place by fewer bytes, which a token's end
// takes, needs no note (longer ones keep the colouriser from marking places
// before what they read).
inline constexpr Position resumeLookAheadBytes = 256;

// Styling that stops further than this into a line starts again from a
// resume point inside it before there; nearer, it starts from the line's
// start, and no resume point is kept there. Sixteen spacings: a line must be
// long before the places a restart saves are worth their keeping, and a
// restart there goes back a small part of what a line's start would cost.
inline constexpr Position midLineRestartBytes = 16 * resumePointSpacing;

// Past the latest edits inside a long line, styling goes in steps of this
// many bytes; a step that meets a resume point with the state kept there
// from before the edits ends it, what follows holding as styled before.
// Several spacings, so that each step passes places to meet (one due, and
// one it may wait for) well past the look-ahead after the edit.
inline constexpr Position keptStylesStepBytes = 8 * resumePointSpacing;

// Styling ahead of a window far past the styled text starts this far before
// it (within a long line, from inside it): as far back as a restart inside a
// line goes to the line's start, the context a lexer is taken to need.
inline constexpr Position aheadContextBytes = midLineRestartBytes;

static_assert(resumeLookAheadBytes < resumePointSpacing,
              "a restart finds a resume point within a spacing and a look-ahead of where styling stands");
static_assert(keptStylesStepBytes >= 2 * resumePointSpacing + resumeLookAheadBytes,
              "a step past an edit passes a resume point beyond the look-ahead, waited for or due");
static_assert(keptStylesStepBytes < midLineRestartBytes,
              "a step past an edit costs less than a restart from the line's start");

} // namespace Tessera::Internal
