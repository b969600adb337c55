// The layout of one document line: its bytes and style bytes, the x of every
// character, and where it is broken into sub-lines when wrapping is on. A long
// line's layout holds the bytes, style bytes and x of a window of the line
// only, with an index of the whole line beside them.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "document/basics/Positions.h"
#include "document/storage/TextLengthLimit.h"
#include "view/layout/LongLineIndex.h"
#include "view/layout/OffsetArray.h"
#include "view/surface/PixelGeometry.h"
#include "view/surface/PlatformFont.h"

namespace Tessera::Internal {

class TextDocument;

// Per-character data for bidirectional layout: font and representation width.
struct BidiCells {
    explicit BidiCells(int size) : fonts(static_cast<std::size_t>(size)), widths(static_cast<std::size_t>(size)) {}
    void Resize(int size) {
        fonts.resize(static_cast<std::size_t>(size));
        widths.resize(static_cast<std::size_t>(size));
    }
    std::vector<FontReference> fonts;
    std::vector<double> widths;
};

// Validity levels of a layout.
enum LayoutValidity : int {
    validityInvalid = 0,
    validityCheckTextAndStyles = 1,
    validityPositions = 2,
    validityLines = 3,
};

// End flags of position queries.
enum PointEndFlags : int {
    pointLineEnd = 1,    // a line start stands for the end of the previous line
    pointSubLineEnd = 2, // a sub-line boundary stands for the end of the earlier sub-line
};

inline constexpr int noWrapWidth = 0x7FFFFFF;

// What a sub-line search needs besides the layout's arrays.
struct SubLineBreakRules {
    int wrapMode = 1;
    double width = 0.0;  // available to a sub-line, wrap markers taken off
    double indent = 0.0; // of every sub-line after the first
};

// A laid-out line; written only by the thread that lays it out.
class LaidOutLine {
public:
    // Entries kept after the last character, so that terminators and the
    // right edge never fall outside the arrays.
    static constexpr int spareEntries = 4;
    // Offsets in a line, and the spare entries after its end, fit an int.
    static_assert(MaxTextLength <= std::numeric_limits<int>::max() - spareEntries);

    LaidOutLine(Line line_, int maxCharacters);
    ~LaidOutLine();
    LaidOutLine(const LaidOutLine &) = delete;
    LaidOutLine &operator=(const LaidOutLine &) = delete;

    void Resize(int maxCharacters);
    void ResetForLine(Line line_, int maxCharacters);
    void LowerValidity(int level) noexcept {
        if (validity > level)
            validity = level;
    }
    void ZeroPositions() noexcept;
    void EnsureBidiCells();
    int Capacity() const noexcept { return capacity; }

    int SubLineStart(int s) const noexcept;
    int SubLineVisibleEnd(int s, bool wholeLine) const noexcept;
    struct Range {
        int start = 0;
        int end = 0;
    };
    Range SubLineRange(int s, bool wholeLine) const noexcept;
    bool SubLineHolds(int offset, int s) const noexcept;
    int SubLineOfOffset(int offset, int endFlags) const noexcept;
    void AppendSubLineStart(int offset);

    int LastIndexAtOrBeforeX(double x, int first, int last) const noexcept;
    int OffsetAtX(double x, int first, int last, bool byCharacter) const noexcept;
    PointD PointOfOffset(int offset, int lineHeight, int endFlags) const noexcept;
    double XOfOffset(int offset) const noexcept;
    int LastVisibleStyle() const noexcept;
    int LineEndStyle() const noexcept { return Windowed() ? windowedLineEndStyle : styles[length]; }

    // The part of a range this layout holds characters for: all of it, but
    // for a long line's window.
    Range HeldRange(Range range) const noexcept;
    bool HoldsOffset(int offset) const noexcept {
        return !Windowed() || (offset >= windowStart && offset <= windowEnd);
    }
    // x of sub-line s's start from the line's start.
    double SubLineStartX(int s) const noexcept;
    // x of the end of the measured part of the line.
    double LineWidth() const noexcept;

    // A long line's layout: its index, and the window [windowStart, windowEnd]
    // its arrays hold (one entry before it and four after spare).
    bool Windowed() const noexcept { return index != nullptr; }
    void MakeWindowed();
    void PlaceWindow(int start, int end);
    // A long line's text changed (removed bytes at offset made way for
    // inserted ones) or its styles did (length bytes from offset).
    void NoteEdit(int offset, int removed, int inserted);
    void NoteRestyle(int offset, int restyled);

    void MarkBraces(Position rangeStart, Position rangeEnd, const Position braces[2], int style, int guideX_,
                    bool keepStyles) noexcept;
    void UnmarkBraces(Position rangeStart, const Position braces[2], bool keepStyles) noexcept;

    void BreakIntoSubLines(TextDocument &document, Position lineStart, int wrapMode, double width, double indent,
                           bool continuePartial);
    // Where the sub-line starting at lastStart ends, given the x positions up
    // to measuredEnd: the next sub-line's start, or -1 when the characters
    // measured so far all fit (the search then read up to *reach).
    int NextSubLineStart(TextDocument &document, Position lineStart, const SubLineBreakRules &rules, int lastStart,
                         int measuredEnd, int *reach) const;

    void CheckInvariants() const noexcept;

    Line line;
    int measuredLength = 0;
    int length = 0;
    int visibleLength = 0;
    int validity = validityInvalid;
    int guideX = 0;
    bool caretLine = false;
    unsigned char savedBraceStyles[2] = {0, 0};
    int edgeOffset = 0;
    int caretOffset = 0;
    OffsetArray<char> text;
    OffsetArray<unsigned char> styles;
    OffsetArray<double> positions;
    std::unique_ptr<BidiCells> bidiCells;
    int wrapWidth = noWrapWidth;
    int subLineCount = 1;
    double subLineIndent = 0.0;
    int windowStart = 0;
    int windowEnd = 0;
    // A long line's window holds what was measured from a piece's start at
    // this x; an edit in or before it makes it measured again.
    bool windowValid = false;
    double windowBaseX = 0.0;
    std::unique_ptr<LongLineIndex> index;
    unsigned char windowedLineEndStyle = 0;
    unsigned char windowedLastVisibleStyle = 0;

private:
    // A zero-filled block of at least this many entries of each array.
    void AllocateBlock(std::size_t entries);
    // The arrays index the block from this offset on.
    void PlaceArrays(Position first) noexcept;
    bool HoldsStyleAt(Position offset) const noexcept {
        return !Windowed() || (offset >= windowStart && offset < windowEnd);
    }

    int *subLineStarts = nullptr;
    int subLineStartCapacity = 0;
    int capacity = -1;
    void *block = nullptr;
    std::size_t blockEntries = 0;
};

} // namespace Tessera::Internal
