#include "lexers/framework/keywords/KeywordListFilter.h"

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
        for (std::size_t i = 0; i < set.WordCount(); i++) {
            const char *word = set.Word(i);
            const unsigned listBit = 1u << list;
            const std::size_t length = std::strlen(word);
            if (word[0] == PrefixGroupMarker) {
                // Every word that begins with the prefix.
                if (length - 1 < PrefixKeyLength) {
                    alwaysAsked |= listBit;
                } else {
                    const auto *prefix = reinterpret_cast<const unsigned char *>(word + 1);
                    prefixEntries[PrefixKey(prefix[0], prefix[1], prefix[2], prefix[3])] |=
                        static_cast<std::uint16_t>(listBit);
                    hasPrefixGroups = true;
                }
                continue;
            }
            AddWord(word, length, listBit);
            // "name(" also stands for "name" in a marker look-up.
            const char *marker = std::strchr(word, FunctionMarker);
            if (marker != nullptr && marker != word)
                AddWord(word, static_cast<std::size_t>(marker - word), listBit);
        }
    }
}

void KeywordListFilter::AddWord(const char *word, std::size_t length, unsigned listBit) noexcept {
    const auto *bytes = reinterpret_cast<const unsigned char *>(word);
    // A word is looked up by at most LongestWord bytes, so a longer list
    // word stands for its first LongestWord bytes.
    const std::size_t looked = length < LongestWord ? length : LongestWord;
    wordEntries[WordKey(bytes[0], looked > 1 ? bytes[1] : 0, looked > 2 ? bytes[2] : 0, bytes[looked - 1], looked)] |=
        static_cast<std::uint16_t>(listBit);
}

} // namespace Tessera::Internal
