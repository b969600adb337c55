/*
 * Two arrays work side by side: order holds the record pointers that favourites and sorting
 * rearrange, while states stays indexed by built-in position, so a scheme's state survives every
 * move. State therefore goes through BuiltinIndexOf, and IndexOf gives the present place in order.
 * LoadFavoriteSchemes assigns the ranks that SortByFavoriteRank reads. It does not clear older
 * ranks, so ResetOrder has to come first when a list is loaded afresh.
 */
#include "schemes/table/SchemeTable.h"

#include <algorithm>
#include <cassert>
#include <limits>
#include <optional>

#include "base/text/DecimalNumber.h"
#include "document/text/CaseInsensitive.h"

namespace Korvelin::Schemes {

SchemeTable::SchemeTable() {
    ResetOrder();
    for (int i = 0; i < BuiltinSchemeCount; i++) {
        const SchemeRecord &scheme = *BuiltinSchemes()[static_cast<std::size_t>(i)];
        SchemeState &state = states[static_cast<std::size_t>(i)];
        state.extensions = std::u16string(scheme.defaultExtensions);
        state.useDefaultCodeStyle = scheme.builtinUseDefaultCodeStyle != 0;
    }
}

void SchemeTable::ResetOrder() {
    const auto builtin = BuiltinSchemes();
    std::copy(builtin.begin(), builtin.end(), order.begin());
    for (SchemeState &state : states)
        state.favoriteRank = 0;
}

const SchemeRecord &SchemeTable::Builtin(BuiltinScheme which) const noexcept {
    return *BuiltinSchemes()[static_cast<std::size_t>(which)];
}

int SchemeTable::BuiltinIndexOf(const SchemeRecord &scheme) noexcept {
    const auto builtin = BuiltinSchemes();
    for (int i = 0; i < BuiltinSchemeCount; i++) {
        if (builtin[static_cast<std::size_t>(i)] == &scheme)
            return i;
    }
    assert(false && "not a built-in scheme");
    return 0;
}

int SchemeTable::IndexOf(const SchemeRecord &scheme) const noexcept {
    for (int i = 0; i < BuiltinSchemeCount; i++) {
        if (order[static_cast<std::size_t>(i)] == &scheme)
            return i;
    }
    return -1;
}

SchemeState &SchemeTable::State(const SchemeRecord &scheme) noexcept {
    return states[static_cast<std::size_t>(BuiltinIndexOf(scheme))];
}

const SchemeState &SchemeTable::State(const SchemeRecord &scheme) const noexcept {
    return states[static_cast<std::size_t>(BuiltinIndexOf(scheme))];
}

const SchemeRecord *SchemeTable::FindByStringId(int stringId) const noexcept {
    // The search starts at 1, so the entry at place 0 is never found by its id.
    for (int i = 1; i < BuiltinSchemeCount; i++) {
        if (order[static_cast<std::size_t>(i)]->stringId == stringId)
            return order[static_cast<std::size_t>(i)];
    }
    return nullptr;
}

const SchemeRecord *SchemeTable::FindBySchemeNumber(int number) const noexcept {
    // The upper test keeps the addition below from overflowing int.
    if (number < 0 || number > std::numeric_limits<int>::max() - SchemeStringIdBase)
        return nullptr;
    return FindByStringId(SchemeStringIdBase + number);
}

void SchemeTable::LoadFavoriteSchemes(std::u16string_view favorites) {
    if (favorites.empty())
        return;
    std::size_t pos = 0;
    int insertAt = FirstMovableScheme;
    for (int j = 0; j < MaxFavorites; j++) {
        const std::optional<Tessera::Internal::DecimalReading> reading =
            Tessera::Internal::ReadDecimal(favorites.substr(pos));
        if (!reading)
            break;
        const int number = reading->value;
        pos += reading->end;
        if (pos < favorites.size() && favorites[pos] == u',')
            pos++;
        // Starting at insertAt passes over the fixed schemes and the favourites already placed. A
        // repeated or unknown number moves nothing, though it still uses up one step of j.
        for (int l = insertAt; l < BuiltinSchemeCount; l++) {
            const SchemeRecord *scheme = order[static_cast<std::size_t>(l)];
            if (scheme->stringId - SchemeStringIdBase != number)
                continue;
            // Ranks fall from MaxFavorites to 1, so every favourite stays above the 0 of the
            // others and sorting by rank restores the listed order.
            State(*scheme).favoriteRank = MaxFavorites - j;
            // Move it to the insertion point, shifting the others up one place.
            std::rotate(order.begin() + insertAt, order.begin() + l, order.begin() + l + 1);
            insertAt++;
            break;
        }
    }
    CheckInvariants();
}

int CompareSchemesByFavoriteRank(const SchemeTable &table, const SchemeRecord &a, const SchemeRecord &b) {
    const int rankA = table.State(a).favoriteRank;
    const int rankB = table.State(b).favoriteRank;
    // The higher rank comes first, hence b minus a; equal ranks fall back to the name.
    if (rankA != rankB)
        return rankB - rankA;
    return Tessera::Internal::CompareIgnoringCase(a.name, b.name);
}

int CompareSchemesByName(const SchemeRecord &a, const SchemeRecord &b) {
    return Tessera::Internal::CompareIgnoringCase(a.name, b.name);
}

void SchemeTable::SortByFavoriteRank() {
    // The fixed schemes at the front are left out of the sort.
    std::stable_sort(order.begin() + FirstMovableScheme, order.end(),
                     [this](const SchemeRecord *a, const SchemeRecord *b) {
                         return CompareSchemesByFavoriteRank(*this, *a, *b) < 0;
                     });
    CheckInvariants();
}

void SchemeTable::CheckInvariants() const {
#ifndef NDEBUG
    const auto builtin = BuiltinSchemes();
    for (int i = 0; i < FirstMovableScheme; i++)
        assert(order[static_cast<std::size_t>(i)] == builtin[static_cast<std::size_t>(i)]);
    // Finding each built-in pointer exactly once shows that a move neither lost nor doubled a
    // scheme.
    for (const SchemeRecord *scheme : builtin)
        assert(std::count(order.begin(), order.end(), scheme) == 1);
#endif
}

} // namespace Korvelin::Schemes
