// A quick pre-test over all of a lexer's keyword lists at once: for a word,
// the lists that may hold it. Most identifiers of a text are in no list, so
// one table look-up spares the searches of every list a colouriser would ask
// in turn. KeywordLists::Filter() keeps the one of a lexer object's lists.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "lexers/framework/keywords/KeywordSet.h"

namespace Tessera::Internal {

class KeywordListFilter {
public:
    // The most bytes of a word a colouriser looks up (its word buffer).
    static constexpr std::size_t LongestWord = 63;

    explicit KeywordListFilter(const KeywordLists &lists);

    // Bit i set when list i may contain the word (its first length bytes);
    // a clear bit means that KeywordSet::Contains and ContainsUpToMarker
    // with '(' of list i are certainly false for it.
    unsigned ListsThatMayContain(const char *word, std::size_t length) const noexcept {
        if (length == 0)
            return 0;
        const auto byte = [word](std::size_t i) { return static_cast<unsigned char>(word[i]); };
        unsigned lists =
            alwaysAsked |
            wordEntries[WordKey(byte(0), length > 1 ? byte(1) : 0, length > 2 ? byte(2) : 0, byte(length - 1), length)];
        if (length >= PrefixKeyLength && hasPrefixGroups)
            lists |= prefixEntries[PrefixKey(byte(0), byte(1), byte(2), byte(3))];
        return lists;
    }

    // The same for a NUL-terminated word.
    unsigned ListsThatMayContain(const char *word) const noexcept {
        const std::size_t length = std::strlen(word);
        return ListsThatMayContain(word, length < LongestWord ? length : LongestWord);
    }

private:
    static constexpr std::size_t WordEntryCount = 8192;
    static constexpr std::size_t PrefixEntryCount = 1024;
    // Prefix groups are told apart by their first four bytes.
    static constexpr std::size_t PrefixKeyLength = 4;

    // A word by its first three bytes, its last byte and its length (many
    // reserved names share their first two bytes, "__").
    static std::size_t WordKey(unsigned first, unsigned second, unsigned third, unsigned last,
                               std::size_t length) noexcept {
        const std::size_t capped = length < LongestWord ? length : LongestWord;
        std::size_t hash = (((first * 257u + second) * 263u + third) * 269u + last) * 67u + capped;
        hash ^= hash >> 13;
        return hash & (WordEntryCount - 1);
    }
    static std::size_t PrefixKey(unsigned b0, unsigned b1, unsigned b2, unsigned b3) noexcept {
        std::size_t hash = ((b0 * 257u + b1) * 263u + b2) * 269u + b3;
        hash ^= hash >> 11;
        return hash & (PrefixEntryCount - 1);
    }
    void AddWord(const char *word, std::size_t length, unsigned listBit) noexcept;

    // Lists with a prefix group shorter than the prefix key: always asked.
    unsigned alwaysAsked = 0;
    bool hasPrefixGroups = false;
    std::array<std::uint16_t, WordEntryCount> wordEntries{};
    std::array<std::uint16_t, PrefixEntryCount> prefixEntries{};
};

// Whether list is among the candidates that ListsThatMayContain gave.
constexpr bool IsCandidateList(unsigned candidates, int list) noexcept {
    return (candidates & (1u << list)) != 0;
}

// The lists that may hold the word: a colouriser asks once per word and
// searches only these.
inline unsigned CandidateListsOf(const KeywordLists &keywordLists, const char *word) {
    return keywordLists.Filter().ListsThatMayContain(word);
}

// Whether the list is among the candidates and holds the word.
inline bool InCandidateList(const KeywordLists &keywordLists, unsigned candidates, int list,
                            const char *word) noexcept {
    return IsCandidateList(candidates, list) && keywordLists[static_cast<std::size_t>(list)].Contains(word);
}

// The same for a list whose words may stand before '(' (the one marker the
// filter answers for).
inline bool InCandidateListUpToParenthesis(const KeywordLists &keywordLists, unsigned candidates, int list,
                                           const char *word) noexcept {
    return IsCandidateList(candidates, list) &&
           keywordLists[static_cast<std::size_t>(list)].ContainsUpToMarker(word, '(');
}

} // namespace Tessera::Internal
