#include "editor/completion/WordListItems.h"

#include <limits>

namespace Tessera::Internal {

int ImageNumberOf(std::string_view typeSuffix) noexcept {
    if (typeSuffix.empty())
        return -1;
    constexpr int most = std::numeric_limits<int>::max();
    int number = 0;
    for (const char c : typeSuffix) {
        if (c < '0' || c > '9')
            return -1;
        const int digit = c - '0';
        if (number > (most - digit) / 10)
            return -1;
        number = number * 10 + digit;
    }
    return number;
}

std::vector<WordListItem> SplitWordList(const char *list, char separator, char typeSeparator) {
    std::vector<WordListItem> items;
    const char *p = list ? list : "";
    // Counted first: a long list grown an item at a time is copied again
    // at every doubling.
    std::size_t separators = 0;
    for (const char *c = p; *c; c++)
        separators += *c == separator ? 1 : 0;
    items.reserve(separators + 1);
    ForEachWordListItem(p, separator, typeSeparator, [&](std::string_view whole, std::size_t wordLength) {
        const bool typed = wordLength < whole.size();
        const std::string_view suffix = typed ? whole.substr(wordLength + 1) : std::string_view();
        items.push_back(WordListItem{.whole = whole,
                                     .word = whole.substr(0, wordLength),
                                     .typeSuffix = suffix,
                                     .image = typed ? ImageNumberOf(suffix) : -1});
        return true;
    });
    return items;
}

} // namespace Tessera::Internal
