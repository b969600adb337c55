/*
 * Decodes whole characters away from the scanning cursor, falling back to the single byte wherever
 * no complete sequence fits inside the text.
 */
#include "lexers/framework/CharacterReader.h"

namespace Tessera::Internal {

int CharacterReader::DecodeAt(Position position, int byte, int &width) const {
    int decodedWidth = 1;
    const int ch = accessor.Document().DecodeCharacterAt(position, &decodedWidth);
    if (decodedWidth > 1 && position + decodedWidth <= accessor.Length()) {
        width = decodedWidth;
        return ch;
    }
    return byte;
}

int CharacterReader::Holding(Position position) const {
    if (!decode || accessor.CharAt(position) == 0 || position >= accessor.Length())
        return accessor.CharAt(position);
    LexerDocument &document = accessor.Document();
    // A trail byte cannot be recognised by its value, so reading starts where a character surely
    // begins. With a pair at 10 and 11, position 11 is reached from 10 with width 2, and the pair
    // is returned.
    Position p = document.StartOfLine(document.LineOfPosition(position));
    for (;;) {
        int width = 1;
        const int ch = At(p, width);
        if (p + width > position)
            return ch;
        p += width;
    }
}

int CharacterReader::Before(Position position) const {
    if (position <= 0)
        return 0;
    const int last = accessor.CharAt(position - 1);
    if (!decode)
        return last;
    // Trail bytes of a double-byte pair are never below 0x30 but may be ASCII.
    if (accessor.EncodingKind() == EncodingDoubleByte)
        return last < 0x30 ? last : Holding(position - 1);
    if (last < 0x80)
        return last;
    // A UTF-8 sequence ends here: the document finds where it starts.
    const Position start = accessor.Document().MoveByCharacters(position, -1);
    if (start < 0 || start >= position)
        return last;
    int width = 1;
    const int ch = At(start, width);
    // If the decoded character does not end exactly at the position, the bytes are malformed and
    // the last one stands for itself.
    return start + width == position ? ch : last;
}

} // namespace Tessera::Internal
