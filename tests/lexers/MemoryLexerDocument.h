// A small in-memory document for lexer tests, the fuzz target and the
// benchmark: it implements LexerDocument the way the editing component's
// document does for these calls (line starts for CR, LF and CR LF, a styling
// position, fold levels 0x400 and line states 0 by default, four zero bytes
// after text and styles, decoding for UTF-8, double-byte and 8-bit text). The
// text sits in a buffer with a movable gap, so that readers see two segments
// just as with the real storage. It also records the style writes it gets.
#pragma once

#include <algorithm>
#include <cassert>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "document/LexerDocument.h"

namespace Tessera::Internal {

// Keeps the text twice, as a flat string that the line, decoding and indentation code reads and as
// a segmented copy for views, while style bytes exist only in segmented form. SetText and MoveGap
// are the places that change the text or the gap, and both lay the segments out again so that
// views, StyleSlot and gapPosition agree. Styling runs from BeginStylingAt through FillStyle or
// WriteStyles, which share one styling position and move it on. Line starts, fold levels and line
// states are parallel arrays indexed by line.
class MemoryLexerDocument final : public LexerDocument {
public:
    // One style write as the document received it.
    struct StyleWrite {
        bool fill;        // FillStyle (true) or WriteStyles (false)
        Position length;
    };

    explicit MemoryLexerDocument(std::string_view text = {}, int codePage = 65001) {
        SetText(text, codePage);
    }

