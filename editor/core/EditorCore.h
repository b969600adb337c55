// The generic editor: owns the view services and the view settings it reads
// through them, observes its document, serves the numbered messages and
// implements everything that needs no window system. The operations a
// window system must supply are the host slots (pure virtual here); the
// front layer and the Windows host derive from this class in turn.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "document/ChangeNotice.h"
#include "document/DocumentObserver.h"
#include "editor/ClipboardText.h"
#include "editor/core/EditorOptions.h"
#include "editor/display/CaretPolicies.h"
#include "editor/display/PendingLines.h"
#include "editor/keys/KeyBindings.h"
#include "editor/messages/EditorMessages.h"
#include "editor/model/EditorModel.h"
#include "editor/services/PlatformWindow.h"
#include "editor/services/ViewServices.h"

namespace Tessera::Internal {

class CaseConverter;
struct MessageEntry;

// Where the message being handled came from. Messages whose arguments are
// addresses in the caller's memory are refused from anywhere else than the
// direct-call entry and the window's own thread.
enum class MessageOrigin {
    ownThread,
    directCall,
    otherThread,
};

using MessageResult = std::intptr_t;
// What the dispatch gives for a row: its result, or nothing when the row has
// no handler at this layer (a row of the front's families seen by the core).
using MessageAnswer = std::optional<MessageResult>;
// The one signature of every row's answer: a member function declared by
// this type takes the row's two words and gives its result.
using RowAnswer = MessageResult(std::uintptr_t wParam, std::intptr_t lParam);

class EditorCore : public EditorModel {
public:
    // Timer kinds of the host's timers.
    static constexpr int timerCaretBlink = 0;
    static constexpr int timerAutoScroll = 1;
    static constexpr int timerScrollWidth = 2;
    static constexpr int timerDwell = 3;
    // Idle work items.
    static constexpr int idleStyling = 0x1;
    static constexpr int idleUpdateUI = 0x2;

    explicit EditorCore(std::unique_ptr<ViewServices> view);
    ~EditorCore() override;

    // ---- Virtual slots in order (the model's slots 0-5 come first). ----
    DisplayLine MainViewTopLine() const override;                                                                // 2
    PointD VisibleOriginOffset() const override;                                                                 // 3
    Line VisibleLineCount() const override;                                                                      // 4
    bool SetWrappedLineCount(Line line, Line subLines, bool defer) override;                                     // 5
    virtual void PrepareHost() = 0;                                                                              // 6
    virtual void ShutDown();                                                                                     // 7
    virtual RectangleD ClientArea() const;                                                                       // 8
    virtual RectangleD DrawingRectangle() const;                                                                 // 9
    virtual bool CancelCurrentPaint();                                                                           // 10
    virtual void RepaintRectangle(const RectangleD &area);                                                       // 11
    virtual void AfterPaintHook();                                                                               // 12
    virtual void RepaintAll();                                                                                   // 13
    virtual void ShiftTextByLines(Line lines);                                                                   // 14
    virtual void NotifyCaretLocation() = 0;                                                                      // 15
    virtual void PlaceSystemCaret() = 0;                                                                         // 16
    virtual void UpdateVerticalScrollPosition();                                                                 // 17
    virtual void UpdateHorizontalScrollPosition() = 0;                                                           // 18
    virtual bool SetScrollRanges(int verticalMaximum, int verticalPage) = 0;                                     // 19
    virtual void TypeCharacter(const char *text, Position length, int source);                                   // 20
    virtual void CutSelection();                                                                                 // 21
    virtual void CopySelectionToClipboard(bool keepNul) = 0;                                                     // 22
    virtual bool PasteAllowed();                                                                                 // 23
    virtual void PasteFromClipboard() = 0;                                                                       // 24
    virtual void SelectWholeDocument();                                                                          // 25
    virtual void UndoStep();                                                                                     // 26
    virtual void RedoStep();                                                                                     // 27
    virtual void SendChangeCommand(int code) = 0;                                                                // 28
    virtual void SendFocusNotification(bool gained);                                                             // 29
    virtual void SetControlId(int id);                                                                           // 30
    virtual void SendNotification(ComponentNotification &notification) = 0;                                      // 31
    virtual void RequestStyling(Position position);                                                              // 32
    virtual void SendDoubleClickNotification(PointD point, int modifiers);                                       // 33
    virtual void OnModifyAttempt();                                                                              // 34
    virtual void OnSavePointChanged(bool atSavePoint);                                                           // 35
    virtual void OnDocumentModified(TextDocument *changed, ChangeNotice notice, void *userData);                 // 36
    virtual void OnDocumentDeleted();                                                                            // 37
    virtual void OnStyleNeeded(Position position);                                                               // 38
    virtual void OnDocumentError(int status);                                                                    // 39
    virtual void OnUndoGroupCompleted();                                                                         // 40
    virtual std::string MapCase(const std::string &text, int mapping) = 0;                                       // 41
    virtual void CancelTransientModes();                                                                         // 42
    virtual MessageResult ExecuteKeyCommand(unsigned int message);                                               // 43
    virtual int HandleUnboundKey(int key, int modifiers);                                                        // 44
    virtual std::unique_ptr<CaseConverter> CreateCaseConverter();                                                // 45
    virtual void PutTextOnClipboard(const ClipboardText &text) = 0;                                              // 46
    virtual void SetCursorShape(int kind);                                                                       // 47
    virtual bool IsDragDistance(PointD start, PointD now) const;                                                 // 48
    virtual void BeginDragOfSelection() = 0;                                                                     // 49
    virtual void HandleButtonDown(PointD point, unsigned int time, int modifiers);                               // 50
    virtual bool HandleRightButtonDown(PointD point, unsigned int time, int modifiers);                          // 51
    virtual void HandleTimerTick(int kind);                                                                      // 52
    virtual bool IsTimerRunning(int kind) const = 0;                                                             // 53
    virtual void StartTimer(int kind, int milliseconds, int tolerance) = 0;                                      // 54
    virtual void StopTimer(int kind) = 0;                                                                        // 55
    virtual void EnableIdleProcessing(bool on) = 0;                                                              // 56
    virtual void CaptureMouse(bool on) = 0;                                                                      // 57
    virtual bool OwnsMouseCapture() const = 0;                                                                   // 58
    virtual void UpdateSystemColours() = 0;                                                                      // 59
    virtual void RunIdleWork();                                                                                  // 60
    virtual void ScheduleIdleWork(int items, Position position);                                                 // 61
    virtual bool SurfaceHasFeature(int feature);                                                                 // 62
    virtual bool InPaintArea(const RectangleD &area) const;                                                      // 63
    virtual void AttachDocument(TextDocument *newDocument);                                                      // 64
    virtual bool IsSupportedCodePage(int codePage) const = 0;                                                    // 65
    virtual std::string DocumentTextToUtf8(const std::string &text) = 0;                                         // 66
    virtual std::string Utf8ToDocumentText(const std::string &text) = 0;                                         // 67
    virtual MessageResult DefaultMessage(unsigned int message, std::uintptr_t wParam, std::intptr_t lParam) = 0; // 68
    virtual MessageResult HandleMessage(unsigned int message, std::uintptr_t wParam, std::intptr_t lParam);      // 69
    // Batches of changes drawn once (ECM_CONVERT_EOLS, undo groups with lParam set); a host without a
    // window to hold back draws nothing and leaves these empty.
    virtual void SuspendRedraw() {}
    virtual void ResumeRedraw() {}
    // While suspended the window is redrawn whole when redrawing resumes.
    virtual bool RedrawSuspended() const { return false; }

