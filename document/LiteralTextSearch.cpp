// Literal search: a byte scan or a skip-table scan for exact text, and a
// character-by-character comparison of folded text for the case-insensitive
// search in each encoding family.
#include "document/LiteralTextSearch.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

#include "document/TextDocument.h"
#include "document/search/LiteralSequence.h"
#include "document/search/SearchFlags.h"
#include "document/storage/SplitTextView.h"
#include "document/text/CaseConverter.h"
#include "document/text/DbcsCharacterTable.h"
#include "document/text/EitherByteScan.h"

namespace Tessera::Internal {

namespace {

// The folded search text lives on the stack when it needs at most this many bytes.
constexpr std::size_t StackFoldBytes = 1024;
// Room for the fold of one UTF-8 character.
constexpr std::size_t CharacterFoldBytes = 13;

// The document as the search reads it: the text's two segments for fast byte
// reads, the encoding thresholds, and the character operations.
class SearchedText {
public:
    explicit SearchedText(TextDocument &document_) : document(document_) {
        document_.GetTextAndStyleViews(&text, nullptr);
        const EncodingThresholds thresholds = document_.Thresholds();
        singleByteThreshold = thresholds.singleByteSearch;
        skipThreshold = thresholds.skipSearch;
        family = static_cast<int>(document_.EncodingFamily());
    }

    Position Length() const noexcept { return text.length; }
    unsigned char At(Position p) const noexcept { return static_cast<unsigned char>(text.ByteAtOrDefault(p, 0)); }
    Position Snap(Position p, int dir) const { return document.SnapOutsideCharacter(p, dir, false); }
    Position Next(Position p, int dir) const { return document.NextCharacterPosition(p, dir); }
    bool WordsMatch(int flags, Position p, Position length) const {
        return document.MatchesWordFlags(flags, p, length);
    }

    // The first position in [from, to) holding the byte, or -1. Scanned with
    // vector compares: the C runtime's memchr walks byte by byte on some
    // hosts (10 times slower over a large text).
    Position FindByte(unsigned char byte, Position from, Position to) const noexcept {
        const auto wanted = static_cast<char>(byte);
        const Position hit = FindEitherByteForward(text, from, to, wanted, wanted);
        return hit < to ? hit : -1;
    }

    // Whether the len bytes at p equal the text (p and p + len inside the document).
    bool EqualsAt(Position p, const unsigned char *bytes, Position len) const noexcept {
        if (p + len <= text.frontLength)
            return std::memcmp(text.front + p, bytes, static_cast<std::size_t>(len)) == 0;
        if (p >= text.frontLength)
            return std::memcmp(text.back + p, bytes, static_cast<std::size_t>(len)) == 0;
        for (Position i = 0; i < len; i++) {
            if (At(p + i) != bytes[i])
                return false;
        }
        return true;
    }

