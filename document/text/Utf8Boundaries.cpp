#include "document/text/Utf8Boundaries.h"

#include <string_view>

#include "document/text/GraphemeCategories.h"
#include "document/text/UnicodeText.h"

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

Position Utf8SafeBreakOffset(const char *text, Position position, Position limit) noexcept {
    const auto *bytes = reinterpret_cast<const unsigned char *>(text);
    const Position windowStart = position < 40 ? 0 : position - 39;
    Position r = position;
    int following = GraphemeExtend;
    Position current = position;
    for (;;) {
        Position s = current;
        for (int trails = 0; trails < 3 && s > windowStart && bytes[s] >= 0x80 && bytes[s] < 0xC0; trails++)
            s--;
        int codePoint = bytes[s];
        if (bytes[s] >= 0x80) {
            const CharacterAndWidth decoded = DecodeUtf8Character(bytes + s, limit - s);
            if (decoded.value == 0xFFFD && decoded.width == 1)
                return r;
            codePoint = decoded.value;
        }
        const int category = GraphemeCategoryOf(static_cast<char32_t>(codePoint));
        if (GraphemeBreakMasks[static_cast<std::size_t>(category)] & (1u << following))
            return r;
        following = category;
        r = s;
        if (s <= windowStart)
            return position;
        current = s - 1;
    }
}

} // namespace Tessera::Internal
