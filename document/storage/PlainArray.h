// A growable array of plain values whose storage the C allocator resizes.
#pragma once

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdlib>
#include <new>
#include <type_traits>
#include <utility>

namespace Tessera::Internal {

// Holds trivially copyable values, as std::vector would, but grows its
// storage with realloc: a large array is extended where it lies or remapped
// by the system instead of being copied into fresh memory, whose pages would
// all be touched again. The undo history keeps one value of each kind per
// action in them, millions after a Replace All.
template <typename T>
class PlainArray {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    PlainArray() noexcept = default;
    PlainArray(const PlainArray &other) { *this = other; }
    PlainArray &operator=(const PlainArray &other) {
        if (this != &other) {
            clear();
            if (other.count > capacity)
                Grow(other.count);
            std::copy_n(other.items, other.count, items);
            count = other.count;
        }
        return *this;
    }
    PlainArray(PlainArray &&other) noexcept
        : items(std::exchange(other.items, nullptr)), count(std::exchange(other.count, 0)),
          capacity(std::exchange(other.capacity, 0)) {}
    PlainArray &operator=(PlainArray &&other) noexcept {
        std::swap(items, other.items);
        std::swap(count, other.count);
        std::swap(capacity, other.capacity);
        return *this;
    }
    ~PlainArray() { std::free(items); }

    std::size_t size() const noexcept { return count; }
    bool empty() const noexcept { return count == 0; }
    T *data() noexcept { return items; }
    const T *data() const noexcept { return items; }
    T &operator[](std::size_t i) noexcept {
        assert(i < count);
        return items[i];
    }
    const T &operator[](std::size_t i) const noexcept {
        assert(i < count);
        return items[i];
    }

    void push_back(const T &value) {
        if (count == capacity)
            Grow(count + 1);
        items[count++] = value;
    }
    // Cuts, or appends copies of value.
    void resize(std::size_t n, const T &value = T{}) {
        if (n > capacity)
            Grow(n);
        if (n > count)
            std::fill(items + count, items + n, value);
        count = n;
    }
    // Keeps the storage, as std::vector does.
    void clear() noexcept { count = 0; }

private:
    // Half as much again each time: a few resizes for millions of values.
    void Grow(std::size_t least) {
        const std::size_t next = std::max({least, capacity + capacity / 2, std::size_t{16}});
        void *const grown = std::realloc(items, next * sizeof(T));
        if (grown == nullptr)
            throw std::bad_alloc();
        items = static_cast<T *>(grown);
        capacity = next;
    }

    T *items = nullptr;
    std::size_t count = 0;
    std::size_t capacity = 0;
};

} // namespace Tessera::Internal
