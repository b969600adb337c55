// The view of a document that the built-in regular-expression engine works
// through: bytes, character boundaries and byte classes. The engine knows
// nothing of encodings or of the document's storage; whoever runs a search
// makes an accessor over the text (bounded by the end of the range searched).
#pragma once

#include "document/basics/Positions.h"

namespace Tessera::Internal {

// Read-only access to the bytes of one search range and to the document's
// character rules, as the byte-oriented regular-expression engine needs them.
class RegexCharacterAccessor {
public:
    virtual ~RegexCharacterAccessor() = default;

    // The byte (0-255) at a position; 0 for any position at or beyond the end
    // of the range being searched, and for negative positions.
    virtual int CharAt(Position position) const = 0;

    // The byte at a position whether or not it lies inside the range: the
    // real neighbour that a word-end assertion at the range end looks at. 0
    // outside the text. An accessor that knows no text beyond its range
    // answers as CharAt does.
    virtual int CharAtIgnoringRange(Position position) const { return CharAt(position); }

    // A position that is not inside a multi-byte character: the position
    // itself when it already is one, else the start (direction < 0) or the
    // end (direction > 0) of the character it falls in.
    virtual Position MovePositionOutsideChar(Position position, int direction) const = 0;

    // The class (0 space, 1 line end, 2 punctuation, 3 word, 4 ideographic
    // word) of a single byte value 0-255. The engine compares bytes, so a
    // document answers from its per-byte class table, also for the bytes of
    // multi-byte characters; only class 3 counts as word to the engine.
    virtual int CharacterClassOf(int byteValue) const = 0;

    // The number of pattern bytes (1 or 2) that form the character starting
    // at bytes, in the document's code page: 2 for a lead and trail byte pair
    // of a double-byte code page, whose trail byte is never pattern syntax
    // and never case-folded; 1 otherwise.
    virtual int PatternCharacterWidth(const unsigned char *bytes, Position available) const {
        (void)bytes;
        (void)available;
        return 1;
    }
};

} // namespace Tessera::Internal
