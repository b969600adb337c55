// The selection of one edit view: one or more ranges (one of them the main
// range), the corners of a rectangular selection, the selection mode and
// whether caret movement extends the selection. It knows nothing of the
// text: callers keep positions inside the document and on character
// boundaries.
#pragma once

#include <cstddef>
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

class SelectionSet {
public:
    SelectionSet();

    std::size_t RangeCount() const noexcept { return ranges.size(); }
    std::size_t MainIndex() const noexcept { return mainIndex; }
    CaretRange &RangeByIndex(std::size_t index) noexcept { return ranges[index]; }
    const CaretRange &RangeByIndexConst(std::size_t index) const noexcept { return ranges[index]; }
    CaretRange &PrimaryRange() noexcept { return ranges[mainIndex]; }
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
    // Builds the whole selection from its text form; on any failure the
    // selection is left as ResetToCaretAtStart makes it.
    void FromText(std::size_t length, const char *text) noexcept;

    // Debug-build check of the invariants.
    void CheckInvariants() const noexcept;

private:
    void RemoveRangeAt(std::size_t index) noexcept;
    void BuildFromText(std::size_t length, const char *text);

    std::vector<CaretRange> ranges;
    std::vector<CaretRange> savedRanges;
    CaretRange rectangularRange;
    std::size_t mainIndex = 0;
    bool extendOnMove = false;
    bool tentativeActive = false;
    SelectionMode mode = SelectionMode::stream;
};

} // namespace Tessera::Internal
