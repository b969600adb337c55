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
    Position p = document.StartOfLine(document.LineOfPosition(position));
    for (;;) {
        int width = 1;
        const int ch = At(p, width);
        if (p + width > position)
            return ch;
        p += width;
    }
}

} // namespace Tessera::Internal
