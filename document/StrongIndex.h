// A distinct integer type for a kind of index that must not mix with plain
// line numbers: display lines, the lines on screen under folding and
// wrapping. A thin wrapper over a plain integer, so a display line cannot be
// passed where a document line is expected without saying so; the message
// interface and the view's model, whose shapes are fixed, keep plain
// integers and convert at their edge with Value() and the explicit
// constructor.
#pragma once

#include <compare>
#include <cstddef>

namespace Tessera::Internal {

// One kind of index, told apart from the others by Tag. Offsets within one
// kind (the difference of two indexes, a count added to one) are plain Rep.
template <typename Tag, typename Rep = std::ptrdiff_t>
class StrongIndex {
public:
    using Representation = Rep;

    constexpr StrongIndex() noexcept = default;
    constexpr explicit StrongIndex(Rep value_) noexcept : value(value_) {}

    constexpr Rep Value() const noexcept { return value; }

    constexpr auto operator<=>(const StrongIndex &) const noexcept = default;

    constexpr StrongIndex &operator+=(Rep delta) noexcept {
        value += delta;
        return *this;
    }
    constexpr StrongIndex &operator-=(Rep delta) noexcept {
        value -= delta;
        return *this;
    }
    constexpr StrongIndex &operator++() noexcept {
        ++value;
        return *this;
    }
    constexpr StrongIndex &operator--() noexcept {
        --value;
        return *this;
    }
    friend constexpr StrongIndex operator+(StrongIndex index, Rep delta) noexcept { return index += delta; }
    friend constexpr StrongIndex operator-(StrongIndex index, Rep delta) noexcept { return index -= delta; }
    // How far apart two indexes of the same kind are.
    friend constexpr Rep operator-(StrongIndex a, StrongIndex b) noexcept { return a.value - b.value; }

private:
    Rep value = 0;
};

struct DisplayLineTag {};

// A line on screen: a document line may wrap into several, and folded lines
// take none.
using DisplayLine = StrongIndex<DisplayLineTag>;

} // namespace Tessera::Internal
