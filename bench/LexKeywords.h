// The keyword lists of the lexers whose schemes' lists the benchmark carries,
// by lexer name; other lexers use the C-family lists of BenchLex.cpp.
#pragma once

#include <cstring>
#include <iterator>

#include "LexKeywordsBash.h"
#include "LexKeywordsPython.h"
#include "LexKeywordsWeb.h"

namespace Korvelin::Bench {

// Calls store(index, words) for each list of the named lexer; false when the
// benchmark has no lists of its own for it.
template <typename Store>
bool StoreOwnKeywordLists(const char *lexerName, Store store) {
    struct Entry {
        const char *name;
        const LexKeywordList *lists;
        std::size_t count;
    };
    const Entry entries[] = {
        {.name = "python", .lists = PythonKeywordLists, .count = std::size(PythonKeywordLists)},
        {.name = "bash", .lists = BashKeywordLists, .count = std::size(BashKeywordLists)},
        {.name = "json", .lists = JsonKeywordLists, .count = std::size(JsonKeywordLists)},
        {.name = "css", .lists = CssKeywordLists, .count = std::size(CssKeywordLists)},
    };
    for (const Entry &entry : entries) {
        if (std::strcmp(entry.name, lexerName) != 0)
            continue;
        for (std::size_t i = 0; i < entry.count; i++)
            store(entry.lists[i].index, entry.lists[i].words);
        return true;
    }
    return false;
}

} // namespace Korvelin::Bench
