/*
 * Keeps the document, selection, display lines and view in step, turns changes into the rectangles
 * to repaint, and reports to the host through notifications. Changes of selection or scroll
 * position collect bits in pendingUpdateFlags, which NotifyUpdateUI later sends and clears.
 * paintState decides what a change during a paint does: it may abandon the paint instead of adding
 * an invalid area. Flags for a wholly invalidated window or margin spare repeated calls to the
 * system. Code that replaces the selection invalidates the old one first, because the area is
 * worked out from both.
 */
#include "editor/core/EditorCore.h"

#include <algorithm>
#include <cassert>
#include <cstring>

#include "document/TextDocument.h"
#include "document/lines/AnnotationData.h"
#include "document/storage/DecorationSet.h"
#include "document/text/CaseConverter.h"
#include "document/text/CodePageCaseFolds.h"
#include "editor/core/UndoGroupScope.h"
#include "editor/messages/MessageRoutes.h"
#include "editor/model/UndoSelectionHistory.h"

namespace Tessera::Internal {

namespace {
// Compared with dx * dx + dy * dy, which saves a square root: a move of 4 straight across is not
// yet a drag (16 > 16 fails), 3 across and 3 down is (18).
constexpr double dragDistanceSquared = 16.0;
// The timer's tolerance is this fraction of the blink period: a period of 500 gets a tolerance of
// 50.
constexpr int caretBlinkToleranceDivisor = 10;
} // namespace

// The view must not be null; the assert checks that in debug builds alone. The observer registered
// here is the same pair of arguments the destructor and AttachDocument hand back to detach it.
EditorCore::EditorCore(std::unique_ptr<ViewServices> view_) : view(std::move(view_)), observerFace(*this) {
    assert(view);
    view->AttachModel(*this);
    document->AttachObserver(&observerFace, nullptr);
    view->SetRepresentationDefaults(document->CodePage());
}

// observerFace is a member and ends with this object, so the document has to forget it here or it
// would go on calling a dead observer.
EditorCore::~EditorCore() {
    if (document)
        document->DetachObserver(&observerFace, nullptr);
    if (view)
        view->DropPixmaps();
}

// ---- Slots with a body in the core. ----

DisplayLine EditorCore::MainViewTopLine() const {
    return topLine;
}

PointD EditorCore::VisibleOriginOffset() const {
    return PointD{};
}

// Counts whole lines alone: a client height of 100 with lines of 16 gives 6. A line height of 0 or
// less answers 0 instead of dividing by it.
Line EditorCore::VisibleLineCount() const {
    const int lineHeight = view->LineHeight();
    if (lineHeight <= 0)
        return 0;
    return static_cast<Line>(ClientArea().Height()) / lineHeight;
}

void EditorCore::ShutDown() {
    EnableIdleProcessing(false);
    CancelTransientModes();
}

RectangleD EditorCore::ClientArea() const {
    return mainWindow ? mainWindow->GetClientPosition() : RectangleD{};
}

RectangleD EditorCore::DrawingRectangle() const {
    return ClientArea();
}

// Turns a running paint (state 1) into an abandoned one (state 2), unless paintNotAbandonable
// forbids it. The answer tells whether the paint is abandoned now, so a second call during the
// same paint is true as well; false means there is no paint or it has to finish.
bool EditorCore::CancelCurrentPaint() {
    if (paintState == 1 && !paintNotAbandonable) {
        paintState = 2;
        return true;
    }
    return paintState == 2;
}

// Clipping to the client area first means that a change scrolled out of sight makes no call to the
// window.
void EditorCore::RepaintRectangle(const RectangleD &area) {
    const RectangleD visible = area.Intersection(ClientArea());
    if (!visible.Empty() && mainWindow)
        mainWindow->InvalidateRectangle(visible);
}

void EditorCore::AfterPaintHook() {}

void EditorCore::RepaintAll() {
    if (!wholeWindowInvalidated)
        InvalidateWholeWindow();
}

void EditorCore::ShiftTextByLines(Line /*lines*/) {
    RepaintAll();
}

// The wrap anchor survives only scrolling that wrapping itself causes; any other scroll makes the
// remembered place stale.
void EditorCore::UpdateVerticalScrollPosition() {
    if (!wrapMovingTopLine)
        wrapTopAnchorSet = false;
}

bool EditorCore::PasteAllowed() {
    return !document->IsReadOnly() && !SelectionTouchesProtected();
}

// The caret ends up at the end of the text and the anchor at its start.
void EditorCore::SelectWholeDocument() {
    SetSelectionRange(VirtualPosition(document->Length()), VirtualPosition(0));
}

void EditorCore::UndoStep() {
    if (document->CanUndo()) {
        // Invalidated before the step, while the caret's old place is still known; undoing may
        // move it.
        InvalidateCaret();
        document->UndoOneStep();
    }
}

void EditorCore::RedoStep() {
    if (document->CanRedo())
        document->RedoOneStep();
}

void EditorCore::SendFocusNotification(bool gained) {
    SendSimpleNotification(gained ? ECN_FOCUS_IN : ECN_FOCUS_OUT);
}

void EditorCore::SetControlId(int id) {
    controlId = id;
}

void EditorCore::RequestStyling(Position position) {
    SendPositionNotification(ECN_STYLE_NEEDED, position, 0);
}

void EditorCore::OnModifyAttempt() {
    NotifyModifyAttemptReadOnly();
}

void EditorCore::OnSavePointChanged(bool atSavePoint) {
    NotifySavePoint(atSavePoint);
}

void EditorCore::OnDocumentDeleted() {}

void EditorCore::OnStyleNeeded(Position position) {
    RequestStyling(position);
}

void EditorCore::OnDocumentError(int status) {
    errorStatus = status;
}

void EditorCore::OnUndoGroupCompleted() {
    try {
        RememberSelectionAfterStep();
    } catch (...) {
        // An observer must not throw into the document.
    }
}

void EditorCore::CancelTransientModes() {
    selection.SetExtendOnMove(false);
}

int EditorCore::HandleUnboundKey(int, int) {
    return 0;
}

// Case-insensitive search folds every character the document's encoding
// has, not only ASCII.
std::unique_ptr<CaseConverter> EditorCore::CreateCaseConverter() {
    return CreateCaseConverterForCodePage(document->CodePage(), document->DbcsTable());
}

// An override other than -1 wins over whatever shape the caller asks for.
void EditorCore::SetCursorShape(int kind) {
    if (mainWindow)
        mainWindow->SetCursorKind(cursorOverride != -1 ? cursorOverride : kind);
}

bool EditorCore::IsDragDistance(PointD start, PointD now) const {
    const double dx = now.x - start.x;
    const double dy = now.y - start.y;
    return dx * dx + dy * dy > dragDistanceSquared;
}

bool EditorCore::HandleRightButtonDown(PointD point, unsigned int, int modifiers) {
    return NotifyMarginRightClick(point, modifiers);
}

// Requests merge until idle time: the item bits are or'ed together and the styling end only grows,
// so asking for 500 and then 200 leaves 500. The position counts for idle styling alone; other
// callers, such as SetSelectionRange, pass 0.
void EditorCore::ScheduleIdleWork(int items, Position position) {
    if ((items & idleStyling) && position > idleStylingEnd)
        idleStylingEnd = position;
    idleWorkItems |= items;
}

// An empty area has nothing left to paint and so counts as covered.
bool EditorCore::InPaintArea(const RectangleD &area) const {
    if (area.Empty())
        return true;
    return paintRectangle.Contains(area);
}

void EditorCore::AttachDocument(TextDocument *newDocument) {
    // The observer comes off first, because after the reference is dropped the old document may no
    // longer exist.
    document->DetachObserver(&observerFace, nullptr);
    document->DropReference();
    // Null asks for a fresh, empty document, so the rest of the class can use the document without
    // testing for null.
    if (!newDocument)
        newDocument = new TextDocument(TextDocument::optionNoStyles);
    document = newDocument;
    document->AddReference();
    // From here on, state expressed in the old document's positions, lines or undo steps is thrown
    // away; anything kept would point at unrelated text in the new one. A new member that stores a
    // position or a line needs its reset here too.
    undoSelectionHistory.reset();
    // The new document's large-document option selects the kind of line map. The map is filled
    // further down by RebuildDisplayLines, which also sets the annotation heights.
    displayLines = CreateDisplayLines((document->CreationOptions() & TextDocument::optionLargeDocument) != 0);
    selection.ResetToCaretAtStart();
    bracePositions[0] = bracePositions[1] = InvalidPosition;
    targetStart = targetEnd = VirtualPosition(InvalidPosition, 0);
    view->ReleaseAllExtendedStyles();
    view->SetRepresentationDefaults(document->CodePage());
    wrapTopAnchorSet = false;
    RebuildDisplayLines();
    view->ReleaseAllLayouts();
    wrapPendingApart.Reset(document->LineCount());
    AddWrapPending(0, wrapPendingNone, true);
    hotspotStart = hotspotEnd = 0;
    hoverIndicatorPosition = InvalidPosition;
    view->ClearAllTabStops();
    // Attached last but for the redraw, so that the document's callbacks meet a line map,
    // selection and wrap state that already fit it.
    document->AttachObserver(&observerFace, nullptr);
    UpdateScrollBars();
    RepaintAll();
}

// ---- Notification senders. ----

void EditorCore::SendSimpleNotification(unsigned int code) {
    // Value-initialised, so the fields this code does not set hold no leftover bytes when the host
    // reads them. The other senders below start the same way.
    ComponentNotification notification{};
    notification.code = code;
    SendNotification(notification);
}

void EditorCore::SendPositionNotification(unsigned int code, Position position, int modifiers) {
    ComponentNotification notification{};
    notification.code = code;
    notification.position = position;
    notification.modifiers = modifiers;
    SendNotification(notification);
}

void EditorCore::NotifyCharAdded(int character, int source, bool partial) {
    ComponentNotification notification{};
    notification.code = ECN_CHAR_ADDED;
    notification.character = character;
    notification.characterSource = source;
    // listType is shared between notifications: here it carries the partial flag, in
    // NotifyUpdateUI the overtype state.
    notification.listType = partial ? 1 : 0;
    SendNotification(notification);
}

void EditorCore::NotifySavePoint(bool atSavePoint) {
    if (atSavePoint) {
        // Change marks are drawn relative to the save point.
        if (changeHistoryOption != 0)
            RepaintAll();
        SendSimpleNotification(ECN_SAVE_POINT_REACHED);
    } else {
        SendSimpleNotification(ECN_SAVE_POINT_LEFT);
    }
}

void EditorCore::NotifyModifyAttemptReadOnly() {
    SendSimpleNotification(ECN_MODIFY_ATTEMPT_READ_ONLY);
}

void EditorCore::NotifyHotspotClick(Position position, int modifiers) {
    SendPositionNotification(ECN_HOTSPOT_CLICK, position, modifiers);
}

void EditorCore::NotifyHotspotDoubleClick(Position position, int modifiers) {
    SendPositionNotification(ECN_HOTSPOT_DOUBLE_CLICK, position, modifiers);
}

void EditorCore::NotifyHotspotReleaseClick(Position position, int modifiers) {
    constexpr int ctrlOnly = 0x2;
    // Other modifier bits are masked out: modifiers of 0x3 are reported as 0x2.
    SendPositionNotification(ECN_HOTSPOT_RELEASE_CLICK, position, modifiers & ctrlOnly);
}

// Sends the collected flags as one notification, however many changes set them, and answers
// whether it sent one. Clearing them afterwards makes the next call return false until a new
// change sets a bit.
bool EditorCore::NotifyUpdateUI() {
    if (pendingUpdateFlags == 0)
        return false;
    ComponentNotification notification{};
    notification.code = ECN_UPDATE_UI;
    notification.position = pendingUpdatePosition;
    notification.updated = pendingUpdateFlags;
    notification.listType = overtype ? 1 : 0;
    SendNotification(notification);
    pendingUpdatePosition = InvalidPosition;
    pendingUpdateFlags = 0;
    return true;
}

// A press is reported only over an indicator and is then remembered in the decorations. The
// release that follows is reported wherever the pointer is by then, so the host gets a matching
// pair; a release without a remembered press sends nothing.
void EditorCore::NotifyIndicatorClick(bool pressed, Position position, int modifiers) {
    constexpr unsigned int containerIndicators = 0xFFFFFFFFu;
    DecorationSet &decorations = document->Decorations();
    if ((pressed && (decorations.IndicatorsSetAt(position) & containerIndicators) != 0) ||
        decorations.ClickWasNotified()) {
        decorations.SetClickWasNotified(pressed);
        SendPositionNotification(pressed ? ECN_INDICATOR_CLICK : ECN_INDICATOR_RELEASE, position, modifiers);
    }
}

// False means that the point is in no margin or in one that ignores clicks, and nothing was sent.
bool EditorCore::NotifyMarginRightClick(PointD point, int modifiers) {
    const int margin = view->MarginAtX(point.x);
    if (margin < 0 || !view->MarginIsClickSensitive(margin))
        return false;
    const int lineHeight = std::max(view->LineHeight(), 1);
    // The row under the pointer counts from the top line: with topLine 10, lines of 16 and y at
    // 50, it is 10 + 3 = 13. That is a display line, which folding and wrapping set apart from the
    // document line looked up next.
    const DisplayLine displayLine = topLine + static_cast<Line>(point.y) / lineHeight;
    const Line line = displayLines->DocumentLineAt(displayLine);
    ComponentNotification notification{};
    notification.code = ECN_MARGIN_RIGHT_CLICK;
    notification.position = document->StartOfLine(line);
    notification.modifiers = modifiers;
    notification.margin = margin;
    SendNotification(notification);
    return true;
}

void EditorCore::NotifyNeedShown(Position position, Position length) {
    ComponentNotification notification{};
    notification.code = ECN_NEED_SHOWN;
    notification.position = position;
    notification.length = length;
    SendNotification(notification);
}

void EditorCore::NotifyCodePageChanged(int previousCodePage) {
    ComponentNotification notification{};
    notification.code = ECN_CODE_PAGE_CHANGED;
    notification.codePage = previousCodePage;
    SendNotification(notification);
}

void EditorCore::NotifyZoom() {
    SendSimpleNotification(ECN_ZOOM);
}

void EditorCore::NotifyMacroRecord(unsigned int message, std::uintptr_t wParam, std::intptr_t lParam) {
    if (!IsRecordable(message))
        return;
    ComponentNotification notification{};
    notification.code = ECN_MACRO_RECORD;
    notification.message = static_cast<int>(message);
    notification.wParam = wParam;
    notification.lParam = lParam;
    SendNotification(notification);
}

// ---- Housekeeping. ----

void EditorCore::InvalidateWholeWindow() {
    if (mainWindow)
        mainWindow->InvalidateRectangle(ClientArea());
    // Set only outside a paint. RepaintAll and InvalidateRangeUnlessRedrawingAll skip their work
    // while the flag is set, so setting it during a paint could swallow changes that still need
    // drawing.
    if (paintState == 0)
        wholeWindowInvalidated = true;
}

RectangleD EditorCore::RectangleFromRange(Position start, Position end, double overlap) const {
    const auto [firstLine, lastLine] = LinesOfRange(start, end);
    return RectangleFromLines(firstLine, lastLine, overlap);
}

std::pair<Line, Line> EditorCore::LinesOfRange(Position start, Position end) const {
    const Position upper = std::max(start, end);
    const Line firstLine = document->LineOfPosition(std::min(start, end));
    return {firstLine, upper >= document->StartOfLine(firstLine + 1) ? document->LineOfPosition(upper) : firstLine};
}

// Covers every display row of the lines, wrapped ones included. With topLine 10 and a height of
// 16, a line on row 12 alone spans 32 to 48. The top is held to the drawing area but the bottom is
// not, so RepaintRectangle and CheckForLinesChangedOutsidePaint intersect the result with the
// client area.
RectangleD EditorCore::RectangleFromLines(Line firstLine, Line lastLine, double overlap) const {
    const RectangleD drawing = DrawingRectangle();
    const Line first = displayLines->FirstDisplayLineOf(firstLine) - topLine;
    const Line last = displayLines->LastDisplayLineOf(lastLine) - topLine;
    const double lineHeight = view->LineHeight();
    double left = view->LeftMarginsWidth();
    if (xOffset == 0 && view->LeftTextMargin() > 0)
        left -= 1;
    return RectangleD{left, std::max(lineHeight * static_cast<double>(first) - overlap, drawing.top), drawing.right,
                      lineHeight * static_cast<double>(last + 1) + overlap};
}

void EditorCore::InvalidateRange(Position start, Position end) {
    // When text is drawn in several phases it may reach into the neighbouring rows, so the
    // rectangle grows by that overlap above and below.
    const double overlap = view->DrawsInMultiplePhases() ? view->LineOverlap() : 0;
    RepaintRectangle(RectangleFromRange(start, end, overlap));
}

void EditorCore::InvalidateRangeUnlessRedrawingAll(Position start, Position end) {
    if (!wholeWindowInvalidated)
        InvalidateRange(start, end);
}

// Redraws the margin beside one line, from that line down with allAfter, or for the whole height
// when the line is negative. If markers need the whole width, the area is not cut to the margins.
void EditorCore::RedrawMargin(Line line, bool allAfter) {
    const bool wholeWidth = view->MarkersNeedWholeWidth();
    // A change during a paint is not added as a rectangle; the paint is given up instead.
    if (paintState == 1) {
        CancelCurrentPaint();
        return;
    }
    if (wholeMarginInvalidated)
        return;
    RectangleD area = ClientArea();
    if (!wholeWidth)
        area.right = area.left + view->LeftMarginsWidth();
    const RectangleD full = area;
    if (line >= 0) {
        RectangleD lineArea = RectangleFromRange(document->StartOfLine(line), document->StartOfLine(line), 0);
        const int markerHeight = view->MarkerHeight();
        const int lineHeight = view->LineHeight();
        if (markerHeight > lineHeight) {
            // Integer arithmetic that rounds half the excess up: a marker of 20 on a line of 17
            // grows the area by (3 + 1) / 2 = 2 on each side.
            const double grow = (markerHeight - lineHeight + 1) / 2;
            lineArea.top = std::max(lineArea.top - grow, full.top);
            lineArea.bottom = std::min(lineArea.bottom + grow, full.bottom);
        }
        if (allAfter)
            lineArea.bottom = full.bottom;
        area.top = lineArea.top;
        area.bottom = lineArea.bottom;
        if (area.Empty())
            return;
    }
    // A window redrawn whole once a batch of changes ends takes no call to
    // the system for each change's margin.
    if (mainWindow && !RedrawSuspended())
        mainWindow->InvalidateRectangle(area);
    // Once the area spans the full height, later calls return early at the flag's test above.
    if (area.top <= full.top && area.bottom >= full.bottom)
        wholeMarginInvalidated = true;
}

// A caret invalidates the lines it stands on, and the next one when it
// stands at a line's end. Only carets on the lines shown (and a line either
// side, which the lines' overlap may reach) touch the window, and a caret
// on the lines of the one invalidated before it, short of their last byte,
// invalidates no more than that one did: a blink of hundreds of thousands
// of carets looks up each shown line about once.
void EditorCore::InvalidateCaret() {
    // While a drop caret is showing, only its place is invalidated and the selection's carets are
    // left alone.
    if (dropCaret.position >= 0) {
        InvalidateRangeUnlessRedrawingAll(dropCaret.position, dropCaret.position + 1);
    } else {
        const Line firstShown = std::max<Line>(displayLines->DocumentLineAt(topLine) - 1, 0);
        const Line lastShown = displayLines->DocumentLineAt(topLine + VisibleLineCount()) + 2;
        const RangeIndexSpan shown =
            selection.RangesMeeting(document->StartOfLine(firstShown), document->StartOfLine(lastShown + 1));
        // The two bounds start as an empty interval, so the first caret always fails the test and
        // is looked up.
        Position sameFrom = 0;
        Position sameBefore = 0;
        for (std::size_t i = shown.first; i < shown.last; i++) {
            const Position caret = selection.RangeByIndexConst(i).caret.position;
            if (caret >= sameFrom && caret < sameBefore)
                continue;
            InvalidateRangeUnlessRedrawingAll(caret, caret + 1);
            const auto [firstLine, lastLine] = LinesOfRange(caret, caret + 1);
            sameFrom = document->StartOfLine(firstLine);
            sameBefore = document->StartOfLine(lastLine + 1) - 1;
        }
    }
    PlaceSystemCaret();
}

// Has to run before the selection is replaced, since it compares the wanted range with the current
// primary one. A caret moving from 10 to 20 with its anchor at 5 invalidates 5 to 21, the extra
// position being the one the caret stands on. With several ranges, a moved anchor or a rectangular
// selection, the area widens to take in all current ranges.
void EditorCore::InvalidateSelectionChange(VirtualPosition newCaret, VirtualPosition newAnchor, bool whole) {
    const CaretRange &main = selection.PrimaryRangeConst();
    if (selection.RangeCount() > 1 || main.anchor != newAnchor || selection.InRectangleMode())
        whole = true;
    const CaretRange wanted(newCaret, newAnchor);
    Position first = std::min(wanted.Start().position, main.Start().position);
    Position last = std::max({newCaret.position + 1, newAnchor.position, main.End().position});
    if (whole) {
        for (std::size_t i = 0; i < selection.RangeCount(); i++) {
            const CaretRange &range = selection.RangeByIndexConst(i);
            first = std::min(first, range.Start().position);
            last = std::max({last, range.anchor.position, range.caret.position + 1});
        }
    }
    pendingUpdateFlags |= static_cast<int>(UPDATE_SELECTION);
    InvalidateRangeUnlessRedrawingAll(first, last);
}

// Invalidates the ranges as they stand. A change that moves many of them calls this before and
// after, as CollapseRangesToOffset does, to cover both the old places and the new.
void EditorCore::InvalidateSelectionChange() {
    const CaretRange &main = selection.PrimaryRangeConst();
    InvalidateSelectionChange(main.caret, main.anchor, true);
}

// With focus, the caret is shown at once and the timer starts afresh, so a full period passes
// before the first blink. A period of 0 starts no timer and leaves a steady caret; without focus
// the caret is hidden.
void EditorCore::RestartCaretBlink() {
    if (hasFocus) {
        caretActive = true;
        caretShown = true;
        StopTimer(timerCaretBlink);
        if (caretPeriod > 0)
            StartTimer(timerCaretBlink, caretPeriod, caretPeriod / caretBlinkToleranceDivisor);
    } else {
        caretActive = false;
        caretShown = false;
        StopTimer(timerCaretBlink);
    }
    InvalidateCaret();
}

// Unlike the focus-loss branch of RestartCaretBlink, this leaves caretShown as it is: the caret
// freezes in its present phase.
void EditorCore::StopCaretBlink() {
    caretActive = false;
    StopTimer(timerCaretBlink);
    InvalidateCaret();
}

void EditorCore::SetCaretPeriod(int milliseconds) {
    if (milliseconds == caretPeriod)
        return;
    // Shown before the timer stops, because a change to 0 in the hidden phase would otherwise
    // leave the caret invisible for good.
    caretShown = true;
    caretPeriod = milliseconds;
    StopTimer(timerCaretBlink);
    if (caretActive && milliseconds > 0)
        StartTimer(timerCaretBlink, caretPeriod, caretPeriod / caretBlinkToleranceDivisor);
    InvalidateCaret();
}

void EditorCore::ReleaseGraphics() {
    view->DropPixmaps();
}

// Fonts, pixmaps, layouts and measured widths all depend on the styles, so they go together;
// keeping one would mix old measurements with new ones. Nothing is redrawn here, which
// RestyleAndRedraw adds.
void EditorCore::DiscardStyleCaches() {
    stylesValid = false;
    view->SetTechnology(technology);
    view->DropPixmaps();
    view->InvalidateLayouts(0);
    view->ClearWidthCache();
}

void EditorCore::RestyleAndRedraw() {
    AddWrapPending(0, wrapPendingNone, true);
    DiscardStyleCaches();
    RepaintAll();
}

bool EditorCore::IsWrapping() const {
    return view->WrapMode() != 0;
}

RectangleD EditorCore::TextArea() const {
    RectangleD area = ClientArea();
    area.left += view->LeftMarginsWidth();
    area.right -= view->RightTextMargin();
    return area;
}

// One line less than fits, so a line of the old page stays in view: 20 visible lines scroll by 19.
// The lower bound of 1 keeps paging moving in a window that shows one line or none.
Line EditorCore::PageScrollLines() const {
    return std::max<Line>(VisibleLineCount() - 1, 1);
}

void EditorCore::SetTopLine(DisplayLine line) {
    if (line.Value() >= 0 && line != topLine) {
        pendingUpdateFlags |= static_cast<int>(UPDATE_VERTICAL_SCROLL);
        topLine = line;
    }
    // Recomputed even when the top line keeps its number, since edits above it may have moved its
    // start.
    topLinePosition = document->StartOfLine(displayLines->DocumentLineAt(topLine));
}

bool EditorCore::MarginInPaintArea() const {
    RectangleD area = ClientArea();
    area.right = area.left + view->LeftMarginsWidth();
    return InPaintArea(area);
}

void EditorCore::SetHorizontalOffset(int x) {
    // Wrapped text has no sideways scrolling, so the offset stays as it is.
    if (IsWrapping())
        return;
    x = std::clamp(x, 0, largestHorizontalOffset);
    if (x == xOffset)
        return;
    xOffset = x;
    pendingUpdateFlags |= static_cast<int>(UPDATE_HORIZONTAL_SCROLL);
    UpdateHorizontalScrollPosition();
    RepaintRectangle(ClientArea());
}

void EditorCore::CentreCaretVertically() {
    const Position caret =
        selection.InRectangleMode() ? selection.RectangularRangeConst().caret.position : selection.MainCaretPosition();
    const DisplayLine line = displayLines->FirstDisplayLineOf(document->LineOfPosition(caret));
    const DisplayLine wanted(std::min(MaxTopLine().Value(), std::max<Line>(line.Value() - VisibleLineCount() / 2, 0)));
    if (wanted != topLine) {
        SetTopLine(wanted);
        UpdateVerticalScrollPosition();
        RepaintRectangle(ClientArea());
    }
}

// The ends may come in either order, and the byte at the upper one is not examined. The early
// return saves a look at each byte when no style is protected at all.
bool EditorCore::RangeIsProtected(Position start, Position end) const {
    if (!view->HasProtectedStyles() || start == end)
        return false;
    for (Position position = std::min(start, end); position < std::max(start, end); position++) {
        if (view->StyleIsProtected(document->StyleAtPosition(position)))
            return true;
    }
    return false;
}

bool EditorCore::SelectionTouchesProtected() const {
    for (std::size_t i = 0; i < selection.RangeCount(); i++) {
        const CaretRange &range = selection.RangeByIndexConst(i);
        if (RangeIsProtected(range.Start().position, range.End().position))
            return true;
    }
    return false;
}

// Moves a position out of the middle of a character first, then out of protected text in the
// direction of travel. With bytes 10 to 14 protected, 12 becomes 15 going forward and 10 going
// back. Position 10 itself stays put in both directions, because text may touch a protected run at
// its edge. Virtual space is kept only if the position did not move.
VirtualPosition EditorCore::MovePositionOutsideProtected(Position position, Position virtualSpace, int direction,
                                                         bool checkLineEnd) {
    Position moved = document->SnapOutsideCharacter(position, direction, checkLineEnd);
    const Position keptSpace = moved == position ? virtualSpace : 0;
    if (view->HasProtectedStyles()) {
        const Position length = document->Length();
        if (direction > 0 && moved > 0) {
            if (view->StyleIsProtected(document->StyleAtPosition(moved - 1))) {
                while (moved < length && view->StyleIsProtected(document->StyleAtPosition(moved)))
                    moved++;
            }
        } else if (direction < 0) {
            if (view->StyleIsProtected(document->StyleAtPosition(moved))) {
                while (moved > 0 && view->StyleIsProtected(document->StyleAtPosition(moved - 1)))
                    moved--;
            }
        }
    }
    return VirtualPosition(moved, moved == position ? keptSpace : 0);
}

VirtualPosition EditorCore::MovedCaretPosition(Position position, Position virtualSpace, int direction) {
    const Position clamped = ClampToText(position);
    // Virtual space exists only past a line's end; a clamped position or one inside the text loses
    // it.
    if (clamped != position || !document->IsLineEnd(clamped))
        virtualSpace = 0;
    VirtualPosition moved = MovePositionOutsideProtected(clamped, virtualSpace, direction, true);
    const Line line = document->LineOfPosition(moved.position);
    if (!displayLines->IsVisible(line)) {
        const DisplayLine displayLine = displayLines->FirstDisplayLineOf(line);
        const Line lastDisplay = displayLines->DisplayLineCount().Value();
        if (direction > 0) {
            const Line shown =
                displayLines->DocumentLineAt(DisplayLine(std::clamp<Line>(displayLine.Value(), 0, lastDisplay)));
            moved = VirtualPosition(document->StartOfLine(shown), 0);
        } else {
            const Line shown =
                displayLines->DocumentLineAt(DisplayLine(std::clamp<Line>(displayLine.Value() - 1, 0, lastDisplay)));
            moved = VirtualPosition(document->EndOfLine(shown), 0);
        }
    }
    return moved;
}

CaretRange EditorCore::SelectionLineExtent(const CaretRange &range, bool includeLineEnd) const {
    CaretRange extent = range;
    const bool caretFirst = range.caret < range.anchor;
    // References into the copy let the lower and upper ends be changed while caret and anchor keep
    // their roles. With lines starting at 0, 10 and 20, caret 3 and anchor 15 become caret 0 and
    // anchor 20 when the line end is included.
    VirtualPosition &first = caretFirst ? extent.caret : extent.anchor;
    VirtualPosition &second = caretFirst ? extent.anchor : extent.caret;
    const Line firstLine = document->LineOfPosition(first.position);
    const Line secondLine = document->LineOfPosition(second.position);
    first = VirtualPosition(document->StartOfLine(firstLine), 0);
    second =
        VirtualPosition(includeLineEnd ? document->StartOfLine(secondLine + 1) : document->EndOfLine(secondLine), 0);
    return extent;
}

void EditorCore::ClearRangeText(CaretRange &range) {
    if (range.Empty())
        return;
    // The ends differ in virtual space alone, so there are no bytes to remove and the document is
    // not touched.
    if (range.caret.position == range.anchor.position) {
        range.MinimizeVirtualSpace();
        return;
    }
    const Position start = range.Start().position;
    document->RemoveRange(start, range.End().position - start);
    range.ClearVirtualSpace();
}

void EditorCore::ClearAll() {
    {
        // Groups the changes to the document into one undo step. The block closes the group before
        // the selection and view are reset.
        const UndoGroupScope group(*document, true);
        if (document->Length() > 0)
            document->RemoveRange(0, document->Length());
        // A read-only document keeps its line map, annotations and margin text along with its
        // content.
        if (!document->IsReadOnly()) {
            displayLines->Reset();
            document->EraseAllAnnotations();
            document->EraseAllLineEndNotes();
            document->EraseAllMarginText();
        }
    }
    view->ClearAllTabStops();
    selection.ResetToCaretAtStart();
    SetTopLine(DisplayLine(0));
    UpdateVerticalScrollPosition();
    RestyleAndRedraw();
}

void EditorCore::ClearDocumentStyle() {
    document->Decorations().DropLexerIndicators();
    // Read before BeginStylingAt moves the styling position back to 0; it limits the fill to the
    // bytes styled so far.
    const Position styledBefore = document->StyledTo();
    document->BeginStylingAt(0);
    document->FillStyle(styledBefore, 0);
    displayLines->BackToOneToOne();
    // The line map has just gone back to one row for each line, so the rows taken by annotations
    // must be set again.
    SetAnnotationHeights(0, document->LineCount());
    document->ClearFoldLevels();
}

// ---- Undo-selection memory. ----

void EditorCore::CommitSelectionBeforeStep(int step) {
    EnsureUndoSelectionHistory();
    // An action that joins the one before it, such as a run of typing, commits nothing: undoing
    // the run then returns to the selection from before its first step.
    if (undoSelectionHistory && !document->Storage().PreviousActionCoalesces())
        undoSelectionHistory->CommitPending(step, topLine.Value());
}

void EditorCore::RememberSelectionAfterStep() {
    // Inside an undo group the selection is still in motion, so the pending flag stays set and the
    // work waits until the depth is back at 0, when OnUndoGroupCompleted calls again.
    if (!selectionChangePending || document->UndoGroupDepth() != 0)
        return;
    EnsureUndoSelectionHistory();
    if (undoSelectionHistory) {
        undoSelectionHistory->RememberAfter(document->CurrentAction(), selection, topLine.Value());
        selectionChangePending = false;
    }
}

// ---- Selection placement. ----

Position EditorCore::ClampToText(Position position) const {
    return document->ClampPosition(position);
}

void EditorCore::SetSelectionRange(VirtualPosition caret, VirtualPosition anchor) {
    // Comes before the assignment, because it reads the old selection to know what to erase.
    InvalidateSelectionChange(caret, anchor, false);
    selection.SetSingleRange(CaretRange(caret, anchor));
    FollowFoldBlockHighlight();
    ScheduleIdleWork(idleUpdateUI, 0);
    NotifyCaretLocation();
}

void EditorCore::PlaceCaretVirtual(Position position, Position virtualSpace) {
    const VirtualPosition at(ClampToText(position), virtualSpace);
    // A single caret makes no sense as a rectangle or as whole lines, so those modes end here;
    // other modes are kept.
    if (selection.InRectangleMode() || selection.Mode() == SelectionMode::lines)
        selection.SetMode(SelectionMode::stream);
    SetSelectionRange(at, at);
}

bool EditorCore::PaintMayMissChanges() const {
    // A paint of the whole window holds every change: no line look-ups then,
    // which styling asks for at every line whose state or fold level moves.
    return paintState == 1 && !paintRectangle.Contains(ClientArea());
}

void EditorCore::CheckForChangeOutsidePaint(Position start, Position end) {
    if (start < 0 || end < 0 || !PaintMayMissChanges())
        return;
    const auto [firstLine, lastLine] = LinesOfRange(start, end);
    CheckForLinesChangedOutsidePaint(firstLine, lastLine);
}

void EditorCore::CheckForLinesChangedOutsidePaint(Line firstLine, Line lastLine) {
    if (firstLine < 0 || !PaintMayMissChanges())
        return;
    // Held to the document's last line, but never below the first one, so the rectangle cannot
    // turn upside down.
    const Line last = std::max(firstLine, std::min(lastLine, document->LineCount() - 1));
    const RectangleD changed = RectangleFromLines(firstLine, last, 0).Intersection(ClientArea());
    // A change hidden from view or wholly inside the area being painted does no harm; any other
    // would stay on screen half old, so the paint is abandoned.
    if (!changed.Empty() && !paintRectangle.Contains(changed)) {
        paintAbandonedByStyling = true;
        CancelCurrentPaint();
    }
}

// Checks in debug builds that the parallel structures agree on the line count and that carets and
// anchors lie within the text. It holds between operations, not in the middle of one such as
// AttachDocument.
void EditorCore::CheckInvariants() const {
#ifndef NDEBUG
    selection.CheckInvariants();
    displayLines->CheckInvariants();
    assert(displayLines->DocumentLineCount() == document->LineCount());
    wrapPendingApart.CheckInvariants();
    assert(wrapPendingApart.LineCount() == document->LineCount());
    const Position length = document->Length();
    for (std::size_t i = 0; i < selection.RangeCount(); i++) {
        const CaretRange &range = selection.RangeByIndexConst(i);
        assert(range.caret.position >= 0 && range.caret.position <= length);
        assert(range.anchor.position >= 0 && range.anchor.position <= length);
    }
#endif
}

void EditorCore::RebuildDisplayLines() {
    displayLines->Reset();
    // A reset map already has one line, so only the rest are added: a document of 5 lines adds 4,
    // which gives the equal counts CheckInvariants asserts.
    displayLines->AddLines(0, document->LineCount() - 1);
    SetAnnotationHeights(0, document->LineCount());
}

} // namespace Tessera::Internal
