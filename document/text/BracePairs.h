// The bracket pairs that brace matching knows: an opening brace searches
// forwards for its partner, a closing one backwards.
#pragma once

namespace Tessera::Internal {

struct BracePair {
    char opening;
    char closing;
};

inline constexpr BracePair BracePairs[] = {
    {'(', ')'},
    {'[', ']'},
    {'{', '}'},
    {'<', '>'},
};

// The partner of a brace byte and the direction of its search (+1 forwards
// for an opening brace, -1 backwards for a closing one); false for any other
// byte.
constexpr bool BracePartnerOf(char brace, char &partner, int &direction) noexcept {
    for (const BracePair &pair : BracePairs) {
        if (brace == pair.opening) {
            partner = pair.closing;
            direction = 1;
            return true;
        }
        if (brace == pair.closing) {
            partner = pair.opening;
            direction = -1;
            return true;
        }
    }
    return false;
}

} // namespace Tessera::Internal
