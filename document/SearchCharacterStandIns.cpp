// STAND-IN: see SearchCharacterStandIns.h.
#include "document/SearchCharacterStandIns.h"

#include <string_view>

#include "document/DbcsCharacterTable.h"
#include "document/SearchFlags.h"
#include "document/TextDocument.h"
#include "document/UnicodeText.h"
#include "platform/OsServices.h"

namespace Tessera::Internal::StandIn {

namespace {

unsigned char UByte(TextDocument &document, Position pos) {
    return static_cast<unsigned char>(document.ByteAt(pos));
}

// UTF-8 continuation bytes are those of the form 10xxxxxx, 0x80 to 0xBF.
bool IsTrailByte(unsigned char b) {
    return b >= 0x80 && b < 0xC0;
}

// Code point and width of the UTF-8 character at pos; U+FFFD and 1 when the
// bytes there are not an acceptable sequence.
char32_t Utf8CodePointAt(TextDocument &document, Position pos, int &width) {
    const unsigned char lead = UByte(document, pos);
    width = 1;
    if (lead < 0x80)
        return lead;
    char bytes[4] = {};
    const Position available = document.Length() - pos;
    // Copying stops at the end of the text, so a sequence cut off there is classified from the
    // bytes that exist and not from bytes past the end.
    for (Position k = 0; k < 4 && k < available; k++)
        bytes[k] = document.ByteAt(pos + k);
    const int code = ClassifyUtf8Sequence(std::string_view(bytes, static_cast<std::size_t>(available < 4 ? available : 4)));
    // The width is still 1 here, so a caller steps over a malformed sequence one byte at a time.
    if (code & Utf8ClassInvalidFlag)
        return 0xFFFD;
    width = code & Utf8ClassLengthMask;
    // The shift leaves just the payload bits of the lead byte: 0x1F for width 2, 0x0F for 3, 0x07
    // for 4. For E2 82 AC the lead gives 2, then 0x82, then 0x20AC.
    char32_t cp = lead & (0x7F >> width);
    for (int k = 1; k < width; k++)
        cp = (cp << 6) | (static_cast<unsigned char>(bytes[k]) & 0x3F);
    return cp;
}

// The value passed to CharacterClassOf: a code point for UTF-8, lead and trail byte joined for a
// double-byte pair (0x81 0x40 gives 0x8140), otherwise the plain byte. The caller keeps pos from
// being negative.
int ValueAt(TextDocument &document, Position pos) {
    if (pos >= document.Length())
        return 0xFFFD;
    switch (document.EncodingFamily()) {
    case 1: {
        int width = 1;
        return static_cast<int>(Utf8CodePointAt(document, pos, width));
    }
    case 2:
        if (document.IsDbcsPairAt(pos))
            return (UByte(document, pos) << 8) | UByte(document, pos + 1);
        return UByte(document, pos);
    default:
        return UByte(document, pos);
    }
}

// The value of the character that ends at pos, or -1 at the start of the text, which ClassBefore
// turns into class 0.
int ValueBefore(TextDocument &document, Position pos) {
    if (pos <= 0)
        return -1;
    switch (document.EncodingFamily()) {
    case 1: {
        const unsigned char b = UByte(document, pos - 1);
        if (b < 0x80)
            return b;
        // A lead byte directly before pos has no continuation bytes between it and pos, so no
        // complete character ends here.
        if (b >= 0xC0)
            return 0xFFFD;
        Position start = 0;
        Position end = 0;
        if (!document.Utf8CharacterAround(pos - 1, start, end))
            return 0xFFFD;
        int width = 1;
        return static_cast<int>(Utf8CodePointAt(document, start, width));
    }
    case 2:
        // The last byte alone doesn't tell whether it is a trail byte, so the document steps back
        // a whole character first.
        return ValueAt(document, document.NextCharacterPosition(pos, -1));
    default:
        return UByte(document, pos - 1);
    }
}

int ClassAt(TextDocument &document, Position pos) {
    return document.CharacterClassOf(ValueAt(document, pos));
}

int ClassBefore(TextDocument &document, Position pos) {
    const int value = ValueBefore(document, pos);
    return value < 0 ? 0 : document.CharacterClassOf(value);
}

} // namespace

Position SnapOutsideCharacter(TextDocument &document, Position pos, int dir, bool checkCrLf) {
    if (pos <= 0)
        return 0;
    const Position length = document.Length();
    // With both ends handled, the reads at pos - 1 and pos below stay inside the text.
    if (pos >= length)
        return length;
    if (checkCrLf && document.ByteAt(pos - 1) == '\r' && document.ByteAt(pos) == '\n')
        return pos + dir;
    const int family = document.EncodingFamily();
    if (family == 1) {
        Position start = 0;
        Position end = 0;
        if (IsTrailByte(UByte(document, pos)) && document.Utf8CharacterAround(pos, start, end))
            return dir > 0 ? end : start;
        return pos;
    }
    if (family == 2) {
        const DbcsCharacterTable *table = document.DbcsTable();
        Position g = pos;
        // A byte that cannot be a lead byte ends a character, so the place after it is a sure
        // boundary. Lead values may also occur as trail bytes, so the pairs are then counted
        // forward from there. With a run of lead values from 10 and pos 11, the pair at 10 reaches
        // 12: the result is 12 for dir > 0, otherwise 10.
        while (g > 0 && table->IsLeadByte(UByte(document, g - 1)))
            g--;
        while (g < pos) {
            const Position next = g + (document.IsDbcsPairAt(g) ? 2 : 1);
            if (next > pos)
                return dir > 0 ? next : g;
            g = next;
        }
        return pos;
    }
    return pos;
}

void CharacterAsUtf16(TextDocument &document, Position pos, Utf16Character &character) {
    const unsigned char lead = UByte(document, pos);
    character.unitCount = 1;
    character.byteWidth = 1;
    character.units[1] = 0;
    if (lead < 0x80) {
        character.units[0] = lead;
        return;
    }
    if (document.EncodingFamily() == 1) {
        int width = 1;
        const char32_t cp = Utf8CodePointAt(document, pos, width);
        character.byteWidth = width;
        if (cp < 0x10000) {
            character.units[0] = static_cast<char16_t>(cp);
        } else {
            character.unitCount = 2;
            // 0xD7C0 is 0xD800 less 0x40, which takes off the 0x10000 offset in the same addition.
            // U+1F600 gives 0x7D + 0xD7C0 = 0xD83D and 0x200 | 0xDC00 = 0xDE00.
            character.units[0] = static_cast<char16_t>((cp >> 10) + 0xD7C0);
            character.units[1] = static_cast<char16_t>((cp & 0x3FF) | 0xDC00);
        }
        return;
    }
    char bytes[2] = {static_cast<char>(lead), 0};
    if (document.EncodingFamily() == 2 && document.IsDbcsPairAt(pos)) {
        bytes[1] = document.ByteAt(pos + 1);
        character.byteWidth = 2;
    }
    char16_t units[2] = {0xFFFD, 0};
    const std::size_t count = Platform::MultiByteToUtf16(document.CodePage(), bytes,
                                                         static_cast<std::size_t>(character.byteWidth), units, 2);
    // The byte width found above is kept, so a caller still passes the whole pair when it has no
    // conversion.
    if (count == 0 || count > 2) {
        character.units[0] = 0xFFFD;
        return;
    }
    character.unitCount = static_cast<int>(count);
    character.units[0] = units[0];
    character.units[1] = units[1];
}

bool EndsWordAt(TextDocument &document, Position pos) {
    if (pos <= 0)
        return false;
    if (pos > document.Length())
        return true;
    const int before = ClassBefore(document, pos);
    // The end of the text counts as class 0, so a word that runs up to it ends there.
    const int at = pos >= document.Length() ? 0 : ClassAt(document, pos);
    return before > 1 && before != at;
}

// Tests no upper bound: at the end of the text it would classify U+FFFD, which is why
// MatchesWordFlags turns such positions away first.
bool IsWordStartUnchecked(TextDocument &document, Position pos) {
    const int at = ClassAt(document, pos);
    const int before = pos <= 0 ? 0 : ClassBefore(document, pos);
    return at > 1 && at != before;
}

bool MatchesWordFlags(TextDocument &document, int flags, Position pos, Position length) {
    if ((flags & (SEARCH_WHOLE_WORD | SEARCH_WORD_START)) == 0)
        return true;
    if (pos >= document.Length())
        return false;
    if (pos >= 0 && !IsWordStartUnchecked(document, pos))
        return false;
    // Whole word needs both boundaries. If letters share one class, "cat" found at the start of
    // "cats" passes as a word start but fails here, since "t" and "s" have the same class.
    if (flags & SEARCH_WHOLE_WORD)
        return EndsWordAt(document, pos + length);
    return true;
}

} // namespace Tessera::Internal::StandIn
