// Keeping the line index from telling the per-line stores of new lines.
#pragma once

#include "document/buffer/CellBuffer.h"

namespace Tessera::Internal {

class PerLineData;

// Unlinks the line index from the per-line stores for a large insertion
// into a document without per-line data, and links it again afterwards, on
// every way out of the scope.
class PerLineUnlink {
public:
    PerLineUnlink(CellBuffer &storage_, PerLineData *sink_, bool active_)
        : storage(storage_), sink(sink_), active(active_) {
        if (active)
            storage.LinkPerLineData(nullptr);
    }
    PerLineUnlink(const PerLineUnlink &) = delete;
    PerLineUnlink &operator=(const PerLineUnlink &) = delete;
    ~PerLineUnlink() {
        if (active)
            storage.LinkPerLineData(sink);
    }

private:
    CellBuffer &storage;
    PerLineData *sink;
    bool active;
};

} // namespace Tessera::Internal
