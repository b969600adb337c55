// Windows hands 64-bit sizes, times and file indexes out as a high and a low
// 32-bit word; this joins them.
#pragma once

#include <cstdint>

#include <windows.h>

namespace Korvelin::App {

constexpr std::uint64_t JoinWords(DWORD high, DWORD low) noexcept {
    return (static_cast<std::uint64_t>(high) << 32) | low;
}

} // namespace Korvelin::App
