// Values over the positions of a sequence, stored as runs of equal value.
#pragma once

#include <cstdint>

#include "document/basics/Positions.h"
#include "document/storage/GapVector.h"
#include "document/storage/PartitionList.h"

namespace Tessera::Internal {

// What a paint really changed: the stretch whose value differs afterwards,
// trimmed of a head or tail that already held the value.
struct PaintResult {
    bool changed = false;
    Position position = 0;
    Position length = 0;
};

// RunList gives every position of a sequence a value, kept as runs: run k
// covers [boundary k, boundary k+1) and has value k. The values vector holds
// one trailing entry more than there are runs. Used with 32-bit values
// (decorations, change-mark editions, display-line heights) and with
// unsigned bytes (display-line flags).
template <typename V>
class RunList {
public:
    RunList();

    Position RunIndexAt(Position position) const noexcept;
    V ValueAtPosition(Position position) const noexcept;
    Position RunStartAt(Position position) const noexcept;
    Position RunEndAt(Position position) const noexcept;
    Position TotalLength() const noexcept;
    Position RunCount() const noexcept;
    bool IsSingleRun() const noexcept;
    bool IsSingleRunOf(V value) const noexcept;

    Position BreakAt(Position position);
    void DropRun(Position run) noexcept;
    void DropRunIfEmpty(Position run) noexcept;
    void MergeWithPrevious(Position run) noexcept;

    void OpenSpace(Position position, Position length);
    void CloseRange(Position position, Position length);
    PaintResult PaintRange(Position position, V value, Position length);
    void PaintPosition(Position position, V value);
    void ResetEmpty();

    // Start and value of run k (0 outside the stored range), for inspection.
    Position RunStart(Position run) const noexcept { return starts.StartOf(run); }
    V RunValue(Position run) const noexcept { return values.ElementAt(run); }

private:
    // One value per run plus the trailing one, at least one run, run 0 at 0.
    bool Consistent() const noexcept;
    // The run with the greatest index whose start is at or before the position.
    Position ContainingRun(Position position) const noexcept { return starts.PartitionOf(position); }

    PartitionList starts;
    GapVector<V> values;
};

extern template class RunList<std::int32_t>;
extern template class RunList<std::uint8_t>;

} // namespace Tessera::Internal
