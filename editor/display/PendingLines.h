// A set of document lines that wait for work (wrapping), held as runs over
// the lines and kept in step as lines are inserted and removed, so that
// places far apart wait apart instead of as one range spanning both.
#pragma once

#include <cstdint>
#include <utility>

#include "document/basics/Positions.h"
#include "document/storage/RunList.h"

namespace Tessera::Internal {

class PendingLines {
public:
    // No line waits, over a document of one line.
    PendingLines();

    // No line waits, over a document of this many lines.
    void Reset(Line lineCount);
    // Lines inserted before line (they do not wait), or removed from it on.
    void LinesInserted(Line line, Line count);
    void LinesRemoved(Line line, Line count);

    // Lines start .. end - 1 wait (or no longer wait); lines past the
    // document's last are left out. True when that changed a line.
    bool Add(Line start, Line end);
    void Remove(Line start, Line end);
    void Clear();

    Line LineCount() const noexcept { return runs.TotalLength(); }
    bool Empty() const noexcept;
    // From the first line that waits to the end of the last run that starts
    // within joinGap lines of the run before, taken out of the set (lines in
    // between that do not wait too); {0, 0} when no line waits.
    std::pair<Line, Line> TakeFirst(Line joinGap);
    // From the first line that waits at or after start and before end to the
    // end of the last run of waiting lines that starts before end (lines in
    // between that do not wait too), taken out of the set; {0, 0} when no
    // line of that stretch waits.
    std::pair<Line, Line> TakeWithin(Line start, Line end);

    void CheckInvariants() const;

private:
    static constexpr std::uint8_t waits = 1;
    // The stretch start .. end - 1 cut to the document's lines.
    std::pair<Line, Line> Clamped(Line start, Line end) const noexcept;
    // The first run of waiting lines that ends after line, cut to start there;
    // {0, 0} when none.
    std::pair<Line, Line> RunFrom(Line line) const noexcept;
    // From the first line that waits at or after start (and before
    // firstBefore) to the end of the last run after it that starts before
    // joinBefore or within joinGap lines of the run before, taken out of the
    // set; {0, 0} when none.
    std::pair<Line, Line> Take(Line start, Line firstBefore, Line joinBefore, Line joinGap);

    RunList<std::uint8_t> runs;
};

} // namespace Tessera::Internal
