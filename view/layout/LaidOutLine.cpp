#include "view/layout/LaidOutLine.h"

#include <cassert>
#include <cstdlib>
#include <cstring>
#include <new>

#include "document/TextDocument.h"
#include "document/text/TextEncoding.h"
#include "document/text/Utf8Boundaries.h"
#include "view/layout/WrapBreakClasses.h"

namespace Tessera::Internal {

namespace {

constexpr int spareEntries = 4;

// The highest byte value that can never be part of a multi-byte character.
int SingleByteLimit(int codePage) noexcept {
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

void LaidOutLine::Resize(int maxCharacters) {
    if (capacity >= maxCharacters)
        return;
    const std::size_t entries = (static_cast<std::size_t>(maxCharacters) + 19) & ~static_cast<std::size_t>(15);
    void *fresh = std::calloc(entries, 10);
    if (!fresh)
        throw std::bad_alloc();
    std::free(block);
    block = fresh;
    positions = static_cast<double *>(block);
    text = reinterpret_cast<char *>(positions + entries);
    styles = reinterpret_cast<unsigned char *>(text + entries);
    capacity = static_cast<int>(entries) - spareEntries;
    std::free(subLineStarts);
    subLineStarts = nullptr;
    subLineStartCapacity = 0;
    bidiCells.reset();
}

void LaidOutLine::ResetForLine(Line line_, int maxCharacters) {
    validity = validityInvalid;
    line = line_;
    Resize(maxCharacters);
}

void LaidOutLine::ZeroPositions() noexcept {
    std::memset(positions, 0, sizeof(double) * (static_cast<std::size_t>(length) + spareEntries));
}

void LaidOutLine::EnsureBidiCells() {
    if (!bidiCells)
        bidiCells = std::make_unique<BidiCells>(capacity + 1);
}

int LaidOutLine::SubLineStart(int s) const noexcept {
    if (s < 1)
        return 0;
    if (s < subLineCount && subLineStarts)
        return subLineStarts[s];
    return length;
}

int LaidOutLine::SubLineVisibleEnd(int s, bool wholeLine) const noexcept {
    if (s < 0)
        return 0;
    if (s < subLineCount - 1)
        return SubLineStart(s + 1);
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

int LaidOutLine::LastIndexAtOrBeforeX(double x, int first, int last) const noexcept {
    int low = first;
    int high = last;
    while (low < high) {
        const int middle = (low + high + 1) / 2;
        if (x < positions[middle])
            high = middle - 1;
        else
            low = middle;
    }
    return low;
}

int LaidOutLine::OffsetAtX(double x, int first, int last, bool byCharacter) const noexcept {
    for (int i = LastIndexAtOrBeforeX(x, first, last); i < last; i++) {
        if (byCharacter ? x < positions[i + 1] : x < (positions[i] + positions[i + 1]) / 2)
            return i;
    }
    return last;
}

PointD LaidOutLine::PointOfOffset(int offset, int lineHeight, int endFlags) const noexcept {
    PointD pt;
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
    if (offset <= length)
        return positions[offset];
    return positions[length] + 1.0;
}

int LaidOutLine::LastVisibleStyle() const noexcept {
    return visibleLength > 0 ? styles[visibleLength - 1] : styles[0];
}

void LaidOutLine::MarkBraces(Position rangeStart, Position rangeEnd, const Position braces[2], int style, int guideX_,
                             bool keepStyles) noexcept {
    if (!keepStyles) {
        for (int i = 0; i < 2; i++) {
            const Position offset = braces[i] - rangeStart;
            if (static_cast<std::size_t>(offset) < static_cast<std::size_t>(length)) {
                savedBraceStyles[i] = styles[offset];
                styles[offset] = static_cast<unsigned char>(style);
            }
        }
    }
    if ((braces[0] >= rangeStart && braces[1] <= rangeEnd) || (braces[0] <= rangeEnd && braces[1] >= rangeStart))
        guideX = guideX_;
}

void LaidOutLine::UnmarkBraces(Position rangeStart, const Position braces[2], bool keepStyles) noexcept {
    if (!keepStyles) {
        for (int i = 0; i < 2; i++) {
            const Position offset = braces[i] - rangeStart;
            if (static_cast<std::size_t>(offset) < static_cast<std::size_t>(length))
                styles[offset] = savedBraceStyles[i];
        }
    }
    guideX = 0;
}

void LaidOutLine::BreakIntoSubLines(TextDocument &document, Position lineStart, int wrapMode, double width,
                                    double indent, bool continuePartial) {
    const int codePage = document.CodePage();
    const int singleByteLimit = SingleByteLimit(codePage);
    const auto byteAt = [this](int i) { return static_cast<unsigned char>(text[i]); };
    const auto classAt = [&](int i) {
        const unsigned char first = byteAt(i);
        if (first < 0x80)
            return static_cast<int>(AsciiBreakClassTable[first]);
        if (wrapMode != 4)
            return static_cast<int>(breakWord);
        const int v = document.CharacterValueAt(lineStart + i).value;
        if (v >= 0xFF01 && v <= 0xFF5E)
            return static_cast<int>(AsciiBreakClassTable[v - 0xFF01 + 0x21]);
        return document.CharacterClassOf(v) + breakClassOfDocumentClass;
    };
    int lastStart = 0;
    double limit = width;
    int p = 0;
    if (continuePartial && subLineCount > 2 && indent == subLineIndent) {
        subLineCount -= 2;
        lastStart = subLineStarts[subLineCount];
        limit = positions[lastStart] + width - indent;
        p = lastStart + 1;
    } else {
        subLineCount = 0;
        subLineIndent = indent;
    }
    for (;;) {
        while (p < measuredLength && positions[p + 1] < limit)
            p++;
        if (p >= measuredLength) {
            subLineCount++;
            break;
        }
        int c = p;
        if (p > 0 && byteAt(p) > singleByteLimit)
            c = static_cast<int>(document.SnapOutsideCharacter(lineStart + p, -1, true) - lineStart);
        const auto forced = [&] {
            return static_cast<int>(document.SnapOutsideCharacter(lineStart + lastStart + 1, 1, false) - lineStart);
        };
        int brk = c;
        bool adjust = true;
        if (c <= lastStart) {
            brk = forced();
            adjust = false;
        } else if (wrapMode == 2) {
            brk = c;
        } else if (wrapMode == 3) {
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
                if (WrapPairTable[a] & (1u << b)) {
                    brk = pos;
                    break;
                }
                if (previous <= lastStart) {
                    brk = c;
                    break;
                }
                pos = previous;
                a = b;
            }
        }
        if (adjust && codePage == Utf8CodePage) {
            const Position off = Utf8SafeBreakOffset(text + lastStart, brk - lastStart, capacity - lastStart);
            brk = off > 0 ? lastStart + static_cast<int>(off) : forced();
        }
        if (brk <= lastStart)
            brk = lastStart + 1; // never an empty sub-line
        AppendSubLineStart(brk);
        lastStart = brk;
        limit = positions[brk] + width - indent;
        p = brk + 1;
    }
    CheckInvariants();
}

void LaidOutLine::CheckInvariants() const noexcept {
#ifndef NDEBUG
    assert(subLineCount >= 1);
    assert(visibleLength <= length && length <= capacity);
    for (int s = 1; s < subLineCount; s++)
        assert(SubLineStart(s) > SubLineStart(s - 1));
#endif
}

} // namespace Tessera::Internal
