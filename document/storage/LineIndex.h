// Where each line of a document's text starts, kept up to date as the text
// storage inserts and removes lines, plus two optional indexes of the same
// lines counted in code points and in UTF-16 units. The index never reads
// text: the text storage decides where lines begin and tells it.
#pragma once

#include "document/basics/Positions.h"
#include "document/storage/PartitionList.h"

namespace Tessera::Internal {

class PerLineData;

// Bits of a set of character indexes; as a single kind, 1 selects the
// code-point index and any other value the UTF-16 index.
inline constexpr int CharacterIndexCodePoints = 0x1;
inline constexpr int CharacterIndexUtf16 = 0x2;

class LineIndex {
public:
    LineIndex();
    LineIndex(const LineIndex &) = delete;
    LineIndex &operator=(const LineIndex &) = delete;

    // Back to one empty line; active character indexes stay active (with
    // their lines removed too) and the per-line sink is reset.
    virtual void Reset();
    virtual void AttachPerLineData(PerLineData *sink);
    // Every line start after `line` moves by delta.
    virtual void ShiftFrom(Line line, Position delta);
    // A new line starting at position becomes line `line`. lineStart tells
    // that the insertion creating it began at the start of an existing line.
    virtual void AddLineStart(Line line, Position position, bool lineStart);
    virtual void AddLineStarts(Line line, const Position *positions, Line count, bool lineStart);
    virtual void MoveLineStart(Line line, Position position);
    // Merges line `line` into the line before it.
    virtual void DropLineStart(Line line);
    virtual Line LineCount() const;
    virtual void ReserveLines(Line lines);
    virtual Line LineOfPosition(Position position) const;
    virtual Position StartOfLine(Line line) const;
    // StartOfLine for the count lines from `line`, all within the index
    // (the line count's start included).
    virtual void CopyLineStarts(Line line, Line count, Position *starts) const;
    // Starts after `line` move by the counted characters: narrow ones take one
    // unit in both indexes, wide ones one code point and two UTF-16 units.
    virtual void ShiftCharacterIndexFrom(Line line, Position narrow, Position wide);
    virtual void SetLineCharacterCounts(Line line, Position narrow, Position wide);
    virtual int ActiveCharacterIndexes() const;
    virtual bool ActivateCharacterIndex(int kinds, Line lines);
    virtual bool DeactivateCharacterIndex(int kinds);
    virtual Position LineStartInIndex(Line line, int kind) const;
    virtual Line LineOfIndexPosition(Position position, int kind) const;
    // Declared last so that the destructor takes the last virtual slots.
    virtual ~LineIndex();

private:
    // The index of a kind (1 code points, anything else UTF-16) when it is
    // active; null otherwise.
    const PartitionList *ActiveIndexOfKind(int kind) const;
    // Adds count provisional one-unit lines to a character index at `line`.
    static void AddIndexLines(PartitionList &index, Line line, Line count);
    static void SetWidth(PartitionList &index, Line line, Position width);
    void UpdateActive();

    PartitionList lineStarts;
    PerLineData *perLineSink = nullptr;
    int utf16Uses = 0;
    PartitionList utf16Starts;
    int codePointUses = 0;
    PartitionList codePointStarts;
    int activeIndexes = 0;
};

} // namespace Tessera::Internal