    // ---- The direct-call entry and the origin of messages. ----
    static MessageResult DirectCall(void *component, unsigned int message, std::uintptr_t wParam, std::intptr_t lParam);
    // HandleMessage inside the guard that keeps exceptions in the component:
    // running out of memory sets error status 2, a failure its own status,
    // anything else 1; the result is then 0.
    MessageResult HandleMessageGuarded(unsigned int message, std::uintptr_t wParam, std::intptr_t lParam) noexcept;
    void SetMessageOrigin(MessageOrigin origin) noexcept { messageOrigin = origin; }
    MessageOrigin CurrentMessageOrigin() const noexcept { return messageOrigin; }
    // The one check of address arguments: false (and error status 1) when
    // the message takes an address and did not come from the direct-call
    // entry or the window's own thread.
    bool AdmitMessage(unsigned int message) noexcept;
    // A row of the catalogue served by the handler the row names
    // (the core's families; the front layer serves its own first).
    MessageAnswer ServeRow(const MessageEntry &row, std::uintptr_t wParam, std::intptr_t lParam);

    // ---- Notifications. ----
    void NotifyMacroRecord(unsigned int message, std::uintptr_t wParam, std::intptr_t lParam);
    void NotifyCharAdded(int character, int source, bool partial);
    void NotifySavePoint(bool atSavePoint);
    void NotifyModifyAttemptReadOnly();
    void NotifyHotspotClick(Position position, int modifiers);
    void NotifyHotspotDoubleClick(Position position, int modifiers);
    void NotifyHotspotReleaseClick(Position position, int modifiers);
    bool NotifyUpdateUI();
    void NotifyIndicatorClick(bool pressed, Position position, int modifiers);
    bool NotifyMarginRightClick(PointD point, int modifiers);
    void NotifyNeedShown(Position position, Position length);
    void NotifyCodePageChanged(int previousCodePage);
    void NotifyZoom();

    // ---- Housekeeping. ----
    void AttachMainWindow(PlatformWindow *window) noexcept { mainWindow = window; }
    ViewServices &View() noexcept { return *view; }
    void InvalidateWholeWindow();
    RectangleD RectangleFromRange(Position start, Position end, double overlap) const;
    // The band of display lines that shows document lines first..last.
    RectangleD RectangleFromLines(Line firstLine, Line lastLine, double overlap) const;
    // The first and last lines a range touches (its ends in either order).
    std::pair<Line, Line> LinesOfRange(Position start, Position end) const;
    void InvalidateRange(Position start, Position end);
    void InvalidateRangeUnlessRedrawingAll(Position start, Position end);
    void RedrawMargin(Line line, bool allAfter);
    void InvalidateCaret();
    void InvalidateSelectionChange(VirtualPosition newCaret, VirtualPosition newAnchor, bool whole);
    void InvalidateSelectionChange();
    void RestartCaretBlink();
    void StopCaretBlink();
    void SetCaretPeriod(int milliseconds);
    void ReleaseGraphics();
    void DiscardStyleCaches();
    void RestyleAndRedraw();
    bool IsWrapping() const;
    RectangleD TextArea() const;
    Line PageScrollLines() const;
    Position MainCaretPosition() const noexcept { return selection.MainCaretPosition(); }
    bool NothingSelected() const noexcept { return selection.AllRangesEmpty(); }
    VirtualPosition MainRangeStart() const noexcept { return selection.PrimaryRangeConst().Start(); }
    VirtualPosition MainRangeEnd() const noexcept { return selection.PrimaryRangeConst().End(); }
    DisplayLine MaxTopLine() const;
    void SetTopLine(DisplayLine line);
    bool MarginInPaintArea() const;
    void SetHorizontalOffset(int x);
    // The horizontal scroll offset stays within 0 and this many pixels, so
    // that text positions computed from it stay in an int.
    static constexpr int largestHorizontalOffset = 1 << 28;
    void CentreCaretVertically();
    bool RangeIsProtected(Position start, Position end) const;
    bool SelectionTouchesProtected() const;
    VirtualPosition MovePositionOutsideProtected(Position position, Position virtualSpace, int direction,
                                                 bool checkLineEnd);
    VirtualPosition MovedCaretPosition(Position position, Position virtualSpace, int direction);
    CaretRange SelectionLineExtent(const CaretRange &range, bool includeLineEnd) const;
    // The part of a range that deleting the selected text takes; onlyRange:
    // the range is the selection's only one once deletion begins.
    CaretRange DeletionExtent(const CaretRange &range, bool onlyRange) const;
    void ClearRangeText(CaretRange &range);
    void ClearAll();
    void ClearDocumentStyle();

    void CommitSelectionBeforeStep(int step);
    void RememberSelectionAfterStep();
    void RestoreSelectionForStep(Position caretPosition, bool isRedo);

    // ---- Selection placement used by the messages. ----
    void SetSelectionRange(VirtualPosition caret, VirtualPosition anchor);
    void PlaceCaretVirtual(Position position, Position virtualSpace);
    void CheckForChangeOutsidePaint(Position start, Position end);
    void CheckForLinesChangedOutsidePaint(Line firstLine, Line lastLine);
    // Whether a paint is running that covers less than the whole window.
    bool PaintMayMissChanges() const;
    // Highlights the braces at two positions (InvalidPosition: none) in a style.
    void SetBraceHighlight(Position first, Position second, int style);
    Position ClampToText(Position position) const;

