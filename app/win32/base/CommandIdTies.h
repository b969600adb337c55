// A compile-time tie between a run of command ids numbered in the resource
// header and the same run numbered where the resources cannot be seen.
#pragma once

#include <cstddef>

namespace Korvelin::App {

struct CommandIdTie {
    int resource; // the id of the resource header
    int own;      // the id the platform-neutral side gives the same command
};

// True when both sides agree on every id and the ids run from `first` one by
// one, in the order of the ties, with none missing.
template <std::size_t Count>
constexpr bool TiedIdsRunFrom(const CommandIdTie (&ties)[Count], int first) {
    for (std::size_t i = 0; i < Count; i++) {
        if (ties[i].resource != ties[i].own || ties[i].own != first + static_cast<int>(i))
            return false;
    }
    return true;
}

} // namespace Korvelin::App
