/*
 * Turns an ordered list of schemes into the saved favourites text and the ranks in the table. The
 * text comes first because the count it holds decides who gets a rank, and the sort comes last
 * because it needs the new ranks.
 */
#include "schemes/tree/FavoriteOrder.h"

#include <vector>

namespace Korvelin::Schemes {

FavoritesText BuildFavoritesText(std::span<const int> numbers) {
    FavoritesText result;
    for (const int number : numbers) {
        // Tested before adding, so a text of exactly 123 characters still takes one more number.
        if (result.kept == MaxFavorites || result.text.size() > FavoritesTextLimit)
            break;
        for (const char c : std::to_string(number))
            result.text.push_back(static_cast<char16_t>(c));
        result.text.push_back(u' ');
        result.kept++;
    }
    if (!result.text.empty())
        result.text.pop_back();
    return result;
}

void StoreFavoriteOrder(SchemeEngine &engine, std::span<const SchemeRecord *const> order) {
    std::vector<int> numbers;
    numbers.reserve(order.size());
    for (const SchemeRecord *scheme : order)
        numbers.push_back(scheme->stringId - SchemeStringIdBase);
    FavoritesText favorites = BuildFavoritesText(numbers);
    // Clears old ranks first, so a scheme dropped from the list stops being a favourite.
    for (int i = FirstMovableScheme; i < engine.table.Count(); i++)
        engine.table.State(engine.table.At(i)).favoriteRank = 0;
    for (std::size_t k = 0; k < order.size(); k++) {
        const bool kept = k < static_cast<std::size_t>(favorites.kept);
        engine.table.State(*order[k]).favoriteRank = kept ? MaxFavorites - static_cast<int>(k) : 0;
    }
    engine.favorites = std::move(favorites.text);
    engine.table.SortByFavoriteRank();
}

} // namespace Korvelin::Schemes