    // ---- Scrolling, coordinates and caret visibility. ----
    void ScrollCaretIntoView(bool useMargins, bool vertical, bool horizontal);
    void UpdateScrollBars();
    void ScrollToTopLine(DisplayLine line, bool moveThumb);
    void SetXYScroll(ScrollPosition position);
    // Options: 1 use the policy margins, 2 vertical, 4 horizontal.
    static constexpr int visibleUseMargins = 0x1;
    static constexpr int visibleVertical = 0x2;
    static constexpr int visibleHorizontal = 0x4;
    ScrollPosition XYScrollToMakeVisible(VirtualPosition caret, VirtualPosition anchor, int options,
                                         const CaretPolicies &policies);
    void MoveCaretInsideView(bool ensureVisible);
    void EnsureStylesRefreshed();
    VirtualPosition VirtualPositionFromPoint(PointD point, bool canReturnInvalid, bool charPosition, bool virtualSpace);
    Position PositionFromPoint(PointD point, bool canReturnInvalid, bool charPosition);
    // Sub-line end choice 0: a position at a wrap break starts the next
    // sub-line; 1: it ends the previous one.
    PointD PointFromVirtualPosition(VirtualPosition position, int subLineEnd);
    PointD PointFromPosition(Position position, int subLineEnd);
    PointD MainCaretPoint();
    Position DisplayLineStartOrEnd(Position position, bool start);
    Position PositionFromLineX(Line line, int x);
    int TextWidth(int style, const char *text);
    std::shared_ptr<DrawSurface> CreateWindowSurface();
    Line ContractedFoldNext(Line line) const;

    // ---- Wrapping, painting and background work. ----
    static constexpr int wrapScopeAll = 0;
    static constexpr int wrapScopeVisible = 1;
    static constexpr int wrapScopeIdle = 2;
    // Result bits of WrapLines.
    static constexpr int wrapHeightChanged = 0x1;
    static constexpr int wrapStoppedEarly = 0x2;
    void AddWrapPending(Line start, Line end, bool invalidateLayouts);
    // Whether any line waits for wrapping, in the range being worked or apart.
    bool WrapIsPending() const noexcept;
    bool WrapPending(int scope);
    // A pass over lines first .. end - 1 for a scope, the text styled up to
    // styledTo for it (-1: not styled).
    int WrapLines(DrawSurface &surface, Line first, Line end, int scope, Position styledTo);
    // Styles lines first .. end - 1 for an idle wrapping step, within the
    // time of an idle styling step, and brings end back to the lines styled;
    // returns how far the text is styled (-1: nothing styles it).
    Position StyleForIdleWrapping(Line first, Line &end);
    // A slice of a long line's layout in idle time, in milliseconds.
    static constexpr int longLineSliceMilliseconds = 25;
    // A long line, laid out in pieces: whether a line is one, and styling
    // ahead of laying it out, which stops a slice past where styling stood
    // in a long line; returns how far the text is styled, -1 when it is not
    // (a document nothing styles).
    bool IsLongLine(Line line) const;
    Position StyleAheadForLayout(Position end);
    // Idle work when lines are not wrapped: long lines shown (or holding the
    // caret) measured on towards their ends, the scroll width following.
    bool MeasureLongLinesStep();
    void NoteWidestLine(int widest);
    void SetAnnotationHeights(Line start, Line end);
    // Display lines made again for every document line, as after a new document.
    void RebuildDisplayLines();
    // Turning annotations on or off adds or removes their lines from the
    // display heights; switching between two visible modes only stores.
    void SetAnnotationVisible(int previous, int visibility);
    void SetCodePage(int codePage);
    void WrapAfterTextChange(Position position, Line linesAdded);
    int WrapWidthForClient() const;
    void HandleResize();
    void PaintWindow(DrawSurface &surface, RectangleD rect);
    void PaintMargins(DrawSurface &surface, RectangleD rect);
    void AllocateGraphics(DrawSurface &surface);
    Position PositionAfterArea(RectangleD rect) const;
    // Styling for drawing, or for an idle step (scrolling: less), goes on
    // for no longer than this before the rest is left to idle time.
    static constexpr double stylingSecondsWhileScrolling = 0.01;
    static constexpr double stylingSecondsWhileDrawing = 0.05;
    // A paint wraps, or styles ahead, at most this much text from the top of the window.
    static constexpr Position windowTextBytes = 0x100000;
    // The first position an area shows (of a long line, as far as its layout knows).
    Position PositionOfArea(RectangleD rect) const;
    // How far styling on from the styled-to position gets in the time, by
    // the document's estimate: a line start, or inside a long line.
    Position StylingReach(double seconds) const;
    Position PositionAfterMaxStyling(Position posMax, bool scrolling) const;
    void StyleToPositionInView(Position position);
    void StyleAreaBounded(RectangleD rect, bool scrolling);
    void SetIdleStylingNeeded(bool cutShort);
    void IdleStyle();
    bool RunIdleStep();
    void JoinTargetLines();
    // Tests: run every wrapping pass on the UI thread alone.
    bool forceSerialWrap = false;
    // Lines the wrapping passes have taken on so far: the work an edit set
    // off, as tests and benchmarks count it.
    Line linesWrapped = 0;
    // Long lines shown unwrapped may not be measured to their ends yet.
    bool longLinesPending = false;

    // ---- Keys. ----
    // A pressed key: a bound chord sends its message through the full
    // handler (and sets *consumed), any other goes to HandleUnboundKey.
    MessageResult HandleKeyDown(int key, int modifiers, bool *consumed);

