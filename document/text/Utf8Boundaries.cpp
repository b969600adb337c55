/*
 * Decodes single UTF-8 characters and moves a proposed break back so that it does not split a
 * character or, within a limited window, a grapheme cluster. The break search first goes to the
 * start of the character around the position, then walks backwards, comparing the categories of
 * neighbouring characters until a break is allowed between them.
 */
#include "document/text/Utf8Boundaries.h"

#include <string_view>

#include "document/text/GraphemeCategories.h"
#include "document/text/UnicodeText.h"
#include "document/text/Utf8LeadByteTable.h"

namespace Tessera::Internal {

CharacterAndWidth DecodeUtf8Character(const unsigned char *bytes, Position available) noexcept {
    if (available <= 0)
        return {0xFFFD, 1};
    const unsigned char lead = bytes[0];
    if (lead < 0x80)
        return {lead, 1};
    const int classification =
        ClassifyUtf8Sequence(std::string_view(reinterpret_cast<const char *>(bytes), available < 4 ? available : 4));
    if (classification & Utf8ClassInvalidFlag)
        return {0xFFFD, 1};
    const int width = classification & Utf8ClassLengthMask;
    return {static_cast<int>(DecodeUtf8Unchecked(bytes, static_cast<unsigned>(width))), width};
}

namespace {

// The start of the character that holds the byte at the position: the
// position itself unless it is a trail byte of a well-formed sequence.
Position CharacterStartAround(const unsigned char *bytes, Position position, Position limit) noexcept {
    Position s = position;
    for (int trails = 0; trails < 3 && s > 0 && IsUtf8TrailByte(bytes[s]); trails++)
        s--;
    if (s == position || bytes[s] < 0xC0)
        return position;
    const CharacterAndWidth decoded = DecodeUtf8Character(bytes + s, limit - s);
    // The lead must reach over the position: a 3-byte character at 0 covers position 2 but not a
    // stray trail byte at 3.
    return s + decoded.width > position ? s : position;
}

} // namespace

// The byte at the position is read, so it must be readable even when the position equals the
// limit.
Position Utf8SafeBreakOffset(const char *text, Position position, Position limit) noexcept {
    const auto *bytes = reinterpret_cast<const unsigned char *>(text);
    // From inside a character the answer is never later than its start.
    position = CharacterStartAround(bytes, position, limit);
    const Position windowStart = position < 40 ? 0 : position - 39;
    Position r = position;
    // Starting as if an extending character followed makes the walk pass the character at the
    // position, unless its category allows a break even there.
    int following = GraphemeExtend;
    Position current = position;
    for (;;) {
        Position s = current;
        for (int trails = 0; trails < 3 && s > windowStart && IsUtf8TrailByte(bytes[s]); trails++)
            s--;
        int codePoint = bytes[s];
        if (bytes[s] >= 0x80) {
            const CharacterAndWidth decoded = DecodeUtf8Character(bytes + s, limit - s);
            if (decoded.value == 0xFFFD && decoded.width == 1)
                return r;
            codePoint = decoded.value;
        }
        const int category = GraphemeCategoryOf(static_cast<char32_t>(codePoint));
        // For x, a, U+0301 with position 2, no break is allowed after a, but one is after x, so
        // the result is 1.
        if (GraphemeBreakMasks[static_cast<std::size_t>(category)] & (1u << following))
            return r;
        following = category;
        r = s;
        // No break found within the window: the character start is returned, even inside a long
        // cluster.
        if (s <= windowStart)
            return position;
        current = s - 1;
    }
}

} // namespace Tessera::Internal
