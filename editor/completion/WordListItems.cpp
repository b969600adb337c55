#include "editor/completion/WordListItems.h"

namespace Tessera::Internal {

std::vector<WordListItem> SplitWordList(const char *list, char separator, char typeSeparator) {
    std::vector<WordListItem> items;
    if (!list || !*list)
        return items;
    const char *p = list;
    for (;;) {
        const char *itemEnd = p;
        while (*itemEnd && *itemEnd != separator)
            itemEnd++;
        const char *wordEnd = p;
        while (wordEnd < itemEnd && *wordEnd != typeSeparator)
            wordEnd++;
        const auto span = [](const char *from, const char *to) {
            return std::string_view(from, static_cast<std::size_t>(to - from));
        };
        items.push_back(
            WordListItem{.whole = span(p, itemEnd),
                         .word = span(p, wordEnd),
                         .typeSuffix = wordEnd < itemEnd ? span(wordEnd + 1, itemEnd) : std::string_view()});
        if (!*itemEnd)
            break;
        p = itemEnd + 1;
    }
    return items;
}

} // namespace Tessera::Internal
