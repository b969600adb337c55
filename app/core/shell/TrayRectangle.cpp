/*
 * Estimates where the notification area lies on screen from the first fact at hand: its own
 * rectangle, then the taskbar's docked edge, then the taskbar's rectangle, and last the corner of
 * the work area.
 */
#include "app/core/shell/TrayRectangle.h"

namespace Korvelin::App {

namespace {

constexpr int EdgeSpan = 100;  // the stretch of a taskbar's edge taken as the tray
constexpr int EdgeMargin = 16; // left free at the edge's end
constexpr int CornerWidth = 150;
constexpr int CornerHeight = 30;

} // namespace

ScreenRect TrayRectangle(const TaskbarFacts &facts) {
    if (facts.notificationArea)
        return *facts.notificationArea;
    if (facts.edge) {
        const ScreenRect &bar = facts.edgeRect;
        // On a vertical bar the stretch is measured up from the bottom, otherwise back from the
        // right: a right edge of 1920 gives 1820 to 1904.
        if (*facts.edge == TaskbarEdge::Left || *facts.edge == TaskbarEdge::Right)
            return {
                .left = bar.left, .top = bar.bottom - EdgeSpan, .right = bar.right, .bottom = bar.bottom - EdgeMargin};
        return {.left = bar.right - EdgeSpan, .top = bar.top, .right = bar.right - EdgeMargin, .bottom = bar.bottom};
    }
    if (facts.taskbar) {
        ScreenRect rect = *facts.taskbar;
        // A bar smaller than the corner size keeps its own extent, so the result stays inside it.
        if (rect.right - rect.left > CornerWidth)
            rect.left = rect.right - CornerWidth;
        if (rect.bottom - rect.top > CornerHeight)
            rect.top = rect.bottom - CornerHeight;
        return rect;
    }
    ScreenRect rect = facts.workArea;
    rect.left = rect.right - CornerWidth;
    rect.top = rect.bottom - CornerHeight;
    return rect;
}

} // namespace Korvelin::App
