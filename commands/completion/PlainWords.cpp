/*
 * Works out from the bytes around a match which word it would add, and looks that word up in the
 * set. An empty result means only that the bytes do not settle it.
 */
#include "commands/completion/PlainWords.h"

#include <algorithm>

namespace Korvelin::Commands {

std::optional<PlainWord> PlainWordOf(const TextInPlace &bytes, unsigned char escapeChar, char trigger,
                                     std::intptr_t start, std::intptr_t end) {
    // This limit is also what keeps the word within the buffer in HoldsPlainWord.
    if (end - start > static_cast<std::intptr_t>(MaxCompletionWordLength))
        return std::nullopt;
    const auto atEnd = static_cast<char>(bytes.At(end));
    if (IsJoinerByte(atEnd) || atEnd == '!')
        return std::nullopt;
    const int before = bytes.At(start - 1);
    // A zero byte never counts as the escape character, so an escapeChar of 0 rules nothing out.
    if (start > 0 && (before == '%' || (before != 0 && before == escapeChar)))
        return std::nullopt;
    const std::string_view word = bytes.Range(start, end);
    // Range is empty for a match across the gap, so this test comes before back() and word[0].
    if (word.empty() || IsJoinerByte(word.back()) || (trigger && word[0] == trigger))
        return std::nullopt;
    // A single ":" at its start keeps a word out of the set.
    if (word[0] == ':' && (word.size() < 2 || word[1] != ':'))
        return std::nullopt;
    // Blanks matter only before a call's "(" or a macro's "!", where the
    // style decides whether they are kept.
    std::intptr_t after = end;
    while (bytes.At(after) == ' ' || bytes.At(after) == '\t')
        after++;
    const auto following = static_cast<char>(bytes.At(after));
    // "foo(" goes on as a call, "foo (" does not.
    if (following == '!' || (following == '(' && after > end))
        return std::nullopt;
    return PlainWord{word, following == '('};
}

bool HoldsPlainWord(const CompletionWordSet &set, const PlainWord &plain) {
    if (!plain.called)
        return set.Contains(plain.word);
    char called[MaxCompletionWordLength + 2];
    std::copy(plain.word.begin(), plain.word.end(), called);
    called[plain.word.size()] = '(';
    called[plain.word.size() + 1] = ')';
    return set.Contains(std::string_view(called, plain.word.size() + 2));
}

} // namespace Korvelin::Commands
