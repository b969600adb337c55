// Marker sets per line, moving and merging with their lines.
#include "document/lines/MarkerData.h"

#include <algorithm>

namespace Tessera::Internal {

void MarkerData::Reset() {
    markers.EraseRange(0, markers.Length());
}

void MarkerData::LineInserted(Line line) {
    LinesInserted(line, 1);
}

// New lines start without a set, unlike line states, which are copied. A line equal to the length
// appends; an inactive store stays inactive.
void MarkerData::LinesInserted(Line line, Line count) {
    if (!HasData() || count <= 0 || line < 0 || line > markers.Length())
        return;
    markers.InsertFill(line, count, nullptr);
}

void MarkerData::LineRemoved(Line line) {
    if (!HasData() || line < 0 || line >= markers.Length())
        return;
    if (line > 0) {
        MarkerHandleSet *removed = markers.ElementAt(line);
        if (removed && !removed->Empty()) {
            if (!markers.ElementAt(line - 1))
                markers.SetElementAt(line - 1, std::make_unique<MarkerHandleSet>());
            // The nodes move over and keep their handles; this has to come before EraseRange,
            // which destroys the removed line's set.
            markers.ElementAt(line - 1)->CombineWith(*removed);
        }
    }
    markers.EraseRange(line, 1);
}

// The first call sizes the store to lineCount. Handles start at 1, and Reset does not restart the
// counter, so one from before a Reset is not handed out again right after it.
int MarkerData::AddMarker(Line line, int number, Line lineCount) {
    if (!HasData() && lineCount > 0)
        markers.InsertFill(0, lineCount, nullptr);
    if (line < 0 || line >= markers.Length())
        return -1;
    if (!markers.ElementAt(line))
        markers.SetElementAt(line, std::make_unique<MarkerHandleSet>());
    handleCounter++;
    markers.ElementAt(line)->InsertHandle(handleCounter, number);
    return handleCounter;
}

unsigned int MarkerData::MarkMaskOfLine(Line line) const noexcept {
    const MarkerHandleSet *set = markers.ElementAt(line);
    return set ? set->MarkMask() : 0;
}

// Starts at line itself, taking a negative one as 0; a zero mask matches nothing and gives -1.
Line MarkerData::NextLineWithMask(Line line, unsigned int mask) const noexcept {
    for (Line candidate = std::max<Line>(line, 0); candidate < markers.Length(); candidate++) {
        if (MarkMaskOfLine(candidate) & mask)
            return candidate;
    }
    return -1;
}

// Handles have no index, so this walks the lines and their lists until one matches.
Line MarkerData::LineOfHandle(int handle) const noexcept {
    for (Line line = 0; line < markers.Length(); line++) {
        const MarkerHandleSet *set = markers.ElementAt(line);
        if (set && set->ContainsHandle(handle))
            return line;
    }
    return -1;
}

int MarkerData::HandleOnLine(Line line, int which) const noexcept {
    const MarkerHandleSet *set = markers.ElementAt(line);
    return set ? set->HandleAt(which) : -1;
}

int MarkerData::NumberOnLine(Line line, int which) const noexcept {
    const MarkerHandleSet *set = markers.ElementAt(line);
    return set ? set->NumberAt(which) : -1;
}

bool MarkerData::DeleteMarker(Line line, int number, bool all) {
    MarkerHandleSet *set = markers.ElementAt(line);
    if (!set)
        return false;
    // A negative number drops the whole set, whatever all says.
    if (number < 0) {
        markers.SetElementAt(line, nullptr);
        return true;
    }
    const bool removed = set->RemoveNumber(number, all);
    // A set left empty is released, so that a line without markers goes back to holding none; set
    // must not be used after that.
    if (set->Empty())
        markers.SetElementAt(line, nullptr);
    return removed;
}

void MarkerData::DeleteHandle(int handle) {
    const Line line = LineOfHandle(handle);
    if (line < 0)
        return;
    MarkerHandleSet *set = markers.ElementAt(line);
    set->RemoveHandle(handle);
    if (set->Empty())
        markers.SetElementAt(line, nullptr);
}

} // namespace Tessera::Internal
