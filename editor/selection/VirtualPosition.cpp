/*
 * Keeps a position with virtual space in step with text edits, and converts it to and from bytes.
 * Each number byte carries the flag bit, so the mark, which lacks it, both ends the position and
 * announces the virtual space.
 */
#include "editor/selection/VirtualPosition.h"

#include <algorithm>
#include <cstdint>

namespace Tessera::Internal {

namespace {
constexpr unsigned char groupFlag = 0x80;
constexpr char virtualSpaceMark = 'v';
} // namespace

void VirtualPosition::MoveForInsertDelete(bool insertion, Position start, Position length, bool moveForEqual) noexcept {
    if (insertion) {
        if (position == start) {
            // Inserting 3 bytes at 10 with virtual space 5 gives 13 with 2 left, whatever
            // moveForEqual says; inserting 5 with virtual space 2 gives 15 with moveForEqual, else
            // 12.
            const Position filled = std::min(length, virtualSpace);
            virtualSpace -= filled;
            position = moveForEqual ? start + length : start + filled;
        } else if (start < position) {
            position += length;
        }
        return;
    }
    if (position == start) {
        virtualSpace = 0;
    } else if (start < position) {
        // Deleting 4 bytes at 10 takes 20 to 16, but 12 and 14 both collapse to 10 and lose their
        // virtual space.
        if (start + length < position) {
            position -= length;
        } else {
            position = start;
            virtualSpace = 0;
        }
    }
}

void WriteSevenBitNumber(std::string &out, Position value) {
    std::uint32_t rest = static_cast<std::uint32_t>(value);
    // 300 becomes 0xAC, 0x82; testing after the write lets 0 still give one byte.
    do {
        out.push_back(static_cast<char>(groupFlag | (rest & 0x7F)));
        rest >>= 7;
    } while (rest != 0);
}

Position ReadSevenBitNumber(const char *&cursor, const char *end) noexcept {
    std::uint32_t value = 0;
    int shift = 0;
    while (cursor < end && (static_cast<unsigned char>(*cursor) & groupFlag)) {
        // Shifting 32 bits or more is undefined, so groups after the fifth are consumed but add
        // nothing.
        if (shift < 32)
            value |= static_cast<std::uint32_t>(static_cast<unsigned char>(*cursor) & 0x7F) << shift;
        shift += 7;
        ++cursor;
    }
    // Positions are signed 32-bit in the text form: -1 round-trips.
    return static_cast<Position>(static_cast<std::int32_t>(value));
}

void VirtualPosition::WriteCompact(std::string &out) const {
    WriteSevenBitNumber(out, position);
    if (virtualSpace != 0) {
        out.push_back(virtualSpaceMark);
        WriteSevenBitNumber(out, virtualSpace);
    }
}

VirtualPosition VirtualPosition::ReadCompact(const char *&cursor, const char *end) noexcept {
    VirtualPosition result(ReadSevenBitNumber(cursor, end), 0);
    if (cursor < end && *cursor == virtualSpaceMark) {
        ++cursor;
        // A number can decode as negative, which becomes 0 here.
        result.virtualSpace = std::max<Position>(ReadSevenBitNumber(cursor, end), 0);
    }
    return result;
}

} // namespace Tessera::Internal
