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

MessageResult BoolResult(bool value) noexcept {
    return value ? 1 : 0;
}

} // namespace

template <typename Change>
MessageResult EditorCore::ChangeRangeAt(std::size_t index, Change change) {
    // Indexes come from the caller: one past the ranges does nothing.
    if (index >= selection.RangeCount())
        return AfterStep();
    CaretRange &range = selection.RangeByIndex(index);
    InvalidateRangeUnlessRedrawingAll(range.Start().position, range.End().position);
    change(range);
    InvalidateRangeUnlessRedrawingAll(range.Start().position, range.End().position);
    pendingUpdateFlags |= static_cast<int>(UPDATE_SELECTION);
    return AfterStep();
}

// Caret, anchor and selection.
MessageAnswer EditorCore::ServeCaretOptions(unsigned int message, std::uintptr_t wParam, std::intptr_t lParam) {
    switch (message) {
    case ECM_GET_CURRENT_POS:
        return selection.InRectangleMode() ? selection.RectangularRangeConst().caret.position
                                           : selection.MainCaretPosition();
    case ECM_GET_ANCHOR:
        return selection.InRectangleMode() ? selection.RectangularRangeConst().anchor.position
                                           : selection.MainAnchorPosition();
    case ECM_SELECT_ALL:
        SelectWholeDocument();
        return AfterStep();
    case ECM_SWAP_MAIN_CARET_AND_ANCHOR:
        InvalidateSelectionChange();
        selection.PrimaryRange().Swap();
        return AfterStep();
    case ECM_GET_SELECTION_MODE:
        return std::max(static_cast<int>(selection.Mode()) - 1, 0);
    case ECM_IS_RECTANGULAR_SELECTION:
        return BoolResult(selection.Mode() == SelectionMode::rectangle);
    case ECM_CLEAR_SELECTIONS:
        selection.ResetToCaretAtStart();
        pendingUpdateFlags |= static_cast<int>(UPDATE_SELECTION);
        RepaintAll();
        return AfterStep();
    case ECM_SET_SELECTION_N_CARET:
        return ChangeRangeAt(static_cast<std::size_t>(wParam),
                             [&](CaretRange &range) { range.caret = VirtualPosition(ValidCaretPosition(lParam)); });
    case ECM_SET_SELECTION_N_ANCHOR:
        return ChangeRangeAt(static_cast<std::size_t>(wParam),
                             [&](CaretRange &range) { range.anchor = VirtualPosition(ValidCaretPosition(lParam)); });
    case ECM_SET_SELECTION_N_CARET_VIRTUAL_SPACE:
        return ChangeRangeAt(static_cast<std::size_t>(wParam), [&](CaretRange &range) {
            if (lParam >= 0)
                range.caret.virtualSpace = lParam;
        });
    case ECM_SET_SELECTION_N_ANCHOR_VIRTUAL_SPACE:
        return ChangeRangeAt(static_cast<std::size_t>(wParam), [&](CaretRange &range) {
            if (lParam >= 0)
                range.anchor.virtualSpace = lParam;
        });
    case ECM_SET_SELECTION_N_START:
        return ChangeRangeAt(static_cast<std::size_t>(wParam),
                             [&](CaretRange &range) { range.SetStart(VirtualPosition(ValidCaretPosition(lParam))); });
    case ECM_SET_SELECTION_N_END:
        return ChangeRangeAt(static_cast<std::size_t>(wParam),
                             [&](CaretRange &range) { range.SetEnd(VirtualPosition(ValidCaretPosition(lParam))); });
    case ECM_GET_RECT_SELECTION_CARET:
        return selection.RectangularRangeConst().caret.position;
    case ECM_GET_RECT_SELECTION_ANCHOR:
        return selection.RectangularRangeConst().anchor.position;
    case ECM_GET_RECT_SELECTION_CARET_VIRTUAL_SPACE:
        return selection.RectangularRangeConst().caret.virtualSpace;
    case ECM_GET_RECT_SELECTION_ANCHOR_VIRTUAL_SPACE:
        return selection.RectangularRangeConst().anchor.virtualSpace;
    case ECM_SET_MULTIPLE_SELECTION:
        multipleSelection = wParam != 0;
        InvalidateCaret();
        return AfterStep();
    case ECM_GET_MULTIPLE_SELECTION:
        return BoolResult(multipleSelection);
    case ECM_SET_ADDITIONAL_SELECTION_TYPING:
        additionalSelectionTyping = wParam != 0;
        InvalidateCaret();
        return AfterStep();
    case ECM_GET_ADDITIONAL_SELECTION_TYPING:
        return BoolResult(additionalSelectionTyping);
    case ECM_SET_VIRTUAL_SPACE_OPTIONS:
        virtualSpaceOptions = static_cast<int>(wParam);
        return AfterStep();
    case ECM_GET_VIRTUAL_SPACE_OPTIONS:
        return virtualSpaceOptions;
    case ECM_SET_SELECTION_ENCLOSE_MASK:
        selectionEncloseMask = static_cast<int>(wParam);
        return AfterStep();
    case ECM_SET_CARET_STICKY:
        if (static_cast<std::intptr_t>(wParam) <= 2)
            caretSticky = static_cast<int>(wParam);
        return AfterStep();
    case ECM_GET_CARET_STICKY:
        return caretSticky;
    case ECM_TOGGLE_CARET_STICKY:
        caretSticky = caretSticky == 0 ? 1 : 0;
        return AfterStep();
    case ECM_CHOOSE_CARET_X:
        lastXChosen = XOfPosition(selection.PrimaryRangeConst().caret) + xOffset;
        return AfterStep();
    case ECM_SET_X_CARET_POLICY:
        caretPolicies.xPolicy = static_cast<int>(wParam);
        caretPolicies.xSlop = std::clamp(static_cast<int>(lParam), 0, largestCaretSlop);
        return AfterStep();
    case ECM_SET_Y_CARET_POLICY:
        caretPolicies.yPolicy = static_cast<int>(wParam);
        caretPolicies.ySlop = std::clamp(static_cast<int>(lParam), 0, largestCaretSlop);
        return AfterStep();
    case ECM_SET_VISIBLE_LINE_POLICY:
        visiblePolicy = static_cast<int>(wParam);
        visiblePolicySlop = static_cast<int>(lParam);
        return AfterStep();
    case ECM_GET_CARET_PERIOD:
        return caretPeriod;
    case ECM_SET_CARET_PERIOD:
        SetCaretPeriod(static_cast<int>(wParam));
        return AfterStep();
    case ECM_SET_OVERTYPE:
        if (overtype != Flag(wParam)) {
            pendingUpdateFlags |= static_cast<int>(UPDATE_SELECTION);
            overtype = Flag(wParam);
            RestartCaretBlink();
            EnableIdleProcessing(true);
        }
        return AfterStep();
    case ECM_GET_OVERTYPE:
        return BoolResult(overtype);
    default:
        return std::nullopt;
    }
}