    TextDocument &document;
    SplitTextView text;
    unsigned char singleByteThreshold = 0xFF;
    unsigned char skipThreshold = 0xFF;
    int family = 0;
};

Position FindByteExact(const SearchedText &doc, Position s, Position e, Position limit, bool forward,
                       unsigned char byte, int flags) {
    if (forward) {
        // In 8-bit text every byte is a character; in UTF-8 an ASCII byte is
        // never part of a longer character: the walk by characters and a
        // plain byte scan see the same candidates.
        const bool plainScan = doc.family == 0 || (doc.family == 1 && byte < 0x80);
        Position pos = s;
        while (pos < e) {
            if (plainScan) {
                pos = doc.FindByte(byte, pos, e);
                if (pos < 0)
                    return -1;
            }
            const unsigned char b = doc.At(pos);
            if (b == byte && pos + 1 <= limit && doc.WordsMatch(flags, pos, 1))
                return pos;
            if (b > doc.singleByteThreshold) {
                const Position next = doc.Next(pos, 1);
                if (next == pos)
                    return -1;
                pos = next;
            } else {
                pos++;
            }
        }
        return -1;
    }
    Position pos = doc.Snap(s - 1, -1);
    while (pos >= e) {
        if (doc.At(pos) == byte && pos + 1 <= limit && doc.WordsMatch(flags, pos, 1))
            return pos;
        if (pos <= 0)
            return -1;
        // Stepping back over a byte that may end a multi-byte character
        // goes to that character's start, never into it.
        if (doc.At(pos - 1) > doc.skipThreshold) {
            const Position previous = doc.Next(pos, -1);
            if (previous == pos)
                return -1;
            pos = previous;
        } else {
            pos--;
        }
    }
    return -1;
}

// Forward exact search where every occurrence of the text is at a character
// start (8-bit text, or UTF-8 text when the search text does not start with
// a trail byte, which can only ever follow a lead): scan for the text's
// rarest byte and compare the whole text around each hit. The candidates are
// the same as those of the skip-table scan, visited in the same order.
Position FindTextScanningRareByte(const SearchedText &doc, Position s, Position e, Position limit,
                                  const unsigned char *text, Position len, int flags) {
    Position rare = 0;
    for (Position i = 1; i < len; i++) {
        if (ByteCommonness(text[i]) < ByteCommonness(text[rare]))
            rare = i;
    }
    const Position last = e - len + 1;
    Position pos = s;
    while (pos < last) {
        const Position hit = doc.FindByte(text[rare], pos + rare, last + rare);
        if (hit < 0)
            return -1;
        const Position candidate = hit - rare;
        if (doc.EqualsAt(candidate, text, len) && candidate + len <= limit && doc.WordsMatch(flags, candidate, len))
            return candidate;
        pos = candidate + 1;
    }
    return -1;
}

Position FindTextExact(const SearchedText &doc, Position s, Position e, Position limit, bool forward,
                       const unsigned char *text, Position len, int flags) {
    // Skip distances decided by the byte just beyond the window.
    std::array<Position, 256> skip{};
    // A text that starts with a byte which may be inside a multi-byte
    // character is only a match at a character start.
    const bool checkStart = text[0] > doc.skipThreshold;
    const auto isMatch = [&](Position p) {
        return p >= 0 && p + len <= limit && doc.At(p) == text[0] && doc.EqualsAt(p, text, len) &&
               (!checkStart || doc.Snap(p, 1) == p) && doc.WordsMatch(flags, p, len);
    };
    if (forward) {
        skip.fill(len + 1);
        for (Position i = 0; i < len; i++)
            skip[text[i]] = len - i;
        const Position last = e - len + 1;
        const SplitTextView &view = doc.text;
        Position pos = s;
        while (pos < last) {
            // While the window and the byte after it lie in one segment of
            // the text, read the segment directly.
            const bool inFront = pos < view.frontLength;
            const auto *segment = reinterpret_cast<const unsigned char *>(inFront ? view.front : view.back);
            const Position directEnd = std::min(last, (inFront ? view.frontLength : view.length) - len);
            if (pos < directEnd) {
                const unsigned char first = text[0];
                while (pos < directEnd) {
                    const unsigned char after = segment[pos + len];
                    if (segment[pos] == first && isMatch(pos))
                        return pos;
                    pos += skip[after];
                    if (after > doc.skipThreshold)
                        pos = doc.Snap(pos, 1);
                }
                continue;
            }
            if (isMatch(pos))
                return pos;
            const unsigned char after = doc.At(pos + len);
            pos += skip[after];
            if (after > doc.skipThreshold)
                pos = doc.Snap(pos, 1);
        }
        return -1;
    }
    skip.fill(-(len + 1));
    for (Position i = len - 1; i >= 0; i--)
        skip[text[i]] = -(i + 1);
    Position pos = doc.Snap(s - len, -1);
    while (pos >= e) {
        if (isMatch(pos))
            return pos;
        const unsigned char before = doc.At(pos - 1);
        pos += skip[before];
        if (before > doc.skipThreshold)
            pos = doc.Snap(pos, -1);
    }
    return -1;
}

// Folded matching of one candidate position: the number of document bytes
// whose fold equals the folded text, or -1.
class FoldedMatcher {
public:
    FoldedMatcher(const SearchedText &doc_, CaseConverter &converter_, const unsigned char *folded_,
                  Position foldedLength_, Position limit_)
        : doc(doc_), converter(converter_), folded(folded_), foldedLength(foldedLength_), limit(limit_) {
        // The UTF-8 matcher folds bytes below 0x80 itself and whole
        // characters otherwise: the byte table serves the other families.
        if (doc.family == 1)
            return;
        for (int b = 0; b < 256; b++) {
            const char in = static_cast<char>(b);
            char out[2] = {in, 0};
            byteFolds[static_cast<std::size_t>(b)] = converter.FoldText(out, sizeof out, &in, 1) == 1
                                                         ? static_cast<unsigned char>(out[0])
                                                         : static_cast<unsigned char>(b);
        }
    }

