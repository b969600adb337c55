// Distinct integer types for the kinds of index that meet where the document
// is laid out on screen: document lines, display lines, columns, UTF-16 units
// and pixels. Each is a thin wrapper over a plain integer, so a display line
// cannot be passed where a document line is expected without saying so; the
// message interface, whose shape is fixed, keeps plain integers and converts
// at its edge with Value() and the explicit constructor.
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

// The kinds the document side knows of; the view adds its own (pixels).
struct DocumentLineTag {};
struct DisplayLineTag {};
struct ColumnTag {};
struct Utf16UnitTag {};
struct PixelTag {};

// A line of the document's text, as the line index counts them.
using DocumentLine = StrongIndex<DocumentLineTag>;
// A line on screen: a document line may wrap into several, and folded lines
// take none.
using DisplayLine = StrongIndex<DisplayLineTag>;
// A column on a line, in characters or visual columns as each use says.
using ColumnIndex = StrongIndex<ColumnTag>;
// A count or offset in UTF-16 code units, as the Windows interfaces count.
using Utf16Unit = StrongIndex<Utf16UnitTag>;
// A distance on screen in device pixels.
using Pixel = StrongIndex<PixelTag, int>;

} // namespace Tessera::Internal
