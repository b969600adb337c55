// A shift of position still owed to the entries of an ordered list from one
// index on, moved along with a run of edits rather than written into every
// later entry at each edit: edits that follow each other in either direction
// (a Replace All forward, its undo backward) cost the entries between one
// edit and the next, not every entry after them.
#pragma once

#include <cstddef>

#include "document/basics/Positions.h"

namespace Tessera::Internal {

class PendingShift {
public:
    // What entry k lacks of where it is.
    Position Of(std::size_t k) const noexcept { return k >= from ? delta : 0; }

    // The entries from k on (of count) move by shift; apply(j, d) moves entry j
    // by d now.
    template <typename Apply>
    void ShiftFrom(std::size_t k, std::size_t count, Position shift, Apply apply) noexcept {
        if (shift == 0 || k >= count)
            return;
        if (delta == 0) {
            from = k;
            delta = shift;
            return;
        }
        // The entries between the two points take or give back the pending
        // shift, so that one point stays, at k.
        if (k >= from) {
            for (std::size_t j = from; j < k; j++)
                apply(j, delta);
        } else {
            for (std::size_t j = k; j < from; j++)
                apply(j, -delta);
        }
        from = k;
        delta += shift;
    }

    // Every entry (of count) takes what it lacks: before the list changes
    // other than by shifts.
    template <typename Apply>
    void Settle(std::size_t count, Apply apply) noexcept {
        if (delta != 0) {
            for (std::size_t j = from; j < count; j++)
                apply(j, delta);
        }
        Reset();
    }

    // Entries first .. last - 1 went; those after them keep what they lack.
    // Entries are added only to a settled list.
    void Erased(std::size_t first, std::size_t last) noexcept {
        if (from >= last)
            from -= last - first;
        else if (from > first)
            from = first;
    }

    // The list was emptied or rebuilt: nothing is owed.
    void Reset() noexcept {
        from = 0;
        delta = 0;
    }

private:
    // Entries from this index on still lack delta.
    std::size_t from = 0;
    Position delta = 0;
};

} // namespace Tessera::Internal