    // Replaces the whole text; styles, line states and fold levels are reset.
    void SetText(std::string_view newText, int newCodePage = 65001) {
        codePage = newCodePage;
        text.assign(newText.begin(), newText.end());
        // Set before the first Layout, which splits its bytes at gapPosition; a value left from a
        // longer text would lie past the end of the new one. The new text starts wholly in the
        // front segment.
        gapPosition = static_cast<Position>(text.size());
        Layout(styleSegments, std::vector<unsigned char>(text.size(), 0));
        stylingPosition = 0;
        writes.clear();
        lineStarts.assign(1, 0);
        for (std::size_t i = 0; i < text.size(); i++) {
            const char ch = text[i];
            // The CR of a CR LF pair is passed over and its LF ends the line, so "a\r\nb" gives
            // the starts 0 and 3. A line end that closes the text opens an empty last line: "a\n"
            // has the starts 0 and 2.
            if (ch == '\n' || (ch == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n')))
                lineStarts.push_back(static_cast<Position>(i + 1));
        }
        // Sized after the scan, since the fold level and line state calls check a line against
        // LineCount() and then index these arrays unchecked.
        foldLevels.assign(lineStarts.size(), 0x400);
        lineStates.assign(lineStarts.size(), 0);
        RebuildSegments();
    }

    // Puts the gap of the segmented view at the position (0 = all text in the
    // second segment, the length = all in the first).
    void MoveGap(Position position) {
        // The styles are gathered through StyleSlot while gapPosition still has its old value,
        // because they have no flat copy to be laid out from again. A view taken before the move
        // keeps the old front length, so it has to be fetched anew.
        std::vector<unsigned char> styles(text.size());
        for (Position p = 0; p < TextLength(); p++)
            styles[static_cast<std::size_t>(p)] = StyleSlot(p);
        gapPosition = std::clamp<Position>(position, 0, TextLength());
        Layout(styleSegments, styles);
        RebuildSegments();
    }

    Line LineCount() const noexcept { return static_cast<Line>(lineStarts.size()); }
    Position StylingPosition() const noexcept { return stylingPosition; }
    const std::vector<StyleWrite> &Writes() const noexcept { return writes; }
    void ClearWrites() { writes.clear(); }
    int NotifiedLexerStateChanges() const noexcept { return lexerStateNotices; }

    // LexerDocument.
    int InterfaceVersion() override { return 2; }
    void ReportErrorStatus(int status) override { errorStatus = status; }
    Position TextLength() override { return static_cast<Position>(text.size()); }
    void GetTextAndStyleViews(SplitTextView *textView, SplitTextView *styleView) override {
        if (textView)
            *textView = MakeView(textSegments);
        if (styleView)
            *styleView = MakeView(styleSegments);
    }
    int StyleAtPosition(Position position) override {
        if (position < 0 || position >= TextLength())
            return 0;
        return StyleSlot(position);
    }
    Line LineOfPosition(Position position) override {
        if (position <= 0)
            return 0;
        const auto it = std::upper_bound(lineStarts.begin(), lineStarts.end(), position);
        return static_cast<Line>(it - lineStarts.begin()) - 1;
    }
    Position StartOfLine(Line line) override {
        if (line < 0)
            return 0;
        // A line past the last starts at the text's end, so the start of line + 1 bounds a line
        // even when it is the last.
        if (line >= LineCount())
            return TextLength();
        return lineStarts[static_cast<std::size_t>(line)];
    }
    int FoldLevelOfLine(Line line) override {
        if (line < 0 || line >= LineCount())
            return 0x400;
        return foldLevels[static_cast<std::size_t>(line)];
    }
    int SetFoldLevelOfLine(Line line, int level) override {
        if (line < 0 || line >= LineCount())
            return 0x400;
        // Returns the level the line had before; a line out of range is left unstored and answers
        // with the default.
        return std::exchange(foldLevels[static_cast<std::size_t>(line)], level);
    }
    int LineStateOfLine(Line line) override {
        if (line < 0 || line >= LineCount())
            return 0;
        return lineStates[static_cast<std::size_t>(line)];
    }
    int SetLineStateOfLine(Line line, int state) override {
        if (line < 0 || line >= LineCount())
            return 0;
        return std::exchange(lineStates[static_cast<std::size_t>(line)], state);
    }
    void BeginStylingAt(Position position) override { stylingPosition = position; }
    bool FillStyle(Position length, int style) override {
        if (length <= 0 || styleWriteActive)
            return false;
        styleWriteActive = true;
        writes.push_back({true, length});
        // Only the part inside the text is styled, yet the styling position moves by the whole
        // length. With 10 bytes of text, position 8 and length 5, bytes 8 and 9 are styled and the
        // position becomes 13.
        const Position end = std::min(stylingPosition + length, TextLength());
        for (Position p = std::max<Position>(stylingPosition, 0); p < end; p++)
            StyleSlot(p) = static_cast<unsigned char>(style);
        stylingPosition += length;
        styleWriteActive = false;
        return true;
    }
    bool WriteStyles(Position length, const unsigned char *source) override {
        if (length <= 0 || styleWriteActive)
            return false;
        styleWriteActive = true;
        writes.push_back({false, length});
        for (Position i = 0; i < length; i++) {
            // Source index and position advance together, so bytes that fall outside the text are
            // skipped without shifting the others.
            const Position p = stylingPosition + i;
            if (p >= 0 && p < TextLength())
                StyleSlot(p) = source[i];
        }
        stylingPosition += length;
        styleWriteActive = false;
        return true;
    }
    void SelectIndicator(int indicator) override { currentIndicator = indicator; }
    void FillIndicatorRange(Position, int, Position) override {}
    void NotifyLexerStateChanged(Position, Position) override { lexerStateNotices++; }
    int DocumentCodePage() override { return codePage; }
    bool IsLeadByte(unsigned char byte) override { return IsDbcs() && IsLead(byte); }
    const char *ContiguousText() override {
        // The copy is made anew at each call, so the pointer returned holds only until the next
        // call and does not follow a later SetText.
        contiguous.assign(text.begin(), text.end());
        return contiguous.c_str();
    }
    Column LineIndentationColumns(Line line) override {
        if (line < 0 || line >= LineCount())
            return 0;
        Column columns = 0;
        for (Position p = StartOfLine(line); p < TextLength(); p++) {
            const char ch = text[static_cast<std::size_t>(p)];
            if (ch == ' ')
                columns++;
            else if (ch == '\t')
                columns = (columns / 8 + 1) * 8;
            else
                break;
        }
        return columns;
    }
    Position EndOfLine(Line line) override {
        if (line < 0)
            return 0;
        // The last line has no line end to take off, as one would have opened another line after
        // it.
        if (line >= LineCount() - 1)
            return TextLength();
        Position end = StartOfLine(line + 1);
        if (end > 0 && text[static_cast<std::size_t>(end - 1)] == '\n')
            end--;
        // LF goes before CR, so both bytes of a pair are taken off: for "ab\r\n" the end moves
        // from 4 to 3 to 2. If the first line holds only an LF, end is already 0 here, and the
        // comparison prevents a read at index -1.
        if (end > StartOfLine(line) && text[static_cast<std::size_t>(end - 1)] == '\r')
            end--;
        return end;
    }
    Position MoveByCharacters(Position position, Position count) override {
        if (codePage == 0) {
            // One byte is one character here, so the move is plain addition. A result equal to the
            // text length gives -1, whereas the decoding loop below can return the text length.
            const Position result = position + count;
            return result >= 0 && result < TextLength() ? result : -1;
        }
        while (count > 0) {
            if (position >= TextLength())
                return -1;
            int width = 1;
            DecodeCharacterAt(position, &width);
            position += width;
            count--;
        }
        while (count < 0) {
            if (position <= 0)
                return -1;
            // The previous boundary: the start of the last character that ends here.
            Position candidate = position - 1;
            // Tries starts from four bytes back, the longest UTF-8 sequence, and takes the first
            // whose character ends exactly at the position. In UTF-8 "aé" from position 3, byte 0
            // ends at 1 and is rejected, then byte 1 has width 2 and matches. With no match the
            // step is one byte.
            for (Position back = std::max<Position>(0, position - 4); back < position; back++) {
                int width = 1;
                DecodeCharacterAt(back, &width);
                if (back + width == position) {
                    candidate = back;
                    break;
                }
            }
            position = candidate;
            count++;
        }
        return position;
    }
    int DecodeCharacterAt(Position position, int *width) override {
        int dummy = 1;
        int &w = width ? *width : dummy;
        // Set first, so that each path that finds no multi-byte character advances its caller by
        // one byte.
        w = 1;
        const int byte = ByteAt(position);
        if (byte < 0x80)
            return byte;
        if (codePage == 65001)
            return DecodeUtf8(position, w);
        if (IsDbcs()) {
            const int trail = ByteAt(position + 1);
            if (IsLead(static_cast<unsigned char>(byte)) && position + 1 < TextLength() && IsTrail(trail)) {
                w = 2;
                // A pair becomes one number with the lead byte on top: 0x82 0xA0 gives 0x82A0. A
                // lead byte without a valid trail is returned alone, with width 1.
                return (byte << 8) | trail;
            }
        }
        return byte;
    }
    int CharacterClassOf(int character) override {
        if (character < 0)
            return 0;
        if (character <= 127 || codePage == 0) {
            const int ch = character & 0xFF;
            if (ch == '\r' || ch == '\n')
                return 1;
            if (ch < 0x20 || ch == ' ')
                return 0;
            if ((ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || ch == '_' ||
                ch >= 0x80)
                return 3;
            return 2;
        }
        if ((character >= 0x3040 && character <= 0x9FFF) || (character >= 0xAC00 && character <= 0xD7AF))
            return 4;
        // These are the values DecodeUtf8 returns for bytes 0x80 to 0xFF that form no character: a
        // stray 0xFF comes as 0xDD7F and is classed with blanks.
        if (character >= 0xDC80 + 0x80 && character <= 0xDC80 + 0xFF)
            return 0;
        return IsDbcs() ? 4 : 3;
    }

private:
    // Layout, MakeView and StyleSlot all offset the back part by this size, so they must use the
    // same value.
    static constexpr std::size_t GapSize = 7;

    struct Segments {
        std::vector<unsigned char> storage; // front, gap, back, four zero bytes
    };

    bool IsDbcs() const noexcept { return codePage != 0 && codePage != 65001; }
    bool IsLead(unsigned char byte) const noexcept {
        // Under 932 the bytes 0xA0 to 0xDF are not leads and stand as characters of their own.
        if (codePage == 932)
            return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
        return byte >= 0x81 && byte <= 0xFE;
    }
    bool IsTrail(int byte) const noexcept {
        if (codePage == 932)
            return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0x80 && byte <= 0xFC);
        return byte >= 0x40 && byte <= 0xFE && byte != 0x7F;
    }
    int ByteAt(Position position) const noexcept {
        if (position < 0 || position >= static_cast<Position>(text.size()))
            return 0;
        return static_cast<unsigned char>(text[static_cast<std::size_t>(position)]);
    }
    int DecodeUtf8(Position position, int &width) const noexcept {
        const int lead = ByteAt(position);
        int length = 0;
        int value = 0;
        // Leads 0xC0 and 0xC1 could only begin overlong forms, so they fall to the last branch
        // with continuation bytes and those above 0xF4. That is why the overlong check below needs
        // only lengths 3 and 4.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            value = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            value = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            value = lead & 0x07;
        } else {
            return 0xDC80 + lead;
        }
        if (position + length > TextLengthConst())
            return 0xDC80 + lead;
        for (int i = 1; i < length; i++) {
            const int trail = ByteAt(position + i);
            if ((trail & 0xC0) != 0x80)
                return 0xDC80 + lead;
            // Each continuation byte adds six bits: 0xC3 0xA9 starts as 3 and becomes (3 << 6) |
            // 0x29, which is 0xE9.
            value = (value << 6) | (trail & 0x3F);
        }
        const bool overlong = (length == 3 && value < 0x800) || (length == 4 && value < 0x10000);
        if (overlong || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
            return 0xDC80 + lead;
        // Written only once the whole sequence has passed; the failing returns above leave the
        // caller's width of 1.
        width = length;
        return value;
    }
    Position TextLengthConst() const noexcept { return static_cast<Position>(text.size()); }

    // Lays out bytes as front part, a gap of a few bytes, back part, zeros.
    void Layout(Segments &segments, const std::vector<unsigned char> &bytes) const {
        constexpr std::size_t gapSize = GapSize;
        const auto gap = static_cast<std::size_t>(gapPosition);
        // The four extra bytes stay zero after the back part, so a short read past the end finds
        // zeros.
        segments.storage.assign(bytes.size() + gapSize + 4, 0);
        std::copy(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(gap), segments.storage.begin());
        std::copy(bytes.begin() + static_cast<std::ptrdiff_t>(gap), bytes.end(),
                  segments.storage.begin() + static_cast<std::ptrdiff_t>(gap + gapSize));
        // Filled with a byte other than zero, so that a read running on from the front part into
        // the gap shows up as wrong data instead of looking like the end.
        std::fill_n(segments.storage.begin() + static_cast<std::ptrdiff_t>(gap), gapSize, 0xEE);
    }
    SplitTextView MakeView(const Segments &segments) const {
        SplitTextView view;
        // Shifted by the gap size so that back is indexed by document position, not by offset into
        // the back part: with the gap at 4, position 10 is storage byte 17, which is back[10].
        view.back = reinterpret_cast<const char *>(segments.storage.data()) + GapSize;
        view.length = static_cast<Position>(text.size());
        if (gapPosition > 0) {
            view.front = reinterpret_cast<const char *>(segments.storage.data());
            view.frontLength = gapPosition;
        } else {
            // With nothing before the gap, front is made to cover the whole text through the
            // shifted pointer, so a reader that starts with front still finds every byte there.
            view.front = view.back;
            view.frontLength = view.length;
        }
        return view;
    }
    void RebuildSegments() {
        std::vector<unsigned char> bytes(text.begin(), text.end());
        Layout(textSegments, bytes);
    }
    // Style bytes live only in their segmented storage, so that a style view
    // handed out earlier sees every later write, as with the real storage.
    unsigned char &StyleSlot(Position position) {
        const auto p = static_cast<std::size_t>(position);
        // With the gap at 4, position 3 is slot 3 and position 4 is slot 11. The position is not
        // checked here; callers keep it within the text.
        return styleSegments.storage[p < static_cast<std::size_t>(gapPosition) ? p : p + GapSize];
    }

    int codePage = 65001;
    // The copy the others are made from: textSegments and contiguous are filled from it, so a
    // change to it needs RebuildSegments before the next view is handed out.
    std::string text;
    // One gap serves both text and styles, so a change to it means laying out both.
    Position gapPosition = 0;
    Segments textSegments;
    Segments styleSegments;
    std::vector<Position> lineStarts;
    std::vector<int> foldLevels;
    std::vector<int> lineStates;
    Position stylingPosition = 0;
    bool styleWriteActive = false;
    std::vector<StyleWrite> writes;
    std::string contiguous;
    int errorStatus = 0;
    int currentIndicator = 0;
    int lexerStateNotices = 0;
};

} // namespace Tessera::Internal
