/*
 * Answers small questions for lexers and folders from the bytes, styles and line states already
 * held by the document. Nothing is kept between calls: results come back as return values or
 * through reference parameters. The three word copiers share one bounded loop and differ only in
 * how a byte is mapped and tested. Functions that read styles depend on those styles being set
 * earlier, and only the last function changes anything, a single fold level.
 */
#include "lexers/framework/ScanningHelpers.h"

#include "lexers/framework/characters/CharacterPredicates.h"

namespace Tessera::Internal {

namespace {

// The position of the line's last byte.
Position LineEndOf(const TextAccessor &accessor, Line line) {
    // With CR LF this is the LF, so the CR still lies before the line end and callers scanning up
    // to it must test for it.
    return accessor.StartOfLine(line + 1) - 1;
}

int ClassEntry(const unsigned char *classTable, int ch) noexcept {
    // Bytes from 0x80 up share one entry, so 0xE9 reads entry 128; ch must not be negative.
    return classTable[ch >= 0x80 ? 128 : ch];
}

// Copies the bytes from position on, each passed through map, while keep
// holds for the mapped byte and the buffer has room; the buffer always ends
// with a NUL. Returns the number of bytes copied.
template <typename Map, typename Keep>
std::size_t CopyBytesWhile(const TextAccessor &accessor, Position position, char *buffer, std::size_t capacity, Map map,
                           Keep keep) {
    // Without room even for the NUL, the buffer is left untouched.
    if (capacity == 0)
        return 0;
    std::size_t count = 0;
    // One place stays reserved for the NUL: a capacity of 4 takes at most 3 bytes.
    while (count + 1 < capacity) {
        const int ch = map(accessor.CharAt(position + static_cast<Position>(count)));
        if (!keep(ch))
            break;
        buffer[count++] = static_cast<char>(ch);
    }
    buffer[count] = '\0';
    return count;
}

} // namespace

bool IsRestOfLineBlank(const TextAccessor &accessor, Position position) {
    const Line line = accessor.Document().LineOfPosition(position);
    const Position lineEnd = LineEndOf(accessor, line);
    if (position >= lineEnd)
        return true;
    for (; position < lineEnd; position++) {
        const int ch = accessor.CharAt(position);
        if (ch == '\r' || ch == '\n')
            return true;
        if (!IsSpaceOrTab(ch))
            return false;
    }
    return true;
}

bool LineBeginsInStyle(const TextAccessor &accessor, Line line, int packedStyles) {
    Position position = accessor.StartOfLine(line);
    const Position lineEnd = LineEndOf(accessor, line);
    while (position < lineEnd && IsSpaceOrTab(accessor.CharAt(position)))
        position++;
    if (position >= lineEnd)
        return false;
    const int ch = accessor.CharAt(position);
    if (ch == '\r' || ch == '\n')
        return false;
    const int style = accessor.StyleAt(position);
    if (style == 0)
        return false;
    for (int shift = 0; shift < 32; shift += 8) {
        // Unused bytes are zero and match nothing: 0x0302 offers styles 2 and 3.
        const int candidate = (packedStyles >> shift) & 0xFF;
        if (candidate != 0 && candidate == style)
            return true;
    }
    return false;
}

Position SkipWhileStyle(const TextAccessor &accessor, Position start, Position end, StylePredicate predicate) {
    for (; start < end; start++) {
        // White bytes pass whatever their style, so the predicate is asked only about visible
        // ones.
        if (IsAsciiWhitespace(accessor.CharAt(start)))
            continue;
        if (!predicate(accessor.StyleAt(start)))
            return start;
    }
    return end;
}

Position SkipWhileStyleOrCharClass(const TextAccessor &accessor, Position start, Position end, StylePredicate predicate,
                                   const unsigned char *classTable) {
    for (; start < end; start++) {
        const int ch = accessor.CharAt(start);
        if (IsAsciiWhitespace(ch) || ClassEntry(classTable, ch) != 0)
            continue;
        if (!predicate(accessor.StyleAt(start)))
            return start;
    }
    return end;
}

std::size_t CopyWordWhile(const TextAccessor &accessor, Position position, CharacterPredicate predicate, char *buffer,
                          std::size_t capacity) {
    return CopyBytesWhile(
        accessor, position, buffer, capacity, [](int ch) { return ch; }, predicate);
}

std::size_t CopyWordWhileLower(const TextAccessor &accessor, Position position, CharacterPredicate predicate,
                               char *buffer, std::size_t capacity) {
    return CopyBytesWhile(accessor, position, buffer, capacity, AsciiLowerOf, predicate);
}

std::size_t CopyWordInClassLower(const TextAccessor &accessor, Position position, const unsigned char *classTable,
                                 char *buffer, std::size_t capacity) {
    // The table is indexed with the lowered byte, so 'A' is looked up under 'a'.
    return CopyBytesWhile(accessor, position, buffer, capacity, AsciiLowerOf,
                          [classTable](int ch) { return ClassEntry(classTable, ch) != 0; });
}

void BacktrackToSafeLine(const TextAccessor &accessor, int mask, Position &start, Position &length, int &initialStyle) {
    LexerDocument &document = accessor.Document();
    const Line firstLine = document.LineOfPosition(start);
    if (firstLine == 0)
        return;
    Line line = firstLine;
    if (mask >= 0) {
        while (line > 0 && (document.LineStateOfLine(line - 1) & mask))
            line--;
        if (line == firstLine)
            return;
    } else {
        const int walkMask = mask & 0xFF;
        const int firstMask = (mask >> 8) & 0xFF;
        // The two-level form goes back at least one line, and two when the line just before the
        // start has a bit of firstMask; the walk then goes on from there.
        line = firstLine - 1;
        if (line > 0 && (document.LineStateOfLine(firstLine - 1) & firstMask))
            line = firstLine - 2;
        while (line > 0 && (document.LineStateOfLine(line - 1) & walkMask))
            line--;
    }
    // The end stays fixed, so the length grows by as much as the start moves back.
    const Position end = start + length;
    if (line <= 0) {
        start = 0;
        initialStyle = 0;
        length = end;
        return;
    }
    const Position newStart = document.StartOfLine(line);
    // The last byte before the new start supplies the style that carries into it.
    initialStyle = accessor.StyleAt(newStart - 1);
    length = end - newStart;
    start = newStart;
}

Position FindPreviousSignificant(const TextAccessor &accessor, Position position, int packedBounds, int &character,
                                 int &style) {
    const int upper = packedBounds & 0xFF;
    const int lower = (packedBounds >> 8) & 0xFF;
    Position p = position - 1;
    // Here, as at the lower bound, character and style keep the caller's values, so the caller
    // must set them beforehand to recognise that nothing was found.
    if (p < 0)
        return 0;
    for (;; p--) {
        const int s = accessor.StyleAt(p);
        if (s > upper) {
            character = accessor.CharAt(p);
            style = s;
            return p;
        }
        if (s < lower || p == 0)
            return p;
    }
}

Position NextLineOpensBrace(const TextAccessor &accessor, Line line, int operatorStyle, int ignorableLimit,
                            int excludedStyle) {
    const Position nextStart = accessor.StartOfLine(line + 1);
    Position brace = nextStart;
    while (IsSpaceOrTab(accessor.CharAt(brace)))
        brace++;
    // The style test rejects a '{' inside a comment or string. Returning 0 for "none" is
    // unambiguous, since a brace on a following line is never at position 0.
    if (accessor.CharAt(brace) != '{' || accessor.StyleAt(brace) != operatorStyle)
        return 0;
    const Position lineStart = accessor.StartOfLine(line);
    const Position lastByte = nextStart - 1;
    // An excludedStyle of 0 turns this test off. Otherwise the first style above ignorableLimit
    // decides, with fallbacks for a line holding only ignorable text or a single byte.
    if (excludedStyle != 0) {
        int firstCodeStyle = 0;
        if (lineStart < lastByte) {
            Position p = lineStart;
            while (p < lastByte && accessor.StyleAt(p) <= ignorableLimit)
                p++;
            firstCodeStyle = p < lastByte ? accessor.StyleAt(p) : accessor.StyleAt(lastByte - 1);
        } else {
            firstCodeStyle = accessor.StyleAt(brace);
        }
        if (firstCodeStyle == excludedStyle)
            return 0;
    }
    Position q = lastByte;
    while (q >= lineStart && accessor.StyleAt(q) <= ignorableLimit)
        q--;
    // A line of nothing but ignorable styles never claims the brace.
    if (q < lineStart)
        return 0;
    // A line ending in a word, such as "else", takes the brace; one ending in an operator does so
    // only for those listed below, so ')' does and ';' does not.
    if (accessor.StyleAt(q) != operatorStyle)
        return brace;
    switch (accessor.CharAt(q)) {
    case ')':
    case '*':
    case ':':
    case '=':
    case '>':
    case '?':
    case ']':
    case '^':
        return brace;
    default:
        return 0;
    }
}

void ResetEmptyLastLineFold(TextAccessor &accessor, Position end) {
    LexerDocument &document = accessor.Document();
    const Line last = document.LineOfPosition(end);
    if (end == accessor.Length() && last > 0 && document.StartOfLine(last) == end)
        document.SetFoldLevelOfLine(last, FoldLevelBase);
}

} // namespace Tessera::Internal
