// Splitting a completion word list into its items: an item runs up to the
// next separator; its word ends at the first type separator, and what
// follows it (the image number) is the item's type suffix. The popup list
// shown in a window and the one without a window both read lists this way.
#pragma once

#include <cstddef>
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
    // The image the suffix names: -1 without a suffix, or when the suffix is
    // not a decimal number within int (empty, other bytes, too large).
    int image = -1;
};

// The image number a type suffix names, -1 when it names none.
int ImageNumberOf(std::string_view typeSuffix) noexcept;

// Calls visit(whole, wordLength) for each item of a NUL-terminated (or null)
// list in order while it returns true: the item as given and the length of
// its word, up to the first type separator. False when a visit stopped it.
template <typename Visit>
bool ForEachWordListItem(const char *list, char separator, char typeSeparator, Visit visit) {
    const char *p = list ? list : "";
    for (;;) {
        const char *itemEnd = p;
        while (*itemEnd && *itemEnd != separator)
            itemEnd++;
        const char *wordEnd = p;
        while (wordEnd < itemEnd && *wordEnd != typeSeparator)
            wordEnd++;
        if (!visit(std::string_view(p, static_cast<std::size_t>(itemEnd - p)), static_cast<std::size_t>(wordEnd - p)))
            return false;
        if (!*itemEnd)
            return true;
        p = itemEnd + 1;
    }
}

// The items of a NUL-terminated list. Every separator ends an item, so an
// empty (or null) list is one empty item and a list that ends in a separator
// has an empty last item.
std::vector<WordListItem> SplitWordList(const char *list, char separator, char typeSeparator);

} // namespace Tessera::Internal
