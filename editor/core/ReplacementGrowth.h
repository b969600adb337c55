// How much a run of replacements lengthens the text at its longest, for the
// room an edit of several ranges asks of the document before it begins.
#pragma once

#include <algorithm>
#include <cstdint>

namespace Tessera::Internal {

// Replacements made one after another, each taking its bytes out before it
// puts its own in: the text is longest after one of them, not necessarily
// after the last (one that lengthens it may come before one that shortens it).
class ReplacementGrowth {
public:
    void Add(std::int64_t removed, std::int64_t inserted) noexcept {
        net += inserted - removed;
        most = std::max(most, net);
    }
    // The most the text is lengthened at any point; 0 when it never is.
    std::int64_t Most() const noexcept { return most; }

private:
    std::int64_t net = 0;
    std::int64_t most = 0;
};

} // namespace Tessera::Internal