    Position MatchEightBit(Position pos) const {
        Position p = pos;
        for (Position i = 0; i < foldedLength; i++, p++) {
            if (p + 1 > limit || byteFolds[doc.At(p)] != folded[i])
                return -1;
        }
        return p - pos;
    }

    Position MatchUtf8(Position pos) const {
        Position p = pos;
        Position i = 0;
        while (i < foldedLength) {
            const unsigned char b = doc.At(p);
            if (b < 0x80) {
                const unsigned char f = (b >= 'A' && b <= 'Z') ? static_cast<unsigned char>(b + ('a' - 'A')) : b;
                if (p + 1 > limit || f != folded[i])
                    return -1;
                p++;
                i++;
                continue;
            }
            const Position width = Utf8WidthAt(p);
            if (p + width > limit)
                return -1;
            char bytes[4] = {};
            for (Position k = 0; k < width; k++)
                bytes[k] = static_cast<char>(doc.At(p + k));
            char out[CharacterFoldBytes];
            const std::size_t n = converter.FoldText(out, sizeof out, bytes, static_cast<std::size_t>(width));
            if (n == 0 || i + static_cast<Position>(n) > foldedLength || std::memcmp(out, folded + i, n) != 0)
                return -1;
            i += static_cast<Position>(n);
            p += width;
        }
        return p - pos;
    }

    Position MatchDbcs(Position pos) const {
        const DbcsCharacterTable *table = doc.document.DbcsTable();
        Position p = pos;
        Position i = 0;
        while (i < foldedLength) {
            const unsigned char b = doc.At(p);
            const bool pair =
                table && table->IsLeadByte(b) && p + 1 < doc.Length() && table->IsTrailByte(doc.At(p + 1));
            if (!pair) {
                if (p + 1 > limit || byteFolds[b] != folded[i])
                    return -1;
                p++;
                i++;
                continue;
            }
            if (p + 2 > limit || i + 2 > foldedLength)
                return -1;
            const char bytes[2] = {static_cast<char>(b), static_cast<char>(doc.At(p + 1))};
            char out[2] = {};
            if (converter.FoldText(out, sizeof out, bytes, 2) != 2 || std::memcmp(out, folded + i, 2) != 0)
                return -1;
            p += 2;
            i += 2;
        }
        return p - pos;
    }

    // Bytes of the UTF-8 character at p: 1 for an invalid byte.
    Position Utf8WidthAt(Position p) const { return doc.document.CharacterAndWidthAt(p).width; }

