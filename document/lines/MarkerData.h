// Per-line marker sets.
#pragma once

#include <memory>

#include "document/lines/MarkerHandleSet.h"
#include "document/storage/GapVector.h"
#include "document/storage/PerLineData.h"

namespace Tessera::Internal {

// MarkerData keeps the marker occurrences of every line, each with a handle
// that is unique within the store, and moves them with their lines; the
// markers of a removed line join the line before it. Once active it holds
// one entry (a set or none) per line.
class MarkerData final : public PerLineData {
public:
    void Reset() override;
    bool HasData() const noexcept override { return markers.Length() != 0; }
    void LineInserted(Line line) override;
    void LinesInserted(Line line, Line count) override;
    void LineRemoved(Line line) override;

    // The new occurrence's handle; -1 (nothing added) for a line outside the store.
    int AddMarker(Line line, int number, Line lineCount);
    unsigned int MarkMaskOfLine(Line line) const noexcept;
    Line NextLineWithMask(Line line, unsigned int mask) const noexcept;
    Line LineOfHandle(int handle) const noexcept;
    int HandleOnLine(Line line, int which) const noexcept;
    int NumberOnLine(Line line, int which) const noexcept;
    bool DeleteMarker(Line line, int number, bool all);
    void DeleteHandle(int handle);

private:
    GapVector<std::unique_ptr<MarkerHandleSet>> markers;
    int handleCounter = 0;
};

} // namespace Tessera::Internal
