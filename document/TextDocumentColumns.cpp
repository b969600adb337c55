// Lines, columns and indentation of the document's text.
#include "document/TextDocument.h"

#include <algorithm>

#include "document/LongLineCounts.h"
#include "document/LongLines.h"
#include "document/text/TabStops.h"

namespace Tessera::Internal {

namespace {

// Relates byte positions to lines, columns, characters and paragraphs, reading the text through
// storage and leaving it unchanged. The column functions walk from a line's start, taking a
// character as one column and a tab as a jump to the next stop of tabWidth. ColumnOfPosition and
// PositionAtColumn go opposite ways over that same count. On long lines they ask longLineCounts
// first, and the plain walk takes over when it gives no answer. The paragraph searches build on
// IsBlankLine, and AdvanceCharacterCounter adds to totals that its caller keeps in a record.
constexpr bool IsSpaceOrTab(char c) noexcept {
    return c == ' ' || c == '\t';
}

} // namespace

Line TextDocument::LineOfPosition(Position position) {
    return storage.LineOfPosition(position);
}

Position TextDocument::StartOfLine(Line line) {
    return storage.StartOfLine(line);
}

void TextDocument::CopyLineStarts(Line line, Line count, Position *starts) {
    storage.CopyLineStarts(line, count, starts);
}

Position TextDocument::EndOfLine(Line line) {
    return storage.EndOfLine(line);
}

// Measures leading spaces and tabs in columns, not bytes. A line end is neither space nor tab, so
// it stops the walk as any other character does, and a line outside the text has indentation 0.
Column TextDocument::LineIndentationColumns(Line line) {
    if (line < 0 || line >= storage.LineCount())
        return 0;
    Column columns = 0;
    const Position length = storage.Length();
    for (Position p = storage.StartOfLine(line); p < length; p++) {
        const char c = ByteAt(p);
        if (c == ' ')
            columns++;
        else if (c == '\t')
            columns = ColumnAfterTab(columns, tabWidth);
        else
            break;
    }
    return columns;
}

// The byte counterpart of LineIndentationColumns: the position of the first byte that is neither
// space nor tab. On a line of nothing but blanks that is the line's end.
Position TextDocument::LineIndentEnd(Line line) {
    if (line < 0)
        return 0;
    Position p = storage.StartOfLine(line);
    const Position length = storage.Length();
    while (p < length && IsSpaceOrTab(ByteAt(p)))
        p++;
    return p;
}

// Gives the column at a position by counting from the line's start. A negative line means the line
// that holds the position; any other value is taken as given, and the walk then starts at that
// line. Positions past the text count as its end.
Column TextDocument::ColumnOfPosition(Position position, Line line) {
    Position end = position < storage.Length() ? position : storage.Length();
    const Line positionLine = storage.LineOfPosition(position);
    if (line < 0)
        line = positionLine;
    // In a long line the count comes from its counted pieces; a character
    // straddling the position is not one the column counts.
    LongLineCounts::Counts counts;
    if (line == positionLine && end >= 0 && IsLongLine(storage.StartOfLine(line + 1) - storage.StartOfLine(line))) {
        // The walk below stops at the first line-end byte, so the shortcut must not count beyond
        // the line's end either.
        end = std::min(end, storage.EndOfLine(line));
        if (longLineCounts.CountsTo(*this, end, counts))
            return counts.columns - (counts.reached > end ? 1 : 0);
    }
    Position i = storage.StartOfLine(line);
    Column c = 0;
    while (i < end) {
        const unsigned char byte = UByteAt(i);
        if (byte == '\t') {
            c = ColumnAfterTab(c, tabWidth);
            i++;
        } else if (byte == '\r' || byte == '\n') {
            // A position between \r and \n therefore gets the same column as the line's end.
            break;
        } else if (byte < 0x80) {
            c++;
            i++;
        } else {
            const Position next = NextCharacterPosition(i, 1);
            // A position inside a multibyte character gets the column where that character starts:
            // with a three-byte character at 10 and end at 11, next is 13 and the walk stops
            // before counting it.
            if (next > end)
                break;
            c++;
            i = next;
        }
    }
    return c;
}

} // namespace Tessera::Internal