// The target, searching and the clipboard.
MessageAnswer EditorCore::ServeTargetOptions(unsigned int message, std::uintptr_t wParam, std::intptr_t lParam) {
    const Position argument = SignedArgument(wParam);
    switch (message) {
    case ECM_SET_TARGET_START:
        targetStart = VirtualPosition(argument);
        return AfterStep();
    case ECM_GET_TARGET_START:
        return targetStart.position;
    case ECM_SET_TARGET_END:
        targetEnd = VirtualPosition(argument);
        return AfterStep();
    case ECM_GET_TARGET_END:
        return targetEnd.position;
    case ECM_SET_TARGET_RANGE:
        targetStart = VirtualPosition(argument);
        targetEnd = VirtualPosition(static_cast<Position>(lParam));
        return AfterStep();
    case ECM_TARGET_WHOLE_DOCUMENT:
        targetStart = VirtualPosition(0);
        targetEnd = VirtualPosition(document->Length());
        return AfterStep();
    case ECM_TARGET_FROM_SELECTION:
        targetStart = MainRangeStart();
        targetEnd = MainRangeEnd();
        return AfterStep();
    case ECM_SET_TARGET_START_VIRTUAL_SPACE:
        if (argument >= 0)
            targetStart.virtualSpace = argument;
        return AfterStep();
    case ECM_GET_TARGET_START_VIRTUAL_SPACE:
        return targetStart.virtualSpace;
    case ECM_SET_TARGET_END_VIRTUAL_SPACE:
        if (argument >= 0)
            targetEnd.virtualSpace = argument;
        return AfterStep();
    case ECM_GET_TARGET_END_VIRTUAL_SPACE:
        return targetEnd.virtualSpace;
    case ECM_SET_SEARCH_OPTIONS:
        searchFlags = static_cast<int>(wParam);
        return AfterStep();
    case ECM_GET_SEARCH_OPTIONS:
        return searchFlags;
    case ECM_SET_SEARCH_ANCHOR_FROM_SELECTION:
        searchAnchor = MainRangeStart().position;
        return AfterStep();
    case ECM_CAN_PASTE:
        return BoolResult(PasteAllowed());
    case ECM_SET_PASTE_CONVERT_ENDINGS:
        pasteConvertsLineEnds = wParam != 0;
        return AfterStep();
    case ECM_GET_PASTE_CONVERT_ENDINGS:
        return BoolResult(pasteConvertsLineEnds);
    case ECM_SET_COPY_SEPARATOR: {
        const char *text = AddressOf<const char>(lParam);
        copySeparator = text ? text : "";
        return AfterStep();
    }
    case ECM_GET_COPY_SEPARATOR:
        return CopyTextResult(AddressOf<char>(lParam), copySeparator.c_str());
    case ECM_SET_MULTI_PASTE:
        multiPaste = static_cast<int>(wParam);
        return AfterStep();
    case ECM_GET_MULTI_PASTE:
        return multiPaste;
    default:
        return std::nullopt;
    }
}

