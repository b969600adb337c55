// Fuzz input read as wide text: one character a byte, so that the ASCII
// structure of a text stays easy to find, except that a byte 0xFF takes the
// next two bytes (low, high) as one character.
#pragma once

#include <cstddef>
#include <cstdint>

namespace Tessera::Internal::Testing {

template <typename WideString>
WideString WideTextOf(const std::uint8_t *data, std::size_t size) {
    using Unit = typename WideString::value_type;
    WideString text;
    for (std::size_t i = 0; i < size; i++) {
        if (data[i] == 0xFF && i + 2 < size) {
            text.push_back(static_cast<Unit>(data[i + 1] | data[i + 2] << 8));
            i += 2;
        } else {
            text.push_back(static_cast<Unit>(data[i]));
        }
    }
    return text;
}

} // namespace Tessera::Internal::Testing
