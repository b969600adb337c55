/*
 * Gives 1 without decoding for ASCII, single-byte text and the end, and never less than 1, so a
 * caller stepping by it moves on.
 */
#include "lexers/framework/CharacterWidth.h"

#include "lexers/framework/TextAccessor.h"

namespace Tessera::Internal {

int WholeCharacterWidth(const TextAccessor &accessor, Position position) {
    if (accessor.CharAt(position) < 0x80 || accessor.EncodingKind() == EncodingSingleByte ||
        position >= accessor.Length())
        return 1;
    int width = 1;
    accessor.Document().DecodeCharacterAt(position, &width);
    return width < 1 ? 1 : width;
}

} // namespace Tessera::Internal
