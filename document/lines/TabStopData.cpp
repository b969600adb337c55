// Tab stop lists per line.
#include "document/lines/TabStopData.h"

#include <algorithm>

namespace Tessera::Internal {

void TabStopData::Reset() {
    stops.EraseRange(0, stops.Length());
}

void TabStopData::LineInserted(Line line) {
    LinesInserted(line, 1);
}

// With 3 entries held, two lines inserted at 5 first pad the store to 5 entries, then add 2 empty
// ones. The new lines get no stops, and a store without entries stays that way.
void TabStopData::LinesInserted(Line line, Line count) {
    if (!HasData() || count <= 0 || line < 0)
        return;
    if (stops.Length() < line)
        stops.InsertFill(stops.Length(), line - stops.Length(), nullptr);
    stops.InsertFill(line, count, nullptr);
}

void TabStopData::LineRemoved(Line line) {
    if (line >= 0 && line < stops.Length())
        stops.EraseRange(line, 1);
}

bool TabStopData::InsertStop(Line line, int x) {
    if (line < 0)
        return false;
    if (stops.Length() < line + 1)
        stops.InsertFill(stops.Length(), line + 1 - stops.Length(), nullptr);
    if (!stops.ElementAt(line))
        stops.SetElementAt(line, std::make_unique<StopList>());
    StopList &list = *stops.ElementAt(line);
    // The list stays sorted and free of duplicates, as the search in StopAfter needs.
    const auto place = std::lower_bound(list.begin(), list.end(), x);
    if (place != list.end() && *place == x)
        return false;
    list.insert(place, x);
    return true;
}

// The list stays in place but empty, so a second call still returns true.
bool TabStopData::EmptyLine(Line line) noexcept {
    StopList *list = stops.ElementAt(line);
    if (!list)
        return false;
    list->clear();
    return true;
}

// Stops 20 and 40 give 40 for x 20 and 0 for x 40: a stop at x itself does not count.
int TabStopData::StopAfter(Line line, int x) const noexcept {
    const StopList *list = stops.ElementAt(line);
    if (!list)
        return 0;
    const auto after = std::upper_bound(list->begin(), list->end(), x);
    return after != list->end() ? *after : 0;
}

} // namespace Tessera::Internal
