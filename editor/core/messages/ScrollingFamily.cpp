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

MessageResult EditorCore::AnswerSetHscrollBar(std::uintptr_t wParam, std::intptr_t) {
    // Both sides are compared as truth values, so a wParam of 5 while the bar is already shown
    // changes nothing and updates nothing.
    if (horizontalScrollBarVisible != (wParam != 0)) {
        horizontalScrollBarVisible = wParam != 0;
        UpdateScrollBars();
    }
    return 0;
}

MessageResult EditorCore::AnswerSetVscrollBar(std::uintptr_t wParam, std::intptr_t) {
    if (verticalScrollBarVisible != (wParam != 0)) {
        verticalScrollBarVisible = wParam != 0;
        UpdateScrollBars();
        if (verticalScrollBarVisible)
            UpdateVerticalScrollPosition();
    }
    return 0;
}

MessageResult EditorCore::AnswerLineScroll(std::uintptr_t wParam, std::intptr_t lParam) {
    // Amounts from the caller are held to what a view can show, so the
    // sums below cannot overflow.
    const Line lines = std::clamp<Line>(lParam, -largestScroll, largestScroll);
    const Line columns = std::clamp<Line>(SignedArgument(wParam), -largestScroll, largestScroll);
    ScrollToTopLine(topLine + lines, true);
    // Truncation goes toward zero, so equal amounts left and right move equally far: at an average
    // width of 7.5, 3 columns move 22 pixels and -3 columns move -22.
    const double x = xOffset + std::trunc(static_cast<double>(columns) * view->AverageCharWidth());
    // The clamp works on the double, because converting one outside the range of int is undefined.
    // Its low end stops a leftward scroll at 0: an offset of 10 moved by -22 gives 0, not -12.
    SetHorizontalOffset(static_cast<int>(std::clamp<double>(x, 0, static_cast<double>(largestScroll))));
    return 1;
}

MessageResult EditorCore::AnswerScrollCaret(std::uintptr_t, std::intptr_t) {
    ScrollCaretIntoView(true, true, true);
    return 0;
}

MessageResult EditorCore::ShowOrHideLines(std::uintptr_t wParam, std::intptr_t lParam, bool show) {
    // The result of ShowLines is not used: the bars are updated and the window repainted even when
    // the range is refused or nothing changes.
    displayLines->ShowLines(SignedArgument(wParam), lParam, show);
    UpdateScrollBars();
    RepaintAll();
    return 0;
}

MessageResult EditorCore::AnswerShowLines(std::uintptr_t wParam, std::intptr_t lParam) {
    return ShowOrHideLines(wParam, lParam, true);
}

MessageResult EditorCore::AnswerHideLines(std::uintptr_t wParam, std::intptr_t lParam) {
    return ShowOrHideLines(wParam, lParam, false);
}

MessageResult EditorCore::AnswerSetScrollWidth(std::uintptr_t wParam, std::intptr_t) {
    const int width = static_cast<int>(wParam);
    // A width of 0 is ignored and the old one stays. For a new width, the widest line seen is
    // reset before the bars are updated.
    if (width != 0 && width != scrollWidth) {
        scrollWidth = width;
        view->ResetWidestLineSeen();
        UpdateScrollBars();
    }
    return 0;
}

MessageResult EditorCore::AnswerTextWidth(std::uintptr_t wParam, std::intptr_t lParam) {
    return TextWidth(static_cast<int>(wParam), reinterpret_cast<const char *>(lParam));
}

MessageResult EditorCore::AnswerSetScrollPastEnd(std::uintptr_t wParam, std::intptr_t) {
    // A mode outside the range is held to its nearest end, not refused: 7 becomes 4 and -1 becomes
    // 0.
    const int mode = std::clamp(static_cast<int>(static_cast<std::intptr_t>(wParam)), 0, 4);
    if (mode != scrollPastEndMode) {
        scrollPastEndMode = mode;
        UpdateScrollBars();
    }
    return 0;
}

MessageResult EditorCore::AnswerTextHeight(std::uintptr_t, std::intptr_t) {
    // Styles are refreshed before the height is read, or the answer could come from outdated ones.
    EnsureStylesRefreshed();
    return view->LineHeight();
}

MessageResult EditorCore::AnswerMoveCaretInsideView(std::uintptr_t, std::intptr_t) {
    MoveCaretInsideView(true);
    RememberSelectionAfterStep();
    return 0;
}

MessageResult EditorCore::AnswerScrollRange(std::uintptr_t wParam, std::intptr_t lParam) {
    SetXYScroll(XYScrollToMakeVisible(VirtualPosition(ClampToText(static_cast<Position>(wParam))),
                                      VirtualPosition(ClampToText(static_cast<Position>(lParam))),
                                      visibleUseMargins | visibleVertical | visibleHorizontal, caretPolicies));
    return 0;
}

MessageResult EditorCore::AnswerSetFirstVisibleLine(std::uintptr_t wParam, std::intptr_t) {
    // The argument counts display lines; AnswerSetFirstVisibleSubLine takes a document line and a
    // row within it.
    ScrollToTopLine(DisplayLine(SignedArgument(wParam)), true);
    return 0;
}

MessageResult EditorCore::AnswerContractedFoldNext(std::uintptr_t wParam, std::intptr_t) {
    return ContractedFoldNext(SignedArgument(wParam));
}

MessageResult EditorCore::AnswerSetFirstVisibleSubLine(std::uintptr_t wParam, std::intptr_t lParam) {
    // The anchor is kept only while wrapping; otherwise this clears the flag and leaves the old
    // line and sub-line unused.
    wrapTopAnchorSet = IsWrapping();
    if (wrapTopAnchorSet) {
        wrapTopAnchorLine = SignedArgument(wParam);
        wrapTopAnchorSubLine = lParam;
    }
    // This flag is up only during the scroll below and must be lowered again before returning.
    wrapMovingTopLine = true;
    ScrollToTopLine(displayLines->DisplayLineOfSubLine(SignedArgument(wParam), lParam), true);
    wrapMovingTopLine = false;
    return 0;
}

} // namespace Tessera::Internal