    // ---- Caret movement and selection commands. ----
    // Selection kinds of the movement operations.
    static constexpr int moveCollapse = 0;
    static constexpr int moveExtendStream = 1;
    static constexpr int moveExtendRectangle = 2;
    void SelectRangeVirtual(VirtualPosition caret, VirtualPosition anchor);
    void SetSelectionCaret(VirtualPosition caret);
    void SetRectangularRange();
    void SetSelectionMode(int mode, bool toggle);
    void MovePositionTo(VirtualPosition position, int kind, bool ensureVisible);
    void MovedCaret(VirtualPosition newPosition, VirtualPosition previous, bool ensureVisible);
    // The highlighted fold block is found again once the caret reaches or
    // leaves its lines, and the margin redrawn when it changed.
    void FollowFoldBlockHighlight();
    void HorizontalMove(unsigned int message);
    VirtualPosition MoveTarget(unsigned int message, VirtualPosition caret);
    void MoveRangeForKey(unsigned int message, std::size_t index);
    void LineUpDown(int direction, int kind);
    VirtualPosition CursorUpOrDown(VirtualPosition from, int direction, int x);
    void PageMove(int direction, int kind, bool stuttered);
    void ParagraphUpDown(int direction, int kind);
    void SetLastXChosen();
    // Document x of a virtual position (from the start of the text) and the
    // position at a document x on a line, as the view measures them; without
    // a window every column (tabs expanded) counts one space wide.
    int XOfPosition(VirtualPosition at);
    VirtualPosition PositionAtX(Line line, int x, bool withVirtualSpace);
    // Between an x in the window and a document x (the one kept for vertical
    // moves) lie the margins before the text and the horizontal scroll.
    double DocumentXOfWindowX(double windowX) const;
    double WindowXOfDocumentX(double documentX) const;

    // ---- Typing, insertion and deletion of the selection. ----
    Position RealiseVirtualSpace(Position position, Position virtualSpace);
    void InsertTextAtCarets(const char *text, Position length);
    // Inserts the text of a styled buffer (styles, a separator, the text) at
    // the main caret with its styles.
    void InsertStyledTextAtCaret(const char *buffer, Position byteLength);
    void NewLine();
    void DeleteSelectedText(bool keepAllRanges);
    // What the edits that replace text measure before they change anything,
    // for the document's room check (TextDocument::CheckRoomForReplacing),
    // so that one the document cannot take is refused whole: the bytes
    // DeleteSelectedText(keepAllRanges) removes; at most the bytes realising
    // the virtual space at `at` adds once the text from `removedFrom` on is
    // gone (such a removal may join its line to an earlier one); at most the
    // bytes a rectangular insertion of the text at `at` adds, with the line
    // ends it appends and the spaces that pad short lines.
    std::int64_t SelectedBytesToDelete(bool keepAllRanges) const;
    Position RoomToRealise(VirtualPosition at, Position removedFrom) const;
    // At most the bytes the tabs in [from, to) add when the indentation
    // holding them is written again.
    Position GrowthOfTabsRewritten(Position from, Position to) const;
    std::int64_t RoomForRectangularText(VirtualPosition at, Position removedFrom, Position length, const char *text);
    // Deletes each range's text and realises its virtual space before an input-method composition.
    void ClearSelectionForComposition();
    void ThinRectangularRange();
    void DeleteBack(bool allowLineJoin);
    void DeleteToBoundary(unsigned int message);
    void DeleteForward();
    void DeleteCaretLine();
    void ChangeCase(int mode);
    void TabOrIndent(bool forward, bool always);
    // At most what Tab puts in place of the text of a range on one line.
    Position RoomForTab(const CaretRange &range) const;
    void ReverseLines();
    void DuplicateLinesOrSelection(bool forLines);
    void TransposeWithPreviousLine();
    // Moves the lines of the main range one line up (-1) or down (+1).
    void MoveSelectedLines(int direction);

    // ---- Search and target. ----
    void EnsureCaseConverter();
    Position FindText(int flags, FindTextRecord &request);
    Position FindInTarget(const char *text, Position length);
    Position FindFromAnchor(unsigned int message, int flags, const char *text);
    Position ReplaceTargetRange(unsigned int message, Position length, const char *text);
    Position RewriteTarget(Position capacity, const TargetRewriteRecord &request);
    Position RegexGroupText(char *buffer, int group);
    void SelectOccurrences(bool every);

    // ---- Clipboard. ----
    // Shapes of pasted text.
    static constexpr int pasteStream = 0;
    static constexpr int pasteRectangular = 1;
    static constexpr int pasteLines = 2;
    std::string CopyRangeToString(Position start, Position end) const;
    // The text of a line without its line end.
    std::string LineText(Line line) const;
    void CopySelectionText(ClipboardText &clip, bool allowLine);
    bool CopyCaretLine(ClipboardText &clip, bool ignoreProtected);
    void CopyRangeToClipboard(Position start, Position end, bool lineCopy);
    void CopyTextToClipboard(Position length, const char *text);
    void CopySelectionOrLine();
    // Cuts the selection; with mainRangeAsLines the main range goes to the
    // clipboard as whole lines.
    void CutSelectionShaped(bool keepNul, bool mainRangeAsLines);
    void CutSelectionOrLine();
    // A paste over the selection, in one undo group: its text goes
    // (DeleteSelectedText(keepAllRanges)) and the text comes in its shape,
    // with the document's line ends when pasting converts them.
    void PasteOverSelection(Position length, const char *text, int shape, bool keepAllRanges);
    // The pasted text, line ends as they are to go in, put in its shape.
    void InsertPastedText(Position length, const char *text, int shape);
    void InsertRectangularText(Position position, Position virtualSpace, Position length, const char *text);
    // Whether a position (moved out of protected text toward the main
    // caret) lies within some range, ends included.
    bool PositionInSelection(Position position);
    void InsertDroppedText(VirtualPosition drop, Position length, const char *text, bool moving, bool rectangular);

    // ---- Folding. ----
    // Fold actions.
    static constexpr int foldContract = 0;
    static constexpr int foldExpand = 1;
    static constexpr int foldToggle = 2;
    void FoldLine(Line line, int action);
    void FoldChildren(Line line, int action, int level);
    // The action, plus 4 to mark every header with a block.
    void FoldAll(int action);
    void EnsureLineVisible(Line line, bool enforcePolicy);
    // Shows the block of an expanded header, keeping the bodies of
    // contracted inner headers hidden; level 0 means the header's own.
    void ExpandLine(Line line, int level);
    void GotoLine(Line line);

