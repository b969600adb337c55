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
        items.push_back(WordListItem{.whole = std::string(p, itemEnd),
                                     .word = std::string(p, wordEnd),
                                     .typeSuffix = wordEnd < itemEnd ? std::string(wordEnd + 1, itemEnd) : ""});
        if (!*itemEnd)
            break;
        p = itemEnd + 1;
    }
    return items;
}

} // namespace Tessera::Internal
