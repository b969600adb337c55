/*
 * Default answers for a view model that supplies only its document and selection. The selection
 * queries share one path: SelectionsMeeting gives the indices to visit and SelectionRange fetches
 * each range. The default span covers all ranges, so a model may narrow it without changing
 * results, provided no range touching the asked positions is left out.
 */
#include "view/ViewModel.h"

#include <algorithm>

#include "document/TextDocument.h"
#include "document/lines/LineTextWithStyles.h"

namespace Tessera::Internal {

ViewSelectionRange ViewSelectionRange::ClipTo(ViewPosition start, ViewPosition end) const noexcept {
    const ViewPosition s = std::max(Start(), start);
    const ViewPosition e = std::min(End(), end);
    // Strictly less, so ranges that merely touch give an empty but valid range.
    if (e < s)
        return {{}, {}};
    // The caret lands on the later end whatever the original direction: caret 3, anchor 9 clipped
    // to 5..20 gives caret 9, anchor 5.
    return {e, s};
}

SelectionIndexSpan ViewModel::SelectionsMeeting(Position, Position) const {
    return SelectionIndexSpan{0, SelectionCount()};
}

int ViewModel::CharacterSelectionKind(Position position) const {
    const SelectionIndexSpan meeting = SelectionsMeeting(position, position);
    for (int i = meeting.first; i < meeting.last; i++) {
        if (SelectionRange(i).CoversCharacter(position))
            return RangeKind(i);
    }
    return selectionNone;
}

int ViewModel::LineEndSelectionKind(Line line) {
    const Position end = Document().EndOfLine(line);
    const SelectionIndexSpan meeting = SelectionsMeeting(end, end);
    for (int i = meeting.first; i < meeting.last; i++) {
        const ViewSelectionRange range = SelectionRange(i);
        // The range must run past the line end: with the end at 10, a selection from 4 to 10 does
        // not count, 4 to 11 does.
        if (range.Start().position <= end && range.End().position > end)
            return RangeKind(i);
    }
    return selectionNone;
}

Position ViewModel::VirtualSpaceAfterLineEnd(Line line) {
    const Position end = Document().EndOfLine(line);
    Position space = 0;
    const SelectionIndexSpan meeting = SelectionsMeeting(end, end);
    for (int i = meeting.first; i < meeting.last; i++) {
        const ViewSelectionRange range = SelectionRange(i);
        // Either end of a range may stand in virtual space; the largest amount wins, 0 if there is
        // none.
        for (const ViewPosition &p : {range.caret, range.anchor})
            if (p.position == end)
                space = std::max(space, p.virtualSpace);
    }
    return space;
}

std::uint32_t ViewModel::LineMarkerMask(Line line) {
    return Document().MarkerMaskOfLine(line, false);
}

const char *ViewModel::TextAfterFold(Line, bool) {
    return nullptr;
}

int ViewModel::TabWidthInCharacters() {
    return Document().TabWidth();
}

} // namespace Tessera::Internal
