#include "lexers/framework/TextAccessor.h"

#include <algorithm>
#include <cassert>
#include <cstring>

#include "document/lexing/FoldLevel.h"
#include "lexers/framework/PropertySet.h"
#include "lexers/framework/ScanningHelpers.h"
#include "lexers/framework/characters/CharacterPredicates.h"

namespace Tessera::Internal {

TextAccessor::TextAccessor(LexerDocument &document_, const PropertySet &properties_)
    : document(document_), properties(properties_) {
    document.GetTextAndStyleViews(&textView, &styleView);
    const int codePage = document.DocumentCodePage();
    encodingKind = codePage == Utf8CodePage ? EncodingUtf8 : (codePage != 0 ? EncodingDoubleByte : EncodingSingleByte);
}

Position TextAccessor::FetchLineStarts(Line line) const {
    // Every negative line starts at 0; keeping them out of the run keeps the
    // run on real lines.
    if (line < 0)
        return 0;
    document.CopyLineStarts(line, LineStartsRun, lineStarts);
    lineStartsFirst = line;
    lineStartsCount = LineStartsRun;
    return lineStarts[0];
}

int TextAccessor::DecodedCharacterAt(Position position, int &width) const {
    width = 1;
    if (position < 0 || position >= Length())
        return 0;
    int decodedWidth = 1;
    const int ch = document.DecodeCharacterAt(position, &decodedWidth);
    // Only a whole pair inside the text counts as one character; anything
    // else is its single byte, so that scanning always advances by a byte.
    if (decodedWidth == 2 && position + 2 <= Length()) {
        width = 2;
        return ch;
    }
    return CharAt(position);
}

int TextAccessor::CharacterBeforeByWalk(Position lineStart, Position position, int last) const {
    Position at = std::max<Position>(lineStart, 0);
    int width = 1;
    int ch = CharacterAt(at, width);
    while (at + width < position) {
        at += width;
        ch = CharacterAt(at, width);
    }
    // A pair that straddles the position leaves its lead byte as the character.
    return at + width == position ? ch : last;
}

bool TextAccessor::MatchesAt(Position position, const char *word) const noexcept {
    for (; *word; word++, position++) {
        if (CharAt(position) != static_cast<unsigned char>(*word))
            return false;
    }
    return true;
}

bool TextAccessor::MatchesLowerWordAt(Position position, const char *word) const noexcept {
    for (; *word; word++, position++) {
        if ((CharAt(position) | 0x20) != static_cast<unsigned char>(*word))
            return false;
    }
    return true;
}

void TextAccessor::CopyRangeInParts(Position start, Position end, char *buffer, std::size_t capacity) const noexcept {
    if (capacity == 0)
        return;
    const Position last = std::min(end, start + static_cast<Position>(capacity - 1));
    std::size_t written = 0;
    if (start < last && start >= 0) {
        // At most two block moves: the part in the first segment, then the rest.
        Position position = start;
        const Position frontEnd = std::min(last, textView.frontLength);
        if (position < frontEnd) {
            std::memcpy(buffer, textView.front + position, static_cast<std::size_t>(frontEnd - position));
            written += static_cast<std::size_t>(frontEnd - position);
            position = frontEnd;
        }
        const Position backEnd = std::min(last, textView.length);
        if (position < backEnd) {
            std::memcpy(buffer + written, textView.back + position, static_cast<std::size_t>(backEnd - position));
            written += static_cast<std::size_t>(backEnd - position);
            position = backEnd;
        }
        // Bytes past the document end read 0.
        for (; position < last; position++)
            buffer[written++] = '\0';
    }
    buffer[written] = '\0';
}

void TextAccessor::CopyRangeLower(Position start, Position end, char *buffer, std::size_t capacity) const noexcept {
    CopyRange(start, end, buffer, capacity);
    if (capacity == 0)
        return;
    for (char *p = buffer; *p; p++)
        *p = static_cast<char>(AsciiLowerOf(static_cast<unsigned char>(*p)));
}

void TextAccessor::CopyRangeToString(Position start, Position end, std::string &out) const {
    out.clear();
    if (end <= start)
        return;
    out.reserve(static_cast<std::size_t>(end - start));
    for (Position position = start; position < end; position++)
        out.push_back(static_cast<char>(CharAt(position)));
}

const char *TextAccessor::PropertyText(const char *key, std::size_t keyLength) const noexcept {
    return properties.Lookup(keyLength, key);
}

int TextAccessor::PropertyNumber(const char *key, std::size_t keyLength, int defaultValue) const noexcept {
    return properties.LookupNumber(key, keyLength, defaultValue);
}

int TextAccessor::LineIndentLevel(Line line) const {
    Position position = StartOfLine(line);
    const Position length = textView.length;
    if (position == length)
        return FoldLevelBase | FoldLevelWhiteFlag;
    if (position > length)
        return FoldLevelBase;
    int indent = 0;
    int ch = CharAt(position);
    while (position < length && IsSpaceOrTab(ch)) {
        // The count stops at the deepest level, so that no line of blanks,
        // however long, takes it past what an int holds.
        if (indent < FoldLevelNumberMask)
            indent = ch == ' ' ? indent + 1 : (indent + 4) & ~3;
        position++;
        ch = CharAt(position);
    }
    int flags = 0;
    if (position >= length || ch == '\r' || ch == '\n')
        flags = FoldLevelWhiteFlag;
    // Levels are 12 bits; deeper indentation is kept at the deepest level.
    return LimitFoldLevel(FoldLevelBase + indent) | flags;
}

void TextAccessor::StartStylingAt(Position position) {
    if (pendingCount != 0)
        Flush();
    document.BeginStylingAt(position);
    styledEnd = position;
}

void TextAccessor::StyleLongRunUpTo(Position position, int style) {
    // A scan's extra step at the document end reaches one past the text; no
    // style is ever sent for bytes the document does not have.
    position = std::min(position, textView.length);
    if (styledEnd >= position)
        return;
    const Position runLength = position - styledEnd;
    const auto styleByte = static_cast<unsigned char>(style);
    constexpr Position capacity = StyleBufferSize - 1;
    if (pendingCount != 0 && pendingCount + runLength > capacity) {
        document.WriteStyles(pendingCount, styleBuffer);
        pendingCount = 0;
        styledEnd = position;
        if (runLength > capacity) {
            document.FillStyle(runLength, styleByte);
        } else {
            std::memset(styleBuffer, styleByte, static_cast<std::size_t>(runLength));
            pendingCount = runLength;
        }
        return;
    }
    styledEnd = position;
    if (pendingCount + runLength > capacity) {
        document.FillStyle(runLength, styleByte);
    } else {
        std::memset(styleBuffer + pendingCount, styleByte, static_cast<std::size_t>(runLength));
        pendingCount += runLength;
    }
    assert(pendingCount <= capacity);
}

void TextAccessor::Flush() {
    if (pendingCount != 0) {
        document.WriteStyles(pendingCount, styleBuffer);
        pendingCount = 0;
    }
}

} // namespace Tessera::Internal
