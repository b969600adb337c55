// The keyword lists of the lexers whose schemes' lists the benchmark carries,
// by lexer name and dialect; other lexers use the C-family lists of
// BenchLex.cpp.
#pragma once

#include <cstring>
#include <iterator>

#include "LexKeywordsBash.h"
#include "LexKeywordsJs.h"
#include "LexKeywordsPhp.h"
#include "LexKeywordsPython.h"
#include "LexKeywordsShell.h"
#include "LexKeywordsWeb.h"

namespace Korvelin::Bench {

// The lists a lexer's scheme stores; the first entry for the lexer whose
// dialect (the "lexer.lang" value) matches serves, a null dialect any.
struct OwnKeywordLists {
    const char *name;
    const char *dialect;
    const LexKeywordList *lists;
    std::size_t count;
};

inline constexpr OwnKeywordLists OwnKeywordListTable[] = {
    {.name = "python", .dialect = nullptr, .lists = PythonKeywordLists, .count = std::size(PythonKeywordLists)},
    {.name = "bash", .dialect = nullptr, .lists = BashKeywordLists, .count = std::size(BashKeywordLists)},
    {.name = "batch", .dialect = nullptr, .lists = BatchKeywordLists, .count = std::size(BatchKeywordLists)},
    {.name = "powershell",
     .dialect = nullptr,
     .lists = PowershellKeywordLists,
     .count = std::size(PowershellKeywordLists)},
    {.name = "vb", .dialect = "2", .lists = VbScriptKeywordLists, .count = std::size(VbScriptKeywordLists)},
    {.name = "vb", .dialect = nullptr, .lists = VbKeywordLists, .count = std::size(VbKeywordLists)},
    {.name = "json", .dialect = nullptr, .lists = JsonKeywordLists, .count = std::size(JsonKeywordLists)},
    {.name = "css", .dialect = nullptr, .lists = CssKeywordLists, .count = std::size(CssKeywordLists)},
    {.name = "php", .dialect = nullptr, .lists = PhpKeywordLists, .count = std::size(PhpKeywordLists)},
    {.name = "js", .dialect = "2", .lists = TypeScriptKeywordLists, .count = std::size(TypeScriptKeywordLists)},
    {.name = "js", .dialect = "3", .lists = TypeScriptKeywordLists, .count = std::size(TypeScriptKeywordLists)},
    {.name = "js", .dialect = nullptr, .lists = JavaScriptKeywordLists, .count = std::size(JavaScriptKeywordLists)},
    {.name = "haxe", .dialect = nullptr, .lists = HaxeKeywordLists, .count = std::size(HaxeKeywordLists)},
    {.name = "groovy", .dialect = nullptr, .lists = GroovyKeywordLists, .count = std::size(GroovyKeywordLists)},
    {.name = "cj", .dialect = nullptr, .lists = CangjieKeywordLists, .count = std::size(CangjieKeywordLists)},
    {.name = "asymptote",
     .dialect = nullptr,
     .lists = AsymptoteKeywordLists,
     .count = std::size(AsymptoteKeywordLists)},
};

// Calls store(index, words) for each list of the named lexer in the dialect
// (empty when none is set); false when the benchmark has no lists of its own
// for it.
template <typename Store>
bool StoreOwnKeywordLists(const char *lexerName, const char *dialect, Store store) {
    for (const OwnKeywordLists &entry : OwnKeywordListTable) {
        if (std::strcmp(entry.name, lexerName) != 0 ||
            (entry.dialect != nullptr && std::strcmp(entry.dialect, dialect) != 0))
            continue;
        for (std::size_t i = 0; i < entry.count; i++)
            store(entry.lists[i].index, entry.lists[i].words);
        return true;
    }
    return false;
}

} // namespace Korvelin::Bench
