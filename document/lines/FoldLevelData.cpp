// Fold levels per line, moving with their lines.
#include "document/lines/FoldLevelData.h"

namespace Tessera::Internal {

void FoldLevelData::Reset() {
    levels.EraseRange(0, levels.Length());
}

void FoldLevelData::LineInserted(Line line) {
    LinesInserted(line, 1);
}

void FoldLevelData::LinesInserted(Line line, Line count) {
    // Inserting right after the last entry is accepted; LevelAt then supplies the base level for
    // the new lines.
    if (!HasData() || count <= 0 || line < 0 || line > levels.Length())
        return;
    // The new lines take the level of the line they are inserted before.
    levels.InsertFill(line, count, StoredLevel(LevelAt(line)));
}

void FoldLevelData::LineRemoved(Line line) {
    if (!HasData() || line < 0 || line >= levels.Length())
        return;
    // Read before the erase, because the header flag may have to pass to the line before.
    const int level = LevelAt(line);
    levels.EraseRange(line, 1);
    if (line == levels.Length() - 1) {
        levels.SetElementAt(line - 1, StoredLevel(LevelAt(line - 1) & ~headerFlag));
    } else if (line > 0) {
        // The line absorbing the removed one stays a header when either was.
        levels.SetElementAt(line - 1, StoredLevel(LevelAt(line - 1) | (level & headerFlag)));
    }
}

int FoldLevelData::LevelAt(Line line) const noexcept {
    if (line < 0 || line >= levels.Length())
        return baseLevel;
    // Undoes the stored form: 0x2401 is kept as 0x2001, and a kept 0 reads as 0x400.
    return StoredLevel(levels.ElementAt(line));
}

int FoldLevelData::SetLevel(Line line, int level, Line lineCount) {
    if (line < 0 || line >= lineCount)
        return level;
    // The entry past the last line is what lets ReplaceHeldLevel accept every line below
    // lineCount.
    if (levels.Length() < lineCount + 1)
        ExpandTo(lineCount + 1);
    int previous = level;
    ReplaceHeldLevel(line, level, previous);
    return previous;
}

void FoldLevelData::ExpandTo(Line count) {
    levels.InsertFill(levels.Length(), count - levels.Length(), StoredLevel(baseLevel));
}

Line FoldLevelData::FoldParentOf(Line line) const noexcept {
    if (line < 0 || line >= levels.Length())
        return -1;
    const int number = LevelAt(line) & numberMask;
    if (number <= baseLevel)
        return -1;
    for (Line previous = line - 1; previous >= 0; previous--) {
        const int level = LevelAt(previous);
        // Headers at the same or a deeper level are passed over: from a line at 0x402, a header at
        // 0x402 is skipped and one at 0x401 is the parent.
        if ((level & headerFlag) && (level & numberMask) < number)
            return previous;
    }
    return -1;
}

} // namespace Tessera::Internal
