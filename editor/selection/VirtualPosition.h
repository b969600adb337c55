// A place in the text that may lie beyond the end of its line: a byte
// position and a number of columns of virtual space after it.
#pragma once

#include <compare>
#include <string>

#include "document/basics/Positions.h"

namespace Tessera::Internal {

struct VirtualPosition {
    Position position = InvalidPosition;
    Position virtualSpace = 0;

    constexpr VirtualPosition() noexcept = default;
    constexpr VirtualPosition(Position position_, Position virtualSpace_ = 0) noexcept
        : position(position_), virtualSpace(virtualSpace_) {}

    constexpr auto operator<=>(const VirtualPosition &) const noexcept = default;

    constexpr bool IsValid() const noexcept { return position >= 0; }

    // Follows an insertion or deletion of `length` bytes at `start`. An
    // insertion exactly here first fills the virtual space; with moveForEqual
    // the position goes after all of the inserted text.
    void MoveForInsertDelete(bool insertion, Position start, Position length, bool moveForEqual) noexcept;

    // The compact 7-bit form: the position in groups of 7 bits with bit 7
    // set, then "v" and the virtual space when it is not 0.
    void WriteCompact(std::string &out) const;
    // Reads the compact form from [cursor, end), advancing the cursor.
    static VirtualPosition ReadCompact(const char *&cursor, const char *end) noexcept;
};

// Writes an unsigned 32-bit number in groups of 7 bits, least significant
// first, each byte with bit 7 set; at least one byte.
void WriteSevenBitNumber(std::string &out, Position value);
// Sums bytes with bit 7 set into a number; the first byte without it ends
// the number and is not consumed.
Position ReadSevenBitNumber(const char *&cursor, const char *end) noexcept;

} // namespace Tessera::Internal
