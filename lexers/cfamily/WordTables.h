// Tables the C-family colourisers type names with: keywords that hand a kind
// to the next name, and keyword lists with the style their words take; and
// where a doc comment stands between its tags.
#pragma once

#include <cstddef>
#include <cstring>
#include <span>

#include "lexers/framework/keywords/KeywordListFilter.h"
#include "lexers/framework/keywords/KeywordSet.h"
#include "lexers/framework/keywords/WordMatch.h"

namespace Tessera::Internal {

// A keyword and the kind (a style, or a lexer's own marker) it hands to the
// next name.
struct PendingWord {
    const char *word;
    int kind;
};

// The kind the table gives the word; 0 when the word is not in it.
inline int PendingKindOf(std::span<const PendingWord> table, const char *word) noexcept {
    for (const PendingWord &entry : table) {
        if (IsWord(word, entry.word))
            return entry.kind;
    }
    return 0;
}

// A keyword list and the style its words take.
struct ListStyle {
    int list;
    int style;
};

// The style of the first list of the table that holds the word; -1 when none.
// Only the candidate lists are searched.
inline int ListStyleOf(const KeywordLists &keywordLists, std::span<const ListStyle> table, const char *word,
                       unsigned candidates) {
    if (candidates == 0)
        return -1;
    for (const ListStyle &entry : table) {
        if (InCandidateList(keywordLists, candidates, entry.list, word))
            return entry.style;
    }
    return -1;
}
inline int ListStyleOf(const KeywordLists &keywordLists, std::span<const ListStyle> table, const char *word) {
    return ListStyleOf(keywordLists, table, word, CandidateListsOf(keywordLists, word));
}

// Where a doc comment stands between tags.
enum DocTagState : int {
    DocNone = 0,
    DocAfterTag = 1,    // after an @name tag
    DocInlineTag = 2,   // inside {@...}
    DocMarkupOpen = 3,  // inside <name ...
    DocMarkupClose = 4, // inside </name ...
};

} // namespace Tessera::Internal
