// Per-line explicit tab stops.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "document/storage/GapVector.h"
#include "document/storage/PerLineData.h"

namespace Tessera::Internal {

// TabStopData keeps, per line, an ascending list of explicit tab stop x
// positions without duplicates. The view owns it and forwards line events.
class TabStopData final : public PerLineData {
public:
    void Reset() override;
    bool HasData() const noexcept override { return stops.Length() != 0; }
    void LineInserted(Line line) override;
    void LinesInserted(Line line, Line count) override;
    void LineRemoved(Line line) override;

    // False, with nothing changed, when the stop is already there.
    bool InsertStop(Line line, int x);
    // Empties the line's list; true when the line had one.
    bool EmptyLine(Line line) noexcept;
    // The first stop greater than x, or 0 when there is none.
    int StopAfter(Line line, int x) const noexcept;

private:
    using StopList = std::vector<std::int32_t>;
    GapVector<std::unique_ptr<StopList>> stops;
};

} // namespace Tessera::Internal
