// The 32-bit FNV-1a hash of a sequence of code units: each unit, taken as an
// unsigned number, is folded in whole. Small and stable from run to run, for
// hash tables and for names that must tell texts apart.
#pragma once

#include <cstdint>
#include <string_view>
#include <type_traits>

namespace Tessera::Internal {

inline constexpr std::uint32_t Fnv1aOffsetBasis = 0x811C9DC5u;
inline constexpr std::uint32_t Fnv1aPrime = 16777619u;

template <typename Unit>
constexpr std::uint32_t Fnv1aHash(std::basic_string_view<Unit> units) noexcept {
    std::uint32_t hash = Fnv1aOffsetBasis;
    for (const Unit unit : units) {
        hash ^= static_cast<std::make_unsigned_t<Unit>>(unit);
        hash *= Fnv1aPrime;
    }
    return hash;
}

static_assert(Fnv1aHash(std::string_view("a")) == 0xE40C292Cu);

} // namespace Tessera::Internal
