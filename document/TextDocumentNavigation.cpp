// Character access and movement by characters: the byte length and value of
// the character at a position in each encoding family, and stepping without
// ever landing inside a character.
#include "document/TextDocument.h"

#include <algorithm>
#include <string_view>

#include "base/text/Utf16Surrogates.h"
#include "document/text/DbcsCharacterTable.h"
#include "document/text/UnicodeText.h"
#include "document/text/Utf8LeadByteTable.h"

namespace Tessera::Internal {

namespace {

constexpr bool IsUtf8Trail(unsigned char byte) noexcept {
    return byte >= 0x80 && byte < 0xC0;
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
    position = NearText(position);
    return dbcsTable && dbcsTable->IsLeadByte(UByteAt(position)) && dbcsTable->IsTrailByte(UByteAt(position + 1));
}

bool TextDocument::Utf8CharacterAround(Position position, Position &start, Position &end) const {
    position = NearText(position);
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
    if (codePage == Utf8CodePage) {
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
    position = NearText(position);
    const CharacterAndWidth decoded = CharacterAndWidthAt(position);
    if (width)
        *width = decoded.width;
    // A byte that starts no acceptable UTF-8 sequence (the only one-byte
    // result of 0x80 or more) keeps its value in the low surrogate range.
    const unsigned char byte = UByteAt(position);
    if (codePage == Utf8CodePage && byte >= 0x80 && decoded.width == 1)
        return 0xDC80 + byte;
    return decoded.value;
}

Position TextDocument::NextCharacterPosition(Position position, int direction) {
    const Position length = storage.Length();
    // Outside the text the nearest end is the answer; checked first so that
    // the step below cannot overflow.
    if (position < 0)
        return 0;
    if (position > length)
        return length;
    const Position n = position + direction;
    if (n <= 0)
        return 0;
    if (n >= length)
        return length;
    if (codePage == 0)
        return n;
    if (codePage == Utf8CodePage) {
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
    // Backwards the step must undo the forward one on any bytes, lone lead
    // bytes and lead bytes that are no trail bytes included: a search
    // iterator walks both ways and compares positions. The character ending
    // at a character start holds the byte f before it.
    const Position f = position - 1;
    if (!dbcsTable)
        return f;
    const unsigned char last = UByteAt(f);
    // Not a trail byte: f cannot end a pair.
    if (!dbcsTable->IsTrailByte(last))
        return f;
    // A lead byte followed by a trail byte would be a pair reaching over
    // the position, so at a character start f is the second byte of a pair.
    if (dbcsTable->IsLeadByte(last) && position < length && dbcsTable->IsTrailByte(UByteAt(position)))
        return f - 1;
    // Otherwise the bytes decide only when read forwards from a known
    // character start: after a byte that is no lead byte (or the text start).
    Position g = f;
    while (g > 0 && dbcsTable->IsLeadByte(UByteAt(g - 1)))
        g--;
    for (;;) {
        const Position next = g + (IsDbcsPairAt(g) ? 2 : 1);
        if (next > f)
            return g;
        g = next;
    }
}

Position TextDocument::SnapOutsideCharacter(Position position, int direction, bool checkLineEnd) {
    if (position <= 0)
        return 0;
    const Position length = storage.Length();
    if (position >= length)
        return length;
    if (checkLineEnd && ByteAt(position - 1) == '\r' && ByteAt(position) == '\n')
        return position + direction;
    if (codePage == Utf8CodePage) {
        Position start = 0;
        Position end = 0;
        if (IsUtf8Trail(UByteAt(position)) && Utf8CharacterAround(position, start, end))
            return direction > 0 ? end : start;
        return position;
    }
    if (dbcsTable) {
        Position g = position;
        while (g > 0 && dbcsTable->IsLeadByte(UByteAt(g - 1)))
            g--;
        while (g < position) {
            const Position next = g + (IsDbcsPairAt(g) ? 2 : 1);
            if (next > position)
                return direction > 0 ? next : g;
            g = next;
        }
    }
    return position;
}

Position TextDocument::MovementSteps(Position count) const noexcept {
    // No walk reaches further than the length of the text, so larger counts
    // give the same answer as this one and have a magnitude that exists.
    const Position limit = storage.Length() + 2;
    return count > limit || count < -limit ? limit : (count > 0 ? count : -count);
}

Position TextDocument::MoveByCharacters(Position position, Position count) {
    if (codePage == 0) {
        const Position target = AddSaturated(position, count);
        return (target >= 0 && target < storage.Length()) ? target : -1;
    }
    if (count == 0)
        return position;
    const int direction = count > 0 ? 1 : -1;
    for (Position remaining = MovementSteps(count); remaining > 0; remaining--) {
        const Position next = NextCharacterPosition(position, direction);
        if (next == position)
            return -1;
        position = next;
    }
    return position;
}

} // namespace Tessera::Internal

#include "base/text/AsciiCharacters.h"
#include "document/text/BracePairs.h"
#include "document/text/CharacterClassTable.h"
#include "document/text/EitherByteScan.h"
#include "platform/OsServices.h"

namespace Tessera::Internal {

CharacterAndWidth TextDocument::CharacterAndWidthAt(Position position) {
    position = NearText(position);
    const unsigned char byte = UByteAt(position);
    if (codePage == Utf8CodePage && byte >= 0x80) {
        unsigned char bytes[4];
        for (int i = 0; i < 4; i++)
            bytes[i] = UByteAt(position + i);
        const Position available = storage.Length() - position;
        return DecodeUtf8Character(bytes, available < 4 ? available : 4);
    }
    if (IsDbcsPairAt(position))
        return {(byte << 8) | UByteAt(position + 1), 2};
    return {byte, 1};
}

CharacterAndWidth TextDocument::CharacterValueAt(Position position) {
    if (position < storage.Length())
        return CharacterAndWidthAt(position);
    return {0xFFFD, 0};
}

CharacterAndWidth TextDocument::CharacterBefore(Position position) {
    position = NearText(position);
    if (codePage == 0)
        return {UByteAt(position - 1), 1};
    if (codePage != Utf8CodePage) {
        const Position start = NextCharacterPosition(position, -1);
        if (start < storage.Length())
            return CharacterAndWidthAt(start);
        return {0xFFFD, 1};
    }
    const unsigned char byte = UByteAt(position - 1);
    if (byte < 0x80)
        return {byte, 1};
    if (byte >= 0xC0)
        return {0xFFFD, 1};
    Position start = 0;
    Position end = 0;
    if (Utf8CharacterAround(position - 1, start, end))
        return CharacterAndWidthAt(start);
    return {0xFFFD, 1};
}

int TextDocument::DbcsCharacterLength(const char *bytes, Position available) const noexcept {
    if (available < 2)
        return available < 0 ? 0 : static_cast<int>(available);
    const auto lead = static_cast<unsigned char>(bytes[0]);
    const auto trail = static_cast<unsigned char>(bytes[1]);
    return IsLeadByteOfCodePage(codePage, lead) && IsTrailByteOfCodePage(codePage, trail) ? 2 : 1;
}

void TextDocument::CharacterAsUtf16(Position position, Utf16Character &character) {
    position = NearText(position);
    const unsigned char byte = UByteAt(position);
    character = Utf16Character{};
    if (byte < 0x80) {
        character.units[0] = byte;
        return;
    }
    if (codePage == Utf8CodePage) {
        const CharacterAndWidth decoded = CharacterAndWidthAt(position);
        character.byteWidth = decoded.width;
        if (decoded.value < 0x10000) {
            character.units[0] = static_cast<char16_t>(decoded.value);
        } else {
            character.unitCount = 2;
            character.units[0] = LeadSurrogateOf(static_cast<char32_t>(decoded.value));
            character.units[1] = TrailSurrogateOf(static_cast<char32_t>(decoded.value));
        }
        return;
    }
    const int width = IsDbcsPairAt(position) ? 2 : 1;
    const char bytes[2] = {ByteAt(position), ByteAt(position + 1)};
    char16_t units[2] = {0, 0};
    const std::size_t count = Platform::MultiByteToUtf16(codePage, bytes, static_cast<std::size_t>(width), units, 2);
    character.byteWidth = width;
    if (count == 0 || count > 2) {
        character.units[0] = 0xFFFD;
        return;
    }
    character.unitCount = static_cast<int>(count);
    character.units[0] = units[0];
    character.units[1] = units[1];
}

Position TextDocument::MoveByUtf16Units(Position position, Position count) {
    if (codePage == 0)
        return MoveByCharacters(position, count);
    if (count == 0)
        return position;
    const int direction = count > 0 ? 1 : -1;
    // Runs on past a count that ends inside a surrogate pair, to the end.
    for (Position remaining = MovementSteps(count); remaining != 0;) {
        const Position next = NextCharacterPosition(position, direction);
        if (next == position)
            return -1;
        // A step from outside the text onto its end is one unit.
        const bool fromInside = position >= 0 && position <= storage.Length();
        const Position width = !fromInside ? 1 : next > position ? next - position : position - next;
        remaining -= width > 3 ? 2 : 1;
        position = next;
    }
    return position;
}

Position TextDocument::SafeSegmentLength(const char *text, Position length,
                                         TextEncoding encodingFamily) const noexcept {
    const auto *bytes = reinterpret_cast<const unsigned char *>(text);
    for (Position j = length; j > 0; j--) {
        if (bytes[j] < 0x21)
            return j;
    }
    if (encodingFamily == TextEncoding::doubleByte) {
        Position lastDifferent = -1;
        Position lastStart = 0;
        int previousClass = -1;
        for (Position j = 0; j < length;) {
            int characterClass = 3;
            Position width = 1;
            if (bytes[j] >= 0x80) {
                if (IsLeadByteOfCodePage(codePage, bytes[j]))
                    width = 2;
            } else {
                characterClass = characterClasses.ClassOf(bytes[j]);
            }
            if (previousClass >= 0 && characterClass != previousClass)
                lastDifferent = j;
            previousClass = characterClass;
            lastStart = j;
            j += width;
        }
        const Position result = lastDifferent >= 0 ? lastDifferent : lastStart;
        // A segment always holds something, or its caller would never advance.
        return result > 0 ? result : length;
    }
    const int c = characterClasses.ClassOf(bytes[length]);
    Position candidate = length;
    for (Position j = length; j > 0; j--) {
        if (characterClasses.ClassOf(bytes[j - 1]) != c) {
            candidate = j;
            break;
        }
    }
    if (encodingFamily == TextEncoding::utf8 && c > 1) {
        candidate = Utf8SafeBreakOffset(text, candidate, candidate + 4);
        if (candidate == length) {
            Position j = length;
            while (j > 0 && bytes[j] >= 0x80 && bytes[j] < 0xC0)
                j--;
            candidate = j;
        }
    }
    return candidate;
}

namespace {

// Walks over runs of characters of one class. ASCII characters take their
// class straight from the document's byte table, which is what the
// document's class of any value below 128 is, and the text is read through
// the storage's segments, so that plain text costs no call per byte; other
// characters are decoded and classified by the document.
class ClassWalker {
public:
    explicit ClassWalker(TextDocument &document_)
        : document(document_), view(document_.Storage().TextSegments()), table(document_.CharacterClasses()),
          // In double-byte text an ASCII byte may be the trail of a pair.
          asciiBeforeStandsAlone(document_.EncodingFamily() != TextEncoding::doubleByte) {}

    Position Length() const noexcept { return view.length; }

    // The class of the character at the position (of U+FFFD at the end).
    int ClassAt(Position position) {
        const auto byte = static_cast<unsigned char>(view.ByteAtOrDefault(position, 0));
        if (byte < 0x80 && position < view.length)
            return table.ClassOf(byte);
        return document.CharacterClassOf(document.CharacterValueAt(position).value);
    }

    int ClassBefore(Position position) {
        const auto byte = static_cast<unsigned char>(view.ByteAtOrDefault(position - 1, 0));
        if (asciiBeforeStandsAlone && byte < 0x80)
            return table.ClassOf(byte);
        return document.CharacterClassOf(document.CharacterBefore(position).value);
    }

    // Moves back over characters of the class, stopping at the start of the
    // text or after a character of another class.
    Position BackOver(Position position, int characterClass) {
        while (position > 0) {
            const auto byte = static_cast<unsigned char>(view.ByteAtOrDefault(position - 1, 0));
            if (asciiBeforeStandsAlone && byte < 0x80) {
                if (table.ClassOf(byte) != characterClass)
                    break;
                position--;
                continue;
            }
            const CharacterAndWidth before = document.CharacterBefore(position);
            if (before.width <= 0 || document.CharacterClassOf(before.value) != characterClass)
                break;
            position -= before.width;
        }
        return position;
    }

    Position ForwardOver(Position position, int characterClass) {
        const Position length = view.length;
        while (position < length) {
            // No lead byte of any encoding is below 0x80.
            const auto byte = static_cast<unsigned char>(view.ByteAtOrDefault(position, 0));
            if (byte < 0x80) {
                if (table.ClassOf(byte) != characterClass)
                    break;
                position++;
                continue;
            }
            const CharacterAndWidth at = document.CharacterAndWidthAt(position);
            if (document.CharacterClassOf(at.value) != characterClass)
                break;
            position += at.width;
        }
        return position;
    }

private:
    TextDocument &document;
    SplitTextView view;
    const CharacterClassTable &table;
    bool asciiBeforeStandsAlone;
};

} // namespace

Position TextDocument::ExtendOverWordClass(Position position, int direction, bool wordOnly) {
    position = ClampPosition(position);
    ClassWalker walker(*this);
    if (direction < 0) {
        if (position > 0) {
            const int characterClass = walker.ClassBefore(position);
            if (!wordOnly || characterClass > CharacterClassPunctuation)
                position = walker.BackOver(position, characterClass);
        }
    } else if (position < walker.Length()) {
        const int characterClass = walker.ClassAt(position);
        if (!wordOnly || characterClass > CharacterClassPunctuation)
            position = walker.ForwardOver(position, characterClass);
    }
    return SnapOutsideCharacter(position, direction, true);
}

Position TextDocument::WordStartFrom(Position position, int direction) {
    position = ClampPosition(position);
    ClassWalker walker(*this);
    if (direction > 0) {
        position = walker.ForwardOver(position, walker.ClassAt(position));
        return walker.ForwardOver(position, CharacterClassSpace);
    }
    position = walker.BackOver(position, CharacterClassSpace);
    if (position > 0)
        position = walker.BackOver(position, walker.ClassBefore(position));
    return position;
}

Position TextDocument::WordEndFrom(Position position, int direction) {
    position = ClampPosition(position);
    ClassWalker walker(*this);
    if (direction > 0) {
        if (position < walker.Length()) {
            position = walker.ForwardOver(position, CharacterClassSpace);
            if (position < walker.Length())
                position = walker.ForwardOver(position, walker.ClassAt(position));
        }
        return position;
    }
    if (position > 0) {
        const int characterClass = walker.ClassBefore(position);
        if (characterClass != CharacterClassSpace)
            position = walker.BackOver(position, characterClass);
        position = walker.BackOver(position, CharacterClassSpace);
    }
    return position;
}

bool TextDocument::IsWordStartUnchecked(Position position) {
    // In UTF-8 and 8-bit text an ASCII byte is a character of its own: two
    // of them need no decoding (a word-start search asks this at every
    // occurrence of its first byte).
    if ((codePage == Utf8CodePage || codePage == 0) && position >= 0 && position < storage.Length()) {
        const unsigned char atByte = UByteAt(position);
        const unsigned char beforeByte = position > 0 ? UByteAt(position - 1) : 0;
        if (atByte < 0x80 && beforeByte < 0x80) {
            const int at = CharacterClassOf(atByte);
            const int before = position > 0 ? CharacterClassOf(beforeByte) : 0;
            return at > 1 && at != before;
        }
    }
    const int at = ClassAt(position);
    const int before = position > 0 ? CharacterClassOf(CharacterBefore(position).value) : 0;
    return at > 1 && at != before;
}

bool TextDocument::EndsWordAt(Position position) {
    if (position <= 0)
        return false;
    if (position > storage.Length())
        return true;
    const int before = CharacterClassOf(CharacterBefore(position).value);
    const int at = position < storage.Length() ? ClassAt(position) : 0;
    return before > 1 && before != at;
}

bool TextDocument::IsWholeWordAt(Position start, Position end) {
    return start < end && start < storage.Length() && (start < 0 || IsWordStartUnchecked(start)) && EndsWordAt(end);
}

bool TextDocument::MatchesWordFlags(int searchFlags, Position position, Position length) {
    constexpr int wholeWord = 0x2;
    constexpr int wordStart = 0x10;
    if (!(searchFlags & (wholeWord | wordStart)))
        return true;
    if (position >= storage.Length())
        return false;
    if (position >= 0 && !IsWordStartUnchecked(position))
        return false;
    if (searchFlags & wholeWord)
        return EndsWordAt(position + length);
    return true;
}

Position TextDocument::PreviousWordPartStart(Position position) {
    if (position <= 0)
        return position;
    auto value = [&](Position p) { return CharacterValueAt(p).value; };
    auto back = [&](Position p) { return NextCharacterPosition(p, -1); };
    auto after = [&](Position p) { return NextCharacterPosition(p, 1); };
    auto separator = [&](int c) {
        return c < 0x80 && characterClasses.ClassOf(static_cast<unsigned char>(c)) == 3 && IsAsciiPunctuation(c);
    };
    position = back(position);
    if (separator(value(position))) {
        while (separator(value(position))) {
            if (position == 0)
                return 0;
            position = back(position);
        }
    }
    // At or past the end, and for a non-ASCII character, the run of
    // non-ASCII characters decides.
    if (position >= storage.Length()) {
        position = back(position);
    } else {
        const int c = value(position);
        const Position cPosition = position;
        position = back(position);
        if (c < 0x80) {
            auto backOverWhile = [&](auto predicate) {
                while (position > 0 && predicate(value(position)))
                    position = back(position);
                return predicate(value(position)) ? position : after(position);
            };
            if (IsAsciiLower(c)) {
                while (position > 0 && IsAsciiLower(value(position)))
                    position = back(position);
                const int reached = value(position);
                return IsAsciiLower(reached) || IsAsciiUpper(reached) ? position : after(position);
            }
            if (IsAsciiUpper(c))
                return backOverWhile(IsAsciiUpper);
            if (IsAsciiDigit(c))
                return backOverWhile(IsAsciiDigit);
            if (c < 0x21 || c == 0x7F) {
                // A control is a part of its own. At the start of the text
                // there is no character before it to step over.
                if (!IsAsciiWhitespace(c))
                    return cPosition == 0 ? 0 : after(position);
                return backOverWhile(IsAsciiWhitespace);
            }
            return backOverWhile(IsAsciiPunctuation);
        }
    }
    while (position > 0 && value(position) >= 0x80)
        position = back(position);
    return value(position) < 0x80 ? after(position) : position;
}

Position TextDocument::NextWordPartStart(Position position) {
    const Position length = storage.Length();
    if (position >= length)
        return position;
    auto value = [&](Position p) { return CharacterValueAt(p).value; };
    auto after = [&](Position p) { return NextCharacterPosition(p, 1); };
    auto separator = [&](int c) {
        return c < 0x80 && characterClasses.ClassOf(static_cast<unsigned char>(c)) == 3 && IsAsciiPunctuation(c);
    };
    auto overWhile = [&](auto predicate) {
        while (position < length && predicate(value(position)))
            position = after(position);
        return position;
    };
    int c = value(position);
    while (c < 0x80 && separator(c)) {
        position = after(position);
        if (position >= length)
            return position;
        c = value(position);
    }
    if (c >= 0x80)
        return overWhile([](int v) { return v >= 0x80; });
    if (IsAsciiLower(c))
        return overWhile(IsAsciiLower);
    if (IsAsciiUpper(c)) {
        if (IsAsciiLower(value(after(position)))) {
            position = after(position);
            return overWhile(IsAsciiLower);
        }
        Position lastCapital = position;
        while (position < length && IsAsciiUpper(value(position))) {
            lastCapital = position;
            position = after(position);
        }
        if (position < length && IsAsciiLower(value(position)))
            return lastCapital;
        return position;
    }
    if (IsAsciiDigit(c))
        return overWhile(IsAsciiDigit);
    if (IsAsciiWhitespace(c))
        return overWhile(IsAsciiWhitespace);
    if (c < 0x21 || c == 0x7F)
        return after(position);
    return overWhile(IsAsciiPunctuation);
}

Position TextDocument::SameStyleExtent(Position position, int direction, bool stopAtLineEnds) {
    // A walk starts inside the text; backwards from before it the answer
    // does not depend on the text.
    position = direction >= 0 ? ClampPosition(position) : std::min(position, storage.Length());
    const int style = StyleAtPosition(position);
    auto isLineEnd = [&](Position p) { return stopAtLineEnds && (ByteAt(p) == '\r' || ByteAt(p) == '\n'); };
    if (direction >= 0) {
        const Position length = storage.Length();
        while (position < length && StyleAtPosition(position) == style && !isLineEnd(position))
            position++;
        return position;
    }
    if (position <= 0)
        return position + 1;
    for (Position p = position; p >= 1; p--) {
        if (StyleAtPosition(p) != style || isLineEnd(p))
            return p + 1;
    }
    return 1;
}

Position TextDocument::FindMatchingBrace(Position position, Position scanStart) {
    const char brace = ByteAt(position);
    char partner = 0;
    int direction = 0;
    if (!BracePartnerOf(brace, partner, direction))
        return -1;
    const char style = storage.StyleByteAt(position);
    const unsigned char checkLimit = thresholds.braceCheckLimit;
    const SplitTextView view = storage.TextSegments();
    const Position length = storage.Length();
    // A scan start on the brace or behind it would count the brace itself (a
    // caller's 0 for "no start" would make every opening brace unmatched), so
    // only a start ahead of the brace in the scan direction is taken; 0 is
    // "no start" backwards as well.
    const bool startAhead = direction > 0 ? scanStart > position : scanStart > 0 && scanStart < position;
    Position p = startAhead ? scanStart : position + direction;
    int depth = 1;
    while (p >= 0 && p < length) {
        p = direction > 0 ? FindEitherByteForward(view, p, length, brace, partner)
                          : FindEitherByteBackward(view, p, 0, brace, partner);
        if (p < 0 || p >= length)
            break;
        const char found = ByteAt(p);
        const bool styleMatches = p > styledTo || storage.StyleByteAt(p) == style;
        const bool startsCharacter =
            static_cast<unsigned char>(found) <= checkLimit || SnapOutsideCharacter(p, direction, false) == p;
        if (styleMatches && startsCharacter) {
            depth += found == brace ? 1 : -1;
            if (depth == 0)
                return p;
        }
        p += direction;
    }
    return -1;
}

} // namespace Tessera::Internal
