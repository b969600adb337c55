// The editor's side of an input-method composition: clearing the selection
// before the composition is typed, marking the composed characters with the
// indicator of their conversion state and placing the carets inside them.
#include <algorithm>
#include <vector>

#include "document/TextDocument.h"
#include "document/storage/DecorationSet.h"
#include "editor/core/EditorFront.h"
#include "editor/core/UndoGroupScope.h"

namespace Tessera::Internal {

namespace {

// The indicators an input method may mark text with; 0-7 belong to lexers.
constexpr int firstCompositionIndicator = 8;
constexpr int lastCompositionIndicator = 43;

} // namespace

void EditorCore::ClearSelectionForComposition() {
    const UndoGroupScope group(*document, true);
    for (CaretRange *range : selection.RangesFromLast()) {
        if (!range->Empty() && RangeIsProtected(range->Start().position, range->End().position))
            continue;
        ClearRangeText(*range);
        const VirtualPosition start = range->Start();
        const Position at = RealiseVirtualSpace(start.position, start.virtualSpace);
        *range = CaretRange(VirtualPosition(at));
    }
    ThinRectangularRange();
    selection.DropDuplicateRanges();
}

void EditorFront::CollapseRangesToOffset(Position offset) {
    InvalidateSelectionChange();
    const Position length = document->Length();
    for (std::size_t i = 0; i < selection.RangeCount(); i++) {
        CaretRange &range = selection.RangeByIndex(i);
        const Position at = std::clamp<Position>(range.Start().position + offset, 0, length);
        range = CaretRange(VirtualPosition(at));
    }
    InvalidateSelectionChange();
}

void EditorFront::MarkCompositionIndicator(int indicator, Position length) {
    if (indicator < firstCompositionIndicator || indicator > lastCompositionIndicator || length <= 0)
        return;
    DecorationSet &decorations = document->Decorations();
    const int previous = decorations.SelectedIndicator();
    document->SelectIndicator(indicator);
    for (std::size_t i = 0; i < selection.RangeCount(); i++) {
        const Position end = selection.RangeByIndexConst(i).Start().position;
        const Position start = std::max<Position>(end - length, 0);
        document->FillIndicatorRange(start, 1, end - start);
    }
    document->SelectIndicator(previous);
}

} // namespace Tessera::Internal
