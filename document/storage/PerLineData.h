// The interface of the stores that keep one value per document line.
#pragma once

#include "document/basics/Positions.h"

namespace Tessera::Internal {

// PerLineData is what the line index and the view call when lines come and
// go, so that each store's values move with their lines. A store is active
// once it holds an entry; inactive stores ignore line events.
class PerLineData {
public:
    virtual ~PerLineData() = default;
    // Destroys every entry and frees the storage; the store becomes inactive.
    virtual void Reset() = 0;
    virtual bool HasData() const noexcept = 0;
    virtual void LineInserted(Line line) = 0;
    virtual void LinesInserted(Line line, Line count) = 0;
    virtual void LineRemoved(Line line) = 0;
};

} // namespace Tessera::Internal
