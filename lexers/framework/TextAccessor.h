// What every colouriser and folder works through for one call: a read view of
// the document's text and stored styles that needs no call per byte, the line
// starts read from the document a run of lines at a time, a buffer that
// batches the styles a colouriser assigns into large writes, and the lexer
// object's properties. Lives on the stack for one colourise or fold call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "document/basics/Positions.h"
#include "document/lexing/LexerDocument.h"
#include "document/storage/SplitTextView.h"

namespace Tessera::Internal {

class PropertySet;

// How the document's bytes encode characters (TextAccessor::EncodingKind).
inline constexpr int EncodingSingleByte = 0;
inline constexpr int EncodingUtf8 = 1;
inline constexpr int EncodingDoubleByte = 2;

class TextAccessor {
public:
    static constexpr Position StyleBufferSize = 4096;

    TextAccessor(LexerDocument &document, const PropertySet &properties);
    TextAccessor(const TextAccessor &) = delete;
    TextAccessor &operator=(const TextAccessor &) = delete;

    LexerDocument &Document() const noexcept { return document; }
    // 0 single-byte, 1 UTF-8, 2 double-byte (the Encoding... constants).
    int EncodingKind() const noexcept { return encodingKind; }
    Position Length() const noexcept { return textView.length; }

    // The document's StartOfLine (0 for a negative line, the text length for
    // one past the last), without a call into the document for each line: a
    // scan that passes lines in order reads their starts a run at a time.
    Position StartOfLine(Line line) const {
        const auto index = static_cast<std::size_t>(line - lineStartsFirst);
        if (index < static_cast<std::size_t>(lineStartsCount))
            return lineStarts[index];
        return FetchLineStarts(line);
    }

