// The selection of one edit view: one or more ranges (one of them the main
// range), the corners of a rectangular selection, the selection mode and
// whether caret movement extends the selection. It knows nothing of the
// text: callers keep positions inside the document and on character
// boundaries.
//
// It also knows, while nothing has changed the ranges through a reference,
// whether they follow one another in index order, each ending at or before
// the next one's start, as Select All adds them. Then a range added after
// all of them overlaps none, so adding it visits none, and a look-up by
// position searches rather than visiting every range: selecting hundreds of
// thousands of matches, and painting them, costs in proportion to the
// matches and the painted text, not to their product.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "editor/selection/CaretRange.h"

namespace Tessera::Internal {

enum class SelectionMode : int {
    stream = 1,
    rectangle = 2,
    lines = 3,
    thin = 4,
};

// A run of range indices, [first, last).
struct RangeIndexSpan {
    std::size_t first = 0;
    std::size_t last = 0;
};

class SelectionSet {
public:
    SelectionSet();

    std::size_t RangeCount() const noexcept { return ranges.size(); }
    std::size_t MainIndex() const noexcept { return mainIndex; }
    // A range changed through the reference may break the order the set
    // knows of: it is learnt again when needed.
    CaretRange &RangeByIndex(std::size_t index) noexcept {
        order = RangeOrder::unknown;
        return ranges[index];
    }
    const CaretRange &RangeByIndexConst(std::size_t index) const noexcept { return ranges[index]; }
    CaretRange &PrimaryRange() noexcept {
        order = RangeOrder::unknown;
        return ranges[mainIndex];
    }
    const CaretRange &PrimaryRangeConst() const noexcept { return ranges[mainIndex]; }
    Position MainCaretPosition() const noexcept { return ranges[mainIndex].caret.position; }
    Position MainAnchorPosition() const noexcept { return ranges[mainIndex].anchor.position; }
    CaretRange &RectangularRange() noexcept { return rectangularRange; }
    const CaretRange &RectangularRangeConst() const noexcept { return rectangularRange; }
    SelectionMode Mode() const noexcept { return mode; }
    void SetMode(SelectionMode newMode) noexcept { mode = newMode; }
    bool InRectangleMode() const noexcept { return mode == SelectionMode::rectangle || mode == SelectionMode::thin; }
    bool ExtendOnMove() const noexcept { return extendOnMove; }
    bool AllRangesEmpty() const noexcept;
    SelectionSegment Limits() const noexcept;
    SelectionSegment LimitsForRectangularElseMain() const noexcept;
    VirtualPosition StartOfRectangularElseMain() const noexcept;
    VirtualPosition LastPosition() const noexcept;
    Position VirtualSpaceAt(Position position) const noexcept;
    int RangeKind(std::size_t index) const noexcept { return index == mainIndex ? 1 : 2; }
    int CharacterSelectionKind(Position position) const noexcept;
    // The kind (0, 1 or 2) and, through `index`, the range found.
    int SelectionKindBefore(Position position, std::size_t *index = nullptr) const noexcept;
    // A run of indices that holds every range whose positions reach into
    // start to end (both included; virtual space ignored), in index order:
    // a short run when the ranges follow one another, else all of them.
    RangeIndexSpan RangesMeeting(Position start, Position end) const noexcept;
    std::vector<const CaretRange *> RangesInOrder() const;
    // The ranges from the one that starts last to the one that starts first:
    // changing the text of one then never moves the text of those to come.
    std::vector<CaretRange *> RangesFromLast();
    std::string ToText() const;

    void SetMainIndex(std::size_t index) noexcept { mainIndex = index; }
    void SetExtendOnMove(bool on) noexcept { extendOnMove = on; }
    void SetSingleRange(const CaretRange &range);
    void KeepMainOnly();
    void AddRange(const CaretRange &range);
    void AppendRange(const CaretRange &range);
    void RemoveOverlaps(const CaretRange &range);
    void TrimOthersAgainst(std::size_t index, const CaretRange &range) noexcept;
    void DropRange(std::size_t index) noexcept;
    void RotateMain() noexcept;
    void TentativeRange(const CaretRange &range);
    void CommitTentative() noexcept;
    void DropDuplicateRanges() noexcept;
    void MovePositions(bool insertion, Position start, Position length) noexcept;
    void ResetToCaretAtStart();
    // Learns whether the ranges follow one another after changes made
    // through references (a visit of every range, once after such changes).
    // Call it where no reference into the ranges is held, as before a paint.
    void LearnOrder() noexcept;
    // Ranges visited by overlap removal, look-ups by position and learning
    // the order since the set was made: the measure of their cost.
    std::size_t RangesVisited() const noexcept { return rangesVisited; }
    // Builds the whole selection from its text form; on any failure the
    // selection is left as ResetToCaretAtStart makes it.
    void FromText(std::size_t length, const char *text) noexcept;

    // Debug-build check of the invariants.
    void CheckInvariants() const noexcept;

private:
    // ascending: each range, in index order, ends at or before the next one's
    // start; mixed: some do not; unknown: to be learnt.
    enum class RangeOrder : unsigned char {
        ascending,
        mixed,
        unknown
    };

    void RemoveRangeAt(std::size_t index) noexcept;
    void BuildFromText(std::size_t length, const char *text);
    bool Ascending() const noexcept { return order == RangeOrder::ascending; }
    bool LastEndsAtOrBefore(const CaretRange &range) const noexcept;
    bool OverlapsNoneAfterAll(const CaretRange &range) const noexcept;
    // With the ranges ascending: the index of the last range whose start
    // position is below (or, with `orAt`, at) the position; ranges.size()
    // when none is.
    std::size_t LastStartingBefore(Position position, bool orAt) const noexcept;

    // A deque grows without moving the ranges it holds: adding the
    // hundred-thousandth range costs what adding the first did, where an
    // array that doubles copies them all, into memory touched for the first
    // time, at once.
    std::deque<CaretRange> ranges;
    std::deque<CaretRange> savedRanges;
    CaretRange rectangularRange;
    std::size_t mainIndex = 0;
    bool extendOnMove = false;
    bool tentativeActive = false;
    SelectionMode mode = SelectionMode::stream;
    RangeOrder order = RangeOrder::ascending;
    mutable std::size_t rangesVisited = 0;
};

} // namespace Tessera::Internal