// Status, events and recording, and what is shown where.
MessageAnswer EditorCore::ServeStatusOptions(unsigned int message, std::uintptr_t wParam, std::intptr_t lParam) {
    switch (message) {
    case ECM_SET_STATUS:
        errorStatus = static_cast<int>(wParam);
        return AfterStep();
    case ECM_GET_STATUS:
        return errorStatus;
    case ECM_SET_MOD_EVENT_MASK:
        modificationEventMask = static_cast<unsigned int>(wParam);
        return 0;
    case ECM_GET_MOD_EVENT_MASK:
        return static_cast<MessageResult>(modificationEventMask);
    case ECM_SET_COMMAND_EVENTS:
        commandEvents = Flag(wParam);
        return 0;
    case ECM_GET_COMMAND_EVENTS:
        return BoolResult(commandEvents);
    case ECM_SET_CONVERSION_LENGTH:
        conversionLength = static_cast<int>(wParam);
        return 0;
    case ECM_NO_OPERATION:
        return 0;
    case ECM_SET_CONTROL_ID:
        SetControlId(static_cast<int>(wParam));
        return AfterStep();
    case ECM_GET_CONTROL_ID:
        return controlId;
    case ECM_SET_UNDO_SELECTION_HISTORY:
        SetUndoSelectionOption(static_cast<int>(wParam));
        return AfterStep();
    case ECM_GET_UNDO_SELECTION_HISTORY:
        return undoSelectionOption;
    case ECM_START_MACRO_RECORDING:
        macroRecording = true;
        return 0;
    case ECM_STOP_MACRO_RECORDING:
        macroRecording = false;
        return 0;
    case ECM_GET_FIRST_VISIBLE_LINE:
        return topLine.Value();
    case ECM_GET_SCREEN_LINE_COUNT:
        return VisibleLineCount();
    case ECM_GET_FOCUS:
        return BoolResult(hasFocus);
    case ECM_POINT_X_FROM_POSITION:
    case ECM_POINT_Y_FROM_POSITION: {
        if (lParam < 0)
            return 0;
        // The margins share the text window, so the point is already in client coordinates.
        const PointD at = PointFromPosition(static_cast<Position>(lParam), 0);
        return static_cast<MessageResult>(message == ECM_POINT_X_FROM_POSITION ? at.x : at.y);
    }
    default:
        return std::nullopt;
    }
}

