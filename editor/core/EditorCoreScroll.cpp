// Scrolling: the top line and its limit, the horizontal offset, the scroll
// bars, the caret policies that decide how far to scroll to keep the caret
// (or a range) in view, and the conversions between positions and points.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "document/TextDocument.h"
#include "document/lexing/FoldLevel.h"
#include "editor/core/EditorCore.h"

namespace Tessera::Internal {

namespace {

// ScrollToTopLine moves the picture already drawn for a distance of up to this many lines; at 11
// lines it repaints everything instead.
constexpr int linesShiftedAtMost = 10;
// The caret stays this many pixels inside the text area horizontally.
constexpr int horizontalEdgeGap = 2;

// Points come from callers as well as from the window: one far outside any
// text is held at the ends of int rather than converted past them.
int Truncated(double value) {
    // The clamp has to come before the cast, because converting a double outside the range of int
    // is undefined. Fractions are dropped towards zero, so 3.9 gives 3 and -3.9 gives -3, while
    // 1e12 is held at the largest int.
    return static_cast<int>(std::clamp(std::trunc(value), static_cast<double>(std::numeric_limits<int>::min()),
                                       static_cast<double>(std::numeric_limits<int>::max())));
}

} // namespace

// The limit depends on how many lines must stay on the page at the furthest scroll. With 100
// display lines and a page of 30, the default keeps 1 line and gives 99, mode 1 keeps 30 and gives
// 70, mode 2 gives 85, mode 3 gives 80 and mode 4, which keeps 22, gives 78.
DisplayLine EditorCore::MaxTopLine() const {
    const Line lines = displayLines->DisplayLineCount().Value();
    const Line page = VisibleLineCount();
    Line kept = 1;
    switch (scrollPastEndMode) {
    case 1:
        kept = page;
        break;
    case 2:
        kept = page / 2;
        break;
    case 3:
        kept = 2 * page / 3;
        break;
    case 4:
        kept = 3 * page / 4;
        break;
    default:
        break;
    }
    // A text with fewer lines than have to be kept would give a negative limit; it simply cannot
    // scroll.
    return DisplayLine(std::max<Line>(lines - kept, 0));
}

// Any line may be asked for, since the request is clamped here. SetXYScroll differs: it takes its
// top line as given, so its callers have to respect MaxTopLine themselves.
void EditorCore::ScrollToTopLine(DisplayLine line, bool moveThumb) {
    const DisplayLine wanted(std::clamp<Line>(line.Value(), 0, MaxTopLine().Value()));
    if (wanted == topLine)
        return;
    const Line linesToMove = topLine.Value() - wanted.Value();
    // Shifting reuses what is on the screen, so it is chosen only for a short distance and only
    // while paintState is 0.
    const bool shift = std::abs(linesToMove) <= linesShiftedAtMost && paintState == 0;
    // The flag stands while the top line changes and the new area is styled, and it is cleared
    // once the shift or repaint has been asked for. An early return added in between would leave
    // it set.
    willRedrawAll = !shift;
    SetTopLine(wanted);
    StyleAreaBounded(ClientArea(), true);
    if (shift)
        ShiftTextByLines(linesToMove);
    else
        RepaintAll();
    willRedrawAll = false;
    if (moveThumb)
        UpdateVerticalScrollPosition();
}

// Applies a position such as the one XYScrollToMakeVisible works out. Only the horizontal offset
// is clamped here. Both parts are compared with the current state first, so a request that changes
// nothing causes no repaint and sets no update flag.
void EditorCore::SetXYScroll(ScrollPosition position) {
    // A caret far along a very long line (or past a hostile scroll width)
    // asks for more: the offset keeps its limit.
    position.xOffset = std::clamp(position.xOffset, 0, largestHorizontalOffset);
    const bool topChanged = position.topLine != topLine.Value();
    const bool xChanged = position.xOffset != xOffset;
    if (!topChanged && !xChanged)
        return;
    if (topChanged) {
        SetTopLine(DisplayLine(position.topLine));
        UpdateVerticalScrollPosition();
    }
    if (xChanged) {
        pendingUpdateFlags |= static_cast<int>(UPDATE_HORIZONTAL_SCROLL);
        xOffset = position.xOffset;
        // The right edge of the visible text in document pixels: an offset of 500 with a text area
        // 800 wide reaches 1300. If scrollWidth was 1000 it grows to 1300, so that the scroll
        // width covers what is now shown.
        const int reach = xOffset + Truncated(TextArea().Width());
        if (xOffset > 0 && horizontalScrollBarVisible && reach > scrollWidth) {
            scrollWidth = reach;
            // The bars are updated with the wider scrollWidth before the horizontal position is
            // set below.
            UpdateScrollBars();
        }
        UpdateHorizontalScrollPosition();
    }
    RepaintAll();
    PlaceSystemCaret();
}

// Works out where to scroll and leaves applying it to SetXYScroll. The vertical and horizontal
// parts are independent, and a part whose option bit is missing keeps its current value. Points
// are measured under the present scroll, so each part converts them back to display lines or
// document pixels before choosing.
ScrollPosition EditorCore::XYScrollToMakeVisible(VirtualPosition caret, VirtualPosition anchor, int options,
                                                 const CaretPolicies &policies) {
    ScrollPosition result{xOffset, topLine.Value()};
    const RectangleD rc = TextArea();
    // Written as negated comparisons so that a size that is not a number also returns here, as an
    // empty area does.
    if (!(rc.Height() > 0) || !(rc.Width() > 0))
        return result;
    const PointD pt = PointFromVirtualPosition(caret, 0);
    const bool isRange = caret != anchor;
    const PointD ptAnchor = isRange ? PointFromVirtualPosition(anchor, 0) : pt;
    // Held at 1 or more because it is a divisor below.
    const int lineHeight = std::max(view->LineHeight(), 1);
    const bool useMargins = (options & visibleUseMargins) != 0;

    const bool yStrict = (policies.yPolicy & caretPolicyStrict) != 0;
    // A caret line cut off at the bottom counts as out of view: with a line height of 20 and a
    // bottom edge at 600, a caret at y 590 needs scrolling. The strict policy goes in even when
    // the caret is fully visible, since it may still be inside a margin.
    if ((options & visibleVertical) && (pt.y + lineHeight - 1 >= rc.bottom || pt.y < rc.top || yStrict)) {
        // Floor, not truncation, keeps points above the text area on earlier lines: 5 pixels above
        // the top with a line height of 20 is row -1, where truncation would give row 0 and hide
        // the need to scroll.
        const Line caretLine = topLine.Value() + static_cast<Line>(std::floor((pt.y - rc.top) / lineHeight));
        const Line page = static_cast<Line>(ClientArea().Height()) / lineHeight;
        // Largest distance from an edge that the policies may ask for. A page of 30 gives 14, and
        // even a page of one line gives 1.
        const Line half = std::max<Line>(page - 1, 2) / 2;
        const bool slop = (policies.yPolicy & caretPolicySlop) != 0;
        const bool even = (policies.yPolicy & caretPolicyEven) != 0;
        const bool jumps = (policies.yPolicy & caretPolicyJumps) != 0;
        const Line top = topLine.Value();
        Line wanted = top;
        if (slop && !yStrict) {
            const Line moveBy = std::max<Line>(static_cast<Line>(policies.ySlop) * (jumps ? 3 : 1), 1);
            const Line moveTop = std::min(moveBy, half);
            const Line moveBottom = even ? moveTop : page - moveTop - 1;
            if (top > caretLine)
                wanted = caretLine - moveTop;
            else if (caretLine >= top + page)
                wanted = caretLine - page + moveBottom + 1;
        } else if (slop) {
            // Strict slop keeps the caret out of margins at the top and bottom. The margins say
            // when to scroll and the move values say how far, which is why both are kept: with
            // even and jumps, a margin of 3 lines still triggers the scroll but the caret is moved
            // 9 lines from the edge.
            const Line marginTop = useMargins ? std::min<Line>(std::max(policies.ySlop, 1), half) : 0;
            Line marginBottom = marginTop;
            Line moveTop = marginTop;
            Line moveBottom = marginTop;
            if (even) {
                if (jumps)
                    moveTop = moveBottom = std::min<Line>(std::max(3 * policies.ySlop, 1), half);
            } else if (useMargins) {
                // Without even, the two margins leave a single row free: on a page of 30 with a
                // top margin of 3 the bottom margin is 26, so a caret on any row but 3 scrolls
                // until it is on row 3.
                moveBottom = marginBottom = page - marginTop - 1;
            } else {
                // With no margins a caret below the page is brought to the very top: the sum below
                // then reduces to caretLine.
                moveBottom = page - 1;
                marginBottom = 0;
            }
            if (caretLine < top + marginTop)
                wanted = caretLine - moveTop;
            else if (caretLine > top + page - 1 - marginBottom)
                wanted = caretLine - page + moveBottom + 1;
        } else if (yStrict || jumps) {
            wanted = even ? caretLine - half : caretLine;
        } else {
            if (top > caretLine)
                wanted = caretLine;
            else if (caretLine >= top + page)
                wanted = even ? caretLine - page + 1 : caretLine;
        }
        if (isRange) {
            const Line anchorLine = topLine.Value() + static_cast<Line>(std::floor((ptAnchor.y - rc.top) / lineHeight));
            // Both ends fit when they can; otherwise the caret's end shows,
            // with as much of the range as the page holds.
            if (caretLine > anchorLine)
                wanted = std::max(caretLine - page + 1, std::min(wanted, anchorLine));
            else
                wanted = std::min(caretLine, std::max(wanted, anchorLine - page + 1));
        }
        result.topLine = std::clamp<Line>(wanted, 0, MaxTopLine().Value());
    }

    if ((options & visibleHorizontal) && !IsWrapping()) {
        const int width = Truncated(rc.Width());
        const int half = std::max(width - 4, 4) / 2;
        // A point further along than any offset reaches scrolls to the
        // offset's limit all the same; held within twice that limit, the
        // sums below stay inside int.
        const int reach = 2 * largestHorizontalOffset;
        const int x = std::clamp(Truncated(pt.x), -reach, reach);
        const int left = Truncated(rc.left);
        const int right = Truncated(rc.right);
        const bool slop = (policies.xPolicy & caretPolicySlop) != 0;
        const bool strict = (policies.xPolicy & caretPolicyStrict) != 0;
        const bool even = (policies.xPolicy & caretPolicyEven) != 0;
        const bool jumps = (policies.xPolicy & caretPolicyJumps) != 0;
        int offset = xOffset;
        // Strict slop horizontally. Unless margins are asked for, both are just the small edge
        // gap.
        if (slop && strict) {
            int marginLeft = horizontalEdgeGap;
            int marginRight = horizontalEdgeGap;
            if (useMargins) {
                const int m = std::min(std::max(policies.xSlop, 2), half);
                marginRight = m;
                // Without even, the margins leave a band 4 pixels wide near the right: in a width
                // of 800 with xSlop 50, the left margin is 746 and the right margin begins at 750.
                marginLeft = even ? m : width - m - 4;
            }
            if (even && jumps) {
                // Jumps replaces the exact distance by three times the slop, at most half the
                // width. If that falls short, the check on documentX below finishes the move.
                const int jump = std::min(std::max(3 * policies.xSlop, 1), half);
                if (x < left + marginLeft)
                    offset -= jump;
                else if (x >= right - marginRight)
                    offset += jump;
            } else if (x < left + marginLeft) {
                offset -= left + marginLeft - x;
            } else if (x >= right - marginRight) {
                // Moves the caret to the last pixel before the margin: with the right edge at 800,
                // a margin of 50 and x at 760, the offset grows by 11 and the caret is seen at
                // 749.
                offset += x - (right - marginRight) + 1;
            }
        } else if (slop) {
            // Without strict, only a caret outside the area scrolls. Going left without even moves
            // nearly a whole width, 746 pixels for a width of 800 and a slop of 50.
            const int move = std::min(std::max(policies.xSlop * (jumps ? 3 : 1), 1), half);
            if (x < left)
                offset -= even ? move : width - move - 4;
            else if (x >= right)
                offset += move;
        } else if (strict || (jumps && (x < left || x >= right))) {
            // Even centres the caret; otherwise it goes to the last pixel at the right. Strict
            // does this on each call, jumps only when the caret is outside.
            offset += even ? x - (left + half) : x + 1 - right;
        } else if (x < left) {
            if (even)
                offset -= left - x;
            else
                offset += x - right + 1;
        } else if (x >= right) {
            offset += x - right + 1;
        }
        // The caret's place in the document does not depend on the offset chosen, so it can check
        // that choice. From offset 1000 with x at -500, a move of 50 gives 950, but the caret is
        // at 500: with the left edge at 0 the offset becomes 498.
        const int documentX = x + xOffset;
        if (left + offset > documentX) {
            offset = documentX - left - horizontalEdgeGap;
        } else if (documentX >= offset + right) {
            offset = documentX - right + horizontalEdgeGap;
            // A block caret covers a character's width, so the edge gap alone would cut it off.
            if (view->CaretNeedsBlockSpace())
                offset += Truncated(view->SpaceWidth());
        }
        if (isRange) {
            // The anchor is brought into view as far as the width allows. The outer max or min
            // below is the caret's, so the caret's end wins when both do not fit.
            const int anchorX = std::clamp(Truncated(ptAnchor.x), -reach, reach);
            if (x > anchorX)
                offset = std::max(std::min(offset, anchorX + xOffset - left - 1), x + xOffset - right + 1);
            else
                offset = std::min(std::max(offset, anchorX + xOffset - right + 1), x + xOffset - left - 1);
        }
        result.xOffset = std::max(offset, 0);
    }
    return result;
}

// A valid dropCaret takes the place of the main caret. Caret and anchor are passed as the same
// position, so the range handling in XYScrollToMakeVisible is skipped.
void EditorCore::ScrollCaretIntoView(bool useMargins, bool vertical, bool horizontal) {
    const VirtualPosition target = dropCaret.IsValid() ? dropCaret : selection.PrimaryRangeConst().caret;
    const int options =
        (useMargins ? visibleUseMargins : 0) | (vertical ? visibleVertical : 0) | (horizontal ? visibleHorizontal : 0);
    SetXYScroll(XYScrollToMakeVisible(target, target, options, caretPolicies));
}

// The opposite of ScrollCaretIntoView: the view stays and the caret moves to the nearest full row,
// first or last. A caret whose line is already in view is left alone.
void EditorCore::MoveCaretInsideView(bool ensureVisible) {
    const RectangleD rc = TextArea();
    const PointD pt = MainCaretPoint();
    const int lineHeight = std::max(view->LineHeight(), 1);
    Line row = 0;
    if (pt.y < rc.top)
        row = 0;
    else if (pt.y + lineHeight - 1 > rc.bottom)
        row = std::max<Line>(static_cast<Line>(ClientArea().Height()) / lineHeight - 1, 0);
    else
        return;
    // lastXChosen is measured in the document, so it is converted for the current horizontal
    // offset. Using it instead of the caret's present x keeps the chosen column across short
    // lines.
    const PointD target{WindowXOfDocumentX(lastXChosen), rc.top + static_cast<double>(row * lineHeight)};
    const bool withSpace = (virtualSpaceOptions & VIRTUAL_SPACE_USER_ACCESSIBLE) != 0;
    MovePositionTo(VirtualPositionFromPoint(target, false, false, withSpace), moveCollapse, ensureVisible);
}

// Brings the scroll ranges and the top line into line with the text. This and
// EnsureStylesRefreshed call each other; the stylesValid flag is what ends the recursion.
void EditorCore::UpdateScrollBars() {
    EnsureStylesRefreshed();
    const DisplayLine maxTop = MaxTopLine();
    const Line page = VisibleLineCount();
    // The range ends a page past the furthest top line: with a limit of 99 and a page of 30 it
    // ends at 128, so a thumb of one page can still reach position 99.
    const bool changed =
        SetScrollRanges(static_cast<int>(page + maxTop.Value() - 1), static_cast<int>(std::max<Line>(page, 0)));
    if (!changed && maxTop >= topLine)
        return;
    // Fewer display lines or a taller page can lower the limit below the present top line, which
    // then has to come back to it.
    if (maxTop < topLine) {
        SetTopLine(DisplayLine(std::min(maxTop.Value(), std::max<Line>(topLine.Value(), 0))));
        UpdateVerticalScrollPosition();
        RepaintAll();
    }
    if (!changed)
        return;
    if (!CancelCurrentPaint())
        RepaintAll();
}

void EditorCore::EnsureStylesRefreshed() {
    if (stylesValid)
        return;
    // Set before the work, not after it: UpdateScrollBars calls this method again and would
    // otherwise recurse without end.
    stylesValid = true;
    if (std::shared_ptr<DrawSurface> surface = CreateWindowSurface())
        view->RefreshSettings(*surface, document->TabWidth());
    UpdateScrollBars();
    SetRectangularRange();
}

// Gives null while there is no window. Callers have to test for that; the position and point
// conversions then count columns instead of measuring text.
std::shared_ptr<DrawSurface> EditorCore::CreateWindowSurface() {
    if (!mainWindow)
        return nullptr;
    return view->CreateMeasuringSurface(technology);
}

bool EditorCore::SurfaceHasFeature(int feature) {
    const std::shared_ptr<DrawSurface> surface = CreateWindowSurface();
    return surface && view->SurfaceSupports(*surface, feature);
}

// ---- Coordinates. ----

VirtualPosition EditorCore::VirtualPositionFromPoint(PointD point, bool canReturnInvalid, bool charPosition,
                                                     bool virtualSpace) {
    EnsureStylesRefreshed();
    const std::shared_ptr<DrawSurface> surface = CreateWindowSurface();
    const RectangleD rc = TextArea();
    if (canReturnInvalid) {
        const bool inside = point.x >= rc.left && point.x <= rc.right && point.y >= rc.top && point.y <= rc.bottom;
        // With canReturnInvalid, a point in the area but left of where the text starts is refused
        // too. Without it, points outside are still turned into some position.
        if (!inside || point.x < view->TextStart() || point.y < 0)
            return VirtualPosition(InvalidPosition, 0);
    }
    if (surface)
        return view->PositionFromPoint(surface.get(), point, canReturnInvalid, charPosition, virtualSpace, rc);
    // Without a window nothing is measured: every column counts one space.
    const int lineHeight = std::max(view->LineHeight(), 1);
    const DisplayLine row(std::max<Line>(topLine.Value() + static_cast<Line>(std::floor(point.y / lineHeight)), 0));
    if (row >= displayLines->DisplayLineCount())
        return canReturnInvalid ? VirtualPosition(InvalidPosition, 0) : VirtualPosition(document->Length(), 0);
    const int x = Truncated(DocumentXOfWindowX(std::trunc(point.x)));
    return PositionAtX(displayLines->DocumentLineAt(row), x, virtualSpace);
}

Position EditorCore::PositionFromPoint(PointD point, bool canReturnInvalid, bool charPosition) {
    return VirtualPositionFromPoint(point, canReturnInvalid, charPosition, false).position;
}

// The inverse of VirtualPositionFromPoint, in window coordinates. A position above the top line
// has a negative y when no window is there to measure, and subLineEnd then plays no part.
PointD EditorCore::PointFromVirtualPosition(VirtualPosition position, int subLineEnd) {
    EnsureStylesRefreshed();
    if (const std::shared_ptr<DrawSurface> surface = CreateWindowSurface())
        return view->PointOfPosition(surface.get(), position, topLine, subLineEnd, TextArea());
    if (!position.IsValid())
        return PointD{};
    const Line line = document->LineOfPosition(ClampToText(position.position));
    const Line row = displayLines->FirstDisplayLineOf(line).Value() - topLine.Value();
    return PointD{WindowXOfDocumentX(XOfPosition(position)), static_cast<double>(row * view->LineHeight())};
}

PointD EditorCore::PointFromPosition(Position position, int subLineEnd) {
    return PointFromVirtualPosition(VirtualPosition(position, 0), subLineEnd);
}

PointD EditorCore::MainCaretPoint() {
    return PointFromVirtualPosition(selection.PrimaryRangeConst().caret, 0);
}

// Falls back to the position given when there is no window or the view finds nothing, so the
// result is not the -1 used inside.
Position EditorCore::DisplayLineStartOrEnd(Position position, bool start) {
    EnsureStylesRefreshed();
    const std::shared_ptr<DrawSurface> surface = CreateWindowSurface();
    const Position found = surface ? view->DisplayLineStartOrEnd(surface.get(), position, start) : -1;
    return found < 0 ? position : found;
}

Position EditorCore::PositionFromLineX(Line line, int x) {
    if (line >= document->LineCount())
        return document->Length();
    EnsureStylesRefreshed();
    if (const std::shared_ptr<DrawSurface> surface = CreateWindowSurface())
        return view->PositionFromLineX(surface.get(), line, x).position;
    return PositionAtX(line, x, false).position;
}

// Gives 1, not 0, when there is no window or no text pointer.
int EditorCore::TextWidth(int style, const char *text) {
    EnsureStylesRefreshed();
    const std::shared_ptr<DrawSurface> surface = CreateWindowSurface();
    if (!surface || !text)
        return 1;
    return view->TextWidth(*surface, style, std::string_view(text, std::strlen(text)));
}

// The starting line itself counts. Lines not expanded but without the header flag are passed over,
// and the loop ends with -1 once NextCollapsedLine gives a negative line or one past the last.
Line EditorCore::ContractedFoldNext(Line line) const {
    const Line lines = document->LineCount();
    while (line >= 0 && line < lines) {
        if ((document->FoldLevelAt(line) & FoldLevelHeaderFlag) && !displayLines->IsExpanded(line))
            return line;
        line = displayLines->NextCollapsedLine(line + 1);
    }
    return -1;
}

} // namespace Tessera::Internal
