// A quick pre-test over all of a lexer's keyword lists at once: for a word,
// the lists that may hold it. Most identifiers of a text are in no list, so
// one table look-up spares the searches of every list a colouriser would ask
// in turn. Built for one colourise call from the lists it is given.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "lexers/framework/KeywordSet.h"

namespace Tessera::Internal {

class KeywordListFilter {
public:
    // Words longer than this are told apart by their first bytes only.
    static constexpr std::size_t LongestWord = 63;

    explicit KeywordListFilter(const KeywordLists &lists);

    // Bit i set when list i may contain the word (its first length bytes);
    // a clear bit means that KeywordSet::Contains and ContainsUpToMarker
    // with '(' of list i are certainly false for it.
    unsigned ListsThatMayContain(const char *word, std::size_t length) const noexcept {
        if (length == 0)
            return 0;
        const auto first = static_cast<unsigned char>(word[0]);
        const auto second = length > 1 ? static_cast<unsigned char>(word[1]) : 0;
        return alwaysAsked | entries[Key(first, second, length)];
    }

private:
    static constexpr std::size_t EntryCount = 8192;

    static std::size_t Key(unsigned first, unsigned second, std::size_t length) noexcept {
        const std::size_t capped = length < LongestWord ? length : LongestWord;
        std::size_t hash = (first * 257u + second) * 67u + capped;
        hash ^= hash >> 13;
        return hash & (EntryCount - 1);
    }
    void AddWord(const char *word, unsigned listBit) noexcept;

    // Lists that hold a word this filter cannot key (a prefix group of fewer
    // than two bytes): they are always asked.
    unsigned alwaysAsked = 0;
    std::array<std::uint16_t, EntryCount> entries{};
};

} // namespace Tessera::Internal