    // ---- Mouse, focus and the coordinates of points. ----
    // Units of a mouse selection.
    static constexpr int unitCharacter = 0;
    static constexpr int unitWord = 1;
    static constexpr int unitSubLine = 2;
    static constexpr int unitWholeLine = 3;
    // Cursor kinds the mouse handling asks for.
    static constexpr int cursorText = 1;
    static constexpr int cursorArrow = 2;
    static constexpr int cursorReverseArrow = 7;
    static constexpr int cursorHand = 8;
    // The document line shown at a client y, clamped to the display lines.
    Line DocumentLineAtY(double y) const;
    std::ptrdiff_t SelectionRangeAtPoint(PointD point);
    void HandleMouseMove(PointD point, int modifiers);
    void HandleButtonUp(PointD point, unsigned int time, int modifiers);
    void HandleMouseLeave();
    void ChangeFocus(bool focused);
    void SetMouseCapture(bool on);
    void ResetDwell(bool restart);
    void NotifyDwelling(PointD point, bool start);
    bool PointInMarginArea(PointD point) const;
    int MarginCursorAt(double x) const;
    bool HotspotAtPoint(PointD point);
    bool PointOverSelection(PointD point);
    void SetHotSpotRange(PointD point);
    void ClearHotSpotRange();
    void SetHoverIndicatorPosition(Position position);
    void SetHoverIndicatorPoint(PointD point);
    void ExtendWordSelection(VirtualPosition position);
    void LineSelection(VirtualPosition current, VirtualPosition anchor, bool wholeLine);
    // A press in a click-sensitive margin: folds or notifies; true when
    // the margin took the click.
    bool MarginClick(PointD point, int modifiers);
    void SetDropCaret(VirtualPosition position);

    // Debug-build check that every caret and anchor lies inside the text.
    void CheckInvariants() const;

    // State read by the host, the view and the tests.
    DisplayLine topLine{0};
    Position topLinePosition = 0;
    int pendingUpdateFlags = static_cast<int>(UPDATE_FIRST);
    Position pendingUpdatePosition = InvalidPosition;
    int paintState = 0;
    RectangleD paintRectangle;
    bool paintNotAbandonable = false;
    bool wholeWindowInvalidated = false;
    bool wholeMarginInvalidated = false;
    bool stylesValid = false;
    bool willRedrawAll = false;
    int technology = 0;
    int cursorOverride = -1;
    int scrollWidth = 2000;
    int scrollPastEndMode = 1;
    int idleWorkItems = 0;
    Position idleStylingEnd = 0;
    int idleStylingMode = 0;
    bool macroRecording = false;
    bool commandEvents = true;
    unsigned int modificationEventMask = 0x7FFFFF;
    int automaticFold = 0;
    // The range of lines being wrapped, and the lines that wait apart from
    // it (edits far from it): those become the range once it is done.
    Line wrapPendingStart = wrapPendingNone;
    Line wrapPendingEnd = wrapPendingNone;
    PendingLines wrapPendingApart;
    bool wrapMovingTopLine = false;
    bool wrapTopAnchorSet = false;
    Line wrapTopAnchorLine = 0;
    Line wrapTopAnchorSubLine = 0;
    bool paintAbandonedByStyling = false;
    bool idleStylingNeeded = false;
    bool horizontalScrollBarVisible = true;
    bool verticalScrollBarVisible = true;
    CaretPolicies caretPolicies;
    bool scrollingByLines = false;
    int controlId = 0;
    int errorStatus = 0;
    int conversionLength = -1;
    VirtualPosition targetStart{InvalidPosition, 0};
    VirtualPosition targetEnd{InvalidPosition, 0};
    int lastXChosen = 0;
    int virtualSpaceOptions = 0;
    bool multipleSelection = false;
    bool additionalSelectionTyping = false;
    int caretSticky = 0;
    int selectionEncloseMask = 0;
    int multiPaste = 0;
    int searchFlags = 0;
    bool pasteConvertsLineEnds = true;
    int visiblePolicy = 0;
    int visiblePolicySlop = 0;
    Position searchAnchor = 0;
    KeyBindings keyBindings;
    ClipboardText dragText;
    // Drag state 2: this editor's own selection is being dragged.
    static constexpr int dragOwnSelection = 2;
    int dragState = 0;
    bool deleteSourceAfterDrag = false;
    EditorOptions options;
    // Mouse gestures, dwell and hotspots; the switches and the dwell
    // timing are in the options.
    unsigned int lastClickTime = 0;
    PointD lastClickPoint;
    PointD doubleClickCloseThreshold{3.0, 3.0};
    // The system double-click time; the Windows host sets it.
    unsigned int doubleClickInterval = 500;
    PointD lastMousePoint;
    int selectionUnit = unitCharacter;
    Position originalAnchorPos = 0;
    Position lineAnchorPos = 0;
    Position wordSelectAnchorStart = 0;
    Position wordSelectAnchorEnd = 0;
    Position wordSelectInitialCaretPos = InvalidPosition;
    Position hotspotClickPos = InvalidPosition;
    int autoScrollTicksToWait = 0;
    bool dwelling = false;

protected:
    // The after-message step most setters end with; answers 0.
    MessageResult AfterStep();
    // A row without a handler at this layer: stops debug builds, else goes
    // to the default slot like a number outside the catalogue.
    MessageResult UnservedRow(unsigned int message, std::uintptr_t wParam, std::intptr_t lParam);
    // The families the view answers go to it through here; the editor then
    // refreshes the window and does the work that touches its own state.
    MessageResult ViewMessage(unsigned int message, std::uintptr_t wParam, std::intptr_t lParam);
    // The answer of a row the view answers for the editor.
    template <unsigned int number>
    MessageResult ViewRow(std::uintptr_t wParam, std::intptr_t lParam) {
        return ViewMessage(number, wParam, lParam);
    }
    // The answer of a key command: the key-command slot, by number alone.
    template <unsigned int number>
    MessageResult KeyCommandRow(std::uintptr_t, std::intptr_t) {
        return ExecuteKeyCommand(number);
    }

    PlatformWindow *mainWindow = nullptr;
    std::unique_ptr<ViewServices> view;

private:
    // The table of row handlers names the answers.
    friend struct RowHandlers;

    // The document-observer face of the editor: forwards to the slots.
    class ObserverFace : public DocumentObserver {
    public:
        explicit ObserverFace(EditorCore &editor_) : editor(editor_) {}
        void NotifyReadOnlyAttempt(TextDocument *, void *) override { editor.OnModifyAttempt(); }
        void NotifySavePointChanged(TextDocument *, void *, bool atSavePoint) override {
            editor.OnSavePointChanged(atSavePoint);
        }
        void NotifyChanged(TextDocument *changed, ChangeNotice notice, void *userData) override {
            editor.OnDocumentModified(changed, notice, userData);
        }
        void NotifyDocumentDeleted(TextDocument *, void *) override { editor.OnDocumentDeleted(); }
        void NotifyStylingNeeded(TextDocument *, void *, Position position) override { editor.OnStyleNeeded(position); }
        void NotifyErrorStatus(TextDocument *, void *, int status) override { editor.OnDocumentError(status); }
        void NotifyUndoGroupClosed(TextDocument *, void *) override { editor.OnUndoGroupCompleted(); }

