// The editor option and status messages: stores into and reads from the
// editor's own fields (caret and selection, target and search, clipboard,
// scrolling, mouse and input, folding and background work), the status,
// event and recording switches, the few operations on the editor they
// name, and the printing and caret-drawing options the view keeps.
#include <algorithm>

#include "document/TextDocument.h"
#include "editor/core/EditorCore.h"
#include "editor/core/MessageArguments.h"
#include "editor/messages/CopyResults.h"

namespace Tessera::Internal {

namespace {

// The yes-or-no getters below answer through this, so a caller gets exactly 1 or 0.
MessageResult BoolResult(bool value) noexcept {
    return value ? 1 : 0;
}

} // namespace

// Shared body of the messages that edit one selection range by index. The caller passes the edit
// as a callable that changes the range in place, and this wraps it with the two invalidations and
// the update flag. Being a template defined in this source file, it can be instantiated implicitly
// just by code that follows it here. An index sent as -1 turns into a huge std::size_t and so
// fails the bounds test too.
template <typename Change>
MessageResult EditorCore::ChangeRangeAt(std::size_t index, Change change) {
    // Indexes come from the caller: one past the ranges does nothing.
    if (index >= selection.RangeCount())
        return AfterStep();
    // Held by reference, so the edit lands in the selection itself and the second invalidation
    // below reads the changed ends.
    CaretRange &range = selection.RangeByIndex(index);
    // The old extent has to be invalidated before the edit, while its ends are still known. With a
    // range of 10 to 20 whose end moves to 15, this call covers 10 to 20 and the one after the
    // edit covers 10 to 15; without this one, 15 to 20 could stay painted as selected.
    InvalidateRangeUnlessRedrawingAll(range.Start().position, range.End().position);
    change(range);
    // Covers the new extent, which matters when the range grows: an end moved from 20 to 30 leaves
    // 20 to 30 outside the first call.
    InvalidateRangeUnlessRedrawingAll(range.Start().position, range.End().position);
    // Set whenever the index was valid, even if the edit refused its argument and left the range
    // as it was.
    pendingUpdateFlags |= static_cast<int>(UPDATE_SELECTION);
    return AfterStep();
}

// Caret, anchor and selection.
MessageResult EditorCore::AnswerGetCurrentPos(std::uintptr_t, std::intptr_t) {
    // In rectangle mode the answer is the caret of the rectangle itself, not that of the main
    // range. AnswerGetAnchor makes the same choice, so the two values belong to the same range.
    return selection.InRectangleMode() ? selection.RectangularRangeConst().caret.position
                                       : selection.MainCaretPosition();
}

MessageResult EditorCore::AnswerGetAnchor(std::uintptr_t, std::intptr_t) {
    return selection.InRectangleMode() ? selection.RectangularRangeConst().anchor.position
                                       : selection.MainAnchorPosition();
}

MessageResult EditorCore::AnswerSelectAll(std::uintptr_t, std::intptr_t) {
    SelectWholeDocument();
    return AfterStep();
}

MessageResult EditorCore::AnswerSwapMainCaretAndAnchor(std::uintptr_t, std::intptr_t) {
    // Swapping exchanges caret and anchor without moving either position, so the selected text
    // stays the same while the caret goes to the other end.
    InvalidateSelectionChange();
    selection.PrimaryRange().Swap();
    return AfterStep();
}

MessageResult EditorCore::AnswerGetSelectionMode(std::uintptr_t, std::intptr_t) {
    // The answered modes are numbered one below the SelectionMode values: 3 is answered as 2 and 2
    // as 1. Both 1 and 0 give 0, because the lower limit keeps a mode of 0 from coming out as -1.
    return std::max(static_cast<int>(selection.Mode()) - 1, 0);
}

MessageResult EditorCore::AnswerIsRectangularSelection(std::uintptr_t, std::intptr_t) {
    // Tests for this one mode by equality, so every other mode answers 0.
    return BoolResult(selection.Mode() == SelectionMode::rectangle);
}

MessageResult EditorCore::AnswerClearSelections(std::uintptr_t, std::intptr_t) {
    // The former ranges are gone after this call and their extents were not noted, which is why
    // the whole view is repainted below instead of single ranges.
    selection.ResetToCaretAtStart();
    pendingUpdateFlags |= static_cast<int>(UPDATE_SELECTION);
    RepaintAll();
    return AfterStep();
}

MessageResult EditorCore::AnswerSetSelectionNCaret(std::uintptr_t wParam, std::intptr_t lParam) {
    // The index is in wParam and the position in lParam, which goes through ValidCaretPosition
    // first. The whole VirtualPosition is replaced, so virtual space set earlier on this caret is
    // not kept: set the position first and the virtual space after it.
    return ChangeRangeAt(static_cast<std::size_t>(wParam),
                         [&](CaretRange &range) { range.caret = VirtualPosition(ValidCaretPosition(lParam)); });
}

MessageResult EditorCore::AnswerSetSelectionNAnchor(std::uintptr_t wParam, std::intptr_t lParam) {
    // Replaces the anchor whole, as the caret message does with the caret, so the anchor's virtual
    // space must also be set after its position.
    return ChangeRangeAt(static_cast<std::size_t>(wParam),
                         [&](CaretRange &range) { range.anchor = VirtualPosition(ValidCaretPosition(lParam)); });
}

MessageResult EditorCore::AnswerSetSelectionNCaretVirtualSpace(std::uintptr_t wParam, std::intptr_t lParam) {
    return ChangeRangeAt(static_cast<std::size_t>(wParam), [&](CaretRange &range) {
        // A negative amount is ignored and the earlier virtual space stays. The position is not
        // touched, so this refines a caret already placed by AnswerSetSelectionNCaret.
        if (lParam >= 0)
            range.caret.virtualSpace = lParam;
    });
}

MessageResult EditorCore::AnswerSetSelectionNAnchorVirtualSpace(std::uintptr_t wParam, std::intptr_t lParam) {
    return ChangeRangeAt(static_cast<std::size_t>(wParam), [&](CaretRange &range) {
        // Same rule as for the caret: 0 clears the virtual space, and -1 changes nothing.
        if (lParam >= 0)
            range.anchor.virtualSpace = lParam;
    });
}

MessageResult EditorCore::AnswerSetSelectionNStart(std::uintptr_t wParam, std::intptr_t lParam) {
    // Goes through the range's SetStart instead of writing the caret or anchor field, so the
    // caller need not know which of the two lies at the start.
    return ChangeRangeAt(static_cast<std::size_t>(wParam),
                         [&](CaretRange &range) { range.SetStart(VirtualPosition(ValidCaretPosition(lParam))); });
}

MessageResult EditorCore::AnswerSetSelectionNEnd(std::uintptr_t wParam, std::intptr_t lParam) {
    return ChangeRangeAt(static_cast<std::size_t>(wParam),
                         [&](CaretRange &range) { range.SetEnd(VirtualPosition(ValidCaretPosition(lParam))); });
}

MessageResult EditorCore::AnswerGetRectSelectionCaret(std::uintptr_t, std::intptr_t) {
    // Reads the rectangular range without asking for the mode, unlike AnswerGetCurrentPos, which
    // turns to it just in rectangle mode. The three getters that follow do the same.
    return selection.RectangularRangeConst().caret.position;
}

MessageResult EditorCore::AnswerGetRectSelectionAnchor(std::uintptr_t, std::intptr_t) {
    return selection.RectangularRangeConst().anchor.position;
}

MessageResult EditorCore::AnswerGetRectSelectionCaretVirtualSpace(std::uintptr_t, std::intptr_t) {
    return selection.RectangularRangeConst().caret.virtualSpace;
}

MessageResult EditorCore::AnswerGetRectSelectionAnchorVirtualSpace(std::uintptr_t, std::intptr_t) {
    return selection.RectangularRangeConst().anchor.virtualSpace;
}

MessageResult EditorCore::AnswerSetMultipleSelection(std::uintptr_t wParam, std::intptr_t) {
    // Just the switch changes here; ranges that already exist are not merged or dropped by this
    // message.
    multipleSelection = wParam != 0;
    InvalidateCaret();
    return AfterStep();
}

MessageResult EditorCore::AnswerGetMultipleSelection(std::uintptr_t, std::intptr_t) {
    return BoolResult(multipleSelection);
}

MessageResult EditorCore::AnswerSetAdditionalSelectionTyping(std::uintptr_t wParam, std::intptr_t) {
    additionalSelectionTyping = wParam != 0;
    InvalidateCaret();
    return AfterStep();
}

MessageResult EditorCore::AnswerGetAdditionalSelectionTyping(std::uintptr_t, std::intptr_t) {
    return BoolResult(additionalSelectionTyping);
}

MessageResult EditorCore::AnswerSetVirtualSpaceOptions(std::uintptr_t wParam, std::intptr_t) {
    // The options are kept as one integer and handed back unchanged by the getter; nothing is
    // checked or moved here.
    virtualSpaceOptions = static_cast<int>(wParam);
    return AfterStep();
}

MessageResult EditorCore::AnswerGetVirtualSpaceOptions(std::uintptr_t, std::intptr_t) {
    return virtualSpaceOptions;
}

MessageResult EditorCore::AnswerSetSelectionEncloseMask(std::uintptr_t wParam, std::intptr_t) {
    selectionEncloseMask = static_cast<int>(wParam);
    return AfterStep();
}

MessageResult EditorCore::AnswerSetCaretSticky(std::uintptr_t wParam, std::intptr_t) {
    // The largest value stored is 2. A 3 leaves the earlier setting in place, and the message
    // still ends through AfterStep as usual.
    if (static_cast<std::intptr_t>(wParam) <= 2)
        caretSticky = static_cast<int>(wParam);
    return AfterStep();
}

MessageResult EditorCore::AnswerGetCaretSticky(std::uintptr_t, std::intptr_t) {
    return caretSticky;
}

MessageResult EditorCore::AnswerToggleCaretSticky(std::uintptr_t, std::intptr_t) {
    // Switches between 0 and 1, and takes any other setting to 0. A setting of 2 therefore goes to
    // 0 and then to 1, so toggling twice does not bring it back.
    caretSticky = caretSticky == 0 ? 1 : 0;
    return AfterStep();
}

MessageResult EditorCore::AnswerChooseCaretX(std::uintptr_t, std::intptr_t) {
    SetLastXChosen();
    return AfterStep();
}

MessageResult EditorCore::AnswerSetXCaretPolicy(std::uintptr_t wParam, std::intptr_t lParam) {
    caretPolicies.xPolicy = static_cast<int>(wParam);
    // The policy is stored as given, but the slop is held between 0 and largestCaretSlop: -5
    // becomes 0, and anything above the limit becomes the limit. The vertical policy below follows
    // the same rule with its own pair of fields.
    caretPolicies.xSlop = std::clamp(static_cast<int>(lParam), 0, largestCaretSlop);
    return AfterStep();
}

MessageResult EditorCore::AnswerSetYCaretPolicy(std::uintptr_t wParam, std::intptr_t lParam) {
    caretPolicies.yPolicy = static_cast<int>(wParam);
    caretPolicies.ySlop = std::clamp(static_cast<int>(lParam), 0, largestCaretSlop);
    return AfterStep();
}

MessageResult EditorCore::AnswerSetVisibleLinePolicy(std::uintptr_t wParam, std::intptr_t lParam) {
    visiblePolicy = static_cast<int>(wParam);
    visiblePolicySlop = static_cast<int>(lParam);
    return AfterStep();
}

MessageResult EditorCore::AnswerGetCaretPeriod(std::uintptr_t, std::intptr_t) {
    return caretPeriod;
}

MessageResult EditorCore::AnswerSetCaretPeriod(std::uintptr_t wParam, std::intptr_t) {
    // Setting goes through the editor's own SetCaretPeriod, not a plain store, while the getter
    // reads the field directly.
    SetCaretPeriod(static_cast<int>(wParam));
    return AfterStep();
}

MessageResult EditorCore::AnswerSetOvertype(std::uintptr_t wParam, std::intptr_t) {
    // Setting the mode already in force does nothing beyond AfterStep: no update flag is raised
    // and the caret blink is not restarted. Both sides are booleans, so 1 followed by 5 counts as
    // no change, provided both read as true.
    if (overtype != Flag(wParam)) {
        pendingUpdateFlags |= static_cast<int>(UPDATE_SELECTION);
        overtype = Flag(wParam);
        RestartCaretBlink();
        EnableIdleProcessing(true);
    }
    return AfterStep();
}

MessageResult EditorCore::AnswerGetOvertype(std::uintptr_t, std::intptr_t) {
    return BoolResult(overtype);
}

// The target, searching and the clipboard.
MessageResult EditorCore::AnswerSetTargetStart(std::uintptr_t wParam, std::intptr_t) {
    // The argument arrives unsigned and is read back as a signed position. It is stored without
    // being checked against the document, so code that uses the target must not assume that it
    // lies inside the text or that start comes before end.
    const Position argument = SignedArgument(wParam);
    // A new VirtualPosition replaces the old one whole, so the target's virtual space has to be
    // sent after its position.
    targetStart = VirtualPosition(argument);
    return AfterStep();
}

MessageResult EditorCore::AnswerGetTargetStart(std::uintptr_t, std::intptr_t) {
    return targetStart.position;
}

MessageResult EditorCore::AnswerSetTargetEnd(std::uintptr_t wParam, std::intptr_t) {
    const Position argument = SignedArgument(wParam);
    targetEnd = VirtualPosition(argument);
    return AfterStep();
}

MessageResult EditorCore::AnswerGetTargetEnd(std::uintptr_t, std::intptr_t) {
    return targetEnd.position;
}

MessageResult EditorCore::AnswerSetTargetRange(std::uintptr_t wParam, std::intptr_t lParam) {
    const Position argument = SignedArgument(wParam);
    // Sets both ends in one step, start from wParam and end from lParam. They are not put in
    // order: 20 and 5 are stored as a start of 20 and an end of 5.
    targetStart = VirtualPosition(argument);
    targetEnd = VirtualPosition(static_cast<Position>(lParam));
    return AfterStep();
}

MessageResult EditorCore::AnswerTargetWholeDocument(std::uintptr_t, std::intptr_t) {
    targetStart = VirtualPosition(0);
    // The end is a snapshot of the length. In a document of 120 bytes the target becomes 0 to 120,
    // and this handler does nothing to make it follow later edits.
    targetEnd = VirtualPosition(document->Length());
    return AfterStep();
}

MessageResult EditorCore::AnswerTargetFromSelection(std::uintptr_t, std::intptr_t) {
    // Takes the main range's ends as whole positions, virtual space included, whereas the search
    // anchor set further down keeps just the position.
    targetStart = MainRangeStart();
    targetEnd = MainRangeEnd();
    return AfterStep();
}

MessageResult EditorCore::AnswerSetTargetStartVirtualSpace(std::uintptr_t wParam, std::intptr_t) {
    const Position argument = SignedArgument(wParam);
    // Negative amounts are ignored and leave the earlier value; the target's position is not
    // affected in either case.
    if (argument >= 0)
        targetStart.virtualSpace = argument;
    return AfterStep();
}

MessageResult EditorCore::AnswerGetTargetStartVirtualSpace(std::uintptr_t, std::intptr_t) {
    return targetStart.virtualSpace;
}

MessageResult EditorCore::AnswerSetTargetEndVirtualSpace(std::uintptr_t wParam, std::intptr_t) {
    const Position argument = SignedArgument(wParam);
    // Same test as for the start, so 0 is accepted and clears the virtual space at the end of the
    // target.
    if (argument >= 0)
        targetEnd.virtualSpace = argument;
    return AfterStep();
}

MessageResult EditorCore::AnswerGetTargetEndVirtualSpace(std::uintptr_t, std::intptr_t) {
    return targetEnd.virtualSpace;
}

MessageResult EditorCore::AnswerSetSearchOptions(std::uintptr_t wParam, std::intptr_t) {
    searchFlags = static_cast<int>(wParam);
    return AfterStep();
}

MessageResult EditorCore::AnswerGetSearchOptions(std::uintptr_t, std::intptr_t) {
    return searchFlags;
}

MessageResult EditorCore::AnswerSetSearchAnchorFromSelection(std::uintptr_t, std::intptr_t) {
    // The anchor is a plain position, so virtual space at the start of the selection is dropped.
    // It is taken once, at the time of the message, and later selection changes do not move it
    // through this code.
    searchAnchor = MainRangeStart().position;
    return AfterStep();
}

MessageResult EditorCore::AnswerCanPaste(std::uintptr_t, std::intptr_t) {
    return BoolResult(PasteAllowed());
}

MessageResult EditorCore::AnswerSetPasteConvertEndings(std::uintptr_t wParam, std::intptr_t) {
    pasteConvertsLineEnds = wParam != 0;
    return AfterStep();
}

MessageResult EditorCore::AnswerGetPasteConvertEndings(std::uintptr_t, std::intptr_t) {
    return BoolResult(pasteConvertsLineEnds);
}

MessageResult EditorCore::AnswerSetCopySeparator(std::uintptr_t, std::intptr_t lParam) {
    const char *text = AddressOf<const char>(lParam);
    // A null address stands for an empty separator; the test keeps a null pointer from being
    // assigned as text. Otherwise the text is read up to its terminating zero, so it cannot
    // contain a zero byte.
    copySeparator = text ? text : "";
    return AfterStep();
}

MessageResult EditorCore::AnswerGetCopySeparator(std::uintptr_t, std::intptr_t lParam) {
    // lParam carries the address of the caller's buffer here, not text to read, hence the pointer
    // to non-const char. The result is the one CopyTextResult gives.
    return CopyTextResult(AddressOf<char>(lParam), copySeparator.c_str());
}

MessageResult EditorCore::AnswerSetMultiPaste(std::uintptr_t wParam, std::intptr_t) {
    multiPaste = static_cast<int>(wParam);
    return AfterStep();
}

MessageResult EditorCore::AnswerGetMultiPaste(std::uintptr_t, std::intptr_t) {
    return multiPaste;
}

// Status, events and recording, and what is shown where.
MessageResult EditorCore::AnswerSetStatus(std::uintptr_t wParam, std::intptr_t) {
    // Overwrites the status with whatever the caller sends, so sending 0 puts it back to 0.
    errorStatus = static_cast<int>(wParam);
    return AfterStep();
}

MessageResult EditorCore::AnswerGetStatus(std::uintptr_t, std::intptr_t) {
    return errorStatus;
}

MessageResult EditorCore::AnswerSetModEventMask(std::uintptr_t wParam, std::intptr_t) {
    // Answers 0 directly instead of ending through AfterStep, as do the command event, conversion
    // length and recording setters below.
    modificationEventMask = static_cast<unsigned int>(wParam);
    return 0;
}

MessageResult EditorCore::AnswerGetModEventMask(std::uintptr_t, std::intptr_t) {
    // The mask is held unsigned, so one with its top bit set is not turned negative when widened
    // to a larger result type.
    return static_cast<MessageResult>(modificationEventMask);
}

MessageResult EditorCore::AnswerSetCommandEvents(std::uintptr_t wParam, std::intptr_t) {
    commandEvents = Flag(wParam);
    return 0;
}

MessageResult EditorCore::AnswerGetCommandEvents(std::uintptr_t, std::intptr_t) {
    return BoolResult(commandEvents);
}

MessageResult EditorCore::AnswerSetConversionLength(std::uintptr_t wParam, std::intptr_t) {
    conversionLength = static_cast<int>(wParam);
    return 0;
}

// Accepts the message, ignores both arguments and changes nothing.
MessageResult EditorCore::AnswerNoOperation(std::uintptr_t, std::intptr_t) {
    return 0;
}

MessageResult EditorCore::AnswerSetControlId(std::uintptr_t wParam, std::intptr_t) {
    SetControlId(static_cast<int>(wParam));
    return AfterStep();
}

MessageResult EditorCore::AnswerGetControlId(std::uintptr_t, std::intptr_t) {
    return controlId;
}

MessageResult EditorCore::AnswerSetUndoSelectionHistory(std::uintptr_t wParam, std::intptr_t) {
    // The option is applied by SetUndoSelectionOption, while the getter reads undoSelectionOption,
    // so the getter relies on that method to keep the field current.
    SetUndoSelectionOption(static_cast<int>(wParam));
    return AfterStep();
}

MessageResult EditorCore::AnswerGetUndoSelectionHistory(std::uintptr_t, std::intptr_t) {
    return undoSelectionOption;
}

MessageResult EditorCore::AnswerStartMacroRecording(std::uintptr_t, std::intptr_t) {
    // Start and stop just set the flag, so starting twice is the same as starting once and a
    // single stop ends it.
    macroRecording = true;
    return 0;
}

MessageResult EditorCore::AnswerStopMacroRecording(std::uintptr_t, std::intptr_t) {
    macroRecording = false;
    return 0;
}

MessageResult EditorCore::AnswerGetFirstVisibleLine(std::uintptr_t, std::intptr_t) {
    return topLine.Value();
}

MessageResult EditorCore::AnswerGetScreenLineCount(std::uintptr_t, std::intptr_t) {
    return VisibleLineCount();
}

MessageResult EditorCore::AnswerGetFocus(std::uintptr_t, std::intptr_t) {
    return BoolResult(hasFocus);
}

// Serves both the x and the y message, which differ in the last argument alone. Each call works
// out the full point and keeps one coordinate, so a caller wanting both pays for it twice.
MessageResult EditorCore::PointCoordinateOfPosition(std::intptr_t position, bool x) {
    // A negative position is answered with 0, which the caller cannot tell from a real coordinate
    // of 0.
    if (position < 0)
        return 0;
    // The margins share the text window, so the point is already in client coordinates.
    const PointD at = PointFromPosition(static_cast<Position>(position), 0);
    // The cast drops any fraction toward zero: 12.9 is answered as 12, and -3.7 as -3.
    return static_cast<MessageResult>(x ? at.x : at.y);
}

MessageResult EditorCore::AnswerPointXFromPosition(std::uintptr_t, std::intptr_t lParam) {
    // The position comes in lParam; wParam is not used.
    return PointCoordinateOfPosition(lParam, true);
}

MessageResult EditorCore::AnswerPointYFromPosition(std::uintptr_t, std::intptr_t lParam) {
    return PointCoordinateOfPosition(lParam, false);
}

// Scrolling, the mouse and input, folding automation and background work, and the options the view keeps.
MessageResult EditorCore::AnswerSetXOffset(std::uintptr_t wParam, std::intptr_t) {
    // Raised without comparing old and new offsets, so sending the present offset again still
    // reports a horizontal scroll.
    pendingUpdateFlags |= static_cast<int>(UPDATE_HORIZONTAL_SCROLL);
    // Keeps the offset between 0 and largestHorizontalOffset, so -20 is stored as 0. It must be
    // stored before the scroll position is updated, because that call is given no offset of its
    // own.
    xOffset = std::clamp(static_cast<int>(wParam), 0, largestHorizontalOffset);
    UpdateHorizontalScrollPosition();
    RepaintAll();
    return AfterStep();
}

MessageResult EditorCore::AnswerGetXOffset(std::uintptr_t, std::intptr_t) {
    return xOffset;
}

MessageResult EditorCore::AnswerGetHorizontalScrollBar(std::uintptr_t, std::intptr_t) {
    return BoolResult(horizontalScrollBarVisible);
}

MessageResult EditorCore::AnswerGetVerticalScrollBar(std::uintptr_t, std::intptr_t) {
    return BoolResult(verticalScrollBarVisible);
}

MessageResult EditorCore::AnswerGetScrollWidth(std::uintptr_t, std::intptr_t) {
    return scrollWidth;
}

MessageResult EditorCore::AnswerGetScrollPastEnd(std::uintptr_t, std::intptr_t) {
    return scrollPastEndMode;
}

MessageResult EditorCore::AnswerSetScrollWidthTracking(std::uintptr_t wParam, std::intptr_t) {
    // Just stores the switch; scrollWidth is not recalculated here.
    trackScrollWidth = Flag(wParam);
    return AfterStep();
}

MessageResult EditorCore::AnswerGetScrollWidthTracking(std::uintptr_t, std::intptr_t) {
    return BoolResult(trackScrollWidth);
}

MessageResult EditorCore::AnswerCentreCaretLine(std::uintptr_t, std::intptr_t) {
    CentreCaretVertically();
    return AfterStep();
}

MessageResult EditorCore::AnswerSetFoldDrawFlags(std::uintptr_t wParam, std::intptr_t) {
    foldFlags = static_cast<int>(wParam);
    // The flags affect drawing, so the whole view is repainted, even when the same flags are sent
    // again.
    RepaintAll();
    return AfterStep();
}

MessageResult EditorCore::AnswerSetDefaultFoldDisplayText(std::uintptr_t, std::intptr_t lParam) {
    // The text is set before the repaint so that the repaint shows the new one.
    SetDefaultFoldDisplayText(AddressOf<const char>(lParam));
    RepaintAll();
    return AfterStep();
}

MessageResult EditorCore::AnswerGetDefaultFoldDisplayText(std::uintptr_t, std::intptr_t lParam) {
    return CopyTextResult(AddressOf<char>(lParam), DefaultFoldDisplayText());
}

MessageResult EditorCore::AnswerSetCaptureOnButtonDown(std::uintptr_t wParam, std::intptr_t) {
    // This and the wheel, rectangle drag and drag-and-drop switches that follow are kept together
    // in options. Each is stored as a boolean, so its getter answers 1 for whatever value was
    // taken as true.
    options.captureMouseOnButtonDown = Flag(wParam);
    return AfterStep();
}

MessageResult EditorCore::AnswerGetCaptureOnButtonDown(std::uintptr_t, std::intptr_t) {
    return BoolResult(options.captureMouseOnButtonDown);
}

MessageResult EditorCore::AnswerSetWheelOutsideWindow(std::uintptr_t wParam, std::intptr_t) {
    options.wheelOutsideWindow = Flag(wParam);
    return AfterStep();
}

MessageResult EditorCore::AnswerGetWheelOutsideWindow(std::uintptr_t, std::intptr_t) {
    return BoolResult(options.wheelOutsideWindow);
}

MessageResult EditorCore::AnswerSetAltDragRectangle(std::uintptr_t wParam, std::intptr_t) {
    options.altDragRectangle = Flag(wParam);
    return AfterStep();
}

MessageResult EditorCore::AnswerGetAltDragRectangle(std::uintptr_t, std::intptr_t) {
    return BoolResult(options.altDragRectangle);
}

MessageResult EditorCore::AnswerSetDragDrop(std::uintptr_t wParam, std::intptr_t) {
    options.dragDropEnabled = Flag(wParam);
    return AfterStep();
}

MessageResult EditorCore::AnswerGetDragDrop(std::uintptr_t, std::intptr_t) {
    return BoolResult(options.dragDropEnabled);
}

MessageResult EditorCore::AnswerSetCursor(std::uintptr_t wParam, std::intptr_t) {
    const Position argument = SignedArgument(wParam);
    // Stored before the cursor is set below, so that the override is already in place when the
    // shape is chosen. Reading the argument as signed lets -1 arrive as -1.
    cursorOverride = static_cast<int>(argument);
    // The text cursor unless an override is set.
    SetCursorShape(cursorText);
    return AfterStep();
}

MessageResult EditorCore::AnswerGetCursor(std::uintptr_t, std::intptr_t) {
    return cursorOverride;
}

MessageResult EditorCore::AnswerSetDwellTime(std::uintptr_t wParam, std::intptr_t) {
    options.dwellDelay = static_cast<int>(wParam);
    // The running countdown restarts from the new delay. If the delay drops from 1000 to 200 with
    // 900 still to go, the wait becomes 200 instead of the remaining 900.
    options.dwellCountdown = options.dwellDelay;
    return AfterStep();
}

MessageResult EditorCore::AnswerGetDwellTime(std::uintptr_t, std::intptr_t) {
    return options.dwellDelay;
}

MessageResult EditorCore::AnswerSetHotspotOneLine(std::uintptr_t wParam, std::intptr_t) {
    hotspotSingleLine = Flag(wParam);
    // Restyles as well as redrawing, more than the plain RepaintAll used for the fold settings.
    RestyleAndRedraw();
    return AfterStep();
}

MessageResult EditorCore::AnswerGetHotspotOneLine(std::uintptr_t, std::intptr_t) {
    return BoolResult(hotspotSingleLine);
}

MessageResult EditorCore::AnswerSetMarginOptions(std::uintptr_t wParam, std::intptr_t) {
    options.marginOptions = static_cast<int>(wParam);
    return AfterStep();
}

MessageResult EditorCore::AnswerGetMarginOptions(std::uintptr_t, std::intptr_t) {
    return options.marginOptions;
}

MessageResult EditorCore::AnswerSetImeInteraction(std::uintptr_t wParam, std::intptr_t) {
    // Stored for later use; input already in progress is not touched by this message.
    imeInteraction = static_cast<int>(wParam);
    return AfterStep();
}

MessageResult EditorCore::AnswerGetImeInteraction(std::uintptr_t, std::intptr_t) {
    return imeInteraction;
}

MessageResult EditorCore::AnswerSetAutomaticFold(std::uintptr_t wParam, std::intptr_t) {
    // Sets the flags alone: no line is folded or unfolded here.
    automaticFold = static_cast<int>(wParam);
    return AfterStep();
}

MessageResult EditorCore::AnswerGetAutomaticFold(std::uintptr_t, std::intptr_t) {
    return automaticFold;
}

MessageResult EditorCore::AnswerSetIdleStyling(std::uintptr_t wParam, std::intptr_t) {
    // Changes the mode without starting or cancelling any styling itself.
    idleStylingMode = static_cast<int>(wParam);
    return AfterStep();
}

MessageResult EditorCore::AnswerGetIdleStyling(std::uintptr_t, std::intptr_t) {
    return idleStylingMode;
}

MessageResult EditorCore::AnswerSetChangeHistory(std::uintptr_t wParam, std::intptr_t) {
    changeHistoryOption = static_cast<int>(wParam);
    // Just the lowest bit decides whether the storage marks changes, while the full value is kept
    // for the getter. Sending 3 turns marking on and reads back as 3; sending 2 turns it off and
    // still reads back as 2.
    document->Storage().SetChangeMarking((wParam & 1) != 0);
    return AfterStep();
}

MessageResult EditorCore::AnswerGetChangeHistory(std::uintptr_t, std::intptr_t) {
    return changeHistoryOption;
}

// The printing and caret-drawing options the view keeps.
MessageResult EditorCore::AnswerSetPrintMagnification(std::uintptr_t wParam, std::intptr_t lParam) {
    // From here on the arguments go to the view unchanged and its answer is returned as it is. The
    // editor keeps no copy of these options, so setter and getter must both go this way to agree,
    // and AfterStep is not called here.
    return ViewMessage(ECM_SET_PRINT_MAGNIFICATION, wParam, lParam);
}

MessageResult EditorCore::AnswerGetPrintMagnification(std::uintptr_t wParam, std::intptr_t lParam) {
    return ViewMessage(ECM_GET_PRINT_MAGNIFICATION, wParam, lParam);
}

MessageResult EditorCore::AnswerSetPrintColourMode(std::uintptr_t wParam, std::intptr_t lParam) {
    return ViewMessage(ECM_SET_PRINT_COLOUR_MODE, wParam, lParam);
}

MessageResult EditorCore::AnswerGetPrintColourMode(std::uintptr_t wParam, std::intptr_t lParam) {
    return ViewMessage(ECM_GET_PRINT_COLOUR_MODE, wParam, lParam);
}

MessageResult EditorCore::AnswerSetPrintWrap(std::uintptr_t wParam, std::intptr_t lParam) {
    return ViewMessage(ECM_SET_PRINT_WRAP, wParam, lParam);
}

MessageResult EditorCore::AnswerGetPrintWrap(std::uintptr_t wParam, std::intptr_t lParam) {
    return ViewMessage(ECM_GET_PRINT_WRAP, wParam, lParam);
}

MessageResult EditorCore::AnswerSetAdditionalCaretsBlink(std::uintptr_t wParam, std::intptr_t lParam) {
    // The blinking and visibility of additional caret drawing belong to the view, unlike
    // additionalSelectionTyping above, which the editor stores itself.
    return ViewMessage(ECM_SET_ADDITIONAL_CARETS_BLINK, wParam, lParam);
}

MessageResult EditorCore::AnswerGetAdditionalCaretsBlink(std::uintptr_t wParam, std::intptr_t lParam) {
    return ViewMessage(ECM_GET_ADDITIONAL_CARETS_BLINK, wParam, lParam);
}

MessageResult EditorCore::AnswerSetAdditionalCaretsVisible(std::uintptr_t wParam, std::intptr_t lParam) {
    return ViewMessage(ECM_SET_ADDITIONAL_CARETS_VISIBLE, wParam, lParam);
}

MessageResult EditorCore::AnswerGetAdditionalCaretsVisible(std::uintptr_t wParam, std::intptr_t lParam) {
    return ViewMessage(ECM_GET_ADDITIONAL_CARETS_VISIBLE, wParam, lParam);
}

MessageResult EditorCore::AnswerGetPhasesDraw(std::uintptr_t wParam, std::intptr_t lParam) {
    return ViewMessage(ECM_GET_PHASES_DRAW, wParam, lParam);
}

MessageResult EditorCore::AnswerFormatRange(std::uintptr_t wParam, std::intptr_t lParam) {
    // With a zero lParam or no main window the answer is 0 and the view is not asked, so
    // ViewMessage is reached just when both are present.
    if (lParam == 0 || !mainWindow)
        return 0;
    return ViewMessage(ECM_FORMAT_RANGE, wParam, lParam);
}

} // namespace Tessera::Internal
