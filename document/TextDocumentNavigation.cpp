// Character access and movement by characters: the byte length and value of
// the character at a position in each encoding family, and stepping without
// ever landing inside a character.
#include "document/TextDocument.h"

#include <string_view>

#include "document/DbcsCharacterTable.h"
#include "document/UnicodeText.h"
#include "document/Utf8LeadByteTable.h"
#include "document/BracePairs.h"
#include "document/EitherByteScan.h"
#include "document/Utf8SafeBreak.h"
#include "document/WordPartCharacters.h"
#include "platform/OsServices.h"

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

Position TextDocument::SnapOutsideCharacter(Position position, int direction, bool checkLineEnd) {
    if (position <= 0)
        return 0;
    const Position length = storage.Length();
    if (position >= length)
        return length;
    if (checkLineEnd && ByteAt(position - 1) == '\r' && ByteAt(position) == '\n')
        return position + direction;
    if (codePage == 65001) {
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

// Characters as values and as UTF-16, movement by UTF-16 units, safe
// segment splits, words by character class, word parts, runs of one style
// and brace matching.

namespace Tessera::Internal {

namespace {

constexpr int searchWholeWord = 0x2;
constexpr int searchWordStart = 0x10;

} // namespace

CharacterAndWidth TextDocument::CharacterAndWidthAt(Position position) const {
    const unsigned char byte = UByteAt(position);
    if (codePage == 65001) {
        if (byte < 0x80)
            return {byte, 1};
        unsigned char bytes[4];
        for (int i = 0; i < 4; i++)
            bytes[i] = UByteAt(position + i);
        const Position remaining = storage.Length() - position;
        return DecodeUtf8Character(bytes, remaining < 4 ? remaining : 4);
    }
    if (IsDbcsPairAt(position))
        return {(byte << 8) | UByteAt(position + 1), 2};
    return {byte, 1};
}

CharacterAndWidth TextDocument::CharacterValueAt(Position position) const {
    if (position < storage.Length())
        return CharacterAndWidthAt(position);
    return {ReplacementCharacter, 0};
}

CharacterAndWidth TextDocument::CharacterBefore(Position position) {
    if (codePage == 0)
        return {UByteAt(position - 1), 1};
    if (codePage != 65001) {
        const Position start = NextCharacterPosition(position, -1);
        if (start < storage.Length())
            return CharacterAndWidthAt(start);
        return {ReplacementCharacter, 0};
    }
    const unsigned char byte = UByteAt(position - 1);
    if (byte < 0x80)
        return {byte, 1};
    if (byte >= 0xC0)
        return {ReplacementCharacter, 1};
    Position start = 0;
    Position end = 0;
    if (Utf8CharacterAround(position - 1, start, end))
        return CharacterAndWidthAt(start);
    return {ReplacementCharacter, 1};
}

int TextDocument::DbcsCharacterLength(const char *bytes, Position available) const noexcept {
    if (available < 2)
        return available < 0 ? 0 : static_cast<int>(available);
    if (dbcsTable && dbcsTable->IsLeadByte(static_cast<unsigned char>(bytes[0])) &&
        dbcsTable->IsTrailByte(static_cast<unsigned char>(bytes[1])))
        return 2;
    return 1;
}

void TextDocument::CharacterAsUtf16(Position position, Utf16Character *character) const {
    if (!character)
        return;
    *character = Utf16Character{};
    const unsigned char byte = UByteAt(position);
    if (byte < 0x80) {
        character->units[0] = byte;
        return;
    }
    if (codePage == 65001) {
        const CharacterAndWidth decoded = CharacterAndWidthAt(position);
        character->byteWidth = decoded.width;
        const auto codePoint = static_cast<char32_t>(decoded.value);
        if (codePoint < 0x10000) {
            character->units[0] = static_cast<char16_t>(codePoint);
        } else {
            character->unitCount = 2;
            character->units[0] = static_cast<char16_t>((codePoint >> 10) + 0xD7C0);
            character->units[1] = static_cast<char16_t>((codePoint & 0x3FF) | 0xDC00);
        }
        return;
    }
    const char bytes[2] = {static_cast<char>(byte), ByteAt(position + 1)};
    const int width = IsDbcsPairAt(position) ? 2 : 1;
    character->byteWidth = width;
    char16_t units[2] = {0, 0};
    const std::size_t count = Platform::MultiByteToUtf16(codePage, bytes, static_cast<std::size_t>(width), units, 2);
    if (count == 0 || count > 2) {
        character->units[0] = ReplacementCharacter;
        return;
    }
    character->unitCount = static_cast<int>(count);
    character->units[0] = units[0];
    character->units[1] = count == 2 ? units[1] : 0;
}

Position TextDocument::MoveByUtf16Units(Position position, Position count) {
    if (codePage == 0) {
        const Position target = position + count;
        return (target >= 0 && target < storage.Length()) ? target : -1;
    }
    if (count == 0)
        return position;
    const int direction = count > 0 ? 1 : -1;
    // A count ending between the two units of a 4-byte character skips past
    // zero and runs to the end of the text, giving -1.
    for (Position remaining = count > 0 ? count : -count; remaining != 0;) {
        const Position next = NextCharacterPosition(position, direction);
        if (next == position)
            return -1;
        const Position bytes = next > position ? next - position : position - next;
        remaining -= bytes > 3 ? 2 : 1;
        position = next;
    }
    return position;
}

Position TextDocument::SafeSegmentLength(const char *text, Position length, int encodingFamily) const {
    const auto *bytes = reinterpret_cast<const unsigned char *>(text);
    // After the last space or control.
    for (Position j = length; j >= 1; j--) {
        if (bytes[j] < 0x21)
            return j;
    }
    if (encodingFamily == 2) {
        Position lastChange = 0;
        Position lastStart = 0;
        int previousClass = -1;
        for (Position j = 0; j < length;) {
            int width = 1;
            int characterClass = 0;
            if (bytes[j] >= 0x80) {
                if (dbcsTable && dbcsTable->IsLeadByte(bytes[j]))
                    width = 2;
                characterClass = CharacterClassWord;
            } else {
                characterClass = characterClasses.ClassOf(bytes[j]);
            }
            if (previousClass >= 0 && characterClass != previousClass)
                lastChange = j;
            previousClass = characterClass;
            lastStart = j;
            j += width;
        }
        const Position result = lastChange > 0 ? lastChange : lastStart;
        // A segment always holds something, or its caller would never advance.
        return result > 0 ? result : length;
    }
    const int characterClass = characterClasses.ClassOf(bytes[length]);
    Position candidate = length;
    for (Position j = length; j >= 1; j--) {
        if (characterClasses.ClassOf(bytes[j - 1]) != characterClass) {
            candidate = j;
            break;
        }
    }
    if (encodingFamily == 1 && characterClass > 1) {
        candidate = Utf8SafeBreakOffset(text, candidate, candidate + 4);
        if (candidate == length) {
            while (candidate > 0 && IsUtf8Trail(bytes[candidate]))
                candidate--;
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
          asciiBeforeStandsAlone(document_.EncodingFamily() != 2) {}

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
    const int at = CharacterClassOf(CharacterValueAt(position).value);
    const int before = position > 0 ? CharacterClassOf(CharacterBefore(position).value) : CharacterClassSpace;
    return at > CharacterClassLineEnd && at != before;
}

bool TextDocument::EndsWordAt(Position position) {
    if (position <= 0)
        return false;
    const Position length = storage.Length();
    if (position > length)
        return true;
    const int before = CharacterClassOf(CharacterBefore(position).value);
    if (before <= CharacterClassLineEnd)
        return false;
    // Nothing follows at the end of the text, which differs from any class.
    return position == length || before != CharacterClassOf(CharacterValueAt(position).value);
}

bool TextDocument::IsWholeWordAt(Position start, Position end) {
    return start < end && start < storage.Length() && (start < 0 || IsWordStartUnchecked(start)) && EndsWordAt(end);
}

bool TextDocument::MatchesWordFlags(int searchFlags, Position position, Position length) {
    if (!(searchFlags & (searchWholeWord | searchWordStart)))
        return true;
    if (position >= storage.Length())
        return false;
    if (position >= 0 && !IsWordStartUnchecked(position))
        return false;
    if (searchFlags & searchWholeWord)
        return EndsWordAt(position + length);
    return true;
}

Position TextDocument::PreviousWordPartStart(Position position) {
    if (position <= 0)
        return position;
    const Position length = storage.Length();
    auto valueAt = [this](Position p) { return CharacterValueAt(p).value; };
    auto back = [this](Position p) { return NextCharacterPosition(p, -1); };
    auto after = [this](Position p) { return NextCharacterPosition(p, 1); };
    // A separator configured as a word character, such as '_'.
    auto isSeparator = [this](int value) {
        return IsAsciiValue(value) && characterClasses.ClassOf(static_cast<unsigned char>(value)) == CharacterClassWord &&
               IsAsciiPunctuation(value);
    };
    // Moves back while the test holds; then the reached position when it
    // still holds there (the start of the text), else the position after it.
    auto backOver = [&](Position p, auto test) {
        while (p > 0 && test(valueAt(p)))
            p = back(p);
        return test(valueAt(p)) ? p : after(p);
    };

    position = back(position);
    if (isSeparator(valueAt(position))) {
        while (isSeparator(valueAt(position))) {
            if (position == 0)
                return 0;
            position = back(position);
        }
    }
    bool nonAscii = false;
    int c = 0;
    if (position >= length) {
        position = back(position);
        nonAscii = true;
    } else {
        c = valueAt(position);
        position = back(position);
        nonAscii = !IsAsciiValue(c);
    }
    if (!nonAscii) {
        if (IsAsciiLower(c)) {
            while (position > 0 && IsAsciiLower(valueAt(position)))
                position = back(position);
            const int reached = valueAt(position);
            // The capital of camelCase belongs to the part.
            return (IsAsciiLower(reached) || IsAsciiUpper(reached)) ? position : after(position);
        }
        if (IsAsciiUpper(c))
            return backOver(position, IsAsciiUpper);
        if (IsAsciiDigit(c))
            return backOver(position, IsAsciiDigit);
        if (IsAsciiControlOrSpace(c)) {
            if (!IsAsciiWhitespace(c))
                return after(position);
            return backOver(position, IsAsciiWhitespace);
        }
        return backOver(position, IsAsciiPunctuation);
    }
    return backOver(position, [](int value) { return !IsAsciiValue(value); });
}

Position TextDocument::NextWordPartStart(Position position) {
    const Position length = storage.Length();
    if (position >= length)
        return position;
    auto valueAt = [this](Position p) { return CharacterValueAt(p).value; };
    auto forward = [this](Position p) { return NextCharacterPosition(p, 1); };
    auto forwardOver = [&](Position p, auto test) {
        while (p < length && test(valueAt(p)))
            p = forward(p);
        return p;
    };
    auto isSeparator = [this](int value) {
        return IsAsciiValue(value) && characterClasses.ClassOf(static_cast<unsigned char>(value)) == CharacterClassWord &&
               IsAsciiPunctuation(value);
    };

    position = forwardOver(position, isSeparator);
    if (position >= length)
        return position;
    const int c = valueAt(position);
    if (!IsAsciiValue(c))
        return forwardOver(position, [](int value) { return !IsAsciiValue(value); });
    if (IsAsciiLower(c))
        return forwardOver(position, IsAsciiLower);
    if (IsAsciiUpper(c)) {
        const Position next = forward(position);
        if (next < length && IsAsciiLower(valueAt(next)))
            return forwardOver(next, IsAsciiLower);
        const Position end = forwardOver(position, IsAsciiUpper);
        // ABCdef: the C starts the next part.
        if (end < length && IsAsciiLower(valueAt(end)))
            return NextCharacterPosition(end, -1);
        return end;
    }
    if (IsAsciiDigit(c))
        return forwardOver(position, IsAsciiDigit);
    if (IsAsciiWhitespace(c))
        return forwardOver(position, IsAsciiWhitespace);
    if (IsAsciiControlOrSpace(c))
        return forward(position);
    return forwardOver(position, IsAsciiPunctuation);
}

Position TextDocument::SameStyleExtent(Position position, int direction, bool stopAtLineEnds) const {
    const char style = storage.StyleByteAt(position);
    auto isLineEnd = [this, stopAtLineEnds](Position p) {
        return stopAtLineEnds && (ByteAt(p) == '\r' || ByteAt(p) == '\n');
    };
    if (direction >= 0) {
        const Position length = storage.Length();
        while (position < length && storage.StyleByteAt(position) == style && !isLineEnd(position))
            position++;
        return position;
    }
    // Position 0 is never examined: the walk that reaches it answers 1.
    if (position <= 0)
        return position + 1;
    for (; position > 0; position--) {
        if (storage.StyleByteAt(position) != style || isLineEnd(position))
            return position + 1;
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
    Position p = scanStart >= 0 ? scanStart : position + direction;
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
