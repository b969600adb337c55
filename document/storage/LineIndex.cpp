/*
 * Each line event is applied first to the list of text starts, then to whichever character indexes
 * are active, and last to the attached per-line sink, so all of them agree on the number of lines.
 * Lines added to a character index carry placeholder widths; SetLineCharacterCounts has to supply
 * the real ones before look-ups in that index mean anything. Use counts decide which indexes are
 * active, and an inactive one is kept reset.
 */
#include "document/storage/LineIndex.h"

#include <cassert>

#include "document/storage/PerLineData.h"

namespace Tessera::Internal {

namespace {

// Line starts grow in big steps (a file has many lines); the character
// indexes exist only on request and start small.
constexpr Position LineStartGrowth = 256;
constexpr Position CharacterIndexGrowth = 4;

} // namespace

LineIndex::LineIndex()
    : lineStarts(LineStartGrowth), utf16Starts(CharacterIndexGrowth), codePointStarts(CharacterIndexGrowth) {}

LineIndex::~LineIndex() = default;

void LineIndex::Reset() {
    lineStarts.Reset();
    if (perLineSink)
        perLineSink->Reset();
    codePointStarts.Reset();
    utf16Starts.Reset();
}

// The sink is not owned: nothing here deletes it, so it must stay alive while attached. Null
// detaches it, as each use tests the pointer first.
void LineIndex::AttachPerLineData(PerLineData *sink) {
    perLineSink = sink;
}

void LineIndex::ShiftFrom(Line line, Position delta) {
    lineStarts.ShiftAfter(line, delta);
}

void LineIndex::AddLineStart(Line line, Position position, bool lineStart) {
    lineStarts.AddBoundary(line, position);
    if (activeIndexes & CharacterIndexCodePoints)
        AddIndexLines(codePointStarts, line, 1);
    if (activeIndexes & CharacterIndexUtf16)
        AddIndexLines(utf16Starts, line, 1);
    if (perLineSink) {
        if (lineStart && line > 0)
            perLineSink->LineInserted(line - 1);
        else
            perLineSink->LineInserted(line);
    }
}

void LineIndex::AddLineStarts(Line line, const Position *positions, Line count, bool lineStart) {
    lineStarts.AddBoundaries(line, positions, count);
    if (activeIndexes & CharacterIndexCodePoints)
        AddIndexLines(codePointStarts, line, count);
    if (activeIndexes & CharacterIndexUtf16)
        AddIndexLines(utf16Starts, line, count);
    if (perLineSink)
        perLineSink->LinesInserted((lineStart && line > 0) ? line - 1 : line, count);
}

// Only this one start changes, so length passes between the line and the one before it. The
// character indexes are untouched and need new counts for both lines.
void LineIndex::MoveLineStart(Line line, Position position) {
    lineStarts.MoveBoundary(line, position);
}

void LineIndex::DropLineStart(Line line) {
    // The line before takes over the dropped line's width: starts 0, 5, 9, 12 without start 2
    // become 0, 5, 12. The same holds in the character indexes, so a merge by itself needs no
    // recount.
    lineStarts.DropBoundary(line);
    if (activeIndexes & CharacterIndexCodePoints)
        codePointStarts.DropBoundary(line);
    if (activeIndexes & CharacterIndexUtf16)
        utf16Starts.DropBoundary(line);
    if (perLineSink)
        perLineSink->LineRemoved(line);
}

Line LineIndex::LineCount() const {
    return lineStarts.PartitionCount();
}

void LineIndex::ReserveLines(Line lines) {
    if (LineCount() < lines) {
        // N lines need N + 1 starts; the second extra slot is spare.
        lineStarts.ResizeStorage(lines + 2);
        if ((activeIndexes & CharacterIndexCodePoints) && codePointStarts.PartitionCount() < lines)
            codePointStarts.ResizeStorage(lines + 2);
        if ((activeIndexes & CharacterIndexUtf16) && utf16Starts.PartitionCount() < lines)
            utf16Starts.ResizeStorage(lines + 2);
    }
}

Line LineIndex::LineOfPosition(Position position) const {
    return lineStarts.PartitionOf(position);
}

Position LineIndex::StartOfLine(Line line) const {
    return lineStarts.StartOf(line);
}

void LineIndex::CopyLineStarts(Line line, Line count, Position *starts) const {
    lineStarts.CopyStarts(line, count, starts);
}

void LineIndex::ShiftCharacterIndexFrom(Line line, Position narrow, Position wide) {
    if (activeIndexes & CharacterIndexCodePoints)
        codePointStarts.ShiftAfter(line, narrow + wide);
    // With 3 narrow and 2 wide characters, the code-point starts move by 5 and these by 7.
    if (activeIndexes & CharacterIndexUtf16)
        utf16Starts.ShiftAfter(line, narrow + 2 * wide);
}

void LineIndex::SetWidth(PartitionList &index, Line line, Position width) {
    const Line count = index.PartitionCount();
    const Position start = (line >= 0 && line <= count) ? index.StartOf(line) : 0;
    const Position next = (line + 1 >= 0 && line + 1 <= count) ? index.StartOf(line + 1) : 0;
    const Position current = next - start;
    if (width != current)
        index.ShiftAfter(line, width - current);
}

void LineIndex::SetLineCharacterCounts(Line line, Position narrow, Position wide) {
    if (activeIndexes & CharacterIndexCodePoints)
        SetWidth(codePointStarts, line, narrow + wide);
    if (activeIndexes & CharacterIndexUtf16)
        SetWidth(utf16Starts, line, narrow + 2 * wide);
}

int LineIndex::ActiveCharacterIndexes() const {
    return activeIndexes;
}

void LineIndex::AddIndexLines(PartitionList &index, Line line, Line count) {
    const Line before = line - 1;
    const Position base = (before >= 0 && before <= index.PartitionCount()) ? index.StartOf(before) + 1 : 1;
    for (Line i = 0; i < count; i++)
        index.AddBoundary(line + i, base + i);
}

void LineIndex::UpdateActive() {
    activeIndexes = (utf16Uses > 0 ? CharacterIndexUtf16 : 0) | (codePointUses > 0 ? CharacterIndexCodePoints : 0);
    // An inactive index is always the single empty line.
    assert((activeIndexes & CharacterIndexCodePoints) || codePointStarts.PartitionCount() == 1);
    assert((activeIndexes & CharacterIndexUtf16) || utf16Starts.PartitionCount() == 1);
}

bool LineIndex::ActivateCharacterIndex(int kinds, Line lines) {
    const int before = activeIndexes;
    auto activate = [lines](PartitionList &index, int &uses) {
        uses++;
        // A use that only brings an over-released count back to 0 leaves the
        // index inactive, and so in its reset state: lines added now would not
        // follow later edits, and a later activation would keep them.
        if (uses <= 0)
            return;
        Line count = index.PartitionCount();
        if (count >= lines)
            return;
        // The old last start moves behind the added ones.
        Position last = index.StartOf(count);
        // For 3 lines, the reset starts 0, 0 become 0, 1, 2, 0. The final start lags until the
        // widths are set in line order; the last line then has a current width below zero, which
        // SetWidth's difference makes good.
        while (count < lines) {
            last++;
            index.AddBoundary(count, last);
            count++;
        }
    };
    if (kinds & CharacterIndexCodePoints)
        activate(codePointStarts, codePointUses);
    if (kinds & CharacterIndexUtf16)
        activate(utf16Starts, utf16Uses);
    UpdateActive();
    // True means the active set changed, so a newly active index still needs its line widths; a
    // further use of an active index returns false and keeps the widths it has.
    return activeIndexes != before;
}

bool LineIndex::DeactivateCharacterIndex(int kinds) {
    const int before = activeIndexes;
    auto deactivate = [](PartitionList &index, int &uses) {
        // Only the last release empties the list, and it does so before UpdateActive asserts that
        // an inactive index has one line. Extra releases take the count below 0, and as many
        // activations are needed to make up for them.
        if (uses == 1)
            index.Reset();
        uses--;
    };
    if (kinds & CharacterIndexCodePoints)
        deactivate(codePointStarts, codePointUses);
    if (kinds & CharacterIndexUtf16)
        deactivate(utf16Starts, utf16Uses);
    UpdateActive();
    return activeIndexes != before;
}

const PartitionList *LineIndex::ActiveIndexOfKind(int kind) const {
    if (kind == CharacterIndexCodePoints)
        return (activeIndexes & CharacterIndexCodePoints) ? &codePointStarts : nullptr;
    return (activeIndexes & CharacterIndexUtf16) ? &utf16Starts : nullptr;
}

Position LineIndex::LineStartInIndex(Line line, int kind) const {
    const PartitionList *index = ActiveIndexOfKind(kind);
    return index ? index->StartOf(line) : 0;
}

Line LineIndex::LineOfIndexPosition(Position position, int kind) const {
    const PartitionList *index = ActiveIndexOfKind(kind);
    return index ? index->PartitionOf(position) : 0;
}

} // namespace Tessera::Internal
