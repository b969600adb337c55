/*
 * Moves a proposed cut in UTF-8 text back to a place where the grapheme break masks allow one. It
 * walks backwards a character at a time, testing each category against that of the character after
 * it, and stops at the first pair that may be parted. The search is bounded, and invalid bytes end
 * it early.
 */
#include "document/Utf8SafeBreak.h"

#include <string_view>

#include "document/GraphemeCategories.h"
#include "document/UnicodeText.h"
#include "document/Utf8CharacterDecoder.h"
#include "document/Utf8LeadByteTable.h"

namespace Tessera::Internal {

namespace {

constexpr Position lookBackBytes = 39;

} // namespace

Position Utf8SafeBreakOffset(const char *text, Position pos, Position limit) noexcept {
    const auto *bytes = reinterpret_cast<const unsigned char *>(text);
    // Position 39 still searches from 0; position 40 searches from 1.
    const Position windowStart = pos < lookBackBytes + 1 ? 0 : pos - lookBackBytes;
    Position result = pos;
    // Taking an extending character as the first follower means pos is returned at once only if
    // its own character breaks even before one of those.
    int following = GraphemeExtend;
    Position current = pos;
    for (;;) {
        // Back to the start of the character holding the current byte.
        Position s = current;
        for (int trails = 0; trails < 3 && s > windowStart && IsUtf8TrailByte(bytes[s]); trails++)
            s--;
        char32_t codePoint = bytes[s];
        if (bytes[s] >= 0x80) {
            const Position available = limit - s;
            const int classification = available > 0
                ? ClassifyUtf8Sequence(std::string_view(text + s, static_cast<std::size_t>(available)))
                : Utf8ClassInvalid;
            // Nothing is joined across an invalid sequence: the cut stays at the last character
            // start accepted, or at pos if there was none.
            if (classification & Utf8ClassInvalidFlag)
                return result;
            codePoint = static_cast<char32_t>(DecodeUtf8Character(bytes + s, available).value);
        }
        const int category = GraphemeCategoryOf(codePoint);
        if ((GraphemeBreakMasks[category] >> following) & 1)
            return result;
        following = category;
        result = s;
        // No break was found in the window, so the original pos is returned, not the earliest
        // start reached.
        if (s <= windowStart)
            return pos;
        current = s - 1;
    }
}

} // namespace Tessera::Internal
