// A whole number that keeps its meaning in its type, so that a display line
// is never passed where a document line, a column or a pixel count is
// expected without saying so. Kept small: the few places that mix kinds
// convert with Value() and an explicit constructor.
#pragma once

#include <compare>
#include <cstddef>

namespace Tessera::Internal {

template <typename Tag>
class StrongIndex {
public:
    using ValueType = std::ptrdiff_t;

    constexpr StrongIndex() noexcept = default;
    explicit constexpr StrongIndex(ValueType value_) noexcept : value(value_) {}

    constexpr ValueType Value() const noexcept { return value; }

    constexpr auto operator<=>(const StrongIndex &) const noexcept = default;

    constexpr StrongIndex operator+(ValueType delta) const noexcept { return StrongIndex(value + delta); }
    constexpr StrongIndex operator-(ValueType delta) const noexcept { return StrongIndex(value - delta); }
    constexpr ValueType operator-(StrongIndex other) const noexcept { return value - other.value; }
    constexpr StrongIndex &operator+=(ValueType delta) noexcept {
        value += delta;
        return *this;
    }

private:
    ValueType value = 0;
};

struct DisplayLineTag {};
// A row of the screen: document lines hidden by folding take none, wrapped
// or annotated lines take several.
using DisplayLine = StrongIndex<DisplayLineTag>;

} // namespace Tessera::Internal
