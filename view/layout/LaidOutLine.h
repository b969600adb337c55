// The layout of one document line: its bytes and style bytes, the x of every
// character, and where it is broken into sub-lines when wrapping is on.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "document/basics/Positions.h"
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

// A laid-out line; written only by the thread that lays it out.
class LaidOutLine {
public:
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
    int LineEndStyle() const noexcept { return styles[length]; }

    void MarkBraces(Position rangeStart, Position rangeEnd, const Position braces[2], int style, int guideX_,
                    bool keepStyles) noexcept;
    void UnmarkBraces(Position rangeStart, const Position braces[2], bool keepStyles) noexcept;

    void BreakIntoSubLines(TextDocument &document, Position lineStart, int wrapMode, double width, double indent,
                           bool continuePartial);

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
    char *text = nullptr;
    unsigned char *styles = nullptr;
    double *positions = nullptr;
    std::unique_ptr<BidiCells> bidiCells;
    int wrapWidth = noWrapWidth;
    int subLineCount = 1;
    double subLineIndent = 0.0;

private:
    int *subLineStarts = nullptr;
    int subLineStartCapacity = 0;
    int capacity = -1;
    void *block = nullptr;
};

} // namespace Tessera::Internal
