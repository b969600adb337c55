/*
 * Stores one line's text, styles and x positions in a single block, breaks the line into sub-lines
 * and translates between offsets, sub-lines and points. The arrays and measuredLength have to be
 * filled before BreakIntoSubLines, which asks NextSubLineStart for one break after another; the
 * position queries then read the starts it stored. A windowed layout holds just a stretch of the
 * arrays and takes its sub-line starts from the index, so many methods have a branch for it.
 * Growing the arrays or switching to a window discards the stored starts and the bidi cells.
 */
#include "view/layout/LaidOutLine.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

#include "document/TextDocument.h"
#include "document/text/TextEncoding.h"
#include "document/text/Utf8Boundaries.h"
#include "view/layout/WrapBreakClasses.h"

namespace Tessera::Internal {

namespace {

// The highest byte value that can never be part of a multi-byte character.
int SingleByteLimit(int codePage) noexcept {
    // A byte above the limit may be the second half of a character, so the break search must ask
    // the document where that character starts. In 932 second bytes begin at 0x40, hence 0x3F.
    switch (codePage) {
    case 932:
    case 936:
    case 950:
        return 0x3F;
    case 949:
        return 0x40;
    case 1361:
        return 0x30;
    default:
        return 0x7F;
    }
}

} // namespace

LaidOutLine::LaidOutLine(Line line_, int maxCharacters) : line(line_) {
    Resize(maxCharacters);
}

LaidOutLine::~LaidOutLine() {
    bidiCells.reset();
    std::free(block);
    std::free(subLineStarts);
}

void LaidOutLine::AllocateBlock(std::size_t entries) {
    // Whole blocks of 16 entries, the spare ones included.
    entries = (entries + 15) & ~static_cast<std::size_t>(15);
    // Each entry takes ten bytes: a double, a text byte and a style byte. The old block is freed
    // only once the new one exists, so a failure leaves the layout as it was. Nothing is copied
    // over.
    void *fresh = std::calloc(entries, sizeof(double) + 2);
    if (!fresh)
        throw std::bad_alloc();
    std::free(block);
    block = fresh;
    blockEntries = entries;
}

void LaidOutLine::PlaceArrays(Position first) noexcept {
    // The doubles come first because they need the strictest alignment. With 32 entries the text
    // starts at byte 256 and the styles at byte 288.
    double *const blockPositions = static_cast<double *>(block);
    char *const blockText = reinterpret_cast<char *>(blockPositions + blockEntries);
    unsigned char *const blockStyles = reinterpret_cast<unsigned char *>(blockText + blockEntries);
    const auto count = static_cast<Position>(blockEntries);
    positions.Place(blockPositions, first, count);
    text.Place(blockText, first, count);
    styles.Place(blockStyles, first, count);
}

void LaidOutLine::Resize(int maxCharacters) {
    // Arrays only grow here. Capacity starts at -1, so even a layout for 0 characters gets its
    // block.
    if (capacity >= maxCharacters)
        return;
    // For 100 characters, 104 entries are rounded up to 112, which leaves a capacity of 108.
    AllocateBlock(static_cast<std::size_t>(std::max(maxCharacters, 0)) + spareEntries);
    PlaceArrays(0);
    capacity = static_cast<int>(
        std::min<std::size_t>(blockEntries - spareEntries, static_cast<std::size_t>(std::numeric_limits<int>::max())));
    std::free(subLineStarts);
    subLineStarts = nullptr;
    subLineStartCapacity = 0;
    bidiCells.reset();
}

void LaidOutLine::MakeWindowed() {
    // An index that exists already is kept, but the window is emptied and has to be placed and
    // measured again.
    if (!index)
        index = std::make_unique<LongLineIndex>();
    validity = validityInvalid;
    windowValid = false;
    std::free(subLineStarts);
    subLineStarts = nullptr;
    subLineStartCapacity = 0;
    bidiCells.reset();
    windowStart = windowEnd = 0;
}

void LaidOutLine::NoteEdit(int offset, int removed, int inserted) {
    if (!index)
        return;
    // An edit before the window shifts what it holds, and one inside changes it, so both make it
    // invalid. An edit beyond windowEnd changes only the lengths and the index.
    index->NoteEdit(offset, removed, inserted);
    length += inserted - removed;
    visibleLength += inserted - removed;
    if (offset <= windowEnd)
        windowValid = false;
}

void LaidOutLine::NoteRestyle(int offset, int restyled) {
    if (!index)
        return;
    index->NoteRestyle(offset, restyled);
    if (offset <= windowEnd)
        windowValid = false;
}

void LaidOutLine::PlaceWindow(int start, int end) {
    // One entry before the window (the style before its first character)
    // and the spare ones after it; a block grown takes a quarter more.
    const auto needed = static_cast<std::size_t>(end - start) + 1 + spareEntries;
    // A window from 1000 to 1100 needs 105 entries; a new block is asked for 131 and gets 144.
    if (!block || needed > blockEntries)
        AllocateBlock(needed + needed / 4);
    // The arrays are indexed by offset in the line from the entry before
    // the window on.
    PlaceArrays(Position{start} - 1);
    // Capacity is an offset in the line here, not a count of entries, so that capacity - lastStart
    // in the break search still works.
    capacity = end;
    windowStart = start;
    windowEnd = end;
}

void LaidOutLine::ResetForLine(Line line_, int maxCharacters) {
    validity = validityInvalid;
    line = line_;
    Resize(maxCharacters);
}

void LaidOutLine::ZeroPositions() noexcept {
    // The length must be set and the arrays placed from offset 0 before this call.
    std::memset(positions + 0, 0, sizeof(double) * (static_cast<std::size_t>(length) + spareEntries));
}

void LaidOutLine::EnsureBidiCells() {
    if (!bidiCells)
        bidiCells = std::make_unique<BidiCells>(capacity + 1);
}

// Defined for any s: 0 before the second sub-line, and the line's length past the last one.
// Callers can therefore ask for s + 1 without a check.
int LaidOutLine::SubLineStart(int s) const noexcept {
    if (s < 1)
        return 0;
    if (Windowed())
        return s < subLineCount ? index->SubLineStart(s, length) : length;
    if (s < subLineCount && subLineStarts)
        return subLineStarts[s];
    return length;
}

int LaidOutLine::SubLineVisibleEnd(int s, bool wholeLine) const noexcept {
    if (s < 0)
        return 0;
    if (s < subLineCount - 1)
        return SubLineStart(s + 1);
    // While the line is only partly measured, its last sub-line ends where the measuring stopped.
    if (measuredLength < length)
        return measuredLength;
    return wholeLine ? length : visibleLength;
}

LaidOutLine::Range LaidOutLine::SubLineRange(int s, bool wholeLine) const noexcept {
    if (s < 0)
        return {0, 0};
    return {SubLineStart(s), SubLineVisibleEnd(s, wholeLine)};
}

bool LaidOutLine::SubLineHolds(int offset, int s) const noexcept {
    // An offset on a boundary belongs to the later sub-line. The last sub-line also holds the
    // offset at the line's very end.
    if (offset >= SubLineStart(s) && offset < SubLineStart(s + 1) && s < subLineCount - 1)
        return true;
    if (s == subLineCount - 1)
        return offset >= SubLineStart(s) && offset <= length;
    return false;
}

int LaidOutLine::SubLineOfOffset(int offset, int endFlags) const noexcept {
    if (subLineCount <= 1 || offset >= visibleLength)
        return subLineCount - 1;
    const int probe = (endFlags & pointSubLineEnd) ? offset - 1 : offset;
    if (Windowed())
        return std::clamp(index->SubLineOfOffset(std::max(probe, 0), length), 0, subLineCount - 1);
    int result = 0;
    for (int s = 1; s < subLineCount; s++) {
        if (SubLineStart(s) <= probe)
            result = s;
        else
            break;
    }
    return result;
}

void LaidOutLine::AppendSubLineStart(int offset) {
    // The count is raised first, so slot 0 is never written. Breaks at 10 and 20 fill slots 1 and
    // 2 and leave the count at 2; BreakIntoSubLines adds one for the last sub-line.
    subLineCount++;
    if (subLineCount >= subLineStartCapacity) {
        const int newCapacity = 2 * (subLineStartCapacity + 8);
        void *fresh = std::calloc(static_cast<std::size_t>(newCapacity), sizeof(int));
        if (!fresh)
            throw std::bad_alloc();
        if (subLineStarts)
            std::memcpy(fresh, subLineStarts, sizeof(int) * static_cast<std::size_t>(subLineStartCapacity));
        std::free(subLineStarts);
        subLineStarts = static_cast<int *>(fresh);
        subLineStartCapacity = newCapacity;
    }
    subLineStarts[subLineCount] = offset;
}

// A binary search, which needs positions that never fall from first to last. With x at 0, 8, 16
// and 24, x = 17 gives index 2; an x before first gives first. Taking the upper middle matters:
// with two candidates left, the lower one would set low to itself and never finish.
int LaidOutLine::LastIndexAtOrBeforeX(double x, int first, int last) const noexcept {
    int low = first;
    int high = last;
    while (low < high) {
        // The upper middle, without a sum that could pass the largest offset.
        const int middle = low + (high - low + 1) / 2;
        if (x < positions[middle])
            high = middle - 1;
        else
            low = middle;
    }
    return low;
}

int LaidOutLine::OffsetAtX(double x, int first, int last, bool byCharacter) const noexcept {
    for (int i = LastIndexAtOrBeforeX(x, first, last); i < last; i++) {
        // Either the character under x or the nearest boundary is wanted. For x = 13 in a
        // character from 8 to 16 the first gives its own offset, the second the next, as 13 lies
        // past the middle at 12.
        if (byCharacter ? x < positions[i + 1] : x < (positions[i] + positions[i + 1]) / 2)
            return i;
    }
    return last;
}

PointD LaidOutLine::PointOfOffset(int offset, int lineHeight, int endFlags) const noexcept {
    PointD pt;
    if (Windowed()) {
        // The sub-line holding offset, or the one it ends with that flag.
        int s = SubLineOfOffset(std::clamp(offset, 0, visibleLength), 0);
        if ((endFlags & pointSubLineEnd) && s > 0 && offset == SubLineStart(s))
            s--;
        const int start = SubLineStart(s);
        const double indent = start != 0 ? subLineIndent : 0.0;
        pt.y = static_cast<double>(s) * lineHeight;
        if (offset <= SubLineVisibleEnd(s, false))
            pt.x = XOfOffset(offset) - SubLineStartX(s) + indent;
        else if ((endFlags & pointLineEnd) && s == subLineCount - 1)
            pt.x = XOfOffset(length) - SubLineStartX(s) + indent;
        return pt;
    }
    // An offset on a boundary matches two sub-lines. The first match puts the point at the end of
    // the earlier one; without pointSubLineEnd the loop goes on and overwrites it with the start
    // of the later one.
    for (int s = 0; s < subLineCount; s++) {
        const int start = SubLineStart(s);
        if (offset < start)
            break;
        pt.y = static_cast<double>(s) * lineHeight;
        const double indent = start != 0 ? subLineIndent : 0.0;
        if (offset <= SubLineVisibleEnd(s, false)) {
            pt.x = positions[offset] - positions[start] + indent;
            if (endFlags & pointSubLineEnd)
                break;
        } else if ((endFlags & pointLineEnd) && s == subLineCount - 1) {
            pt.x = positions[length] - positions[start] + indent;
        }
    }
    return pt;
}

double LaidOutLine::XOfOffset(int offset) const noexcept {
    if (Windowed()) {
        // Outside the window: its edge, which lies beyond what is drawn.
        if (offset < windowStart)
            return positions[windowStart];
        if (offset > windowEnd)
            return offset > length ? positions[windowEnd] + 1.0 : positions[windowEnd];
        return positions[offset];
    }
    // An offset past the end gets an x one unit beyond it, so it differs from the end itself.
    if (offset <= length)
        return positions[offset];
    return positions[length] + 1.0;
}

LaidOutLine::Range LaidOutLine::HeldRange(Range range) const noexcept {
    if (!Windowed())
        return range;
    // A range wholly outside becomes an empty one at the nearer edge: with a window from 1000 to
    // 1100, 200 to 500 turns into 1000 to 1000.
    const int start = std::clamp(range.start, windowStart, windowEnd);
    return {start, std::clamp(range.end, start, windowEnd)};
}

double LaidOutLine::SubLineStartX(int s) const noexcept {
    if (Windowed())
        return s > 0 ? XOfOffset(SubLineStart(s)) : 0.0;
    return positions[SubLineStart(s)];
}

double LaidOutLine::LineWidth() const noexcept {
    if (Windowed())
        return index->EndX();
    return positions[std::min(measuredLength, length)];
}

int LaidOutLine::LastVisibleStyle() const noexcept {
    // The window may not hold the end of the line, so the style is kept in a field of its own.
    if (Windowed())
        return windowedLastVisibleStyle;
    return visibleLength > 0 ? styles[visibleLength - 1] : styles[0];
}

void LaidOutLine::MarkBraces(Position rangeStart, Position rangeEnd, const Position braces[2], int style, int guideX_,
                             bool keepStyles) noexcept {
    if (!keepStyles) {
        for (int i = 0; i < 2; i++) {
            const Position offset = braces[i] - rangeStart;
            // As an unsigned number a negative offset is huge, so one comparison rejects braces on
            // both sides of the line.
            if (static_cast<std::size_t>(offset) < static_cast<std::size_t>(length) && HoldsStyleAt(offset)) {
                savedBraceStyles[i] = styles[offset];
                styles[offset] = static_cast<unsigned char>(style);
            }
        }
    }
    // Holds when the span between the braces touches the range, whichever brace comes first.
    // Braces at 5 and 50 count for a range from 20 to 30, though neither lies in it.
    if ((braces[0] >= rangeStart && braces[1] <= rangeEnd) || (braces[0] <= rangeEnd && braces[1] >= rangeStart))
        guideX = guideX_;
}

// Must get the same rangeStart, braces and keepStyles as MarkBraces, since the saved styles are
// put back by those offsets.
void LaidOutLine::UnmarkBraces(Position rangeStart, const Position braces[2], bool keepStyles) noexcept {
    if (!keepStyles) {
        for (int i = 0; i < 2; i++) {
            const Position offset = braces[i] - rangeStart;
            if (static_cast<std::size_t>(offset) < static_cast<std::size_t>(length) && HoldsStyleAt(offset))
                styles[offset] = savedBraceStyles[i];
        }
    }
    guideX = 0;
}

void LaidOutLine::BreakIntoSubLines(TextDocument &document, Position lineStart, int wrapMode, double width,
                                    double indent, bool continuePartial) {
    const SubLineBreakRules rules{.wrapMode = wrapMode, .width = width, .indent = indent};
    int lastStart = 0;
    // More of the line has been measured, so the unfinished last sub-line and the one before it
    // are searched again. A count of 5 drops to 3 and the search resumes at the start in slot 3.
    // Earlier breaks are kept, so wrapMode and width should be those of the previous call.
    if (continuePartial && subLineCount > 2 && indent == subLineIndent) {
        subLineCount -= 2;
        lastStart = subLineStarts[subLineCount];
    } else {
        subLineCount = 0;
        subLineIndent = indent;
    }
    for (;;) {
        int reach = 0;
        const int brk = NextSubLineStart(document, lineStart, rules, lastStart, measuredLength, &reach);
        if (brk < 0) {
            subLineCount++;
            break;
        }
        AppendSubLineStart(brk);
        lastStart = brk;
    }
    CheckInvariants();
}

// Finds the first character that does not fit, then goes back from there to a place where the wrap
// mode allows a break. The result is always past lastStart.
int LaidOutLine::NextSubLineStart(TextDocument &document, Position lineStart, const SubLineBreakRules &rules,
                                  int lastStart, int measuredEnd, int *reach) const {
    const int codePage = document.CodePage();
    const int singleByteLimit = SingleByteLimit(codePage);
    const int wrapMode = rules.wrapMode;
    const auto byteAt = [this](int i) { return static_cast<unsigned char>(text[i]); };
    const auto classAt = [&](int i) {
        const unsigned char first = byteAt(i);
        if (first < 0x80)
            return static_cast<int>(AsciiBreakClassTable[first]);
        if (wrapMode != 4)
            return static_cast<int>(breakWord);
        const int v = document.CharacterValueAt(lineStart + i).value;
        // Full-width forms are classed like their ASCII counterparts: U+FF08 maps to 0x28, the
        // opening parenthesis.
        if (v >= 0xFF01 && v <= 0xFF5E)
            return static_cast<int>(AsciiBreakClassTable[v - 0xFF01 + 0x21]);
        return document.CharacterClassOf(v) + breakClassOfDocumentClass;
    };
    // The first sub-line has no indent; every later one starts with a character it holds whatever its width.
    const double limit = lastStart == 0 ? rules.width : positions[lastStart] + rules.width - rules.indent;
    // A later sub-line starting at x = 95, with width 100 and indent 20, has its limit at 175. Its
    // first byte is passed over without a test.
    int p = lastStart == 0 ? 0 : lastStart + 1;
    // Stops at the first byte whose right edge reaches the limit. With characters 8 wide and a
    // limit of 50, p ends at 6, as the edge at 48 fits and the one at 56 does not.
    while (p < measuredEnd && positions[p + 1] < limit)
        p++;
    // What the search reads: the x after p, and a character from there on
    // (a line's end may lie too near the largest offset for all of it).
    *reach = static_cast<int>(std::min<Position>(AddSaturated(p, 1 + 4), std::numeric_limits<int>::max()));
    if (p >= measuredEnd)
        return -1;
    int c = p;
    // p may have stopped inside a multi-byte character, which must move to the next sub-line
    // whole.
    if (p > 0 && byteAt(p) > singleByteLimit)
        c = static_cast<int>(document.SnapOutsideCharacter(lineStart + p, -1, true) - lineStart);
    const auto forced = [&] {
        return static_cast<int>(document.SnapOutsideCharacter(lineStart + lastStart + 1, 1, false) - lineStart);
    };
    int brk = c;
    bool adjust = true;
    // Not even one character fits, so one is taken anyway.
    if (c <= lastStart) {
        brk = forced();
        adjust = false;
    } else if (wrapMode == 2) {
        brk = c;
    } else if (wrapMode == 3) {
        // Breaks only where a blank or control byte is followed by something else. For "one two
        // three" with c at 10 the break is at 8, before "three"; without such a place it stays at
        // c.
        for (int pos = c; pos > lastStart; pos--) {
            if (byteAt(pos - 1) <= 0x20 && byteAt(pos) > 0x20) {
                brk = pos;
                adjust = false;
                break;
            }
        }
    } else {
        int a = classAt(c);
        int pos = c;
        for (;;) {
            // A change of style or the end of a run of blanks is a break in itself, whatever the
            // classes say.
            if (styles[pos - 1] != styles[pos] || (byteAt(pos - 1) <= 0x20 && byteAt(pos) > 0x20)) {
                brk = pos;
                adjust = false;
                break;
            }
            const int previous =
                byteAt(pos - 1) <= singleByteLimit
                    ? pos - 1
                    : static_cast<int>(document.SnapOutsideCharacter(lineStart + pos - 1, -1, false) - lineStart);
            const int b = classAt(previous);
            // The row is the class of the later character and the bit that of the one before it.
            if (WrapPairTable[a] & (1u << b)) {
                brk = pos;
                break;
            }
            // The walk has reached the start of the sub-line without finding a break, so the line
            // is cut at c.
            if (previous <= lastStart) {
                brk = c;
                break;
            }
            pos = previous;
            a = b;
        }
    }
    // Only breaks not already settled above are checked again. If the safe offset is 0, nothing
    // would be left in the sub-line, and one character is forced in.
    if (adjust && codePage == Utf8CodePage) {
        const Position off = Utf8SafeBreakOffset(text + lastStart, brk - lastStart, capacity - lastStart);
        brk = off > 0 ? lastStart + static_cast<int>(off) : forced();
    }
    // BreakIntoSubLines also depends on this: its loop ends because each start is larger than the
    // last.
    if (brk <= lastStart)
        brk = lastStart + 1; // never an empty sub-line
    return brk;
}

void LaidOutLine::CheckInvariants() const noexcept {
#ifndef NDEBUG
    // These checks vanish when NDEBUG is defined. Otherwise they visit each sub-line start, which
    // must rise strictly.
    assert(subLineCount >= 1);
    assert(visibleLength <= length);
    assert(Windowed() ? windowStart <= windowEnd : length <= capacity);
    for (int s = 1; s < subLineCount; s++)
        assert(SubLineStart(s) > SubLineStart(s - 1));
#endif
}

} // namespace Tessera::Internal
