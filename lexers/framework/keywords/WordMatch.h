// Comparisons of a word copied out of the text (NUL-terminated, usually
// lower-cased) with fixed words, for the few words a lexer tests by name
// rather than through a scheme's keyword list.
#pragma once

#include <cstring>
#include <initializer_list>

namespace Tessera::Internal {

// Whether the word is exactly the candidate. Most words differ from a
// candidate in their first byte, which is compared inline.
inline bool IsWord(const char *word, const char *candidate) noexcept {
    return word[0] == candidate[0] && std::strcmp(word, candidate) == 0;
}

// Whether the word equals one of the words.
inline bool IsOneOfWords(const char *word, std::initializer_list<const char *> words) noexcept {
    for (const char *candidate : words) {
        if (IsWord(word, candidate))
            return true;
    }
    return false;
}

// Whether the word begins with the prefix (an empty prefix always matches).
inline bool WordStartsWith(const char *word, const char *prefix) noexcept {
    return std::strncmp(word, prefix, std::strlen(prefix)) == 0;
}

} // namespace Tessera::Internal