namespace Tessera::Internal {

Position TextDocument::StartOfLineAt(Position position) {
    return storage.StartOfLine(storage.LineOfPosition(position));
}

Position TextDocument::EndOfLineAt(Position position) {
    return storage.EndOfLine(storage.LineOfPosition(position));
}

bool TextDocument::IsLineStart(Position position) {
    return position == StartOfLineAt(position);
}

bool TextDocument::IsLineEnd(Position position) {
    return position == EndOfLineAt(position);
}

// Differs from IsLineEnd between the \r and \n of one line end: the position is past the end
// there, so this is true and IsLineEnd is false.
bool TextDocument::IsAtOrAfterLineEnd(Position position) {
    return position >= EndOfLineAt(position);
}

// Switches between the two starts of a line. With a line starting at 10 and four spaces of
// indentation, position 14 gives 10, and other positions on the line give 14.
Position TextDocument::IndentEndOrLineStart(Position position) {
    const Line line = storage.LineOfPosition(position);
    const Position start = storage.StartOfLine(line);
    const Position end = storage.EndOfLine(line);
    Position p = start;
    while (p < end && IsSpaceOrTab(ByteAt(p)))
        p++;
    return p == position ? start : p;
}

// Walks count units from the line's start and returns the position reached, never beyond end; a
// negative end means the line's end. Mode 1 counts characters with a tab as one, mode 2 counts
// bytes, and other modes count columns with tabs expanded. Mode values above 15 carry their own
// tab width in mode / 16, so 128 gives a width of 8.
Position TextDocument::PositionAtColumn(Line line, Column count, Position end, int mode) {
    Position i = storage.StartOfLine(line);
    if (end < 0)
        end = storage.EndOfLine(line);
    // Past the text there is nothing to walk over.
    end = std::min(end, storage.Length());
    if (count <= 0)
        return i;
    bool tabsExpand = true;
    int width = tabWidth;
    if (mode == 1 || mode == 2) {
        // A character takes at least one byte, so a count no smaller than the bytes left reaches
        // the end without a walk.
        if (count >= end - i)
            return end;
        // With codePage 0 a byte is a character, so mode 1 can add the count directly just as mode
        // 2 does.
        if (mode == 2 || codePage == 0)
            return SnapOutsideCharacter(i + count, -1, false);
        tabsExpand = false;
    } else {
        if (mode > 15)
            width = mode / 16;
        if (i >= end)
            return i;
    }
    // A long line walked to its end reaches the count through its counted
    // pieces, when they count the same columns.
    if (end == storage.EndOfLine(line) && (!tabsExpand || width == tabWidth) &&
        IsLongLine(storage.StartOfLine(line + 1) - i)) {
        const Position found = longLineCounts.PositionAtCount(*this, i, count, !tabsExpand);
        // A negative answer means the pieces could not tell, and the plain walk below does the
        // work.
        if (found >= 0)
            return found;
    }
    Column j = 0;
    while (j < count && i < end) {
        if (tabsExpand && ByteAt(i) == '\t') {
            // The next multiple of width after j: with width 4 and j at 5 the tab ends at 8. If
            // count is 6, the target lies inside the tab and the result stays before it.
            const Column next = width * (j / width + 1);
            if (next > count)
                break;
            j = next;
            i++;
        } else {
            j++;
            i = NextCharacterPosition(i, 1);
        }
    }
    return i;
}

// Finds the line that lies count bytes after the start of the given one. The result is at least
// line + 1 even when the offset ends in the same line, so a caller stepping with it moves forward.
// At or past the text's end it is the line count, one more than the last line's number.
Line TextDocument::LineAfterOffset(Line line, Position count) {
    const Position target = AddSaturated(storage.StartOfLine(line), count);
    if (target >= storage.Length())
        return storage.LineCount();
    const Line found = storage.LineOfPosition(target);
    return found > line ? found : line + 1;
}

Position TextDocument::ClampPosition(Position position) const noexcept {
    if (position < 0)
        return 0;
    return position > storage.Length() ? storage.Length() : position;
}

bool TextDocument::CrLfAt(Position position) const noexcept {
    return position >= 0 && position < storage.Length() && ByteAt(position) == '\r' && ByteAt(position + 1) == '\n';
}

namespace {

// Walks the characters from start to end, adding each one's weight; shared by
// the character and the UTF-16 unit counts.
template <typename Weight>
Position WeighCharacters(TextDocument &document, Position start, Position end, Weight weight) {
    // Nothing lies before the text: a count from a negative start counts from 0.
    start = std::max<Position>(start, 0);
    Position total = 0;
    while (start < end) {
        const Position next = document.NextCharacterPosition(start, 1);
        // No progress means no further character; without this check the loop would not end.
        if (next == start)
            break;
        total += weight(next - start);
        start = next;
    }
    return total;
}

} // namespace

Position TextDocument::CharactersBetween(Position start, Position end) {
    return WeighCharacters(*this, start, end, [](Position) { return Position{1}; });
}

Position TextDocument::Utf16UnitsBetween(Position start, Position end) {
    // A character of four UTF-8 bytes lies above U+FFFF and takes a surrogate pair in UTF-16;
    // shorter ones take one unit.
    return WeighCharacters(*this, start, end, [](Position width) { return Position{width >= 4 ? 2 : 1}; });
}

void TextDocument::AdvanceCharacterCounter(CharacterCountRecord *record) {
    // Characters exist only inside the text.
    Position p = std::max<Position>(record->start, 0);
    const Position end = std::min(record->end, storage.Length());
    // Inside a long line the counts come from its pieces: those from the
    // line's start to each end (the start a character's own), and up to the
    // first tab the columns go on from the record's, past it alike. A count
    // over fewer bytes than a piece walks them.
    LongLineCounts::Counts from;
    LongLineCounts::Counts to;
    // The difference of two counts is right only if p is a character's start, hence the test of
    // from.reached, and only if both ends share a line, since the pieces count from the line's
    // start.
    if (end - p > longLineCountPieceBytes && LineOfPosition(end) == LineOfPosition(p) &&
        longLineCounts.CountsTo(*this, p, from) && from.reached == p && longLineCounts.CountsTo(*this, end, to)) {
        const Position tab = longLineCounts.NextTab(*this, p, end);
        LongLineCounts::Counts atTab;
        LongLineCounts::Counts pastTab;
        if (tab >= end || !longLineCounts.CountsTo(*this, tab, atTab) ||
            !longLineCounts.CountsTo(*this, tab + 1, pastTab)) {
            record->columns += to.characters - from.characters;
        } else {
            // The record's columns may stand at another offset from the tab stops than the line's
            // own. After the first tab both stand on a stop, so from there they advance alike.
            // With tabWidth 4, a record at 3 and five characters before the tab, beforeTab is 8,
            // the tab leads to 12, and the columns after the tab are added to that.
            const Position beforeTab = record->columns + atTab.characters - from.characters;
            record->columns = ColumnAfterTab(beforeTab, tabWidth) + to.columns - pastTab.columns;
        }
        record->characters += to.characters - from.characters;
        return;
    }
    while (p < end) {
        record->characters++;
        if (ByteAt(p) == '\t')
            record->columns = ColumnAfterTab(record->columns, tabWidth);
        else
            record->columns++;
        const Position next = NextCharacterPosition(p, 1);
        if (next == p)
            break;
        p = next;
    }
}

bool TextDocument::IsBlankLine(Line line) {
    const Position end = storage.EndOfLine(line);
    for (Position p = storage.StartOfLine(line); p < end; p++) {
        if (!IsSpaceOrTab(ByteAt(p)))
            return false;
    }
    return true;
}

Position TextDocument::ParagraphStartBefore(Position position) {
    Line n = storage.LineOfPosition(position);
    // From a line's start the search begins one line higher; otherwise a call at a paragraph's
    // start would find the same paragraph again.
    if (position == storage.StartOfLine(n))
        n--;
    if (n < 0)
        return storage.StartOfLine(0);
    while (n >= 0 && IsBlankLine(n))
        n--;
    while (n >= 0 && !IsBlankLine(n))
        n--;
    return storage.StartOfLine(n + 1);
}

Position TextDocument::ParagraphStartAfter(Position position) {
    const Line last = storage.LineCount() - 1;
    Line n = storage.LineOfPosition(position);
    while (n <= last && !IsBlankLine(n))
        n++;
    while (n <= last && IsBlankLine(n))
        n++;
    // With no paragraph below, the result is the end of the last line rather than a line start.
    if (n > last)
        return storage.EndOfLine(last);
    return storage.StartOfLine(n);
}

TextView TextDocument::LineEndText() const noexcept {
    // The mode numbers agree with NormaliseLineEnds: 0 is \r\n, 1 is \r, and here whatever else is
    // \n.
    if (endOfLineMode == 0)
        return {2, "\r\n"};
    return {1, endOfLineMode == 1 ? "\r" : "\n"};
}

void TextDocument::AssignCharacterClass(const char *bytes, int characterClass) {
    characterClasses.AssignClass(bytes, static_cast<CharacterClass>(characterClass));
}

void TextDocument::AssignHighByteClasses(const unsigned char *packedClasses) {
    // Two bits for each of the 128 high bytes.
    characterClasses.SetPackedClasses(packedClasses, packedClasses ? 32 : 0);
}

int TextDocument::ListCharactersOfClass(int characterClass, unsigned char *buffer) const {
    return characterClasses.CharactersOfClass(static_cast<CharacterClass>(characterClass), buffer);
}

} // namespace Tessera::Internal
