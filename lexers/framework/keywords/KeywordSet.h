// One of a lexer's keyword lists: built once from a space-separated text and
// then asked, for nearly every identifier of a document, whether the word is
// in it. The words live sorted in one text block with an index by first byte,
// and lookups never allocate.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

namespace Tessera::Internal {

class KeywordSet {
public:
    // Build flags.
    static constexpr int LowerCase = 1; // lower-case A-Z of the text
    static constexpr int KeepOrder = 2; // the words are already in sorted order

    // Most words a set can index (the index holds 16-bit word numbers).
    static constexpr std::size_t MaxWords = 0xFFFF;

    KeywordSet() = default;
    KeywordSet(const KeywordSet &) = delete;
    KeywordSet &operator=(const KeywordSet &) = delete;

    // Rebuilds the set from a NUL-terminated text (null counts as empty);
    // always true. Bytes below 33 separate words.
    bool Build(const char *text, int flags);

    // Exact membership of a NUL-terminated word, plus the prefix group: list
    // words that start with '^' match every word that begins with the rest.
    bool Contains(const char *word) const noexcept;

    // Membership where a list word may carry a tail after the marker byte:
    // with '(' the list word "printf(" matches "printf" and "printf(".
    bool ContainsUpToMarker(const char *word, char marker) const noexcept;

    // Frees the words (the lexer object's destruction).
    void Release() noexcept;

    // How many times any set was built or released: what was derived from a
    // set's words is stale once this has changed.
    static std::uint64_t BuildCount() noexcept;

    // Number of words in the set (0 when never built).
    std::size_t WordCount() const noexcept { return wordCount; }
    // The word of that index (below WordCount), as given in the list.
    const char *Word(std::size_t index) const noexcept { return words[index]; }

private:
    bool InPrefixGroup(const char *word) const noexcept;

    // Pointers into text, wordCount + 1 entries; the last is the sentinel that
    // points at the text's terminating NUL. Null until built.
    std::unique_ptr<const char *[]> words;
    std::unique_ptr<char[]> text;
    std::size_t wordCount = 0;
    // For first bytes 33..126: first word index | (index after the last) << 16.
    std::array<std::uint32_t, 94> ranges{};
    // For first bytes 33..126: bit (second byte & 63) set for each word of
    // the range, a word's end counting as byte 0. Many identifiers asked for
    // share no first two bytes with a list word and are answered here.
    std::array<std::uint64_t, 94> secondBytes{};
};

class KeywordListFilter;

// The 15 keyword lists of a lexer object, indexed 0-14, with the one table
// look-up that tells for a word which lists may hold it (KeywordListFilter):
// built when first asked, and again after any list was rebuilt, so that a
// colourise call of a typed key does not build it again.
inline constexpr int KeywordListCount = 15;
class KeywordLists : public std::array<KeywordSet, KeywordListCount> {
public:
    KeywordLists() noexcept;
    ~KeywordLists();
    KeywordLists(const KeywordLists &) = delete;
    KeywordLists &operator=(const KeywordLists &) = delete;

    // The filter of the lists as they are now. A colouriser asks once per
    // word or call; the lists must not change while it holds the reference.
    const KeywordListFilter &Filter() const;

private:
    mutable std::unique_ptr<KeywordListFilter> filter;
    // KeywordSet::BuildCount() when the filter was built.
    mutable std::uint64_t filterBuiltAt = 0;
};

} // namespace Tessera::Internal
