/*
 * Turns the bytes at a position into a code point and width, leaving validation to
 * ClassifyUtf8Sequence and only assembling bits once a sequence is accepted. Failures have width
 * 1, so a caller stepping by width still advances.
 */
#include "document/Utf8CharacterDecoder.h"

#include <string_view>

#include "document/UnicodeText.h"

namespace Tessera::Internal {

CharacterAndWidth DecodeUtf8Character(const unsigned char *bytes, Position available) noexcept {
    if (available <= 0)
        return {ReplacementCharacter, 1};
    const unsigned char lead = bytes[0];
    if (lead < 0x80)
        return {lead, 1};
    // At most four bytes are offered, fewer near the end, so a cut-off sequence is never read past
    // available.
    const std::size_t count = available < 4 ? static_cast<std::size_t>(available) : 4;
    const int classification = ClassifyUtf8Sequence(std::string_view(reinterpret_cast<const char *>(bytes), count));
    if (classification & Utf8ClassInvalidFlag)
        return {ReplacementCharacter, 1};
    const int width = classification & Utf8ClassLengthMask;
    int value = 0;
    switch (width) {
    case 2:
        // For C3 A9: 3 << 6 is 0xC0, and with 0x29 that makes 0xE9.
        value = ((lead & 0x1F) << 6) | (bytes[1] & 0x3F);
        break;
    case 3:
        value = ((lead & 0x0F) << 12) | ((bytes[1] & 0x3F) << 6) | (bytes[2] & 0x3F);
        break;
    default:
        value = ((lead & 0x07) << 18) | ((bytes[1] & 0x3F) << 12) | ((bytes[2] & 0x3F) << 6) | (bytes[3] & 0x3F);
        break;
    }
    return {value, width};
}

} // namespace Tessera::Internal
