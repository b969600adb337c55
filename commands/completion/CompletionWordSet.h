// The candidate words of one completion list: a balanced (AA) search tree of
// distinct words that start with the typed prefix, its nodes packed into
// doubling memory chunks that are freed together when the request ends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Korvelin::Commands {

// The first four bytes of a word as a big-endian number, zero-padded; the
// folded form takes A-Z as a-z.
std::uint32_t MakeWordKey(const char *text, std::size_t length) noexcept;
std::uint32_t MakeFoldedWordKey(const char *text, std::size_t length) noexcept;

// Longest word the set takes from a keyword list or the document.
inline constexpr std::size_t MaxCompletionWordLength = 124;

class CompletionWordSet {
public:
    CompletionWordSet(std::string_view prefix, bool ignoreCase);
    ~CompletionWordSet();
    CompletionWordSet(const CompletionWordSet &) = delete;
    CompletionWordSet &operator=(const CompletionWordSet &) = delete;

    bool IgnoresCase() const noexcept { return ignoreCase; }
    std::string_view Prefix() const noexcept { return prefix; }
    // Takes a shorter prefix (the fall-back after a member prefix found nothing).
    void SetPrefix(std::string_view newPrefix);

    bool MatchesPrefix(std::string_view word) const noexcept;
    // Inserts the word unless present; false when it was present or memory ran out.
    bool AddWord(std::string_view word);
    // Whether AddWord would find the word present.
    bool Contains(std::string_view word) const noexcept;
    // The words of a blank-separated keyword list that match the prefix, with
    // its markers: "^" joins the next word with a blank, "(" adds "()", a
    // dotted entry is offered whole once a leading member matched.
    void AddKeywordList(std::string_view list);

    int Count() const noexcept { return count; }
    // Sum of (length + 1) over the words.
    std::size_t TotalLength() const noexcept { return totalLength; }
    // The words in order, each ended by a line feed except the last.
    std::string ListText() const;
    // The one word when Count() is 1.
    std::string_view FirstWord() const noexcept;

    // Debug builds: the tree is a valid AA tree in order and the counts agree.
    void CheckInvariants() const;

private:
    struct Node;
    struct Chunk;
    int Compare(const Node &node, std::uint32_t key, std::string_view word) const noexcept;
    Node *NewNode(std::uint32_t key, std::string_view word);
    std::uint32_t KeyOf(std::string_view word) const noexcept;

    std::string prefix;
    bool ignoreCase;
    std::uint32_t prefixKey = 0;
    Node *root = nullptr;
    int count = 0;
    std::size_t totalLength = 0;
    Chunk *chunk = nullptr;
    std::size_t chunkUsed = 0;
    std::size_t chunkSize = 0;
};

} // namespace Korvelin::Commands
