// The word a completion scan's match adds when nothing around it changes it:
// found from the match's bytes alone, so that a word met again can be passed
// over unread.
#pragma once

#include "commands/completion/CompletionWordSet.h"
#include "commands/completion/TextInPlace.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace Korvelin::Commands {

// The bytes that join a word's members ("a.b", "a-b", "a->b", "a::b").
inline bool IsJoinerByte(char c) noexcept {
    return c == '-' || c == '.' || c == ':';
}

// A match's own bytes, offered with "()" when a call follows them at once.
struct PlainWord {
    std::string_view word;
    bool called = false;

    bool operator==(const PlainWord &) const = default;
};

// The word the match [start, end) adds, unless its style excludes it or an
// earlier match passed over it, when reading it in full can add no other:
// nothing follows it that joins a member or marks a macro, no blank stands
// before a "(", nothing before it or at its ends is taken off, and the
// trigger (0: none) does not start it. Empty otherwise, and for a match not
// on one side of the text's gap.
std::optional<PlainWord> PlainWordOf(const TextInPlace &bytes, unsigned char escapeChar, char trigger,
                                     std::intptr_t start, std::intptr_t end);

// Whether the set holds the word as the match offers it.
bool HoldsPlainWord(const CompletionWordSet &set, const PlainWord &plain);

} // namespace Korvelin::Commands
