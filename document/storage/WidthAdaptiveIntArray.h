// An integer vector whose element width (1, 2 or 4 bytes) follows the largest
// value ever stored, so that the positions and lengths of typical small edits
// cost one byte each in the undo history.
#pragma once

#include <cstddef>
#include <cstdint>

#include "document/storage/PlainArray.h"

namespace Tessera::Internal {

// Elements are kept little-endian in a byte vector. Values up to 255 and 65535
// read back zero-extended at widths 1 and 2; at width 4 they read back as signed
// 32-bit values, so -1 survives a round trip (and forces width 4). The array
// widens when needed and never narrows again, not even when cleared.
class WidthAdaptiveIntArray {
public:
    WidthAdaptiveIntArray() = default;

    std::ptrdiff_t Size() const noexcept { return static_cast<std::ptrdiff_t>(bytes.size()) / width; }
    bool Empty() const noexcept { return bytes.empty(); }
    int Width() const noexcept { return width; }

    // The element at index, or 0 for an index outside the array.
    std::int32_t ValueAt(std::ptrdiff_t index) const noexcept;
    // Does nothing for an index outside the array.
    void SetValueAt(std::ptrdiff_t index, std::int32_t value);
    void PushBack(std::int32_t value);
    // Cuts or appends zero elements.
    void Resize(std::ptrdiff_t count);
    void Clear() noexcept { bytes.clear(); }

private:
    void WidenFor(std::int32_t value);
    // Writes the value's bytes at the index, the width already fitting it.
    void Store(std::ptrdiff_t index, std::int32_t value) noexcept;

    int width = 1;
    std::uint32_t largest = 0xFF;
    PlainArray<std::uint8_t> bytes;
};

} // namespace Tessera::Internal
