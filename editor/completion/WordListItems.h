// Splitting a completion word list into its items: an item runs up to the
// next separator; its word ends at the first type separator, and what
// follows it (the image number) is the item's type suffix.
#pragma once

#include <string_view>
#include <vector>

namespace Tessera::Internal {

// Parts of the list text, valid while it is.
struct WordListItem {
    // The item as given: word, type separator and suffix.
    std::string_view whole;
    std::string_view word;
    // The bytes after the type separator; empty without one.
    std::string_view typeSuffix;
};

// The items of a NUL-terminated list; an empty list has none.
std::vector<WordListItem> SplitWordList(const char *list, char separator, char typeSeparator);

} // namespace Tessera::Internal
