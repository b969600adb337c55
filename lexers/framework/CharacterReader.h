// Reads whole characters at any position of a lexer's text, for the look-ahead
// scans a colouriser makes away from its ScanContext cursor: in a double-byte
// or UTF-8 document a lead byte and its trail bytes are one character, so a
// trail byte never passes for a quote, brace or backslash.
#pragma once

#include "document/basics/Positions.h"
#include "lexers/framework/TextAccessor.h"

namespace Tessera::Internal {

class CharacterReader {
public:
    explicit CharacterReader(const TextAccessor &accessor_) noexcept
        : accessor(accessor_), decode(accessor_.EncodingKind() != EncodingSingleByte) {}

    // The character at the position and its width in bytes; a byte below 0x80,
    // a single-byte document's byte, or a byte that starts no whole sequence
    // inside the text is itself with width 1. 0 outside the text.
    int At(Position position, int &width) const {
        width = 1;
        const int byte = accessor.CharAt(position);
        if (byte < 0x80 || !decode || position >= accessor.Length())
            return byte;
        return DecodeAt(position, byte, width);
    }
    int At(Position position) const {
        int width = 1;
        return At(position, width);
    }

    // The character that ends just before the position (0 at the text's
    // start): a UTF-8 sequence or a double-byte pair taken whole.
    int Before(Position position) const;

    // The character that holds the byte at the position, found by reading
    // forward from the start of its line (line ends are never trail bytes).
    int Holding(Position position) const;

private:
    int DecodeAt(Position position, int byte, int &width) const;

    const TextAccessor &accessor;
    bool decode;
};

} // namespace Tessera::Internal
