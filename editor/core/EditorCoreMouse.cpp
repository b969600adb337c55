// The mouse gestures of the editor: a press places the caret or starts a
// selection by character, word or line (stream or rectangular, one or
// several ranges), may begin dragging the selection or click a margin;
// moves extend the selection and scroll while the mouse is captured; the
// release ends the gesture.
#include <algorithm>
#include <cmath>

#include "document/TextDocument.h"
#include "document/lexing/FoldLevel.h"
#include "editor/core/EditorCore.h"

namespace Tessera::Internal {

namespace {

using namespace Tessera;

// Turns presses, moves and releases into selection changes, drags and notifications.
// HandleButtonDown offers the press to the margins first, then sends it to DoubleClickCycle,
// MarginPress or TextPress, which choose selectionUnit, set the anchors and usually capture the
// mouse. While the capture lasts, HandleMouseMove extends the selection from those anchors by the
// same unit, and HandleButtonUp settles the final range and gives the capture up. dragState tells
// a press that may become a drag (1) from ordinary selecting (0), and a dropCaret at a valid
// position makes captured moves show a drop point instead of selecting.
constexpr int autoScrollTickCost = 100;
// Together these thin out captured moves. After a move is taken the counter stands at 200; the
// next move lowers it to 100 and is skipped, the one after lowers it to 0 and is taken, so every
// second move does the work.
constexpr int autoScrollTickWait = 200;

bool Held(int modifiers, int modifier) noexcept {
    return (modifiers & modifier) != 0;
}

} // namespace

// ---- Positions under the mouse. ----

// The insertion position under a point, in virtual space when the options
// allow it for the kind of selection, moved out of a multi-byte character
// toward the main caret.
VirtualPosition EditorCore::PositionUnderMouse(PointD point, bool rectangular) {
    const int needed = rectangular ? VIRTUAL_SPACE_RECTANGULAR : VIRTUAL_SPACE_USER_ACCESSIBLE;
    const VirtualPosition at = VirtualPositionFromPoint(point, false, false, (virtualSpaceOptions & needed) != 0);
    // A position before the main caret is moved forward and any other backward, so both come
    // closer to the caret.
    const int direction = at.position < MainCaretPosition() ? 1 : -1;
    const Position snapped = document->SnapOutsideCharacter(at.position, direction, true);
    // Virtual space is counted from the position that was hit. Once snapping has moved that
    // position the count no longer fits, so it is dropped.
    return VirtualPosition(snapped, snapped == at.position ? at.virtualSpace : 0);
}

// ---- Word and line selection. ----

void EditorCore::WordSelectionAt(Position reference) {
    // Start and end stay equal to the reference when neither branch applies, for example on an
    // empty line. The anchor word is then empty, but still a valid base for ExtendWordSelection.
    Position start = reference;
    Position end = reference;
    const Line line = document->LineOfPosition(reference);
    if (MainCaretPosition() >= originalAnchorPos && !document->IsLineEnd(reference)) {
        // When the selection runs forward, the character after the reference decides the word. The
        // backward walk therefore starts one character further on; started at the reference
        // itself, it would go by the character before it. In "one two" with reference 4, it walks
        // back from 5 to 4 and forward from 4 to 7.
        const Position after = document->SnapOutsideCharacter(reference + 1, 1, true);
        start = document->ExtendOverWordClass(after, -1, false);
        end = document->ExtendOverWordClass(reference, 1, false);
    } else if (reference > document->StartOfLine(line)) {
        // Reached when the selection runs backward or the reference is at a line end, where the
        // word before the reference is wanted. The end is walked from the start just found, so the
        // whole word is covered even if the reference lies inside it.
        start = document->ExtendOverWordClass(reference, -1, false);
        end = document->ExtendOverWordClass(start, 1, false);
    }
    // These two bounds hold the word first selected. ExtendWordSelection keeps it selected
    // whichever way the mouse goes, so they must be set before it is called below.
    wordSelectAnchorStart = start;
    wordSelectAnchorEnd = end;
    // HandleMouseMove compares against this position, so that small movements right after the
    // double click leave the word as it is.
    wordSelectInitialCaretPos = MainCaretPosition();
    ExtendWordSelection(selection.PrimaryRangeConst().caret);
}

// Grows the selection by whole words around the anchor word. The caret goes to the far edge of the
// word at the position, and the anchor to the opposite edge of the anchor word. In "one two three"
// with anchor word 4 to 7, position 9 gives caret 13 and anchor 4, while position 1 gives caret 0
// and anchor 7. Inside the anchor word the selection is that word alone, and originalAnchorPos
// decides which edge holds the caret.
void EditorCore::ExtendWordSelection(VirtualPosition position) {
    Position p = position.position;
    CaretRange range;
    if (p < wordSelectAnchorStart) {
        // At a line end the position is kept, because one step forward would judge the line end
        // instead of a character of this line.
        if (!document->IsLineEnd(p))
            p = document->ExtendOverWordClass(document->SnapOutsideCharacter(p + 1, 1, true), -1, false);
        range = CaretRange(VirtualPosition(p), VirtualPosition(wordSelectAnchorEnd));
    } else if (p > wordSelectAnchorEnd) {
        // At a line start, one step back would land in the previous line, so the position stays
        // where it is.
        if (p > document->StartOfLine(document->LineOfPosition(p)))
            p = document->ExtendOverWordClass(document->SnapOutsideCharacter(p - 1, -1, true), 1, false);
        range = CaretRange(VirtualPosition(p), VirtualPosition(wordSelectAnchorStart));
    } else if (p >= originalAnchorPos) {
        range = CaretRange(VirtualPosition(wordSelectAnchorEnd), VirtualPosition(wordSelectAnchorStart));
    } else {
        range = CaretRange(VirtualPosition(wordSelectAnchorStart), VirtualPosition(wordSelectAnchorEnd));
    }
    selection.RemoveOverlaps(range);
    SelectRangeVirtual(range.caret, range.anchor);
}

// Widens both ends to line boundaries: the earlier end goes to the start of its line, the later
// one to the start of the next line. With lines starting at 0, 10 and 20, current 3 and anchor 12
// give caret 0 and anchor 20; swapped, they give caret 20 and anchor 0. Equal positions select one
// line with the caret after it. Without wholeLine, the lines are display lines.
void EditorCore::LineSelection(VirtualPosition current, VirtualPosition anchor, bool wholeLine) {
    const auto lineStart = [&](Position at) {
        return wholeLine ? document->StartOfLine(document->LineOfPosition(at)) : DisplayLineStartOrEnd(at, true);
    };
    const auto nextLineStart = [&](Position at) {
        if (wholeLine)
            return document->StartOfLine(document->LineOfPosition(at) + 1);
        // One past the end of a display line may lie beyond the text or inside a multi-byte
        // character. The clamp covers the first case and the snap the second.
        return document->SnapOutsideCharacter(ClampToText(DisplayLineStartOrEnd(at, false) + 1), 1, true);
    };
    Position caret = 0;
    Position anchorAt = 0;
    if (anchor.position < current.position) {
        caret = nextLineStart(current.position);
        anchorAt = lineStart(anchor.position);
    } else if (anchor.position > current.position) {
        caret = lineStart(current.position);
        anchorAt = nextLineStart(anchor.position);
    } else {
        caret = nextLineStart(anchor.position);
        anchorAt = lineStart(anchor.position);
    }
    const CaretRange range{VirtualPosition(caret), VirtualPosition(anchorAt)};
    selection.RemoveOverlaps(range);
    SelectRangeVirtual(range.caret, range.anchor);
}

// ---- The press. ----

void EditorCore::HandleButtonDown(PointD point, unsigned int time, int modifiers) {
    const bool shift = Held(modifiers, ECMOD_SHIFT);
    const bool ctrl = Held(modifiers, ECMOD_CTRL);
    const bool alt = Held(modifiers, ECMOD_ALT);
    SetHoverIndicatorPoint(point);
    lastMousePoint = point;
    const VirtualPosition newPos = PositionUnderMouse(point, alt);
    // Two positions are kept for one point: newPos is where a caret would go, while this one names
    // the character under the mouse, for hotspot styles and notifications.
    const Position newCharPos = document->SnapOutsideCharacter(PositionFromPoint(point, false, true), -1, true);
    // Each press starts without a drag; TextPress sets 1 again when the press lands on selected
    // text.
    dragState = 0;
    selection.SetExtendOnMove(false);
    // This comes before the click time is stored, so a press consumed by a margin does not count
    // as the first half of a double click.
    if (MarginClick(point, modifiers))
        return;
    NotifyIndicatorClick(true, newPos.position, modifiers);
    // Unsigned arithmetic keeps the test right across the wrap of the clock.
    const bool doubleClick = time - lastClickTime < doubleClickInterval &&
                             std::fabs(point.x - lastClickPoint.x) <= doubleClickCloseThreshold.x &&
                             std::fabs(point.y - lastClickPoint.y) <= doubleClickCloseThreshold.y;
    // Stored only after the comparison above. Since each press becomes the reference for the next,
    // a third quick press again counts as a double click and moves DoubleClickCycle on by one
    // unit.
    lastClickTime = time;
    lastClickPoint = point;
    const bool inMargin = PointInMarginArea(point);
    // This return comes before the mouse is captured, so moves that follow do not alter the full
    // selection.
    if (ctrl && inMargin) {
        SelectWholeDocument();
        return;
    }
    // Done before the branches below, so they start from the extended selection. In the margin,
    // MarginPress does its own extending by lines.
    if (shift && !inMargin)
        SetSelectionCaret(newPos);
    if (doubleClick) {
        DoubleClickCycle(point, newPos, newCharPos, inMargin, modifiers);
    } else if (inMargin) {
        MarginPress(newPos, shift);
    } else if (!TextPress(point, newPos, newCharPos, modifiers)) {
        // The press has removed a range, so there is no new caret whose column should be
        // remembered.
        return;
    }
    // Kept in the document x that the caret movement uses (XOfPosition).
    lastXChosen = static_cast<int>(DocumentXOfWindowX(std::trunc(point.x)));
    RestartCaretBlink();
}

// Repeated presses in the text step through character, word and whole line, then back to
// character. In the margin, a display line widens to the whole line and a whole line stays as it
// is. With Ctrl and multiple selection the caret is not placed anew, since that branch adds to the
// ranges already there.
void EditorCore::DoubleClickCycle(PointD point, VirtualPosition newPos, Position newCharPos, bool inMargin,
                                  int modifiers) {
    SetMouseCapture(true);
    // Display lines are used only while wrapping is on and the option bit is set; otherwise the
    // margin selects whole document lines.
    const int marginUnit = IsWrapping() && (options.marginOptions & 0x1) != 0 ? unitSubLine : unitWholeLine;
    const int previousUnit = selectionUnit;
    if (Held(modifiers, ECMOD_CTRL) && multipleSelection && selectionUnit <= unitWord) {
        // Another selection is added beside the existing ones.
        if (inMargin) {
            selectionUnit = marginUnit;
            lineAnchorPos = newPos.position;
            LineSelection(newPos, newPos, selectionUnit == unitWholeLine);
        } else {
            selectionUnit = selectionUnit == unitCharacter ? unitWord : unitWholeLine;
        }
    } else {
        PlaceCaretVirtual(newPos.position, newPos.virtualSpace);
        if (!inMargin) {
            if (selectionUnit == unitCharacter) {
                selectionUnit = unitWord;
            } else if (selectionUnit == unitWord) {
                selectionUnit = unitWholeLine;
                // Later moves call LineSelection with this position as the fixed end, so it has to
                // be set whenever a line unit begins.
                lineAnchorPos = newPos.position;
                LineSelection(newPos, newPos, true);
            } else {
                // A further press on a selected line ends the cycle: the caret is placed without
                // virtual space, and the gesture goes on by character from there.
                selectionUnit = unitCharacter;
                PlaceCaretVirtual(MainCaretPosition(), 0);
                originalAnchorPos = MainCaretPosition();
            }
        } else {
            selectionUnit = selectionUnit == unitSubLine     ? unitWholeLine
                            : selectionUnit == unitWholeLine ? unitWholeLine
                                                             : marginUnit;
            lineAnchorPos = newPos.position;
            LineSelection(newPos, newPos, selectionUnit == unitWholeLine);
        }
    }
    if (selectionUnit != unitWord)
        return;
    // A caret still at the original anchor means nothing has been extended yet, so the character
    // under the mouse picks the word. Otherwise the word at the anchor is used, so that the
    // selection grows from where it began.
    const Position reference = MainCaretPosition() == originalAnchorPos
                                   ? document->SnapOutsideCharacter(PositionFromPoint(point, false, true), -1, true)
                                   : originalAnchorPos;
    WordSelectionAt(reference);
    if (previousUnit == unitCharacter) {
        SendDoubleClickNotification(point, modifiers);
        if (newCharPos >= 0 && newCharPos < document->Length() &&
            view->StyleIsHotspot(document->StyleAtPosition(newCharPos)))
            NotifyHotspotDoubleClick(newCharPos, modifiers);
    }
}

// A plain press selects the line under the mouse and makes it the anchor; with Shift the existing
// anchor is kept and the selection reaches to the pressed line. Line selection works on a single
// stream range, so a rectangle or several ranges are reduced to one first.
void EditorCore::MarginPress(VirtualPosition newPos, bool shift) {
    if (selection.InRectangleMode() || selection.RangeCount() > 1) {
        InvalidateSelectionChange();
        selection.ResetToCaretAtStart();
    }
    selection.SetMode(SelectionMode::stream);
    const int marginUnit = IsWrapping() && (options.marginOptions & 0x1) != 0 ? unitSubLine : unitWholeLine;
    if (shift) {
        const CaretRange &main = selection.PrimaryRangeConst();
        // An anchor behind the caret stands at the start of the line after the last selected one.
        // Stepping back by one puts it inside that last line, so LineSelection does not add
        // another. With lines starting at 0, 10, 20 and 30, caret 10 and anchor 20, a press at 3
        // uses 19 and the anchor returns to 20; using 20 would give 30.
        lineAnchorPos = main.anchor.position - (main.anchor.position > main.caret.position ? 1 : 0);
        bool wholeLine = selectionUnit == unitWholeLine;
        // A selection already made by lines keeps its unit while it is extended. An empty one, or
        // one made by character or word, takes the unit of the margin.
        if (selection.AllRangesEmpty() || (selectionUnit != unitSubLine && selectionUnit != unitWholeLine)) {
            selectionUnit = marginUnit;
            wholeLine = selectionUnit == unitWholeLine;
        }
        LineSelection(newPos, VirtualPosition(lineAnchorPos), wholeLine);
    } else {
        lineAnchorPos = newPos.position;
        selectionUnit = marginUnit;
        LineSelection(newPos, newPos, selectionUnit == unitWholeLine);
    }
    // Captured moves extend the selection only while no drop caret is set, so a leftover one is
    // cleared before the capture begins.
    SetDropCaret(VirtualPosition(InvalidPosition, 0));
    SetMouseCapture(true);
}

// A single press in the text; false when the press ended the gesture at
// once (a selection removed with Ctrl).
bool EditorCore::TextPress(PointD point, VirtualPosition newPos, Position newCharPos, int modifiers) {
    const bool ctrl = Held(modifiers, ECMOD_CTRL);
    const bool alt = Held(modifiers, ECMOD_ALT);
    if (HotspotAtPoint(point)) {
        NotifyHotspotClick(newCharPos, modifiers);
        // Remembered so that the release is reported only if the mouse stayed on the hotspot;
        // HandleMouseMove clears it once the mouse moves off this position.
        hotspotClickPos = newCharPos;
    }
    // Run once the caret is in place, because originalAnchorPos is read from it. The rectangular
    // range is filled in for streams as well, so that a later change of mode finds its corners.
    const auto beginRectangleOrStream = [&](VirtualPosition anchor) {
        selection.SetMode(alt ? SelectionMode::rectangle : SelectionMode::stream);
        selectionUnit = unitCharacter;
        originalAnchorPos = MainCaretPosition();
        selection.RectangularRange() = CaretRange(newPos, anchor);
        SetRectangularRange();
    };
    if (Held(modifiers, ECMOD_SHIFT)) {
        SetMouseCapture(true);
        if (dragState != 1) {
            SetDropCaret(VirtualPosition(InvalidPosition, 0));
            // In a rectangle each range has its own anchor on its own line, so the corner has to
            // come from the rectangular range itself.
            const VirtualPosition anchor = selection.InRectangleMode() ? selection.RectangularRangeConst().anchor
                                                                       : selection.PrimaryRangeConst().anchor;
            beginRectangleOrStream(anchor);
        }
        return true;
    }
    // A press on selected text may be the start of a drag, so the selection must survive until a
    // move or the release decides.
    const std::ptrdiff_t under = SelectionRangeAtPoint(point);
    if (under >= 0) {
        std::size_t index = static_cast<std::size_t>(under);
        if (multipleSelection && ctrl) {
            // Ctrl on one of several ranges removes that range. False is returned before the
            // capture, so no gesture follows.
            if (selection.RangeCount() > 1) {
                InvalidateSelectionChange();
                selection.DropRange(index);
                pendingUpdateFlags |= static_cast<int>(UPDATE_SELECTION);
                RepaintAll();
                return false;
            }
            // With a single range there is nothing to drop, so it collapses to the press point.
            // Being empty, it cannot start a drag below.
            selection.PrimaryRange() = CaretRange(newPos, newPos);
            index = selection.MainIndex();
        }
        // Only a candidate for a drag: a move beyond the drag distance starts it, and a release
        // before that places the caret as a plain click would.
        if (options.dragDropEnabled && !selection.RangeByIndexConst(index).Empty())
            dragState = 1;
    }
    SetMouseCapture(true);
    // The capture is already set, so the release still ends this gesture, while the selection is
    // left untouched for the drag.
    if (dragState == 1)
        return true;
    SetDropCaret(VirtualPosition(InvalidPosition, 0));
    if (ctrl && multipleSelection) {
        // The new range is added provisionally beside the others. Moves replace it, and
        // CommitTentative on release makes it permanent.
        selection.TentativeRange(CaretRange(newPos, newPos));
        InvalidateSelectionChange();
    } else {
        // Done before the ranges change, so that the area of the old selection is repainted as
        // well.
        InvalidateSelectionChange();
        if (selection.RangeCount() > 1)
            RepaintAll();
        if (selection.RangeCount() > 1 || selection.Mode() != SelectionMode::stream)
            selection.ResetToCaretAtStart();
        selection.SetMode(alt ? SelectionMode::rectangle : SelectionMode::stream);
        SelectRangeVirtual(newPos, newPos);
    }
    beginRectangleOrStream(newPos);
    return true;
}

// True means the margin has consumed the press and HandleButtonDown must stop. Margins that are
// not click sensitive return false, and their presses go on to select lines.
bool EditorCore::MarginClick(PointD point, int modifiers) {
    const int margin = view->MarginAtX(point.x);
    if (margin < 0 || !view->MarginIsClickSensitive(margin))
        return false;
    const Position position = document->StartOfLine(DocumentLineAtY(point.y));
    constexpr int foldOnMarginClick = 0x2;
    // With this bit set the editor folds by itself and sends no margin notification; without it
    // the click is reported like one in any other sensitive margin.
    if (view->MarginIsFold(margin) && (automaticFold & foldOnMarginClick) != 0) {
        const Line line = document->LineOfPosition(position);
        const bool shift = Held(modifiers, ECMOD_SHIFT);
        const bool ctrl = Held(modifiers, ECMOD_CTRL);
        const int level = document->FoldLevelAt(line);
        if (shift && ctrl) {
            FoldAll(2);
        } else if ((level & FoldLevelHeaderFlag) != 0) {
            if (shift)
                FoldChildren(line, 1, level);
            else if (ctrl)
                FoldChildren(line, 2, level);
            else
                FoldLine(line, 2);
        }
        // A click beside a line that is no fold header is consumed too, so it does not select the
        // line.
        return true;
    }
    ComponentNotification notification{};
    notification.code = ECN_MARGIN_CLICK;
    notification.position = position;
    notification.modifiers = modifiers;
    notification.margin = margin;
    SendNotification(notification);
    return true;
}

// ---- Moves. ----

void EditorCore::HandleMouseMove(PointD point, int modifiers) {
    // A move can arrive with unchanged coordinates; only a real change of place restarts the
    // dwell.
    if (point.x != lastMousePoint.x || point.y != lastMousePoint.y)
        ResetDwell(true);
    const bool rectangular = selection.InRectangleMode();
    const VirtualPosition movePos = PositionUnderMouse(point, rectangular);
    // The early return leaves lastMousePoint at the press point, so the distance is measured from
    // the press and not from the previous move. Slow movements therefore add up to a drag.
    if (options.dragDropEnabled && dragState == 1) {
        if (!IsDragDistance(lastMousePoint, point))
            return;
        SetMouseCapture(false);
        SetDropCaret(movePos);
        dragText = ClipboardText{};
        // The text is copied before the drag begins, since HandleButtonUp inserts this copy when
        // the selection is dropped in the same view.
        CopySelectionText(dragText, false);
        dragState = 0;
        BeginDragOfSelection();
        return;
    }
    lastMousePoint = point;
    const RectangleD client = ClientArea();
    const bool inClient =
        point.x >= client.left && point.x < client.right && point.y >= client.top && point.y < client.bottom;
    if (inClient && options.dwellDelay < EditorOptions::dwellNever)
        StartTimer(timerDwell, options.dwellDelay, options.dwellDelay / 10);
    if (OwnsMouseCapture()) {
        // Skipped moves neither select nor scroll. HandleButtonUp makes up for them by using the
        // release point for the last range.
        autoScrollTicksToWait -= autoScrollTickCost;
        if (autoScrollTicksToWait > 0)
            return;
        autoScrollTicksToWait = autoScrollTickWait;
        if (dropCaret.position < 0) {
            if (selectionUnit == unitCharacter) {
                // Alt pressed in the middle of a drag turns the stream into a rectangle that
                // starts from the corners of the main range.
                if (selection.Mode() == SelectionMode::stream && Held(modifiers, ECMOD_ALT) &&
                    options.altDragRectangle) {
                    selection.SetMode(SelectionMode::rectangle);
                    selection.RectangularRange() = selection.PrimaryRangeConst();
                }
                const VirtualPosition anchor = selection.PrimaryRangeConst().anchor;
                if (selection.InRectangleMode()) {
                    // Invalidated before and after the corner moves, so that both the area left
                    // and the area newly covered are repainted.
                    InvalidateSelectionChange();
                    selection.RectangularRange().caret = movePos;
                    SetRectangularRange();
                    InvalidateSelectionChange();
                    ScheduleIdleWork(idleUpdateUI, 0);
                } else if (selection.RangeCount() == 1) {
                    SelectRangeVirtual(movePos, anchor);
                } else {
                    InvalidateSelectionChange();
                    selection.TentativeRange(CaretRange(movePos, anchor));
                }
            } else if (selectionUnit == unitWord) {
                // Moves that stay on the first caret position are ignored. Once the mouse has left
                // it the mark is cleared, so coming back to that position counts again and can
                // shrink the selection.
                if (movePos.position != wordSelectInitialCaretPos) {
                    wordSelectInitialCaretPos = InvalidPosition;
                    ExtendWordSelection(movePos);
                }
            } else {
                LineSelection(movePos, VirtualPosition(lineAnchorPos), selectionUnit == unitWholeLine);
            }
        } else {
            SetDropCaret(movePos);
        }
        const DisplayLine moveLine = displayLines->FirstDisplayLineOf(document->LineOfPosition(movePos.position));
        if (point.y >= client.bottom) {
            ScrollToTopLine(moveLine + 1 - VisibleLineCount(), true);
            RepaintAll();
        } else if (point.y < client.top) {
            ScrollToTopLine(moveLine, true);
        }
        ScrollCaretIntoView(false, false, true);
        if (hotspotStart != hotspotEnd && !HotspotAtPoint(point))
            ClearHotSpotRange();
        // Moving off the pressed hotspot cancels its release notification, even if the mouse comes
        // back later.
        if (hotspotClickPos != InvalidPosition && PositionFromPoint(point, true, true) != hotspotClickPos) {
            if (dragState == 0)
                SetCursorShape(cursorText);
            hotspotClickPos = InvalidPosition;
        }
        return;
    }
    const bool hoverShown = hoverIndicatorPosition != InvalidPosition;
    if (view->LeftMarginsWidth() > 0 && PointInMarginArea(point)) {
        SetCursorShape(MarginCursorAt(point.x));
        ClearHotSpotRange();
    } else if (options.dragDropEnabled && !selection.AllRangesEmpty() && PointOverSelection(point)) {
        SetCursorShape(cursorArrow);
    } else {
        SetHoverIndicatorPoint(point);
        if (HotspotAtPoint(point)) {
            SetCursorShape(cursorHand);
            SetHotSpotRange(point);
        } else {
            SetCursorShape(hoverIndicatorPosition != InvalidPosition ? cursorHand : cursorText);
            ClearHotSpotRange();
        }
        return;
    }
    // Only the margin and selection branches arrive here. The text branch has already updated the
    // hover position through SetHoverIndicatorPoint and returned.
    if (hoverShown) {
        hoverIndicatorPosition = InvalidPosition;
        if (view->HasHoverIndicators())
            RepaintAll();
    }
}

// ---- The release. ----

void EditorCore::HandleButtonUp(PointD point, unsigned int time, int modifiers) {
    const VirtualPosition newPos = PositionUnderMouse(point, selection.InRectangleMode());
    if (hoverIndicatorPosition != InvalidPosition)
        InvalidateRangeUnlessRedrawingAll(newPos.position, newPos.position + 1);
    // The press landed on selected text but no drag began, so it was a plain click after all, and
    // the caret placement put off at the press happens here.
    if (dragState == 1) {
        dragState = 0;
        PlaceCaretVirtual(newPos.position, newPos.virtualSpace);
        selectionUnit = unitCharacter;
        originalAnchorPos = MainCaretPosition();
    }
    if (hotspotClickPos != InvalidPosition && HotspotAtPoint(point)) {
        hotspotClickPos = InvalidPosition;
        const Position under = document->SnapOutsideCharacter(PositionFromPoint(point, false, true), -1, true);
        NotifyHotspotReleaseClick(under, modifiers);
    }
    if (!OwnsMouseCapture())
        return;
    if (PointInMarginArea(point)) {
        SetCursorShape(MarginCursorAt(point.x));
    } else {
        SetCursorShape(cursorText);
        ClearHotSpotRange();
    }
    lastMousePoint = point;
    SetMouseCapture(false);
    NotifyIndicatorClick(false, newPos.position, modifiers);
    if (dragState == dragOwnSelection) {
        // A local copy keeps the text and its pointer valid throughout the insertion, whatever
        // happens to dragText meanwhile.
        const ClipboardText dropped = dragText;
        InsertDroppedText(newPos, static_cast<Position>(dropped.text.size()), dropped.text.data(),
                          !Held(modifiers, ECMOD_CTRL), dropped.rectangular);
        dragText = ClipboardText{};
        selectionUnit = unitCharacter;
    } else {
        if (selectionUnit == unitCharacter) {
            if (selection.InRectangleMode()) {
                // Moves while captured are thinned out; the rectangle ends
                // where the mouse was released, not at the last move taken.
                selection.RectangularRange().caret = newPos;
                InvalidateSelectionChange();
            } else if (selection.RangeCount() == 1) {
                SelectRangeVirtual(newPos, selection.PrimaryRangeConst().anchor);
            } else {
                const VirtualPosition lastAnchor = selection.RangeByIndexConst(selection.RangeCount() - 1).anchor;
                selection.PrimaryRange() = CaretRange(newPos, lastAnchor);
                InvalidateSelectionChange();
            }
        }
        // Provisional ranges become permanent only after the last one has been moved to the
        // release point.
        selection.CommitTentative();
    }
    SetRectangularRange();
    // The release also resets the click reference, so the double click interval runs from here to
    // the next press.
    lastClickTime = time;
    lastClickPoint = point;
    // In a stream the remembered column follows the caret. A rectangle can reach past the end of
    // its lines, so the mouse position gives the column instead.
    if (selection.Mode() == SelectionMode::stream)
        SetLastXChosen();
    else
        lastXChosen = static_cast<int>(DocumentXOfWindowX(std::trunc(point.x)));
    dragState = 0;
    ScrollCaretIntoView(false, true, true);
}

void EditorCore::HandleMouseLeave() {
    ClearHotSpotRange();
    if (hoverIndicatorPosition != InvalidPosition) {
        hoverIndicatorPosition = InvalidPosition;
        if (view->HasHoverIndicators())
            RepaintAll();
    }
    // During a captured gesture the last point and the dwell stay as they are. Otherwise the point
    // is set outside the view, so that the next move inside counts as movement even where the
    // mouse left.
    if (!OwnsMouseCapture()) {
        lastMousePoint = PointD{-1, -1};
        ResetDwell(true);
    }
}

// ---- The drop caret. ----

void EditorCore::SetDropCaret(VirtualPosition position) {
    // A valid drop point is clamped to the text and moved out of protected text; a negative
    // position removes the drop caret and skips that.
    if (position.position >= 0) {
        const VirtualPosition moved =
            MovePositionOutsideProtected(ClampToText(position.position), position.virtualSpace, 1, true);
        position = moved;
    }
    // Compared after the adjustment, so mouse positions that lead to the same drop point cause no
    // scrolling or repainting.
    if (position == dropCaret)
        return;
    if (position.position >= 0) {
        // The drop point stays clear of the edges while the mouse drags
        // text over the view.
        constexpr int dropPolicy = caretPolicySlop | caretPolicyStrict | caretPolicyEven;
        constexpr CaretPolicies dropPolicies{.xPolicy = dropPolicy, .xSlop = 50, .yPolicy = dropPolicy, .ySlop = 2};
        SetXYScroll(XYScrollToMakeVisible(position, position, visibleUseMargins | visibleVertical | visibleHorizontal,
                                          dropPolicies));
    }
    // The caret is shown steadily while a drop point is set; blinking resumes only when the drop
    // caret is removed and the caret is active with a period above 0.
    caretShown = true;
    StopTimer(timerCaretBlink);
    if (position.position < 0 && caretActive && caretPeriod > 0)
        StartTimer(timerCaretBlink, caretPeriod, caretPeriod / 10);
    // The first call repaints the place the caret leaves, the second the place it takes, so the
    // assignment must stay between them.
    InvalidateCaret();
    dropCaret = position;
    InvalidateCaret();
}

} // namespace Tessera::Internal
