/*
 * Stores integers in one byte vector, all at the same width, lowest byte first. PushBack and
 * SetValueAt both call WidenFor before Store, because Store writes only as many bytes as the
 * current width and would cut off a larger value. The width, its largest value and the bytes
 * describe one layout and have to change together.
 */
#include "document/storage/WidthAdaptiveIntArray.h"

#include <cassert>
#include <utility>

namespace Tessera::Internal {

std::int32_t WidthAdaptiveIntArray::ValueAt(std::ptrdiff_t index) const noexcept {
    if (index < 0 || index >= Size())
        return 0;
    const std::uint8_t *p = bytes.data() + index * width;
    std::uint32_t value = p[0];
    if (width >= 2)
        value |= static_cast<std::uint32_t>(p[1]) << 8;
    if (width == 4) {
        value |= static_cast<std::uint32_t>(p[2]) << 16;
        value |= static_cast<std::uint32_t>(p[3]) << 24;
    }
    return static_cast<std::int32_t>(value);
}

void WidthAdaptiveIntArray::WidenFor(std::int32_t value) {
    // As unsigned, a negative value exceeds both narrow limits, so -1 goes straight to width 4,
    // while 300 takes an array of width 1 to width 2.
    const std::uint32_t asUnsigned = static_cast<std::uint32_t>(value);
    if (asUnsigned <= largest)
        return;
    const int newWidth = asUnsigned < 0x10000u ? 2 : 4;
    const std::ptrdiff_t count = Size();
    PlainArray<std::uint8_t> wider;
    wider.resize(static_cast<std::size_t>(count * newWidth), 0);
    for (std::ptrdiff_t i = 0; i < count; i++) {
        for (int b = 0; b < width; b++)
            wider[static_cast<std::size_t>(i * newWidth + b)] = bytes[static_cast<std::size_t>(i * width + b)];
    }
    // Members change only once the copy is complete, so a resize that throws leaves the elements
    // and their width as they were.
    bytes = std::move(wider);
    width = newWidth;
    largest = newWidth == 2 ? 0xFFFFu : 0xFFFFFFFFu;
}

void WidthAdaptiveIntArray::SetValueAt(std::ptrdiff_t index, std::int32_t value) {
    if (index < 0 || index >= Size())
        return;
    WidenFor(value);
    Store(index, value);
}

void WidthAdaptiveIntArray::Store(std::ptrdiff_t index, std::int32_t value) noexcept {
    std::uint32_t v = static_cast<std::uint32_t>(value);
    std::uint8_t *p = bytes.data() + index * width;
    for (int b = 0; b < width; b++) {
        p[b] = static_cast<std::uint8_t>(v & 0xFF);
        v >>= 8;
    }
}

void WidthAdaptiveIntArray::PushBack(std::int32_t value) {
    WidenFor(value);
    const std::ptrdiff_t index = Size();
    bytes.resize(bytes.size() + static_cast<std::size_t>(width));
    Store(index, value);
}

void WidthAdaptiveIntArray::Resize(std::ptrdiff_t count) {
    assert(count >= 0);
    if (count < 0)
        count = 0;
    bytes.resize(static_cast<std::size_t>(count * width), 0);
}

} // namespace Tessera::Internal
