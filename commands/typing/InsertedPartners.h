// The closing characters that typing put after the caret on its own (the
// partner of a typed bracket or quote, the bracket of a chosen completion):
// the same character typed at one of them, while the caret has stayed inside
// its pair and on its line, moves over it instead of going in a second time.
#pragma once

#include "commands/ComponentCaller.h"

#include <cstdint>
#include <vector>

namespace Korvelin::Commands {

// Remembers the pairs whose closing character the program inserted, innermost
// last, and keeps their positions on their characters while the text changes.
class InsertedPartners {
public:
    // The program just put the partner of the character at `opening` at `closing`.
    void Remember(std::intptr_t opening, std::intptr_t closing);

    // After a change of the text: the positions follow their characters, and a
    // pair that lost one of its characters is forgotten.
    void TextInserted(std::intptr_t position, std::intptr_t length);
    void TextDeleted(std::intptr_t position, std::intptr_t length);

    // Forgets the pairs that no longer hold the caret on their line.
    void FollowCaret(ComponentCaller &view);
    void Forget() { pairs.clear(); }

    // Whether the caret is inside a remembered pair whose closing character is `typed`.
    bool MayTypeOver(ComponentCaller &view, int typed) const;
    // With one empty selection right before a remembered partner that is
    // `typed`: moves the caret over it and forgets its pair. False when the
    // character is to be typed as usual.
    bool TypeOver(ComponentCaller &view, int typed);

    bool Empty() const noexcept { return pairs.empty(); }
    void CheckInvariants() const;

private:
    struct Pair {
        std::intptr_t opening;
        std::intptr_t closing;
    };
    bool Holds(ComponentCaller &view, const Pair &pair, std::intptr_t caret) const;

    std::vector<Pair> pairs;
};

// The partners of the characters typing pairs: ")" for "(", "]", "}" and ">"
// likewise, a quote for itself; and the way back. Other characters have none (0).
int ClosingPartnerOf(int opening) noexcept;
int OpeningPartnerOf(int closing) noexcept;

} // namespace Korvelin::Commands
