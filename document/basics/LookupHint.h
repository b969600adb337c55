// Where the last look-up in an ordered list ended, as a guess for the next:
// edits and views ask about places near each other.
#pragma once

#include <atomic>

#include "document/basics/Positions.h"

namespace Tessera::Internal {

// Threads may look up concurrently (wrap workers); a stale guess only costs
// the search it saved. A copied or assigned list starts without a guess.
class LookupHint {
public:
    LookupHint() = default;
    LookupHint(const LookupHint &) noexcept {}
    LookupHint &operator=(const LookupHint &) noexcept {
        Set(0);
        return *this;
    }

    Position Get() const noexcept { return value.load(std::memory_order_relaxed); }
    void Set(Position index) const noexcept { value.store(index, std::memory_order_relaxed); }

private:
    mutable std::atomic<Position> value{0};
};

} // namespace Tessera::Internal
