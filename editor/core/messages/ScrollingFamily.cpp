// The scrolling messages: the scroll bars and their ranges, scrolling by
// lines, columns and to a range, showing and hiding lines, and the text
// measures the container scrolls by.
#include <algorithm>
#include <cmath>

#include "editor/core/EditorCore.h"
#include "editor/core/MessageArguments.h"
#include "editor/display/DisplayLines.h"

namespace Tessera::Internal {

namespace {

// No scroll moves further than this many lines or pixels.
constexpr Line largestScroll = 0x7FFFFFF;

} // namespace

MessageAnswer EditorCore::ServeScrolling(unsigned int message, std::uintptr_t wParam, std::intptr_t lParam) {
    switch (message) {
    case ECM_SET_HSCROLL_BAR:
        if (horizontalScrollBarVisible != (wParam != 0)) {
            horizontalScrollBarVisible = wParam != 0;
            UpdateScrollBars();
        }
        return 0;
    case ECM_SET_VSCROLL_BAR:
        if (verticalScrollBarVisible != (wParam != 0)) {
            verticalScrollBarVisible = wParam != 0;
            UpdateScrollBars();
            if (verticalScrollBarVisible)
                UpdateVerticalScrollPosition();
        }
        return 0;
    case ECM_LINE_SCROLL: {
        // Amounts from the caller are held to what a view can show, so the
        // sums below cannot overflow.
        const Line lines = std::clamp<Line>(lParam, -largestScroll, largestScroll);
        const Line columns = std::clamp<Line>(SignedArgument(wParam), -largestScroll, largestScroll);
        ScrollToTopLine(topLine + lines, true);
        const double x = xOffset + std::trunc(static_cast<double>(columns) * view->AverageCharWidth());
        SetHorizontalOffset(static_cast<int>(std::clamp<double>(x, 0, static_cast<double>(largestScroll))));
        return 1;
    }
    case ECM_SCROLL_CARET:
        ScrollCaretIntoView(true, true, true);
        return 0;
    case ECM_SHOW_LINES:
    case ECM_HIDE_LINES:
        displayLines->ShowLines(SignedArgument(wParam), lParam, message == ECM_SHOW_LINES);
        UpdateScrollBars();
        RepaintAll();
        return 0;
    case ECM_SET_SCROLL_WIDTH: {
        const int width = static_cast<int>(wParam);
        if (width != 0 && width != scrollWidth) {
            scrollWidth = width;
            view->ResetWidestLineSeen();
            UpdateScrollBars();
        }
        return 0;
    }
    case ECM_TEXT_WIDTH:
        return TextWidth(static_cast<int>(wParam), reinterpret_cast<const char *>(lParam));
    case ECM_SET_SCROLL_PAST_END: {
        const int mode = std::clamp(static_cast<int>(static_cast<std::intptr_t>(wParam)), 0, 4);
        if (mode != scrollPastEndMode) {
            scrollPastEndMode = mode;
            UpdateScrollBars();
        }
        return 0;
    }
    case ECM_TEXT_HEIGHT:
        EnsureStylesRefreshed();
        return view->LineHeight();
    case ECM_MOVE_CARET_INSIDE_VIEW:
        MoveCaretInsideView(true);
        RememberSelectionAfterStep();
        return 0;
    case ECM_SCROLL_RANGE:
        SetXYScroll(XYScrollToMakeVisible(VirtualPosition(ClampToText(static_cast<Position>(wParam))),
                                          VirtualPosition(ClampToText(static_cast<Position>(lParam))),
                                          visibleUseMargins | visibleVertical | visibleHorizontal, caretPolicies));
        return 0;
    case ECM_SET_FIRST_VISIBLE_LINE:
        ScrollToTopLine(DisplayLine(SignedArgument(wParam)), true);
        return 0;
    case ECM_CONTRACTED_FOLD_NEXT:
        return ContractedFoldNext(SignedArgument(wParam));
    case ECM_SET_FIRST_VISIBLE_SUB_LINE:
        wrapTopAnchorSet = IsWrapping();
        if (wrapTopAnchorSet) {
            wrapTopAnchorLine = SignedArgument(wParam);
            wrapTopAnchorSubLine = lParam;
        }
        wrapMovingTopLine = true;
        ScrollToTopLine(displayLines->DisplayLineOfSubLine(SignedArgument(wParam), lParam), true);
        wrapMovingTopLine = false;
        return 0;
    default:
        return std::nullopt;
    }
}

} // namespace Tessera::Internal
