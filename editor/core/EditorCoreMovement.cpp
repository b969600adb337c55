// Caret movement and the selection commands: placing carets, moving them by
// characters, words, lines, pages and paragraphs in each selection mode,
// with several selections and with virtual space.
#include <algorithm>
#include <cmath>
#include <tuple>

#include "document/TextDocument.h"
#include "editor/core/EditorCore.h"

namespace Tessera::Internal {

namespace {

using namespace Tessera;

// A movement message and the twin that extends the selection.
struct ExtendTwin {
    unsigned int move;
    unsigned int extend;
};

// Read in one direction only, from move to extend. A movement message without an entry here is not
// turned into an extending one while the selection extends on move.
constexpr ExtendTwin extendTwins[] = {
    {ECM_CHAR_LEFT, ECM_CHAR_LEFT_EXTEND},
    {ECM_CHAR_RIGHT, ECM_CHAR_RIGHT_EXTEND},
    {ECM_WORD_LEFT, ECM_WORD_LEFT_EXTEND},
    {ECM_WORD_RIGHT, ECM_WORD_RIGHT_EXTEND},
    {ECM_LINE_START, ECM_LINE_START_EXTEND},
    {ECM_LINE_END, ECM_LINE_END_EXTEND},
    {ECM_HOME_SMART, ECM_HOME_SMART_EXTEND},
    {ECM_DISPLAY_LINE_START, ECM_DISPLAY_LINE_START_EXTEND},
    {ECM_DISPLAY_LINE_END, ECM_DISPLAY_LINE_END_EXTEND},
    {ECM_LINE_START_WRAP, ECM_LINE_START_WRAP_EXTEND},
    {ECM_WORD_PART_LEFT, ECM_WORD_PART_LEFT_EXTEND},
    {ECM_WORD_PART_RIGHT, ECM_WORD_PART_RIGHT_EXTEND},
    {ECM_WORD_END_LEFT, ECM_WORD_END_LEFT_EXTEND},
    {ECM_WORD_END_RIGHT, ECM_WORD_END_RIGHT_EXTEND},
    {ECM_LINE_END_WRAP, ECM_LINE_END_WRAP_EXTEND},
    {ECM_HOME_SMART_WRAP, ECM_HOME_SMART_WRAP_EXTEND},
    {ECM_HOME_SMART_DISPLAY, ECM_HOME_SMART_DISPLAY_EXTEND},
};

// Extending messages are not in the move column, so they come back unchanged and HorizontalMove
// can pass in whatever message it was given.
unsigned int ExtendingTwin(unsigned int message) noexcept {
    for (const ExtendTwin &twin : extendTwins) {
        if (twin.move == message)
            return twin.extend;
    }
    return message;
}

bool IsOneOf(unsigned int message, std::initializer_list<unsigned int> messages) noexcept {
    return std::find(messages.begin(), messages.end(), message) != messages.end();
}

// Messages that leave a rectangle at the start of its limits.
bool GoesToStart(unsigned int message) noexcept {
    return IsOneOf(message, {ECM_CHAR_LEFT,
                             ECM_CHAR_LEFT_EXTEND,
                             ECM_WORD_LEFT,
                             ECM_WORD_LEFT_EXTEND,
                             ECM_LINE_START,
                             ECM_LINE_START_EXTEND,
                             ECM_HOME_SMART,
                             ECM_HOME_SMART_EXTEND,
                             ECM_DISPLAY_LINE_START,
                             ECM_DISPLAY_LINE_START_EXTEND,
                             ECM_LINE_START_WRAP,
                             ECM_WORD_PART_LEFT,
                             ECM_WORD_PART_LEFT_EXTEND,
                             ECM_CHAR_LEFT_RECT_EXTEND,
                             ECM_WORD_END_LEFT,
                             ECM_WORD_END_LEFT_EXTEND,
                             ECM_LINE_START_WRAP_EXTEND,
                             ECM_HOME_SMART_WRAP,
                             ECM_HOME_SMART_WRAP_EXTEND,
                             ECM_HOME_SMART_DISPLAY,
                             ECM_HOME_SMART_DISPLAY_EXTEND});
}

// Messages after which a range is one caret at the target.
bool Collapses(unsigned int message) noexcept {
    // ECM_CHAR_LEFT and ECM_CHAR_RIGHT are left out on purpose: MoveRangeForKey handles them
    // before it asks here, because on a range with text they go to an edge and not to the target.
    return IsOneOf(message, {ECM_WORD_LEFT, ECM_WORD_RIGHT, ECM_LINE_START, ECM_LINE_END, ECM_HOME_SMART,
                             ECM_DISPLAY_LINE_START, ECM_DISPLAY_LINE_END, ECM_LINE_START_WRAP, ECM_WORD_PART_LEFT,
                             ECM_WORD_PART_RIGHT, ECM_WORD_END_LEFT, ECM_WORD_END_RIGHT, ECM_LINE_END_WRAP,
                             ECM_HOME_SMART_WRAP, ECM_HOME_SMART_DISPLAY});
}

} // namespace

// ---- Document x of positions: measured by the view, or, without a window
// to measure in, every column (tabs expanded) one space wide. ----

int EditorCore::XOfPosition(VirtualPosition at) {
    // A position left over from a longer text is measured at the nearest valid place.
    const Position position = ClampToText(at.position);
    if (const std::shared_ptr<DrawSurface> surface = CreateWindowSurface()) {
        EnsureStylesRefreshed();
        const PointD point =
            view->PointOfPosition(surface.get(), VirtualPosition(position, at.virtualSpace), topLine, 0, TextArea());
        // The view answers in window coordinates. Converting to document x gives a value that
        // still holds after the text is scrolled sideways.
        return static_cast<int>(std::lround(DocumentXOfWindowX(point.x)));
    }
    // Virtual spaces count as further columns: column 4 with 3 virtual spaces and a space width of
    // 8 gives x 56.
    const Column column = document->ColumnOfPosition(position, document->LineOfPosition(position));
    return static_cast<int>(std::lround(static_cast<double>(column + at.virtualSpace) * view->SpaceWidth()));
}

// Goes the other way from XOfPosition: finds the place in a line nearest to a document x. An
// invalid answer from the view falls through to the column estimate below, so the caller gets a
// position either way.
VirtualPosition EditorCore::PositionAtX(Line line, int x, bool withVirtualSpace) {
    if (const std::shared_ptr<DrawSurface> surface = CreateWindowSurface()) {
        EnsureStylesRefreshed();
        const VirtualPosition found = view->PositionFromLineX(surface.get(), line, std::max(x, 0));
        if (found.IsValid())
            return withVirtualSpace ? found : VirtualPosition(found.position, 0);
    }
    const double spaceWidth = std::max(view->SpaceWidth(), 1.0);
    // The x is rounded to the nearest column and kept from going negative: x 100 with a space
    // width of 8 is 12.5 spaces and becomes column 13.
    const Column column = std::max<Column>(0, std::lround(static_cast<double>(x) / spaceWidth));
    const Position position = document->PositionAtColumn(line, column, -1, 0);
    if (!withVirtualSpace || position != document->EndOfLine(line))
        return VirtualPosition(position, 0);
    // Whatever the line is too short for becomes virtual space. If column 13 was wanted and the
    // line ends at column 10, the result is the line end plus 3.
    const Column reached = document->ColumnOfPosition(position, line);
    return VirtualPosition(position, std::max<Column>(0, column - reached));
}

// Exact inverse of WindowXOfDocumentX, so the two must change together. With xOffset 40 and a text
// start of 30, window x 150 is document x 160, and 160 goes back to 150.
double EditorCore::DocumentXOfWindowX(double windowX) const {
    return windowX + xOffset - view->TextStart();
}

double EditorCore::WindowXOfDocumentX(double documentX) const {
    return documentX - xOffset + view->TextStart();
}

// Remembers the x that vertical moves aim for. HorizontalMove refreshes it, while LineUpDown and
// PageMove only read it, so a caret passing through a short line returns to its old x on the next
// long one.
void EditorCore::SetLastXChosen() {
    lastXChosen = XOfPosition(selection.PrimaryRangeConst().caret);
}

// ---- Selection setters. ----

void EditorCore::SelectRangeVirtual(VirtualPosition caret, VirtualPosition anchor) {
    caret = MovedCaretPosition(caret.position, caret.virtualSpace, 0);
    anchor = MovedCaretPosition(anchor.position, anchor.virtualSpace, 0);
    // In line mode both ends are widened to whole lines before anything is stored, so the stored
    // range and the invalidated area agree.
    if (selection.Mode() == SelectionMode::lines) {
        const CaretRange widened = SelectionLineExtent(CaretRange(caret, anchor), false);
        caret = widened.caret;
        anchor = widened.anchor;
    }
    // Has to come before the assignment, while the selection still holds the old range and the new
    // one is passed in.
    InvalidateSelectionChange(caret, anchor, false);
    selection.PrimaryRange() = CaretRange(caret, anchor);
    SetRectangularRange();
    FollowFoldBlockHighlight();
    ScheduleIdleWork(idleUpdateUI, 0);
}

// Moves the caret end and leaves the anchor to the mode: a stream keeps it, line mode may widen it
// to whole lines, and a rectangle moves its caret corner and rebuilds its ranges. Callers that
// change the mode must do so first, because the branch is taken on the mode in force here.
void EditorCore::SetSelectionCaret(VirtualPosition caret) {
    caret = MovedCaretPosition(caret.position, caret.virtualSpace, 0);
    const CaretRange &main = selection.PrimaryRangeConst();
    if (selection.RangeCount() > 1 || main.caret != caret)
        InvalidateSelectionChange(caret, caret, false);
    if (selection.InRectangleMode()) {
        selection.RectangularRange().caret = caret;
        SetRectangularRange();
    } else if (selection.Mode() == SelectionMode::lines) {
        selection.PrimaryRange() = SelectionLineExtent(CaretRange(caret, main.anchor), false);
    } else {
        selection.PrimaryRange().caret = caret;
    }
    FollowFoldBlockHighlight();
    ScheduleIdleWork(idleUpdateUI, 0);
}

// Rebuilds the ranges of a rectangle from its two corners, one range for each line from the
// anchor's to the caret's. The corners are the lasting state and the ranges are derived from them,
// so code that reshapes a rectangle changes the corners and then calls this.
void EditorCore::SetRectangularRange() {
    if (!selection.InRectangleMode())
        return;
    // Taken as a copy, since the selection is rewritten in the loop below.
    const CaretRange corners = selection.RectangularRangeConst();
    const int xAnchor = XOfPosition(corners.anchor);
    // A thin rectangle uses the anchor's x for both ends, which makes each range empty and leaves
    // a column of carets.
    const int xCaret = selection.Mode() == SelectionMode::thin ? xAnchor : XOfPosition(corners.caret);
    const Line anchorLine = document->LineOfPosition(corners.anchor.position);
    const Line caretLine = document->LineOfPosition(corners.caret.position);
    const int step = anchorLine <= caretLine ? 1 : -1;
    const bool withVirtualSpace = (virtualSpaceOptions & VIRTUAL_SPACE_RECTANGULAR) != 0;
    // The end test stands after the work, so a rectangle within one line still gets its range and
    // the same test serves both directions.
    for (Line line = anchorLine;; line += step) {
        const CaretRange range(PositionAtX(line, xCaret, withVirtualSpace),
                               PositionAtX(line, xAnchor, withVirtualSpace));
        if (line == anchorLine)
            selection.SetSingleRange(range);
        else
            selection.AppendRange(range);
        if (line == caretLine)
            break;
    }
}

void EditorCore::SetSelectionMode(int mode, bool toggle) {
    // Modes are 0 to 3 at the message interface; any other number names none.
    if (mode < static_cast<int>(SelectionMode::stream) - 1 || mode > static_cast<int>(SelectionMode::thin) - 1)
        return;
    // The enumerators lie one above the interface numbers: mode 0 is stream and mode 3 is thin.
    const auto newMode = static_cast<SelectionMode>(mode + 1);
    // Choosing the mode already in force while extending turns extending off; any other
    // combination turns it on. This compares with the old mode and must therefore run before
    // SetMode.
    if (toggle)
        selection.SetExtendOnMove(!selection.ExtendOnMove() || selection.Mode() != newMode);
    selection.SetMode(newMode);
    // A thin rectangle needs its corners as much as a wide one: without
    // them it would report stale positions, possibly outside the text.
    if (newMode == SelectionMode::rectangle || newMode == SelectionMode::thin)
        selection.RectangularRange() = selection.PrimaryRangeConst();
    else if (newMode == SelectionMode::lines)
        SelectRangeVirtual(selection.PrimaryRangeConst().caret, selection.PrimaryRangeConst().anchor);
    InvalidateSelectionChange();
}

// ---- Movement. ----

void EditorCore::MovePositionTo(VirtualPosition position, int kind, bool ensureVisible) {
    const VirtualPosition previous = selection.RangeCount() == 1 && selection.PrimaryRangeConst().Empty()
                                         ? selection.LastPosition()
                                         : VirtualPosition(InvalidPosition, 0);
    // The direction is judged against the present main caret, a target equal to it counting as
    // forward. It tells the snap below which way the caret was travelling.
    const Position clamped = ClampToText(position.position);
    const int direction = clamped >= MainCaretPosition() ? 1 : -1;
    // Virtual space survives only if the position was inside the text as given and stands at a
    // line end; anywhere else it would have no meaning and is dropped.
    const VirtualPosition to =
        VirtualPosition(document->SnapOutsideCharacter(clamped, direction, true),
                        clamped == position.position && document->IsLineEnd(clamped) ? position.virtualSpace : 0);
    if (!multipleSelection && kind == moveExtendStream && selection.InRectangleMode()) {
        // Invalidated while the whole rectangle still exists, since the next line discards all
        // ranges but the main one.
        InvalidateSelectionChange();
        selection.KeepMainOnly();
        selection.SetMode(SelectionMode::stream);
        SetSelectionCaret(to);
    } else if (kind == moveExtendRectangle && !selection.InRectangleMode()) {
        InvalidateSelectionChange();
        // The present selection supplies the corners of the new rectangle, so it is saved before
        // the reset. The mode is set before SetSelectionCaret, which then moves the caret corner
        // and builds the ranges.
        const CaretRange remembered = selection.PrimaryRangeConst();
        selection.ResetToCaretAtStart();
        selection.RectangularRange() = remembered;
        selection.SetMode(SelectionMode::rectangle);
        SetSelectionCaret(to);
    } else if (kind != moveCollapse) {
        // The move kind is cast directly to a selection mode, so the extending kinds must keep the
        // same numbers as the SelectionMode enumerators.
        selection.SetMode(static_cast<SelectionMode>(kind));
        SetSelectionCaret(to);
    } else if (selection.ExtendOnMove()) {
        SetSelectionCaret(to);
    } else {
        PlaceCaretVirtual(to.position, to.virtualSpace);
    }
    MovedCaret(selection.PrimaryRangeConst().caret, previous, ensureVisible);
}

void EditorCore::MovedCaret(VirtualPosition, VirtualPosition, bool ensureVisible) {
    // Scrolling comes first because the fold highlight below works out the last visible line from
    // the top line.
    if (ensureVisible)
        ScrollCaretIntoView(true, true, true);
    RestartCaretBlink();
    NotifyCaretLocation();
    FollowFoldBlockHighlight();
    ScheduleIdleWork(idleUpdateUI, 0);
}

void EditorCore::FollowFoldBlockHighlight() {
    FoldBlockLines *block = view->HighlightedFoldBlock();
    if (!block)
        return;
    const Line caretLine = document->LineOfPosition(selection.MainCaretPosition());
    if (caretLine > block->firstChangeableBefore && caretLine < block->firstChangeableAfter)
        return;
    // The margin finds the block up to the last visible line, as here.
    const Line lastVisible = displayLines->DocumentLineAt(DisplayLine(topLine.Value() + VisibleLineCount()));
    FoldBlockLines around;
    document->FoldBlockAround(around, caretLine, lastVisible + 1);
    const auto lines = [](const FoldBlockLines &b) {
        return std::tie(b.blockStart, b.blockEnd, b.firstChangeableBefore, b.firstChangeableAfter);
    };
    // A search that finds the same block again leaves the margin alone.
    if (lines(around) == lines(*block))
        return;
    *block = around;
    RedrawMargin(-1, false);
}

void EditorCore::ShrinkToMainUnless(bool keepAll) {
    if (keepAll || selection.RangeCount() == 1)
        return;
    // The dropped ranges can only be invalidated while they are still in the selection.
    InvalidateSelectionChange();
    selection.KeepMainOnly();
}

// Takes one of three ways: reshaping a rectangle by its caret corner, leaving a rectangle for a
// single caret, or moving each stream range by itself. All three meet at the end, where duplicates
// are dropped, the caret is shown and the x for vertical moves is renewed.
void EditorCore::HorizontalMove(unsigned int message) {
    // Translated first, so that the tests below see the extending form of the message.
    if (selection.ExtendOnMove())
        message = ExtendingTwin(message);
    if (!multipleSelection && !selection.InRectangleMode())
        ShrinkToMainUnless(false);
    InvalidateSelectionChange();
    // Relies on the rectangle messages having consecutive numbers from ECM_CHAR_LEFT_RECT_EXTEND
    // to ECM_LINE_END_RECT_EXTEND.
    const bool rectangleKey = message >= ECM_CHAR_LEFT_RECT_EXTEND && message <= ECM_LINE_END_RECT_EXTEND;
    const bool extendRectangle = selection.InRectangleMode() && selection.ExtendOnMove() &&
                                 IsOneOf(message, {ECM_CHAR_LEFT_EXTEND, ECM_CHAR_RIGHT_EXTEND, ECM_LINE_START_EXTEND,
                                                   ECM_LINE_END_EXTEND, ECM_HOME_SMART_EXTEND});
    if (rectangleKey || extendRectangle) {
        CaretRange base =
            selection.InRectangleMode() ? selection.RectangularRangeConst() : selection.PrimaryRangeConst();
        if (!selection.InRectangleMode())
            selection.KeepMainOnly();
        Position p = base.caret.position;
        Position v = base.caret.virtualSpace;
        int direction = 1;
        // Sends the corner to a place in its line and works out the direction of travel. A corner
        // already there but out in virtual space moves left: at a line end with 3 virtual spaces,
        // End drops the 3 and the direction is -1.
        const auto toTarget = [&](Position target) {
            if (target == p) {
                direction = v > 0 ? -1 : 1;
                v = 0;
            } else {
                direction = target < p ? -1 : 1;
                p = target;
                v = 0;
            }
        };
        if (IsOneOf(message, {ECM_CHAR_LEFT_RECT_EXTEND, ECM_CHAR_LEFT_EXTEND})) {
            direction = -1;
            // Virtual space is used up one step at a time before the corner enters the text.
            if (v > 0 && document->IsLineEnd(p)) {
                v--;
            } else if ((virtualSpaceOptions & VIRTUAL_SPACE_NO_WRAP_LINE_START) && document->IsLineStart(p)) {
                // With this option the corner stays at the line start instead of going back to the
                // line before.
                direction = 1;
            } else {
                p = std::max<Position>(p - 1, 0);
                v = 0;
            }
        } else if (IsOneOf(message, {ECM_CHAR_RIGHT_RECT_EXTEND, ECM_CHAR_RIGHT_EXTEND})) {
            if ((virtualSpaceOptions & VIRTUAL_SPACE_RECTANGULAR) && document->IsLineEnd(MainCaretPosition())) {
                v++;
            } else {
                p++;
                v = 0;
            }
        } else if (IsOneOf(message, {ECM_LINE_START_RECT_EXTEND, ECM_LINE_START_EXTEND})) {
            toTarget(document->StartOfLineAt(p));
        } else if (IsOneOf(message, {ECM_HOME_SMART_RECT_EXTEND, ECM_HOME_SMART_EXTEND})) {
            toTarget(document->IndentEndOrLineStart(p));
        } else {
            toTarget(document->EndOfLineAt(p));
        }
        base.caret = MovedCaretPosition(p, v, direction);
        // The order matters: SetRectangularRange does nothing outside a rectangle mode, and it
        // reads the corners stored just before it.
        selection.SetMode(SelectionMode::rectangle);
        selection.RectangularRange() = base;
        SetRectangularRange();
    } else if (selection.InRectangleMode()) {
        // A key that does not extend turns the rectangle into one caret at its start or end. A
        // character key stops at that edge without a further step, while the plain line start,
        // smart home and line end keys go on from there within the edge's line.
        const SelectionSegment limits = selection.Limits();
        VirtualPosition at = GoesToStart(message) ? limits.start : limits.end;
        if (message == ECM_LINE_START)
            at = VirtualPosition(document->StartOfLineAt(limits.start.position), 0);
        else if (message == ECM_HOME_SMART)
            at = VirtualPosition(document->IndentEndOrLineStart(limits.start.position), 0);
        else if (message == ECM_LINE_END)
            at = VirtualPosition(document->EndOfLineAt(limits.end.position), 0);
        selection.SetMode(SelectionMode::stream);
        selection.SetSingleRange(CaretRange(at));
    } else {
        // Unless typing goes to additional selections too, only the main range is moved.
        ShrinkToMainUnless(additionalSelectionTyping);
        for (std::size_t i = 0; i < selection.RangeCount(); i++)
            MoveRangeForKey(message, i);
    }
    // Carets can meet: two on the same line both land on one position after a line start key, and
    // only one may remain. This comes before the primary caret is read below.
    selection.DropDuplicateRanges();
    MovedCaret(selection.PrimaryRangeConst().caret, VirtualPosition(InvalidPosition, 0), true);
    InvalidateSelectionChange();
    SetLastXChosen();
}

// Works out where a message would take a caret without touching the selection. The result is raw:
// it may lie past the end of the text or inside a character, so MoveRangeForKey passes it through
// MovedCaretPosition before use.
VirtualPosition EditorCore::MoveTarget(unsigned int message, VirtualPosition caret) {
    const Position p = caret.position;
    const Position v = caret.virtualSpace;
    switch (message) {
    case ECM_CHAR_LEFT:
    case ECM_CHAR_LEFT_EXTEND:
        if (v > 0)
            return VirtualPosition(p, v - 1);
        // Leaves the caret at the line start instead of stepping into the line before.
        if ((virtualSpaceOptions & VIRTUAL_SPACE_NO_WRAP_LINE_START) && document->IsLineStart(p))
            return VirtualPosition(p, 0);
        return VirtualPosition(std::max<Position>(p - 1, 0), 0);
    case ECM_CHAR_RIGHT:
    case ECM_CHAR_RIGHT_EXTEND:
        // With user-accessible virtual space the caret goes on past the line end and does not wrap
        // to the next line: 2 virtual spaces become 3.
        if ((virtualSpaceOptions & VIRTUAL_SPACE_USER_ACCESSIBLE) && document->IsLineEnd(p))
            return VirtualPosition(p, v + 1);
        return VirtualPosition(p + 1, v);
    case ECM_WORD_LEFT:
    case ECM_WORD_LEFT_EXTEND:
        return VirtualPosition(document->WordStartFrom(p, -1), 0);
    case ECM_WORD_RIGHT:
    case ECM_WORD_RIGHT_EXTEND:
        return VirtualPosition(document->WordStartFrom(p, 1), 0);
    case ECM_WORD_END_LEFT:
    case ECM_WORD_END_LEFT_EXTEND:
        return VirtualPosition(document->WordEndFrom(p, -1), 0);
    case ECM_WORD_END_RIGHT:
    case ECM_WORD_END_RIGHT_EXTEND:
        return VirtualPosition(document->WordEndFrom(p, 1), 0);
    case ECM_WORD_PART_LEFT:
    case ECM_WORD_PART_LEFT_EXTEND:
        return VirtualPosition(document->PreviousWordPartStart(p), 0);
    case ECM_WORD_PART_RIGHT:
    case ECM_WORD_PART_RIGHT_EXTEND:
        return VirtualPosition(document->NextWordPartStart(p), 0);
    // Without wrapping a display line is its document line.
    case ECM_LINE_START:
    case ECM_LINE_START_EXTEND:
    case ECM_DISPLAY_LINE_START:
    case ECM_DISPLAY_LINE_START_EXTEND:
    case ECM_LINE_START_WRAP:
    case ECM_LINE_START_WRAP_EXTEND:
        return VirtualPosition(document->StartOfLineAt(p), 0);
    case ECM_LINE_END:
    case ECM_LINE_END_EXTEND:
    case ECM_DISPLAY_LINE_END:
    case ECM_DISPLAY_LINE_END_EXTEND:
    case ECM_LINE_END_WRAP:
    case ECM_LINE_END_WRAP_EXTEND:
        return VirtualPosition(document->EndOfLineAt(p), 0);
    case ECM_HOME_SMART:
    case ECM_HOME_SMART_EXTEND:
    case ECM_HOME_SMART_WRAP:
    case ECM_HOME_SMART_WRAP_EXTEND:
    case ECM_HOME_SMART_DISPLAY:
    case ECM_HOME_SMART_DISPLAY_EXTEND:
        return VirtualPosition(document->IndentEndOrLineStart(p), 0);
    default:
        // A message without a case of its own leaves the caret where it is.
        return caret;
    }
}

void EditorCore::MoveRangeForKey(unsigned int message, std::size_t index) {
    CaretRange &range = selection.RangeByIndex(index);
    const VirtualPosition wanted = MoveTarget(message, range.caret);
    // The direction passed on follows from comparing the wanted place with the old caret; an equal
    // place counts as forward.
    const VirtualPosition target =
        MovedCaretPosition(wanted.position, wanted.virtualSpace, wanted < range.caret ? -1 : 1);
    // With text selected, these keys drop the selection at its edge and ignore the computed
    // target. For a range from 10 to 20, left gives a caret at 10 and right one at 20.
    if (message == ECM_CHAR_LEFT || message == ECM_CHAR_RIGHT) {
        if (range.Empty())
            range = CaretRange(target);
        else
            range = CaretRange(message == ECM_CHAR_LEFT ? range.Start() : range.End());
    } else if (Collapses(message)) {
        range = CaretRange(target);
    } else {
        range.caret = target;
        // A copy, because the trimming works on the selection that the reference points into.
        const CaretRange extended = range;
        selection.TrimOthersAgainst(index, extended);
    }
}

// Steps in display lines and converts back to a document line, so lines hidden by folding are
// passed over.
VirtualPosition EditorCore::CursorUpOrDown(VirtualPosition from, int direction, int x) {
    const Line line = document->LineOfPosition(from.position);
    const DisplayLine displayLine = displayLines->FirstDisplayLineOf(line);
    const Line lastDisplay = displayLines->DisplayLineCount().Value() - 1;
    // Beyond the first or last line the caret keeps to its own line.
    const Line aimed = std::clamp<Line>(displayLine.Value() + direction, 0, std::max<Line>(lastDisplay, 0));
    const Line target = displayLines->DocumentLineAt(DisplayLine(aimed));
    // A negative x means the caret has no remembered x, and its present one is measured instead.
    const int wantedX = x >= 0 ? x : XOfPosition(from);
    return PositionAtX(target, wantedX, (virtualSpaceOptions & VIRTUAL_SPACE_USER_ACCESSIBLE) != 0);
}

void EditorCore::LineUpDown(int direction, int kind) {
    VirtualPosition reference = selection.PrimaryRangeConst().caret;
    if (kind == moveCollapse && !selection.ExtendOnMove()) {
        if (selection.InRectangleMode())
            reference = direction > 0 ? selection.Limits().end : selection.Limits().start;
    } else if (kind == moveCollapse) {
        // While the selection extends on move, a plain key is treated as the extending kind that
        // fits the present mode.
        kind = selection.InRectangleMode() ? moveExtendRectangle : moveExtendStream;
        if (selection.InRectangleMode())
            reference = selection.RectangularRangeConst().caret;
    }
    if (kind == moveExtendRectangle) {
        CaretRange base =
            selection.InRectangleMode() ? selection.RectangularRangeConst() : selection.PrimaryRangeConst();
        if (!selection.InRectangleMode()) {
            InvalidateSelectionChange();
            selection.KeepMainOnly();
        }
        reference = base.caret;
        // Only the caret corner moves. The rebuild below then adds or removes lines of the
        // rectangle as the distance to the anchor corner changes.
        base.caret = CursorUpOrDown(reference, direction, lastXChosen);
        selection.SetMode(SelectionMode::rectangle);
        selection.RectangularRange() = base;
        SetRectangularRange();
        InvalidateSelectionChange();
        MovedCaret(base.caret, reference, true);
        return;
    }
    if (selection.Mode() == SelectionMode::lines && selection.ExtendOnMove()) {
        // Passes -1 so that the caret's own x is used, and SelectRangeVirtual widens the result to
        // whole lines again.
        SelectRangeVirtual(CursorUpOrDown(reference, direction, -1), selection.PrimaryRangeConst().anchor);
        return;
    }
    InvalidateSelectionChange();
    // A rectangle shrinks to its main range here even if additional selections take typing.
    ShrinkToMainUnless(additionalSelectionTyping && !selection.InRectangleMode());
    selection.SetMode(SelectionMode::stream);
    for (std::size_t i = 0; i < selection.RangeCount(); i++) {
        CaretRange &range = selection.RangeByIndex(i);
        // The remembered x belongs to the main caret alone; each additional caret keeps to its own
        // x.
        const VirtualPosition moved =
            CursorUpOrDown(range.caret, direction, i == selection.MainIndex() ? lastXChosen : -1);
        range.caret = moved;
        if (kind != moveExtendStream)
            range.anchor = moved;
    }
    selection.DropDuplicateRanges();
    InvalidateSelectionChange();
    MovedCaret(selection.PrimaryRangeConst().caret, reference, true);
}

void EditorCore::PageMove(int direction, int kind, bool stuttered) {
    // One line less than the window shows, so that neighbouring pages share a line: 30 visible
    // lines give a page of 29. In a tiny window the step is still 1.
    const Line pageLines = std::max<Line>(VisibleLineCount() - 1, 1);
    const Line caretLine = displayLines->FirstDisplayLineOf(document->LineOfPosition(MainCaretPosition())).Value();
    const Line top = topLine.Value();
    const Line slop = 0;
    Line targetLine = caretLine;
    Line newTop = top;
    if (stuttered && direction < 0 && caretLine > top + slop) {
        targetLine = top + slop;
    } else if (stuttered && direction > 0 && caretLine < top + pageLines - slop) {
        targetLine = top + pageLines - slop;
    } else {
        newTop = std::clamp<Line>(top + direction * pageLines, 0, MaxTopLine().Value());
        targetLine = caretLine + direction * pageLines;
    }
    const Line lastDisplay = std::max<Line>(displayLines->DisplayLineCount().Value() - 1, 0);
    VirtualPosition target;
    if (targetLine < 0)
        target = VirtualPosition(0, 0);
    else if (targetLine > lastDisplay)
        target = VirtualPosition(document->Length(), 0);
    else
        target = PositionAtX(displayLines->DocumentLineAt(DisplayLine(targetLine)), lastXChosen,
                             (virtualSpaceOptions & VIRTUAL_SPACE_USER_ACCESSIBLE) != 0);
    if (newTop == top) {
        MovePositionTo(target, kind, true);
    } else {
        // The page is turned before the caret moves, so that bringing the caret into view is
        // judged against the new top line.
        SetTopLine(DisplayLine(newTop));
        MovePositionTo(target, kind, true);
        UpdateVerticalScrollPosition();
        RepaintAll();
    }
}

// Repeats the paragraph step until the caret lands on a line that is not folded away. The starting
// line is kept for the case where nothing visible lies below.
void EditorCore::ParagraphUpDown(int direction, int kind) {
    const Line startLine = document->LineOfPosition(MainCaretPosition());
    Position previous = InvalidPosition;
    do {
        const Position caret = MainCaretPosition();
        const Position next =
            direction > 0 ? document->ParagraphStartAfter(caret) : document->ParagraphStartBefore(caret);
        MovePositionTo(VirtualPosition(next, 0), kind, true);
        // A step that leaves the caret where the last one put it means the text has run out, and
        // without this check the loop would not end inside a hidden region.
        if (MainCaretPosition() == previous)
            break;
        previous = MainCaretPosition();
        // Going down has reached the end of the text in a hidden line. A plain move returns to the
        // end of the starting line, while an extending one leaves the caret at the end of the
        // text.
        if (direction > 0 && MainCaretPosition() >= document->Length() &&
            !displayLines->IsVisible(document->LineOfPosition(MainCaretPosition()))) {
            if (kind == moveCollapse)
                MovePositionTo(VirtualPosition(document->EndOfLine(startLine), 0), kind, true);
            break;
        }
    } while (!displayLines->IsVisible(document->LineOfPosition(MainCaretPosition())));
}

} // namespace Tessera::Internal
