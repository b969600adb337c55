// The favourites list as the Favorite Schemes dialog stores it: ranks by
// position, the favourites text of the settings, and the table re-sorted.
#pragma once

#include <span>
#include <string>

#include "schemes/SchemeEngine.h"

namespace Korvelin::Schemes {

// The favourites text holds at most this many characters before its last blank goes.
inline constexpr std::size_t FavoritesTextLimit = 123;

struct FavoritesText {
    std::u16string text; // the numbers, blank-separated
    int kept = 0;        // how many of the numbers it holds
};

// Takes the numbers in order: after 31, or once the text passed the limit, the rest are left out.
FavoritesText BuildFavoritesText(std::span<const int> numbers);

// Stores the favourites in this order: the k-th gets rank 31 - k, the ones that
// do not fit get rank 0 (as every other scheme keeps); writes the favourites
// text and sorts the table by rank, then name.
void StoreFavoriteOrder(SchemeEngine &engine, std::span<const SchemeRecord *const> order);

} // namespace Korvelin::Schemes
