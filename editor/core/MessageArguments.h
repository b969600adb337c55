// How the message handlers read their wParam and lParam: as an address in
// the caller's memory, a flag or a signed position.
#pragma once

#include <cstdint>

#include "document/basics/Positions.h"

namespace Tessera::Internal {

template <typename T>
T *AddressOf(std::intptr_t value) noexcept {
    return reinterpret_cast<T *>(value);
}

inline bool Flag(std::uintptr_t value) noexcept {
    return value != 0;
}

inline Position SignedArgument(std::uintptr_t value) noexcept {
    return static_cast<Position>(static_cast<std::intptr_t>(value));
}

} // namespace Tessera::Internal
