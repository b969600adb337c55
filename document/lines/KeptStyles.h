// The styles, line states and fold levels a document keeps past its edits for
// a restyle to take back: they reach from where styling stands up to an end,
// and the edited stretches among them (text an edit changed, or the place
// where one pass's values meet an older pass's) are where they do not hold.
// Between two stretches the values are one pass's over text no edit has
// touched since, so a restyle past a stretch that writes what is kept a few
// dozen lines on may take them up to the next stretch, and go on from there:
// edits far apart cost what each changed, not the text between them. The
// stretches are few: past a bound, the two with the least kept text between
// them become one.
#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "document/basics/Positions.h"

namespace Tessera::Internal {

class KeptStyles {
public:
    struct Stretch {
        Position start = 0;
        Position end = 0;
        // An edit in it took a line end away: the line it joined holds the
        // state and fold level of its first part, not those kept for its end.
        bool joinsLines = false;
    };
    // Kept values of one pass, from the end of the edited stretches at or
    // before a place up to the next stretch's start (or the end).
    struct Run {
        Position from = 0;
        Position to = 0;
    };

    // Each stretch costs a restyle a few dozen lines past it; a Replace All
    // of many matches far apart is restyled near the first ones and as one
    // stretch over the rest.
    static constexpr std::size_t maxStretches = 16;

    Position End() const noexcept { return end; }
    // Where the last edited stretch ends; 0 when there is none.
    Position EditedEnd() const noexcept { return count == 0 ? 0 : stretches[count - 1].end; }
    std::span<const Stretch> Stretches() const noexcept { return {stretches.data(), count}; }

    void Forget() noexcept;
    // The text changed (positions before the change): removed bytes at
    // position made way for inserted ones, while styling stood at styledTo.
    // The values between the edit and styledTo were written since the older
    // ones past styledTo: the two passes meet there.
    void NoteEdit(Position styledTo, Position position, Position inserted, Position removed, bool joinsLines) noexcept;
    // The run after a place where styling stands; empty (from == to) when
    // nothing is kept past it.
    Run RunAfter(Position at) const noexcept;
    // The run after the stretch that ends the given one; empty when that one
    // ends at the end.
    Run RunPast(const Run &run) const noexcept;
    // Styling stands at position, in a line that starts at lineStart: the
    // stretches before that line are behind it, and with nothing kept past
    // the position, nothing is.
    void StyledUpTo(Position position, Position lineStart) noexcept;
    // The values from position on were written over without what comes
    // before them: they are kept no longer.
    void CutAt(Position position) noexcept;
    // Whether the state and fold level a line holds are those kept for its
    // end: the end lies among the kept values and no stretch in the line took
    // a line end away.
    bool KeepsLineEnd(Position lineStart, Position nextLineStart) const noexcept;

private:
    // Debug builds: stretches in order, apart, within the end, no more than
    // the bound.
    void CheckInvariants() const noexcept;
    // Stretches that touch [position, position + removed] become one with
    // the edit's, those after it move along.
    void Absorb(Position position, Position inserted, Position removed, bool joinsLines) noexcept;
    void Bound() noexcept;
    // Stretches first .. last - 1 go.
    void Erase(std::size_t first, std::size_t last) noexcept;

    // One more than the bound: an edit adds a stretch before Bound merges.
    std::array<Stretch, maxStretches + 1> stretches{};
    std::size_t count = 0;
    Position end = 0;
};

} // namespace Tessera::Internal
