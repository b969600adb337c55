// Per-line states kept by lexers.
#pragma once

#include <cstdint>

#include "document/storage/GapVector.h"
#include "document/storage/PerLineData.h"

namespace Tessera::Internal {

// LineStateData keeps a 32-bit state per line for lexers that carry
// information from one line to the next, and the mark of the lines whose
// styling looked past their end. Lines without an entry read 0 and unmarked.
class LineStateData final : public PerLineData {
public:
    void Reset() override;
    bool HasData() const noexcept override { return states.Length() != 0 || readsAhead.Length() != 0; }
    void LineInserted(Line line) override;
    void LinesInserted(Line line, Line count) override;
    void LineRemoved(Line line) override;

    int StateAt(Line line) const noexcept;
    // Returns the previous state, or state itself for a line outside the document.
    int SetState(Line line, int state, Line lineCount);
    // The same for a line the store holds already (see
    // FoldLevelData::ReplaceHeldLevel); false without effect otherwise.
    bool ReplaceHeldState(Line line, int state, int &previous) noexcept {
        if (line < 0 || line >= states.Length() - 1)
            return false;
        previous = states.ExchangeElementAt(line, state);
        return true;
    }
    Line HeldLines() const noexcept { return states.Length(); }

    bool ReadsAhead(Line line) const noexcept { return readsAhead.ElementAt(line) != 0; }
    void SetReadsAhead(Line line, bool marked, Line lineCount);

private:
    GapVector<std::int32_t> states;
    GapVector<std::uint8_t> readsAhead; // empty until a line is marked
};

} // namespace Tessera::Internal
