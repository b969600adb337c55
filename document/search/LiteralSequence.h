// A run of bytes that every match of a search must contain, found quickly by
// a vector scan for its rarest byte.
#pragma once

#include <array>
#include <vector>

#include "document/Positions.h"
#include "document/storage/SplitTextView.h"

namespace Tessera::Internal {

// How common a byte is in typical text and source code (higher is more
// common), for picking the byte a scan should look for.
unsigned char ByteCommonness(unsigned char byte) noexcept;

// A sequence of byte positions, each allowing one or two byte values (an
// ASCII letter in both cases, for instance). Finding it scans for the
// position whose bytes are rarest, two at a time with vector compares, and
// compares the other positions around each hit. A search uses it as a
// prefilter: no match can lie where the sequence does not occur.
class LiteralSequence {
public:
    // Adds a position allowing a or b (the same byte for one value).
    void Append(unsigned char a, unsigned char b);
    void Clear() noexcept;
    bool Empty() const noexcept { return alternatives.empty(); }
    Position Size() const noexcept { return static_cast<Position>(alternatives.size()); }

    // Whether the sequence occurs at p (p + Size() within the view).
    bool OccursAt(const SplitTextView &view, Position p) const noexcept;
    // The first p with from <= p and p + Size() <= end where the sequence
    // occurs, or -1.
    Position FindForward(const SplitTextView &view, Position from, Position end) const noexcept;

private:
    std::vector<std::array<unsigned char, 2>> alternatives;
    Position anchor = 0; // the position scanned for
};

// The first position p with from <= p < end whose byte is 0x80 or above;
// end when there is none.
Position FindHighByteForward(const SplitTextView &view, Position from, Position end) noexcept;

} // namespace Tessera::Internal
