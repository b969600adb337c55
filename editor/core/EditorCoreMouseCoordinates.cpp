// What the mouse handling asks of a point (margin, hotspot, hover indicator,
// selection under it); the conversions between points and positions belong
// to the scrolling code.
#include <algorithm>
#include <cmath>

#include "document/TextDocument.h"
#include "document/storage/DecorationSet.h"
#include "editor/core/EditorCore.h"

namespace Tessera::Internal {

namespace {

using namespace Tessera;

// Indicators the decorations can hold.
constexpr int indicatorCount = 44;

} // namespace

Line EditorCore::DocumentLineAtY(double y) const {
    const int lineHeight = std::max(view->LineHeight(), 1);
    const Line last = std::max<Line>(displayLines->DisplayLineCount().Value() - 1, 0);
    const Line displayLine = std::clamp<Line>(topLine.Value() + static_cast<Line>(std::floor(y / lineHeight)), 0, last);
    return displayLines->DocumentLineAt(DisplayLine(displayLine));
}

// Returns the index of the range under the point, or -1. Ranges covering the character there are
// looked for first, so they win over an empty range nearby.
std::ptrdiff_t EditorCore::SelectionRangeAtPoint(PointD point) {
    const VirtualPosition under = VirtualPositionFromPoint(point, true, true, true);
    for (std::size_t i = 0; i < selection.RangeCount(); i++) {
        if (under.position >= 0 && selection.RangeByIndexConst(i).CoversVirtualCharacter(under))
            return static_cast<std::ptrdiff_t>(i);
    }
    // The second pass is for empty ranges, which match when their caret, virtual space included,
    // is exactly the nearest position.
    const VirtualPosition nearest = VirtualPositionFromPoint(point, true, false, true);
    for (std::size_t i = 0; i < selection.RangeCount(); i++) {
        const CaretRange &range = selection.RangeByIndexConst(i);
        if (nearest.position >= 0 && range.Empty() && range.caret == nearest)
            return static_cast<std::ptrdiff_t>(i);
    }
    return -1;
}

// ---- Questions about a point. ----

bool EditorCore::PointInMarginArea(PointD point) const {
    const int margins = view->LeftMarginsWidth();
    if (margins <= 0)
        return false;
    const RectangleD client = ClientArea();
    // Adding 1 requires the whole pixel to lie inside: with the text starting at 40 and a left
    // text margin of 2, an x of 37 is in the margin area and 37.5 is not.
    return point.x >= client.left && point.x + 1 <= view->TextStart() - view->LeftTextMargin() &&
           point.y >= client.top && point.y + 1 <= client.bottom;
}

int EditorCore::MarginCursorAt(double x) const {
    const int margin = view->MarginAtX(x);
    return margin >= 0 ? view->MarginCursor(margin) : cursorReverseArrow;
}

bool EditorCore::HotspotAtPoint(PointD point) {
    const Position under = PositionFromPoint(point, true, true);
    // The end of the text is a valid position but has no character, and so no style to ask about.
    if (under < 0 || under >= document->Length())
        return false;
    return view->StyleIsHotspot(document->StyleAtPosition(under));
}

// A point slightly outside a selection can still resolve to its first or last position. The x of
// that position settles it: if a range starts at x 100, a mouse at 97 may resolve to the start but
// is not over the selection.
bool EditorCore::PointOverSelection(PointD point) {
    const VirtualPosition under = VirtualPositionFromPoint(point, false, true, true);
    const PointD underPoint = PointFromVirtualPosition(under, 0);
    for (std::size_t i = 0; i < selection.RangeCount(); i++) {
        const CaretRange &range = selection.RangeByIndexConst(i);
        if (!range.Contains(under))
            continue;
        const bool beforeStart = under == range.Start() && point.x < underPoint.x;
        const bool afterEnd = under == range.End() && point.x > underPoint.x;
        if (!beforeStart && !afterEnd)
            return true;
    }
    return false;
}

void EditorCore::SetHotSpotRange(PointD point) {
    const Position under = PositionFromPoint(point, true, true);
    Position start = 0;
    Position end = 0;
    if (under >= 0) {
        // The range is the run of text in the style under the mouse, kept within one line when
        // hotspotSingleLine is set.
        start = document->SameStyleExtent(under, -1, hotspotSingleLine);
        end = document->SameStyleExtent(under, 1, hotspotSingleLine);
        // The backward walk never looks at the first character of the
        // text, so a run reaching it ends one short.
        start = std::min(start, under);
        const int style = document->StyleAtPosition(under);
        // A start of 1 is therefore ambiguous, and the first character is checked separately. It
        // joins the run if it has the same style, unless runs are limited to a line and it is a
        // line end.
        if (start == 1 && document->StyleAtPosition(0) == style && !(hotspotSingleLine && document->IsLineEnd(0)))
            start = 0;
    }
    // Mouse moves within one hotspot end here without repainting.
    if (start == hotspotStart && end == hotspotEnd)
        return;
    // The old range is repainted to lose its highlight and the new one to gain it, so this must
    // come before the fields are overwritten. Equal bounds mean no range.
    if (!wholeWindowInvalidated) {
        if (hotspotStart != hotspotEnd)
            InvalidateRange(hotspotStart, hotspotEnd);
        if (start != end)
            InvalidateRange(start, end);
    }
    hotspotStart = start;
    hotspotEnd = end;
}

void EditorCore::ClearHotSpotRange() {
    if (hotspotStart == hotspotEnd)
        return;
    // Uses the old bounds, so it has to precede the reset.
    InvalidateRangeUnlessRedrawingAll(hotspotStart, hotspotEnd);
    hotspotStart = hotspotEnd = 0;
}

// Stores the position if an indicator with a hover style has a value there, and InvalidPosition
// otherwise. The search stops at the first match, and only a changed position repaints the view.
void EditorCore::SetHoverIndicatorPosition(Position position) {
    if (!view->HasHoverIndicators())
        return;
    Position shown = InvalidPosition;
    if (position >= 0) {
        const DecorationSet &decorations = document->Decorations();
        for (int indicator = 0; indicator < indicatorCount && shown < 0; indicator++) {
            if (view->IndicatorHasHoverStyle(indicator) && decorations.ValueOfIndicatorAt(indicator, position) != 0)
                shown = position;
        }
    }
    if (shown != hoverIndicatorPosition) {
        hoverIndicatorPosition = shown;
        RepaintAll();
    }
}

// Without hover styles the position lookup is skipped, and the stored position is cleared without
// a repaint.
void EditorCore::SetHoverIndicatorPoint(PointD point) {
    if (view->HasHoverIndicators())
        SetHoverIndicatorPosition(PositionFromPoint(point, true, true));
    else
        hoverIndicatorPosition = InvalidPosition;
}

} // namespace Tessera::Internal
