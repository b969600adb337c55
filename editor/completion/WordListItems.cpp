#include "editor/completion/WordListItems.h"

#include "base/text/AsciiCharacters.h"
#include "base/text/DecimalNumber.h"

#include <optional>

namespace Tessera::Internal {

int ImageNumberOf(std::string_view typeSuffix) noexcept {
    // Digits alone, all of the suffix: no blank or sign before them.
    if (typeSuffix.empty() || !IsAsciiDigit(typeSuffix.front()))
        return -1;
    const std::optional<DecimalReading> number = ReadDecimal(typeSuffix);
    return number && number->end == typeSuffix.size() && !number->saturated ? number->value : -1;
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
