// A run of bytes that every match of a search must contain, found quickly by
// a vector scan for its rarest byte.
#pragma once

#include <array>

#include "document/basics/Positions.h"
#include "document/storage/SplitTextView.h"

namespace Tessera::Internal {

// How common a byte is in typical text and source code (higher is more
// common), for picking the byte a scan should look for.
unsigned char ByteCommonness(unsigned char byte) noexcept;

// A sequence of byte positions, each allowing one or two byte values (an
// ASCII letter in both cases, for instance). Finding it scans for the
// two positions whose bytes are rarest with vector compares and compares the
// other positions around each hit. A search uses it as a
// prefilter: no match can lie where the sequence does not occur.
class LiteralSequence {
public:
    // Positions beyond this many are left out: the start of a run that every
    // match holds is held by every match too.
    static constexpr int Capacity = 32;

    // Adds a position allowing a or b (the same byte for one value).
    void Append(unsigned char a, unsigned char b) noexcept;
    // Removes the last position.
    void DropLast() noexcept;
    void Clear() noexcept;
    bool Empty() const noexcept { return count == 0; }
    Position Size() const noexcept { return count; }

    // Whether the sequence occurs at p (p + Size() within the view).
    bool OccursAt(const SplitTextView &view, Position p) const noexcept;
    // The first p with from <= p and p + Size() <= end where the sequence
    // occurs, or -1.
    Position FindForward(const SplitTextView &view, Position from, Position end) const noexcept;

private:
    void ChooseAnchor() noexcept;

    std::array<std::array<unsigned char, 2>, Capacity> alternatives{};
    int count = 0;
    int anchor = 0; // the position scanned for
    int second = 0; // the position checked with it
};

// The first position p with from <= p < end whose byte is 0x80 or above;
// end when there is none.
Position FindHighByteForward(const SplitTextView &view, Position from, Position end) noexcept;

} // namespace Tessera::Internal