// Scrolling, the mouse and input, folding automation and background work, and the options the view keeps.
MessageAnswer EditorCore::ServeViewOptions(unsigned int message, std::uintptr_t wParam, std::intptr_t lParam) {
    const Position argument = SignedArgument(wParam);
    switch (message) {
    case ECM_SET_X_OFFSET:
        pendingUpdateFlags |= static_cast<int>(UPDATE_HORIZONTAL_SCROLL);
        xOffset = std::clamp(static_cast<int>(wParam), 0, largestHorizontalOffset);
        UpdateHorizontalScrollPosition();
        RepaintAll();
        return AfterStep();
    case ECM_GET_X_OFFSET:
        return xOffset;
    case ECM_GET_HORIZONTAL_SCROLL_BAR:
        return BoolResult(horizontalScrollBarVisible);
    case ECM_GET_VERTICAL_SCROLL_BAR:
        return BoolResult(verticalScrollBarVisible);
    case ECM_GET_SCROLL_WIDTH:
        return scrollWidth;
    case ECM_GET_SCROLL_PAST_END:
        return scrollPastEndMode;
    case ECM_SET_SCROLL_WIDTH_TRACKING:
        trackScrollWidth = Flag(wParam);
        return AfterStep();
    case ECM_GET_SCROLL_WIDTH_TRACKING:
        return BoolResult(trackScrollWidth);
    case ECM_CENTRE_CARET_LINE:
        CentreCaretVertically();
        return AfterStep();
    case ECM_SET_FOLD_DRAW_FLAGS:
        foldFlags = static_cast<int>(wParam);
        RepaintAll();
        return AfterStep();
    case ECM_SET_DEFAULT_FOLD_DISPLAY_TEXT:
        SetDefaultFoldDisplayText(AddressOf<const char>(lParam));
        RepaintAll();
        return AfterStep();
    case ECM_GET_DEFAULT_FOLD_DISPLAY_TEXT:
        return CopyTextResult(AddressOf<char>(lParam), DefaultFoldDisplayText());
    case ECM_SET_CAPTURE_ON_BUTTON_DOWN:
        options.captureMouseOnButtonDown = Flag(wParam);
        return AfterStep();
    case ECM_GET_CAPTURE_ON_BUTTON_DOWN:
        return BoolResult(options.captureMouseOnButtonDown);
    case ECM_SET_WHEEL_OUTSIDE_WINDOW:
        options.wheelOutsideWindow = Flag(wParam);
        return AfterStep();
    case ECM_GET_WHEEL_OUTSIDE_WINDOW:
        return BoolResult(options.wheelOutsideWindow);
    case ECM_SET_ALT_DRAG_RECTANGLE:
        options.altDragRectangle = Flag(wParam);
        return AfterStep();
    case ECM_GET_ALT_DRAG_RECTANGLE:
        return BoolResult(options.altDragRectangle);
    case ECM_SET_DRAG_DROP:
        options.dragDropEnabled = Flag(wParam);
        return AfterStep();
    case ECM_GET_DRAG_DROP:
        return BoolResult(options.dragDropEnabled);
    case ECM_SET_CURSOR:
        cursorOverride = static_cast<int>(argument);
        // The text cursor unless an override is set.
        SetCursorShape(cursorText);
        return AfterStep();
    case ECM_GET_CURSOR:
        return cursorOverride;
    case ECM_SET_DWELL_TIME:
        options.dwellDelay = static_cast<int>(wParam);
        options.dwellCountdown = options.dwellDelay;
        return AfterStep();
    case ECM_GET_DWELL_TIME:
        return options.dwellDelay;
    case ECM_SET_HOTSPOT_ONE_LINE:
        hotspotSingleLine = Flag(wParam);
        RestyleAndRedraw();
        return AfterStep();
    case ECM_GET_HOTSPOT_ONE_LINE:
        return BoolResult(hotspotSingleLine);
    case ECM_SET_MARGIN_OPTIONS:
        options.marginOptions = static_cast<int>(wParam);
        return AfterStep();
    case ECM_GET_MARGIN_OPTIONS:
        return options.marginOptions;
    case ECM_SET_IME_INTERACTION:
        imeInteraction = static_cast<int>(wParam);
        return AfterStep();
    case ECM_GET_IME_INTERACTION:
        return imeInteraction;
    case ECM_SET_AUTOMATIC_FOLD:
        automaticFold = static_cast<int>(wParam);
        return AfterStep();
    case ECM_GET_AUTOMATIC_FOLD:
        return automaticFold;
    case ECM_SET_IDLE_STYLING:
        idleStylingMode = static_cast<int>(wParam);
        return AfterStep();
    case ECM_GET_IDLE_STYLING:
        return idleStylingMode;
    case ECM_SET_CHANGE_HISTORY:
        changeHistoryOption = static_cast<int>(wParam);
        document->Storage().SetChangeMarking((wParam & 1) != 0);
        return AfterStep();
    case ECM_GET_CHANGE_HISTORY:
        return changeHistoryOption;
    case ECM_SET_PRINT_MAGNIFICATION:
    case ECM_GET_PRINT_MAGNIFICATION:
    case ECM_SET_PRINT_COLOUR_MODE:
    case ECM_GET_PRINT_COLOUR_MODE:
    case ECM_SET_PRINT_WRAP:
    case ECM_GET_PRINT_WRAP:
    case ECM_SET_ADDITIONAL_CARETS_BLINK:
    case ECM_GET_ADDITIONAL_CARETS_BLINK:
    case ECM_SET_ADDITIONAL_CARETS_VISIBLE:
    case ECM_GET_ADDITIONAL_CARETS_VISIBLE:
    case ECM_GET_PHASES_DRAW:
        return ViewMessage(message, wParam, lParam);
    case ECM_FORMAT_RANGE:
        if (lParam == 0 || !mainWindow)
            return 0;
        return ViewMessage(message, wParam, lParam);
    default:
        return std::nullopt;
    }
}

MessageAnswer EditorCore::ServeOptions(unsigned int message, std::uintptr_t wParam, std::intptr_t lParam) {
    return ServeByTopic({&EditorCore::ServeCaretOptions, &EditorCore::ServeTargetOptions,
                         &EditorCore::ServeStatusOptions, &EditorCore::ServeViewOptions},
                        message, wParam, lParam);
}

} // namespace Tessera::Internal
