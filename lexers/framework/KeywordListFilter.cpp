/*
 * Hashes each listed word by its first two bytes and length into a table whose entries hold one
 * bit per list. The constructor feeds the words to AddWord, which must build its keys just as
 * ListsThatMayContain does. Words that collide only add bits, so a set bit can be a false alarm.
 */
#include "lexers/framework/KeywordListFilter.h"

#include <cstring>

namespace Tessera::Internal {

namespace {

constexpr char PrefixGroupMarker = '^';
constexpr char FunctionMarker = '(';

} // namespace

KeywordListFilter::KeywordListFilter(const KeywordLists &lists) {
    static_assert(KeywordListCount <= 16, "a list bit per entry bit");
    for (std::size_t list = 0; list < lists.size(); list++) {
        const KeywordSet &set = lists[list];
        for (std::size_t i = 0; i < set.WordCount(); i++)
            AddWord(set.Word(i), 1u << list);
    }
}

void KeywordListFilter::AddWord(const char *word, unsigned listBit) noexcept {
    const std::size_t length = std::strlen(word);
    if (word[0] == PrefixGroupMarker) {
        // Every word that begins with the prefix: all lengths from its own.
        const char *prefix = word + 1;
        const std::size_t prefixLength = length - 1;
        // Key needs two leading bytes, which "^a" does not fix, so its list is reported for every
        // non-empty word.
        if (prefixLength < 2) {
            alwaysAsked |= listBit;
            return;
        }
        const auto first = static_cast<unsigned char>(prefix[0]);
        const auto second = static_cast<unsigned char>(prefix[1]);
        // "^ab" marks lengths 2 to 63; Key caps longer words at 63, so they find the last entry.
        for (std::size_t l = prefixLength; l <= LongestWord; l++)
            entries[Key(first, second, l)] |= static_cast<std::uint16_t>(listBit);
        return;
    }
    const auto first = static_cast<unsigned char>(word[0]);
    entries[Key(first, length > 1 ? static_cast<unsigned char>(word[1]) : 0, length)] |=
        static_cast<std::uint16_t>(listBit);
    // "name(" also stands for "name" in a marker look-up.
    const char *marker = std::strchr(word, FunctionMarker);
    // "if(" is keyed with length 3 above and as "if" with length 2 here.
    if (marker != nullptr && marker != word) {
        const auto nameLength = static_cast<std::size_t>(marker - word);
        entries[Key(first, nameLength > 1 ? static_cast<unsigned char>(word[1]) : 0, nameLength)] |=
            static_cast<std::uint16_t>(listBit);
    }
}

} // namespace Tessera::Internal
