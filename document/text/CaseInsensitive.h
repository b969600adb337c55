// The one case-insensitive comparison of names: file names and extensions,
// ini sections and keys, scheme names, recent-list entries. Each UTF-16 unit
// is compared by its simple upper case, as Windows compares file names; a
// unit whose upper case takes more than one unit stands for itself. Byte
// texts compare their bytes as the units of the same value, which is what
// matching them against ASCII words needs.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>

namespace Tessera::Internal {

// Three-way comparison of two texts unit by unit, each unit mapped through
// fold (given the unit's unsigned value): negative, zero or positive as a
// sorts before, with or after b; a text that is the start of a longer one
// sorts first. The comparisons below are this with SimpleUpperOf.
template <typename Char, typename Fold>
int CompareFolded(std::basic_string_view<Char> a, std::basic_string_view<Char> b, Fold fold) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; i++) {
        if (a[i] == b[i])
            continue;
        const auto x = fold(static_cast<std::make_unsigned_t<Char>>(a[i]));
        const auto y = fold(static_cast<std::make_unsigned_t<Char>>(b[i]));
        if (x != y)
            return x < y ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

// The upper case of the unit where it is exactly one unit, else the unit.
char16_t SimpleUpperOf(char16_t unit);

// The text with each unit replaced by SimpleUpperOf: two texts are equal
// ignoring case exactly when these are equal, so it keys hashed sets and maps.
std::u16string FoldedForComparison(std::u16string_view text);

int CompareIgnoringCase(std::u16string_view a, std::u16string_view b);
int CompareIgnoringCase(std::string_view a, std::string_view b);

bool EqualsIgnoringCase(std::u16string_view a, std::u16string_view b);
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

bool StartsWithIgnoringCase(std::u16string_view text, std::u16string_view prefix);
bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix);

} // namespace Tessera::Internal