    // The byte at the position as 0..255; 0 outside the text.
    int CharAt(Position position) const noexcept {
        return static_cast<unsigned char>(textView.ByteAtOrDefault(position, 0));
    }
    // The stored style byte; 0 outside the text. Styles still in the buffer
    // are not visible until Flush.
    int StyleAt(Position position) const noexcept {
        return static_cast<unsigned char>(styleView.ByteAtOrDefault(position, 0));
    }
    // The character at the position with its byte width: in a double-byte
    // document a lead byte with a valid trail byte inside the text is one
    // character (lead << 8 | trail, width 2); everything else is its byte
    // (width 1). 0 outside the text.
    int CharacterAt(Position position, int &width) const {
        width = 1;
        const int byte = CharAt(position);
        if (encodingKind != EncodingDoubleByte || byte < 0x80)
            return byte;
        return DecodedCharacterAt(position, width);
    }
    // The character that ends just before the position, found by walking
    // characters from lineStart, which must be a character boundary (every
    // line start is); 0 when the position is not after lineStart. A trail
    // byte is never taken for the ASCII character it equals.
    int CharacterBefore(Position lineStart, Position position) const {
        const int last = CharAt(position - 1);
        // Trail bytes are never below 0x30, so such a byte ends a character
        // of its own; only double-byte documents need the walk.
        if (position <= lineStart || position <= 0)
            return 0;
        if (encodingKind != EncodingDoubleByte || last < 0x30)
            return last;
        return CharacterBeforeByWalk(lineStart, position, last);
    }
    // The first position from the given one, up to limit, whose byte fails
    // the predicate (limit when none); reads the segments directly.
    template <typename Predicate>
    [[gnu::always_inline]] Position SkipBytesWhile(Position position, Position limit, Predicate predicate) const {
        if (limit > textView.length)
            limit = textView.length;
        if (position < 0)
            return position;
        const Position frontEnd = limit < textView.frontLength ? limit : textView.frontLength;
        while (position < frontEnd && predicate(static_cast<unsigned char>(textView.front[position])))
            ++position;
        if (position < frontEnd)
            return position;
        while (position < limit && predicate(static_cast<unsigned char>(textView.back[position])))
            ++position;
        return position;
    }
    // SkipBytesWhile for a predicate that only tests the byte (a table
    // look-up), for the long runs of comments, strings and text: four bytes a
    // round while they fit, one bound check for four tests. A predicate with
    // effects of its own goes to SkipBytesWhile, where it stays inlined.
    template <typename Test>
    [[gnu::always_inline]] Position SkipRunWhile(Position position, Position limit, Test test) const {
        if (limit > textView.length)
            limit = textView.length;
        if (position < 0)
            return position;
        const Position frontEnd = limit < textView.frontLength ? limit : textView.frontLength;
        const auto *front = reinterpret_cast<const unsigned char *>(textView.front);
        for (; position + 4 <= frontEnd; position += 4) {
            if (!test(front[position]))
                return position;
            if (!test(front[position + 1]))
                return position + 1;
            if (!test(front[position + 2]))
                return position + 2;
            if (!test(front[position + 3]))
                return position + 3;
        }
        while (position < frontEnd && test(front[position]))
            ++position;
        if (position < frontEnd)
            return position;
        while (position < limit && test(static_cast<unsigned char>(textView.back[position])))
            ++position;
        return position;
    }
    const SplitTextView &TextView() const noexcept { return textView; }
    // The bytes of [from, to) of a view as one array indexed by position, or
    // null when the range leaves the text or spans both segments.
    static const unsigned char *SegmentHolding(const SplitTextView &view, Position from, Position to) noexcept {
        if (from < 0 || from > to || to > view.length)
            return nullptr;
        if (to <= view.frontLength)
            return reinterpret_cast<const unsigned char *>(view.front);
        if (from >= view.frontLength)
            return reinterpret_cast<const unsigned char *>(view.back);
        return nullptr;
    }
    // The stored styles as two segments, for loops over many style bytes.
    const SplitTextView &StyleView() const noexcept { return styleView; }
    // Text and style bytes from position up to limit (the byte at limit
    // included, for a look at the style after) as arrays indexed by position,
    // for a tight loop that passes many bytes. The window stays within the
    // segments that hold position and the byte after it: when position lies in
    // the front segment, limit comes back to that segment's last byte (an
    // edit's gap is usually inside a styled range, and a window that had to
    // span it would hold nothing). Null arrays when no byte can be passed.
    struct DirectBytes {
        const unsigned char *text = nullptr;
        const unsigned char *styles = nullptr;
        Position limit = 0;
    };
    DirectBytes DirectBytesFrom(Position position, Position limit) const noexcept {
        if (position + 1 < textView.frontLength && textView.frontLength - 1 < limit)
            limit = textView.frontLength - 1;
        if (position + 1 < styleView.frontLength && styleView.frontLength - 1 < limit)
            limit = styleView.frontLength - 1;
        if (position >= limit)
            return {};
        DirectBytes bytes{.text = SegmentHolding(textView, position, limit + 1),
                          .styles = SegmentHolding(styleView, position, limit + 1),
                          .limit = limit};
        if (bytes.text == nullptr || bytes.styles == nullptr)
            return {};
        return bytes;
    }
    // The end of the run of one stored style that holds position: the first
    // position after it, up to limit, whose style differs (limit when none).
    // Eight style bytes are compared at a time, for long comments, strings and
    // blank stretches.
    Position StyleRunEnd(Position position, Position limit) const noexcept {
        if (limit > styleView.length)
            limit = styleView.length;
        if (position < 0 || position >= limit)
            return limit;
        const auto style = static_cast<unsigned char>(styleView.ByteAtOrDefault(position, 0));
        const std::uint64_t pattern = 0x0101010101010101ULL * style;
        Position p = position + 1;
        const auto scan = [&](const char *segment, Position segmentEnd) {
            while (p + 8 <= segmentEnd) {
                std::uint64_t block;
                std::memcpy(&block, segment + p, sizeof block);
                if (block != pattern)
                    break;
                p += 8;
            }
            while (p < segmentEnd && static_cast<unsigned char>(segment[p]) == style)
                ++p;
        };
        const Position frontEnd = limit < styleView.frontLength ? limit : styleView.frontLength;
        if (p < frontEnd) {
            scan(styleView.front, frontEnd);
            if (p < frontEnd)
                return p;
        }
        if (p < limit)
            scan(styleView.back, limit);
        return p;
    }

