// One of a layout's per-character arrays, indexed by offset in the line
// whatever part of the line it holds: a whole line's from offset 0, a long
// line's window from the entry before the window's start, however deep in
// the line that lies. An entry's address is formed only for the entries it
// holds (and the end of them), never outside the allocation; debug builds
// check each offset.
#pragma once

#include <cassert>
#include <cstddef>

#include "document/basics/Positions.h"

namespace Tessera::Internal {

template <typename T>
class OffsetArray {
public:
    // count entries at entries stand for offsets first .. first + count - 1.
    void Place(T *entries_, Position first_, Position count_) noexcept {
        entries = entries_;
        first = first_;
        count = count_;
    }
    void Clear() noexcept { Place(nullptr, 0, 0); }

    T &operator[](Position offset) const noexcept {
        assert(Holds(offset));
        return entries[Slot(offset)];
    }
    // The address of the entry at offset, for reading or writing a run of
    // entries from there; offset may be the end of the entries held.
    T *operator+(Position offset) const noexcept {
        assert(offset >= first && offset - first <= count);
        return entries + Slot(offset);
    }
    bool Holds(Position offset) const noexcept { return offset >= first && offset - first < count; }
    Position First() const noexcept { return first; }
    explicit operator bool() const noexcept { return entries != nullptr; }

private:
    std::size_t Slot(Position offset) const noexcept { return static_cast<std::size_t>(offset - first); }

    T *entries = nullptr;
    Position first = 0;
    Position count = 0;
};

} // namespace Tessera::Internal
