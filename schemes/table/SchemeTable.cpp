#include "schemes/table/SchemeTable.h"

#include <algorithm>
#include <cassert>

namespace Korvelin::Schemes {

namespace {

char16_t FoldCase(char16_t c) noexcept {
    if (c >= u'A' && c <= u'Z')
        return static_cast<char16_t>(c + 32);
    return c;
}

// Reads a decimal number the way wcstol does: leading white space, an optional
// sign, digits. Returns false when no digit was read.
bool ReadNumber(std::u16string_view text, std::size_t &pos, long &value) {
    std::size_t i = pos;
    while (i < text.size() && (text[i] == u' ' || (text[i] >= u'\t' && text[i] <= u'\r')))
        i++;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        i++;
    }
    const std::size_t digitsStart = i;
    long result = 0;
    while (i < text.size() && text[i] >= u'0' && text[i] <= u'9') {
        if (result < 100000000)
            result = result * 10 + (text[i] - u'0');
        i++;
    }
    if (i == digitsStart)
        return false;
    value = negative ? -result : result;
    pos = i;
    return true;
}

} // namespace

int CompareNamesIgnoringCase(std::u16string_view a, std::u16string_view b) noexcept {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; i++) {
        const char16_t x = FoldCase(a[i]);
        const char16_t y = FoldCase(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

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
    for (int i = 1; i < BuiltinSchemeCount; i++) {
        if (order[static_cast<std::size_t>(i)]->stringId == stringId)
            return order[static_cast<std::size_t>(i)];
    }
    return nullptr;
}

void SchemeTable::LoadFavoriteSchemes(std::u16string_view favorites) {
    if (favorites.empty())
        return;
    std::size_t pos = 0;
    int insertAt = FirstMovableScheme;
    for (int j = 0; j < MaxFavorites; j++) {
        long number = 0;
        if (!ReadNumber(favorites, pos, number))
            break;
        if (pos < favorites.size() && favorites[pos] == u',')
            pos++;
        for (int l = insertAt; l < BuiltinSchemeCount; l++) {
            const SchemeRecord *scheme = order[static_cast<std::size_t>(l)];
            if (scheme->stringId != 63000 + number)
                continue;
            State(*scheme).favoriteRank = MaxFavorites - j;
            // Move it to the insertion point, shifting the others up one place.
            std::rotate(order.begin() + insertAt, order.begin() + l, order.begin() + l + 1);
            insertAt++;
            break;
        }
    }
    CheckInvariants();
}

int CompareSchemesByFavoriteRank(const SchemeTable &table, const SchemeRecord &a, const SchemeRecord &b) noexcept {
    const int rankA = table.State(a).favoriteRank;
    const int rankB = table.State(b).favoriteRank;
    if (rankA != rankB)
        return rankB - rankA;
    return CompareNamesIgnoringCase(a.name, b.name);
}

int CompareSchemesByName(const SchemeRecord &a, const SchemeRecord &b) noexcept {
    return CompareNamesIgnoringCase(a.name, b.name);
}

void SchemeTable::SortByFavoriteRank() {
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
    for (const SchemeRecord *scheme : builtin)
        assert(std::count(order.begin(), order.end(), scheme) == 1);
#endif
}

} // namespace Korvelin::Schemes