    // Whether the bytes from the position equal the NUL-terminated word.
    bool MatchesAt(Position position, const char *word) const noexcept;
    // The same with each text byte ORed with 0x20; the word is in lower case.
    bool MatchesLowerWordAt(Position position, const char *word) const noexcept;

    // Copies [start, min(end, start + capacity - 1)) and a NUL. Inline for
    // the usual short word inside the first segment.
    void CopyRange(Position start, Position end, char *buffer, std::size_t capacity) const noexcept {
        if (start >= 0 && start <= end && end <= textView.frontLength &&
            static_cast<std::size_t>(end - start) < capacity) {
            const auto count = static_cast<std::size_t>(end - start);
            std::memcpy(buffer, textView.front + start, count);
            buffer[count] = '\0';
            return;
        }
        CopyRangeInParts(start, end, buffer, capacity);
    }
    // CopyRange, then A-Z lowered.
    void CopyRangeLower(Position start, Position end, char *buffer, std::size_t capacity) const noexcept;
    // The string becomes exactly the bytes of [start, end).
    void CopyRangeToString(Position start, Position end, std::string &out) const;

    // Property value as text ("" when missing) and as a number.
    const char *PropertyText(const char *key, std::size_t keyLength) const noexcept;
    int PropertyNumber(const char *key, std::size_t keyLength, int defaultValue) const noexcept;

    // A fold level from the line's indentation: 0x400 + columns (tabs to the
    // next multiple of 4), with the white-line flag for a line without a
    // visible byte.
    int LineIndentLevel(Line line) const;

    // The style assigned to the position in this call while it still waits in
    // the buffer, else the stored style: what a colouriser that looks back at
    // text it styled itself must read.
    int AssignedStyleAt(Position position) const noexcept {
        const Position pendingStart = styledEnd - pendingCount;
        if (position >= pendingStart && position < styledEnd)
            return styleBuffer[position - pendingStart];
        return StyleAt(position);
    }

    // Writes pending styles, then starts styling at the position.
    void StartStylingAt(Position position);
    // Styles every byte from the styled end up to the position (exclusive),
    // at most up to the document length. Inline for the common case of a
    // short token that fits the buffer: one fixed-size store, no call.
    void StyleUpTo(Position position, int style) {
        const Position runLength = position - styledEnd;
        if (runLength > 0 && runLength <= ShortRun && position <= textView.length &&
            pendingCount <= StyleBufferSize - ShortRun && pendingCount + runLength < StyleBufferSize) {
            // Bytes stored past the run are not pending and get overwritten.
            std::memset(styleBuffer + pendingCount, static_cast<unsigned char>(style), ShortRun);
            pendingCount += runLength;
            styledEnd = position;
            return;
        }
        StyleLongRunUpTo(position, style);
    }
    // Writes the pending styles to the document.
    void Flush();
    // The position up to which styles have been assigned.
    Position StyledEnd() const noexcept { return styledEnd; }
    Position PendingCount() const noexcept { return pendingCount; }

private:
    static constexpr Position ShortRun = 16;
    // Lines whose starts one read from the document brings: a screenful of
    // restyled lines in one read, and few reads for a whole file.
    static constexpr Line LineStartsRun = 64;
    // Reads the starts of the run of lines from `line` and gives its start.
    Position FetchLineStarts(Line line) const;
    int DecodedCharacterAt(Position position, int &width) const;
    int CharacterBeforeByWalk(Position lineStart, Position position, int last) const;
    void CopyRangeInParts(Position start, Position end, char *buffer, std::size_t capacity) const noexcept;
    void StyleLongRunUpTo(Position position, int style);

    LexerDocument &document;
    SplitTextView textView;
    SplitTextView styleView;
    int encodingKind = EncodingSingleByte;
    Position pendingCount = 0;
    Position styledEnd = 0;
    // lineStarts holds the starts of lines lineStartsFirst onwards, as many
    // as lineStartsCount (none before the first read): a copy of what the
    // document holds, as the text and its lines do not change during a call.
    mutable Line lineStartsFirst = 0;
    mutable Line lineStartsCount = 0;
    mutable Position lineStarts[LineStartsRun];
    unsigned char styleBuffer[StyleBufferSize];
    const PropertySet &properties;
};

} // namespace Tessera::Internal