    // The longest start of the folded text that a document byte sequence
    // must hold where a match starts, as bytes allowed at each place: in
    // UTF-8 the ASCII start of the folded text (an ASCII document byte folds
    // only to itself or its lower case, so while the document bytes are
    // ASCII they line up with the folded text one to one); in 8-bit text
    // each folded byte while at most two document bytes fold to it.
    LiteralSequence FoldedPrefix() const {
        LiteralSequence prefix;
        for (Position i = 0; i < foldedLength; i++) {
            const unsigned char f = folded[i];
            if (doc.family == 1) {
                if (f >= 0x80)
                    break;
                prefix.Append(f, (f >= 'a' && f <= 'z') ? static_cast<unsigned char>(f - 'a' + 'A') : f);
                continue;
            }
            std::array<unsigned char, 2> sources{};
            int count = 0;
            for (int b = 0; b < 256; b++) {
                if (byteFolds[static_cast<std::size_t>(b)] != f)
                    continue;
                if (count < 2)
                    sources[static_cast<std::size_t>(count)] = static_cast<unsigned char>(b);
                count++;
            }
            if (count == 0 || count > 2)
                break;
            prefix.Append(sources[0], count == 2 ? sources[1] : sources[0]);
        }
        return prefix;
    }

private:
    const SearchedText &doc;
    CaseConverter &converter;
    const unsigned char *folded;
    Position foldedLength;
    Position limit;
    std::array<unsigned char, 256> byteFolds{};
};

// Forward case-insensitive search in 8-bit and UTF-8 text that visits only
// the candidates where the folded text's start can be: a vector scan finds
// the prefix, and the full folded comparison decides. In UTF-8 text the
// prefix lines up with the document only while the document bytes are
// ASCII, so candidates within reach of a byte from 0x80 up are each compared
// in full, as the plain candidate walk does.
Position FindFoldedScanningPrefix(const SearchedText &doc, const FoldedMatcher &matcher, const LiteralSequence &prefix,
                                  Position s, Position e, Position len, int flags, Position &matchLength) {
    const bool utf8 = doc.family == 1;
    // 8-bit matches are as long as the text; UTF-8 ones at least as long as the prefix.
    const Position last = utf8 ? e : std::min(e, e - len + 1);
    const auto matchAt = [&](Position p) {
        const Position consumed = utf8 ? matcher.MatchUtf8(p) : matcher.MatchEightBit(p);
        if (consumed < 0 || !doc.WordsMatch(flags, p, consumed))
            return false;
        matchLength = consumed;
        return true;
    };
    // nextHigh is the first byte from 0x80 up at or after pos, or the end of
    // the stretch looked at so far: the high bytes are looked for a stretch
    // at a time, since a search that finds its text early must not read the
    // whole rest of the document.
    constexpr Position HighScanStretch = 1 << 16;
    const auto findHigh = [&](Position from) {
        return utf8 ? FindHighByteForward(doc.text, from, std::min(e, from + HighScanStretch)) : e;
    };
    Position nextHigh = findHigh(s);
    for (Position pos = s; pos < last;) {
        if (nextHigh >= pos + prefix.Size()) {
            // Every candidate from pos whose prefix ends by nextHigh is ASCII there.
            const Position candidate = prefix.FindForward(doc.text, pos, nextHigh);
            if (candidate >= 0) {
                if (candidate >= last)
                    return -1;
                if (matchAt(candidate))
                    return candidate;
                pos = candidate + 1;
                continue;
            }
            if (nextHigh >= e)
                return -1;
            pos = std::max(pos, nextHigh - prefix.Size() + 1);
            if (static_cast<unsigned char>(doc.At(nextHigh)) < 0x80)
                nextHigh = findHigh(pos); // the end of a stretch, not a high byte
            continue;
        }
        // Near a byte from 0x80 up: each character start in turn.
        if (matchAt(pos))
            return pos;
        pos += matcher.Utf8WidthAt(pos);
        if (pos > nextHigh)
            nextHigh = findHigh(pos);
    }
    return -1;
}

Position FindTextFolded(const SearchedText &doc, CaseConverter &converter, Position s, Position e, Position limit,
                        bool forward, const char *text, Position len, int flags, Position &matchLength) {
    const std::size_t capacity = static_cast<std::size_t>(len) * (doc.family == 1 ? 3 : 1) + (doc.family == 1   ? 13
                                                                                              : doc.family == 2 ? 3
                                                                                                                : 1);
    std::array<unsigned char, StackFoldBytes> stackBuffer;
    std::unique_ptr<unsigned char[]> heapBuffer;
    unsigned char *buffer = stackBuffer.data();
    if (capacity > StackFoldBytes) {
        heapBuffer = std::make_unique<unsigned char[]>(capacity);
        buffer = heapBuffer.get();
    }
    const std::size_t foldedLength =
        converter.FoldText(reinterpret_cast<char *>(buffer), capacity, text, static_cast<std::size_t>(len));
    if (foldedLength == 0)
        return -1;
    const FoldedMatcher matcher(doc, converter, buffer, static_cast<Position>(foldedLength), limit);
    const auto matchAt = [&](Position p) {
        switch (doc.family) {
        case 1:
            return matcher.MatchUtf8(p);
        case 2:
            return matcher.MatchDbcs(p);
        default:
            return matcher.MatchEightBit(p);
        }
    };
    if (forward && doc.family != 2) {
        const LiteralSequence prefix = matcher.FoldedPrefix();
        if (!prefix.Empty())
            return FindFoldedScanningPrefix(doc, matcher, prefix, s, e, len, flags, matchLength);
    }
    if (forward) {
        const Position last = doc.family == 0 ? std::min(e, e - len + 1) : e;
        for (Position pos = s; pos < last;) {
            const Position consumed = matchAt(pos);
            if (consumed >= 0 && doc.WordsMatch(flags, pos, consumed)) {
                matchLength = consumed;
                return pos;
            }
            if (doc.family == 1)
                pos += matcher.Utf8WidthAt(pos);
            else if (doc.family == 2)
                pos += doc.document.IsDbcsPairAt(pos) ? 2 : 1;
            else
                pos++;
        }
        return -1;
    }
    for (Position pos = doc.Next(s, -1); pos >= e;) {
        const Position consumed = matchAt(pos);
        if (consumed >= 0 && doc.WordsMatch(flags, pos, consumed)) {
            matchLength = consumed;
            return pos;
        }
        const Position previous = doc.Next(pos, -1);
        if (previous == pos)
            return -1;
        pos = previous;
    }
    return -1;
}

} // namespace

Position FindLiteralText(TextDocument &document, Position start, Position end, const char *text, int flags,
                         Position &length) {
    if (length < 1)
        return start;
    const SearchedText doc(document);
    const bool forward = end >= start;
    const int dir = forward ? 1 : -1;
    const Position s = doc.Snap(start, dir);
    const Position e = doc.Snap(end, dir);
    const Position limit = std::max(s, e);
    const Position len = length;
    const auto *bytes = reinterpret_cast<const unsigned char *>(text);

    if (flags & SEARCH_MATCH_CASE) {
        if (len == 1)
            return FindByteExact(doc, s, e, limit, forward, bytes[0], flags);
        const bool startsAtCharacters = doc.family == 0 || (doc.family == 1 && (bytes[0] < 0x80 || bytes[0] >= 0xC0));
        if (forward && startsAtCharacters)
            return FindTextScanningRareByte(doc, s, e, limit, bytes, len, flags);
        return FindTextExact(doc, s, e, limit, forward, bytes, len, flags);
    }
    TableCaseConverter asciiOnly;
    CaseConverter *converter = document.CurrentCaseConverter();
    Position matchLength = len;
    const Position found =
        FindTextFolded(doc, converter ? *converter : asciiOnly, s, e, limit, forward, text, len, flags, matchLength);
    if (found >= 0)
        length = matchLength;
    return found;
}

} // namespace Tessera::Internal