    private:
        EditorCore &editor;
    };

    void SendSimpleNotification(unsigned int code);
    void SendPositionNotification(unsigned int code, Position position, int modifiers);
    // The answers of the rows of the core's families, one for each row that is
    // neither a key command nor left to the view, named Answer<function> after the
    // row's function column; each is in editor/core/messages/<Family>Family.cpp
    // and the table of row handlers (RowHandlers.h) reaches it from the row.
    // Housekeeping.
    RowAnswer AnswerClearAll, AnswerClearDocumentStyle;
    // Key bindings.
    RowAnswer AnswerAssignKey, AnswerClearKey, AnswerClearAllKeys;
    // Selection.
    RowAnswer AnswerGotoLine, AnswerGotoPos, AnswerSetAnchor, AnswerSetCurrentPos, AnswerSetSelectionStart,
        AnswerGetSelectionStart, AnswerSetSelectionEnd, AnswerGetSelectionEnd, AnswerSetSel, AnswerPaste, AnswerLineCut,
        AnswerBraceHighlight, AnswerBraceBadLight, AnswerSetDocPointer, AnswerSetSelectionMode,
        AnswerGetLineSelStartPosition, AnswerGetLineSelEndPosition, AnswerSelectionFromPoint, AnswerSetEmptySelection,
        AnswerGetSelections, AnswerSetSelection, AnswerAddSelection, AnswerSetMainSelection, AnswerGetMainSelection,
        AnswerGetSelectionNCaret, AnswerGetSelectionNAnchor, AnswerGetSelectionNCaretVirtualSpace,
        AnswerGetSelectionNAnchorVirtualSpace, AnswerGetSelectionNStart, AnswerGetSelectionNEnd,
        AnswerSetRectSelectionCaret, AnswerSetRectSelectionAnchor, AnswerSetRectSelectionCaretVirtualSpace,
        AnswerSetRectSelectionAnchorVirtualSpace, AnswerRotateSelection, AnswerGetSelectionEmpty,
        AnswerChangeSelectionMode, AnswerDropSelectionN, AnswerGetMoveExtendsSelection, AnswerSetMoveExtendsSelection,
        AnswerGetSelectionNStartVirtualSpace, AnswerGetSelectionNEndVirtualSpace;
    // Scrolling.
    RowAnswer AnswerSetHscrollBar, AnswerLineScroll, AnswerScrollCaret, AnswerShowLines, AnswerHideLines,
        AnswerSetScrollWidth, AnswerTextWidth, AnswerSetScrollPastEnd, AnswerTextHeight, AnswerSetVscrollBar,
        AnswerMoveCaretInsideView, AnswerScrollRange, AnswerSetFirstVisibleLine, AnswerContractedFoldNext,
        AnswerSetFirstVisibleSubLine;
    // Mouse.
    RowAnswer AnswerSetFocus;
    // Typing.
    RowAnswer AnswerInsertStyledTextAtCaret;
    // Deletion.
    RowAnswer AnswerChangeCase, AnswerClear, AnswerMoveSelectedLinesUp, AnswerMoveSelectedLinesDown;
    // Clipboard.
    RowAnswer AnswerGetSelText, AnswerCut, AnswerCopyRange, AnswerCopyText, AnswerLineCopy, AnswerCopySelectionOrLine,
        AnswerCutSelectionOrLine;
    // Search.
    RowAnswer AnswerGetTextRange, AnswerReplaceTarget, AnswerReplaceTargetRegex, AnswerFindTextRequest,
        AnswerFindInTarget, AnswerFindNextFromAnchor, AnswerFindPreviousFromAnchor, AnswerGetRegexGroupText,
        AnswerCopyTargetText, AnswerSelectNextOccurrence, AnswerSelectEveryOccurrence, AnswerGetStyledTextRange,
        AnswerReplaceTargetTrimmed, AnswerRewriteTarget;
    // Wrapping.
    RowAnswer AnswerLinesJoin;
    // Folding.
    RowAnswer AnswerToggleFold, AnswerEnsureVisible, AnswerEnsureVisibleEnforcePolicy, AnswerFoldLine,
        AnswerExpandChildren, AnswerFoldAll, AnswerToggleFoldLine;
    // Document and text.
    RowAnswer AnswerInsertTextAtCaret, AnswerInsertText, AnswerGetLength, AnswerGetCharAt, AnswerRedo,
        AnswerSetUndoCollection, AnswerSetSavePoint, AnswerCanRedo, AnswerLineOfMarkerHandle,
        AnswerDeleteMarkerByHandle, AnswerIsCollectingUndo, AnswerGetCaretLineText, AnswerGetStyledTo,
        AnswerConvertEols, AnswerGetEolMode, AnswerSetEolMode, AnswerStartStyling, AnswerFillStyles, AnswerSetTabWidth,
        AnswerGetStyleAt, AnswerMarkerAdd, AnswerMarkerDelete, AnswerMarkerDeleteAll, AnswerMarkerGet, AnswerMarkerNext,
        AnswerMarkerPrevious, AnswerSetCharClassesPacked, AnswerGetCharacterAt, AnswerGetCharacterClass,
        AnswerWriteStyles, AnswerSetWordCharacters, AnswerBeginUndoGroup, AnswerEndUndoGroup, AnswerAllocateLines,
        AnswerSetLineState, AnswerGetLineState, AnswerGetTabWidth, AnswerSetIndent, AnswerGetIndent, AnswerSetUseTabs,
        AnswerGetUseTabs, AnswerSetLineIndentation, AnswerGetLineIndentation, AnswerGetLineIndentPosition,
        AnswerGetColumn, AnswerGetLineEndPosition, AnswerGetCodePage, AnswerGetReadOnly, AnswerGetLine,
        AnswerGetLineCount, AnswerIsModified, AnswerLineFromPosition, AnswerPositionFromLine, AnswerReplaceSel,
        AnswerSetReadOnly, AnswerCanUndo, AnswerEmptyUndoBuffer, AnswerUndo, AnswerCopy, AnswerReplaceAllText,
        AnswerGetText, AnswerGetTextLength, AnswerDisplayLineFromDocLine, AnswerDocLineFromDisplayLine,
        AnswerSetFoldLevel, AnswerGetFoldLevel, AnswerGetLastChild, AnswerGetFoldParent, AnswerGetLineVisible,
        AnswerSetFoldExpanded, AnswerGetFoldExpanded, AnswerDisplayLinesOfLine, AnswerAreAllLinesVisible,
        AnswerFoldLineAction, AnswerSetTabIndents, AnswerGetTabIndents, AnswerSetBackspaceUnindents,
        AnswerGetBackspaceUnindents, AnswerWordStartPosition, AnswerWordEndPosition, AnswerAppendText, AnswerLinesSplit,
        AnswerLineLength, AnswerBraceMatch, AnswerGetDocPointer, AnswerCreateDocument, AnswerAddRefDocument,
        AnswerReleaseDocument, AnswerGetDocumentOptions, AnswerPositionBefore, AnswerPositionAfter,
        AnswerSetWhitespaceCharacters, AnswerResetCharacterClasses, AnswerReserveText, AnswerFindColumn,
        AnswerMarkerAddMask, AnswerSetIndicatorCurrent, AnswerGetIndicatorCurrent, AnswerSetIndicatorFillValue,
        AnswerGetIndicatorFillValue, AnswerIndicatorFillRange, AnswerIndicatorClearRange, AnswerIndicatorsAt,
        AnswerIndicatorValueAt, AnswerIndicatorStart, AnswerIndicatorEnd, AnswerGetContiguousText,
        AnswerCountCharactersAndColumns, AnswerSetLineMarginText, AnswerGetLineMarginText, AnswerSetLineMarginStyle,
        AnswerGetLineMarginStyle, AnswerSetLineMarginStyles, AnswerGetLineMarginStyles, AnswerClearAllMarginText,
        AnswerSetAnnotationText, AnswerGetAnnotationText, AnswerSetAnnotationStyle, AnswerGetAnnotationStyle,
        AnswerSetAnnotationStyles, AnswerGetAnnotationStyles, AnswerGetAnnotationLineCount, AnswerClearAllAnnotations,
        AnswerAddContainerUndoAction, AnswerLexerStateChanged, AnswerCreateDocumentLoader, AnswerCountCharacters,
        AnswerGetRangePointer, AnswerGetGapPosition, AnswerDeleteRange, AnswerGetWordCharacters,
        AnswerGetWhitespaceCharacters, AnswerSetPunctuationCharacters, AnswerGetPunctuationCharacters,
        AnswerSetAllowedLineEndTypes, AnswerGetAllowedLineEndTypes, AnswerGetActiveLineEndTypes, AnswerMoveByCharacters,
        AnswerReplacePendingInsertion, AnswerIsRangeWord, AnswerGetCharacterIndexes, AnswerRetainCharacterIndexes,
        AnswerDropCharacterIndexes, AnswerLineOfIndexPosition, AnswerLineStartInIndex, AnswerCountUtf16Units,
        AnswerMoveByUtf16Units, AnswerMarkerHandleOnLine, AnswerMarkerNumberOnLine, AnswerSetLineEndNote,
        AnswerGetLineEndNote, AnswerSetLineEndNoteStyle, AnswerGetLineEndNoteStyle, AnswerClearAllLineEndNotes,
        AnswerFindColumnEx, AnswerReplaceWithRectangle, AnswerGetUndoActionCount, AnswerSetSavePointAction,
        AnswerGetSavePointAction, AnswerSetDetachAction, AnswerGetDetachAction, AnswerSetTentativeAction,
        AnswerGetTentativeAction, AnswerSetCurrentAction, AnswerGetCurrentAction, AnswerGetUndoGroupDepth,
        AnswerAppendUndoAction, AnswerReplaceLastActionText, AnswerGetActionType, AnswerGetActionPosition,
        AnswerGetActionText;
    // Appearance (the rest goes to the view).
    RowAnswer AnswerPositionFromPoint, AnswerPositionFromPointClose, AnswerSetCodePage, AnswerSetHighlightGuide,
        AnswerGetHighlightGuide, AnswerCharPositionFromPoint, AnswerCharPositionFromPointClose, AnswerSetTechnology,
        AnswerGetTechnology, AnswerClearTabStops, AnswerAddTabStop, AnswerGetNextTabStop, AnswerSetDrawOptionIgnored,
        AnswerGetBidirectional, AnswerSetBidirectional, AnswerSetViewDrawOption, AnswerGetViewDrawOption,
        AnswerSupportsFeature, AnswerClearAllRepresentations;
    // Options and status.
    RowAnswer AnswerGetCurrentPos, AnswerGetAnchor, AnswerSelectAll, AnswerGetCaretPeriod, AnswerSetCaretPeriod,
        AnswerGetHorizontalScrollBar, AnswerSetPrintMagnification, AnswerGetPrintMagnification,
        AnswerSetPrintColourMode, AnswerGetPrintColourMode, AnswerGetFirstVisibleLine, AnswerPointXFromPosition,
        AnswerPointYFromPosition, AnswerCanPaste, AnswerSetOvertype, AnswerGetOvertype, AnswerSetTargetStart,
        AnswerGetTargetStart, AnswerSetTargetEnd, AnswerGetTargetEnd, AnswerSetSearchOptions, AnswerGetSearchOptions,
        AnswerSetFoldDrawFlags, AnswerSetDwellTime, AnswerGetDwellTime, AnswerGetScrollWidth, AnswerGetScrollPastEnd,
        AnswerGetVerticalScrollBar, AnswerTargetFromSelection, AnswerSetModEventMask,
        AnswerSetSearchAnchorFromSelection, AnswerGetScreenLineCount, AnswerIsRectangularSelection,
        AnswerGetModEventMask, AnswerGetFocus, AnswerSetStatus, AnswerGetStatus, AnswerSetCaptureOnButtonDown,
        AnswerGetCaptureOnButtonDown, AnswerSetCursor, AnswerGetCursor, AnswerSetVisibleLinePolicy, AnswerSetXOffset,
        AnswerGetXOffset, AnswerChooseCaretX, AnswerSetXCaretPolicy, AnswerSetYCaretPolicy, AnswerSetPrintWrap,
        AnswerGetPrintWrap, AnswerSetHotspotOneLine, AnswerGetSelectionMode, AnswerSetConversionLength,
        AnswerGetCaretSticky, AnswerSetCaretSticky, AnswerToggleCaretSticky, AnswerSetPasteConvertEndings,
        AnswerGetPasteConvertEndings, AnswerGetHotspotOneLine, AnswerSetScrollWidthTracking,
        AnswerGetScrollWidthTracking, AnswerSetSelectionEncloseMask, AnswerSetMarginOptions, AnswerGetMarginOptions,
        AnswerSetMultipleSelection, AnswerGetMultipleSelection, AnswerSetAdditionalSelectionTyping,
        AnswerGetAdditionalSelectionTyping, AnswerSetAdditionalCaretsBlink, AnswerGetAdditionalCaretsBlink,
        AnswerClearSelections, AnswerSetSelectionNCaret, AnswerSetSelectionNAnchor,
        AnswerSetSelectionNCaretVirtualSpace, AnswerSetSelectionNAnchorVirtualSpace, AnswerSetSelectionNStart,
        AnswerSetSelectionNEnd, AnswerGetRectSelectionCaret, AnswerGetRectSelectionAnchor,
        AnswerGetRectSelectionCaretVirtualSpace, AnswerGetRectSelectionAnchorVirtualSpace, AnswerSetVirtualSpaceOptions,
        AnswerGetVirtualSpaceOptions, AnswerSwapMainCaretAndAnchor, AnswerSetAdditionalCaretsVisible,
        AnswerGetAdditionalCaretsVisible, AnswerSetMultiPaste, AnswerGetMultiPaste, AnswerCentreCaretLine,
        AnswerSetControlId, AnswerGetControlId, AnswerSetAutomaticFold, AnswerGetAutomaticFold,
        AnswerSetAltDragRectangle, AnswerGetAltDragRectangle, AnswerGetPhasesDraw, AnswerGetImeInteraction,
        AnswerSetImeInteraction, AnswerSetTargetRange, AnswerTargetWholeDocument, AnswerSetIdleStyling,
        AnswerGetIdleStyling, AnswerSetWheelOutsideWindow, AnswerGetWheelOutsideWindow, AnswerNoOperation,
        AnswerSetCommandEvents, AnswerGetCommandEvents, AnswerSetDefaultFoldDisplayText,
        AnswerGetDefaultFoldDisplayText, AnswerSetTargetStartVirtualSpace, AnswerGetTargetStartVirtualSpace,
        AnswerSetTargetEndVirtualSpace, AnswerGetTargetEndVirtualSpace, AnswerFormatRange, AnswerSetChangeHistory,
        AnswerGetChangeHistory, AnswerSetUndoSelectionHistory, AnswerGetUndoSelectionHistory, AnswerSetCopySeparator,
        AnswerGetCopySeparator, AnswerGetDragDrop, AnswerSetDragDrop, AnswerStartMacroRecording,
        AnswerStopMacroRecording;
    // Margins (the rest goes to the view).
    RowAnswer AnswerSetFoldDisplayTextStyle, AnswerGetFoldDisplayTextStyle;
    // Bodies that several rows share.
    MessageResult PositionFromMessagePoint(std::uintptr_t wParam, std::intptr_t lParam, bool close, bool byCharacter);
    MessageResult TabStopsOfTextLine(unsigned int message, std::uintptr_t wParam, std::intptr_t lParam);
    MessageResult PointCoordinateOfPosition(std::intptr_t position, bool x);
    MessageResult ShowOrHideLines(std::uintptr_t wParam, std::intptr_t lParam, bool show);
    MessageResult SearchFromAnchor(unsigned int message, std::uintptr_t wParam, std::intptr_t lParam);
    MessageResult ReplaceTargetOfMessage(unsigned int message, std::uintptr_t wParam, std::intptr_t lParam);
    // Changes the selection range of a caller's index, then redraws it.
    template <typename Change>
    MessageResult ChangeRangeAt(std::size_t index, Change change);
    // A caret position from the caller, inside the text and outside any character.
    Position ValidCaretPosition(Position position) const;
    // Sets a corner (or its virtual space) of the rectangular selection.
    void SetRectangleCorner(unsigned int message, Position argument);
    // The start (or end) of the first part of the selection on a line; -1 when none.
    Position SelectionEdgeOnLine(Line line, bool start) const;
    // Styles then text of [start, end), each followed by a NUL; the count.
    Position CopyStyledTextRange(char *buffer, Position start, Position end) const;
    void SetWordCharacterClasses(const char *bytes, int characterClass);
    void ApplyViewRefresh(ViewRefresh refresh);
    // Breaks the lines of the target where they wrap at a width in pixels
    // (0: the text area's width).
    void SplitTargetLines(int width);
    // Sub-lines of a line laid out at the wrap width; 1 without a window.
    Line WrappedLineCount(Line line);
    void ReactBeforeChange(const ChangeNotice &notice);
    void ReactToLineCountChange(const ChangeNotice &notice);
    // The range being wrapped done: the first lines waiting apart become it.
    void NextWrapPendingRange();
    // Lines waiting apart that the window around a top line shows join the
    // range being wrapped, or become it (the range then waits apart).
    void BringWaitingLinesShown(Line topDocumentLine);
    void ReactWithScrolling(const ChangeNotice &notice);
    void RepaintAllUnlessPending();
    void WordSelectionAt(Position reference);
    void DoubleClickCycle(PointD point, VirtualPosition newPos, Position newCharPos, bool inMargin, int modifiers);
    void MarginPress(VirtualPosition newPos, bool shift);
    bool TextPress(PointD point, VirtualPosition newPos, Position newCharPos, int modifiers);
    VirtualPosition PositionUnderMouse(PointD point, bool rectangular);
    void ShrinkToMainUnless(bool keepAll);
    bool IsMultiStepUndoRedo(int flags) const noexcept;
    Position InsertTextAt(Position position, const char *text, Position length);
    // Deletes the text of every range and inserts the text at the main caret.
    void ReplaceSelection(const char *text, Position length);
    // The range a caller asks to copy, end -1 meaning the text's end; false
    // when it does not lie in the text.
    bool ResolveCopyRange(Position start, Position &end) const;
    MessageResult CopyTextRange(char *buffer, Position start, Position end) const;
    // Copies the bytes [start, end) and a NUL after them; the count copied.
    Position CopyDocumentBytes(char *buffer, Position start, Position end) const;

    ObserverFace observerFace;
    MessageOrigin messageOrigin = MessageOrigin::ownThread;
};

} // namespace Tessera::Internal
