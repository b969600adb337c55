// Compile-time check that a constant table is sorted by a key without
// repeats, so that lookups may use a halving search.
#pragma once

#include <cstddef>

namespace Tessera::Internal {

template <typename T, std::size_t N, typename Key>
constexpr bool StrictlyAscending(const T (&table)[N], Key key) {
    for (std::size_t i = 1; i < N; i++) {
        if (!(key(table[i - 1]) < key(table[i])))
            return false;
    }
    return true;
}

} // namespace Tessera::Internal
