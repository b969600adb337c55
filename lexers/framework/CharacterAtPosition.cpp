/*
 * Decodes only when the byte is 0x80 or above, the document is double-byte and two bytes fit in
 * the text; otherwise the raw byte is returned with width 1.
 */
#include "lexers/framework/CharacterAtPosition.h"

namespace Tessera::Internal {

int CharacterAtPosition(const TextAccessor &accessor, Position position, int &width) {
    width = 1;
    const int byte = accessor.CharAt(position);
    if (byte < 0x80 || accessor.EncodingKind() != EncodingDoubleByte || position < 0 ||
        position + 2 > accessor.Length())
        return byte;
    int decodedWidth = 1;
    const int ch = accessor.Document().DecodeCharacterAt(position, &decodedWidth);
    if (decodedWidth != 2)
        return byte;
    width = 2;
    return ch;
}

} // namespace Tessera::Internal
