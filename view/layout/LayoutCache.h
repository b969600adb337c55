// Keeps laid-out lines between paints and queries, so that a line whose text
// and styles have not changed is not measured again. Its caching level decides
// how many it keeps: the caret line and one other, the lines near the screen,
// or every document line. At the two lowest levels it also keeps the layouts
// the last paint drew on each row of the window, so that painting a window
// whose lines have not changed measures nothing again. The layouts of long
// lines, laid out a window at a time, are kept apart from all of these: each
// holds an index of its whole line that is not made again for every window.
#pragma once

#include <limits>
#include <memory>
#include <vector>

#include "view/layout/LaidOutLine.h"

namespace Tessera::Internal {

using SharedLayout = std::shared_ptr<LaidOutLine>;

// What a wrapping pass's worker needs to decide whether the cache keeps a line.
struct LayoutCacheQuery {
    Line caretLine = 0;
    Line topLine = 0;
    Line linesOnScreen = 0;
    Line linesInDocument = 0;
    int styleClock = 0;
    int cachingLevel = 0;

    bool KeepsLine(Line line) const noexcept;
};

enum LayoutCacheLevel : int {
    cacheNone = 0,
    cacheCaret = 1,
    cachePage = 2,
    cacheDocument = 3,
};

class LayoutCache {
public:
    LayoutCache() = default;
    LayoutCache(const LayoutCache &) = delete;
    LayoutCache &operator=(const LayoutCache &) = delete;

    void SetCachingLevel(int level_);
    int CachingLevel() const noexcept { return level; }
    void ReleaseAll();
    void Invalidate(int validity);
    void Resize(Line linesOnScreen, Line linesInDocument);
    // A line of more than windowedFrom bytes (maxCharacters: the line end
    // included) gets a long line's layout.
    SharedLayout Retrieve(Line line, Line caretLine, int maxCharacters, int styleClock_, Line linesOnScreen,
                          Line linesInDocument, Line topLine,
                          Position windowedFrom = std::numeric_limits<Position>::max());
    std::size_t SlotCount() const noexcept { return slots.size(); }
    const SharedLayout &Slot(std::size_t index) const noexcept { return slots[index]; }
    // Painting hands over the layout it drew on a row of the window (0 = the
    // top row); kept only at the levels that keep no screen of their own.
    void KeepPainted(std::size_t row, const SharedLayout &layout);
    // Lines were inserted (count > 0) or removed (count < 0) at a line: at
    // the levels that keep painted rows, the layouts of the lines after it
    // follow their text (checked against it before use) and those of removed
    // lines are dropped, so that painting the lines an edit moved does not
    // lay them out again.
    void LinesInsertedOrRemoved(Line line, Line count);
    std::size_t PaintedCount() const noexcept { return painted.size(); }
    // Editing told to the long lines' layouts: text changed in a line
    // (removed bytes at offset made way for inserted ones; a change of the
    // line count takes the layout of the line it happened in away).
    void NoteTextChange(Line line, int offset, int removed, int inserted, Line linesAdded);
    // The long lines' layouts, the most recently used last.
    const std::vector<SharedLayout> &LongLines() const noexcept { return longLines; }
    static constexpr std::size_t keptLongLines = 16;

private:
    SharedLayout *FindPainted(Line line, int maxCharacters) noexcept;
    SharedLayout RetrieveLong(Line line);
    void DropLong(Line line) noexcept;

    std::vector<SharedLayout> slots;
    std::vector<SharedLayout> painted; // by window row, levels 0 and 1 only
    std::vector<SharedLayout> longLines;
    int caretSlot = -1;
    int level = cacheNone;
    int validityCeiling = validityInvalid;
    int styleClock = -1;
};

} // namespace Tessera::Internal
