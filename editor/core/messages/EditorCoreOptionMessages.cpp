// The editor option and status messages: stores into and reads from the
// editor's own fields, plus the few operations on the editor they name.
#include <algorithm>
#include <cmath>

#include "document/TextDocument.h"
#include "editor/core/EditorCore.h"
#include "editor/core/MessageArguments.h"
#include "editor/display/DisplayLines.h"
#include "editor/messages/CopyResults.h"

namespace Tessera::Internal {

// Reads and writes the editor's option fields through one switch. Messages that store a value or
// act on the editor leave through afterStep, which remembers the selection and answers 0, while
// messages that read return their value directly. Where the display depends on a stored value, a
// repaint, restyle or scroll update comes before that exit. Page formatting goes on to
// AppearanceMessage, which asks the view. The handled flag is only ever cleared here, so the
// caller must set it to true beforehand.
MessageResult EditorCore::EditorOptionMessage(unsigned int message, std::uintptr_t wParam, std::intptr_t lParam,
                                              bool &handled) {
    const auto afterStep = [this]() -> MessageResult {
        RememberSelectionAfterStep();
        return 0;
    };
    const auto boolResult = [](bool value) -> MessageResult { return value ? 1 : 0; };
    const Position argument = SignedArgument(wParam);
    switch (message) {
    // ---- Status and coordinates. ----
    case ECM_GET_FIRST_VISIBLE_LINE:
        return topLine.Value();
    case ECM_GET_SCREEN_LINE_COUNT:
        return VisibleLineCount();
    case ECM_GET_FOCUS:
        return boolResult(hasFocus);
    case ECM_POINT_X_FROM_POSITION:
        // A negative position answers 0 without reaching PointFromPosition, so the caller cannot
        // tell it from a real x of 0.
        if (lParam < 0)
            return 0;
        // The margins share the text window, so the point's x is already a client x.
        return static_cast<MessageResult>(PointFromPosition(lParam, 0).x);
    case ECM_POINT_Y_FROM_POSITION:
        if (lParam < 0)
            return 0;
        return static_cast<MessageResult>(PointFromPosition(lParam, 0).y);

    // ---- Selection. ----
    case ECM_SWAP_MAIN_CARET_AND_ANCHOR:
        // Runs before the swap, while the caret and anchor still hold their old places.
        InvalidateSelectionChange();
        selection.PrimaryRange().Swap();
        return afterStep();

    // ---- Caret. ----
    case ECM_CHOOSE_CARET_X:
        // Adding xOffset makes the remembered x independent of sideways scrolling: a caret at
        // window x 120 with an offset of 300 is kept as 420.
        lastXChosen = XOfPosition(selection.PrimaryRangeConst().caret) + xOffset;
        return afterStep();
    case ECM_SET_X_CARET_POLICY:
        caretPolicies.xPolicy = static_cast<int>(wParam);
        caretPolicies.xSlop = static_cast<int>(lParam);
        return afterStep();
    case ECM_SET_Y_CARET_POLICY:
        caretPolicies.yPolicy = static_cast<int>(wParam);
        caretPolicies.ySlop = static_cast<int>(lParam);
        return afterStep();

    // ---- Scrolling and view options. ----
    case ECM_SET_X_OFFSET:
        // The flag is merged in with OR so that update flags already pending survive. The offset
        // is then stored ahead of the scroll position update and the repaint, so both run with the
        // new value.
        pendingUpdateFlags |= static_cast<int>(UPDATE_HORIZONTAL_SCROLL);
        xOffset = static_cast<int>(wParam);
        UpdateHorizontalScrollPosition();
        RepaintAll();
        return afterStep();
    case ECM_GET_X_OFFSET:
        return xOffset;
    case ECM_GET_HORIZONTAL_SCROLL_BAR:
        return boolResult(horizontalScrollBarVisible);
    case ECM_GET_VERTICAL_SCROLL_BAR:
        return boolResult(verticalScrollBarVisible);
    case ECM_GET_SCROLL_WIDTH:
        return scrollWidth;
    case ECM_GET_SCROLL_PAST_END:
        return scrollPastEndMode;
    case ECM_SET_SCROLL_WIDTH_TRACKING:
        trackScrollWidth = Flag(wParam);
        return afterStep();
    case ECM_GET_SCROLL_WIDTH_TRACKING:
        return boolResult(trackScrollWidth);
    case ECM_CENTRE_CARET_LINE:
        CentreCaretVertically();
        return afterStep();
    case ECM_SET_FOLD_DRAW_FLAGS:
        foldFlags = static_cast<int>(wParam);
        RepaintAll();
        return afterStep();
    case ECM_SET_DEFAULT_FOLD_DISPLAY_TEXT:
        SetDefaultFoldDisplayText(AddressOf<const char>(lParam));
        RepaintAll();
        return afterStep();
    case ECM_GET_DEFAULT_FOLD_DISPLAY_TEXT:
        return CopyTextResult(AddressOf<char>(lParam), DefaultFoldDisplayText());

    // ---- Mouse, pointer and input. ----
    case ECM_SET_CAPTURE_ON_BUTTON_DOWN:
        options.captureMouseOnButtonDown = Flag(wParam);
        return afterStep();
    case ECM_GET_CAPTURE_ON_BUTTON_DOWN:
        return boolResult(options.captureMouseOnButtonDown);
    case ECM_SET_WHEEL_OUTSIDE_WINDOW:
        options.wheelOutsideWindow = Flag(wParam);
        return afterStep();
    case ECM_GET_WHEEL_OUTSIDE_WINDOW:
        return boolResult(options.wheelOutsideWindow);
    case ECM_SET_ALT_DRAG_RECTANGLE:
        options.altDragRectangle = Flag(wParam);
        return afterStep();
    case ECM_GET_ALT_DRAG_RECTANGLE:
        return boolResult(options.altDragRectangle);
    case ECM_SET_DRAG_DROP:
        options.dragDropEnabled = Flag(wParam);
        return afterStep();
    case ECM_GET_DRAG_DROP:
        return boolResult(options.dragDropEnabled);
    case ECM_SET_CURSOR:
        // Taken through the signed reading, so a wParam with all bits set is stored as -1.
        cursorOverride = static_cast<int>(argument);
        // The text cursor unless an override is set.
        SetCursorShape(1);
        return afterStep();
    case ECM_GET_CURSOR:
        return cursorOverride;
    case ECM_SET_DWELL_TIME:
        options.dwellDelay = static_cast<int>(wParam);
        // The countdown restarts from the new delay. From the initial 10000000, a delay of 500
        // sets both fields to 500; without this line the countdown would still hold 10000000.
        options.dwellCountdown = options.dwellDelay;
        return afterStep();
    case ECM_GET_DWELL_TIME:
        return options.dwellDelay;
    case ECM_SET_HOTSPOT_ONE_LINE:
        hotspotSingleLine = Flag(wParam);
        RestyleAndRedraw();
        return afterStep();
    case ECM_GET_HOTSPOT_ONE_LINE:
        return boolResult(hotspotSingleLine);
    case ECM_SET_MARGIN_OPTIONS:
        options.marginOptions = static_cast<int>(wParam);
        return afterStep();
    case ECM_GET_MARGIN_OPTIONS:
        return options.marginOptions;
    case ECM_SET_IME_INTERACTION:
        imeInteraction = static_cast<int>(wParam);
        return afterStep();
    case ECM_GET_IME_INTERACTION:
        return imeInteraction;

    // ---- Folding automation, background work and change history. ----
    case ECM_SET_AUTOMATIC_FOLD:
        automaticFold = static_cast<int>(wParam);
        return afterStep();
    case ECM_GET_AUTOMATIC_FOLD:
        return automaticFold;
    case ECM_SET_IDLE_STYLING:
        idleStylingMode = static_cast<int>(wParam);
        return afterStep();
    case ECM_GET_IDLE_STYLING:
        return idleStylingMode;
    case ECM_SET_CHANGE_HISTORY:
        changeHistoryOption = static_cast<int>(wParam);
        // Only bit 0 switches marking in the document, while the whole value is kept for the
        // getter: 3 stores 3 and turns marking on, 2 stores 2 and turns it off.
        document->Storage().SetChangeMarking((wParam & 1) != 0);
        return afterStep();
    case ECM_GET_CHANGE_HISTORY:
        return changeHistoryOption;

    // ---- Printing: the view keeps the settings, the host draws the page. ----
    case ECM_FORMAT_RANGE:
        // Without a range structure or a main window the answer is 0 and the view is not asked;
        // the message still counts as handled.
        if (lParam == 0 || !mainWindow)
            return 0;
        return AppearanceMessage(message, wParam, lParam, handled);
    default:
        // Lets the caller tell a message that has no case here from one whose answer is 0.
        handled = false;
        return 0;
    }
}

} // namespace Tessera::Internal
