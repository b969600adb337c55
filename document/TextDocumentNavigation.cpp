// Character access and movement by characters: the byte length and value of
// the character at a position in each encoding family, and stepping without
// ever landing inside a character.
#include "document/TextDocument.h"

#include <string_view>

#include "document/DbcsCharacterTable.h"
#include "document/UnicodeText.h"
#include "document/Utf8LeadByteTable.h"

namespace Tessera::Internal {

namespace {

constexpr bool IsUtf8Trail(unsigned char byte) noexcept {
    return byte >= 0x80 && byte < 0xC0;
}

// Code point of a sequence already known to be acceptable.
int DecodeAcceptedUtf8(const unsigned char *bytes, int width) noexcept {
    switch (width) {
    case 2:
        return ((bytes[0] & 0x1F) << 6) | (bytes[1] & 0x3F);
    case 3:
        return ((bytes[0] & 0x0F) << 12) | ((bytes[1] & 0x3F) << 6) | (bytes[2] & 0x3F);
    case 4:
        return ((bytes[0] & 0x07) << 18) | ((bytes[1] & 0x3F) << 12) | ((bytes[2] & 0x3F) << 6) | (bytes[3] & 0x3F);
    default:
        return bytes[0];
    }
}

} // namespace

// Classification of the UTF-8 sequence at the position; bytes past the end
// of the text read as 0 (and so never complete a sequence).
static int ClassifyAt(const CellBuffer &storage, Position position, unsigned char bytes[4]) noexcept {
    for (int i = 0; i < 4; i++)
        bytes[i] = static_cast<unsigned char>(storage.ByteAt(position + i));
    return ClassifyUtf8Sequence(std::string_view(reinterpret_cast<const char *>(bytes), 4));
}

bool TextDocument::IsDbcsPairAt(Position position) const noexcept {
    return dbcsTable && dbcsTable->IsLeadByte(UByteAt(position)) && dbcsTable->IsTrailByte(UByteAt(position + 1));
}

bool TextDocument::Utf8CharacterAround(Position position, Position &start, Position &end) const {
    Position s = position - 1;
    int trails = 0;
    while (s >= 0 && IsUtf8Trail(UByteAt(s))) {
        if (++trails > 4)
            return false;
        s--;
    }
    if (s < 0)
        return false;
    const int length = Utf8LeadByteTable[UByteAt(s)] & Utf8LengthMask;
    if (length <= 1 || position - s > length - 1)
        return false;
    unsigned char bytes[4];
    const int classification = ClassifyAt(storage, s, bytes);
    if ((classification & Utf8ClassInvalidFlag) || (classification & Utf8ClassLengthMask) != length)
        return false;
    start = s;
    end = s + length;
    return true;
}

Position TextDocument::CharacterByteLengthAt(Position position, bool *invalid) {
    if (position < 0 || position >= storage.Length())
        return 1;
    const unsigned char byte = UByteAt(position);
    if (byte == '\r' && ByteAt(position + 1) == '\n')
        return 2;
    if (codePage == 65001) {
        if (byte < 0x80)
            return 1;
        unsigned char bytes[4];
        const int classification = ClassifyAt(storage, position, bytes);
        if (classification & Utf8ClassInvalidFlag) {
            if (invalid)
                *invalid = true;
            return 1;
        }
        return classification & Utf8ClassLengthMask;
    }
    if (dbcsTable) {
        if (IsDbcsPairAt(position))
            return 2;
        if (invalid && dbcsTable->IsLeadByte(byte))
            *invalid = true;
    }
    return 1;
}

int TextDocument::DecodeCharacterAt(Position position, int *width) {
    int w = 1;
    const unsigned char byte = UByteAt(position);
    int value = byte;
    if (codePage == 65001) {
        if (byte >= 0x80) {
            unsigned char bytes[4];
            const int classification = ClassifyAt(storage, position, bytes);
            if (classification & Utf8ClassInvalidFlag) {
                value = 0xDC80 + byte;
            } else {
                w = classification & Utf8ClassLengthMask;
                value = DecodeAcceptedUtf8(bytes, w);
            }
        }
    } else if (IsDbcsPairAt(position)) {
        value = (byte << 8) | UByteAt(position + 1);
        w = 2;
    }
    if (width)
        *width = w;
    return value;
}

Position TextDocument::NextCharacterPosition(Position position, int direction) {
    const Position length = storage.Length();
    const Position n = position + direction;
    if (n <= 0)
        return 0;
    if (n >= length)
        return length;
    if (codePage == 0)
        return n;
    if (codePage == 65001) {
        if (direction > 0) {
            if (UByteAt(position) < 0x80)
                return position + 1;
            unsigned char bytes[4];
            const int classification = ClassifyAt(storage, position, bytes);
            if (classification & Utf8ClassInvalidFlag)
                return position + 1;
            return position + (classification & Utf8ClassLengthMask);
        }
        const Position f = position - 1;
        Position start = 0;
        Position end = 0;
        if (IsUtf8Trail(UByteAt(f)) && Utf8CharacterAround(f, start, end))
            return start;
        return f;
    }
    if (direction > 0) {
        const Position next = position + 1 + (IsDbcsPairAt(position) ? 1 : 0);
        return next < length ? next : length;
    }
    const Position f = position - 1;
    if (!dbcsTable || !dbcsTable->IsLeadByte(UByteAt(f))) {
        Position g = f;
        while (g > 0 && dbcsTable && dbcsTable->IsLeadByte(UByteAt(g - 1)))
            g--;
        if ((position - g) % 2 == 1)
            return f;
    }
    return IsDbcsPairAt(f - 1) ? f - 1 : f;
}

Position TextDocument::MoveByCharacters(Position position, Position count) {
    if (codePage == 0) {
        const Position target = position + count;
        return (target >= 0 && target < storage.Length()) ? target : -1;
    }
    if (count == 0)
        return position;
    const int direction = count > 0 ? 1 : -1;
    for (Position remaining = count > 0 ? count : -count; remaining > 0; remaining--) {
        const Position next = NextCharacterPosition(position, direction);
        if (next == position)
            return -1;
        position = next;
    }
    return position;
}

} // namespace Tessera::Internal
