// Per-line fold levels.
#pragma once

#include <cstdint>

#include "document/lexing/FoldLevel.h"
#include "document/storage/GapVector.h"
#include "document/storage/PerLineData.h"

namespace Tessera::Internal {

// FoldLevelData keeps each line's fold level (level number in the low 12
// bits, base 0x400, header flag 0x2000). Once active it holds line count + 1
// entries; a line without an entry reads the base level, and so does an
// entry never set: activating the store for a long file writes nothing.
class FoldLevelData final : public PerLineData {
public:
    static constexpr int baseLevel = FoldLevelBase;
    static constexpr int numberMask = FoldLevelNumberMask;
    static constexpr int headerFlag = FoldLevelHeaderFlag;

    void Reset() override;
    bool HasData() const noexcept override { return levels.Length() != 0; }
    void LineInserted(Line line) override;
    void LinesInserted(Line line, Line count) override;
    void LineRemoved(Line line) override;

    int LevelAt(Line line) const noexcept;
    // Returns the previous level, or level itself when the line is outside
    // the document so that the caller sees no change.
    int SetLevel(Line line, int level, Line lineCount);
    // The same for a line the store holds already, without asking the line
    // count: an active store holds an entry for every line and one past
    // them, kept so as lines come and go. False without effect for any other
    // line (and for an inactive store); the caller then uses SetLevel.
    bool ReplaceHeldLevel(Line line, int level, int &previous) noexcept {
        if (line < 0 || line >= levels.Length() - 1)
            return false;
        previous = StoredLevel(levels.ExchangeElementAt(line, StoredLevel(level)));
        return true;
    }
    Line HeldLines() const noexcept { return levels.Length(); }
    void ExpandTo(Line count);
    Line FoldParentOf(Line line) const noexcept;

private:
    // A level as it is kept: its difference from the base level, so that an
    // entry never set (zero, as the storage comes) reads the base level. The
    // same operation turns a kept entry back into its level.
    static constexpr std::int32_t StoredLevel(int level) noexcept { return level ^ baseLevel; }

    GapVector<std::int32_t> levels;
};

} // namespace Tessera::Internal
