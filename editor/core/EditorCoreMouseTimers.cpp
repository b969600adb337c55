// The timers, dwell and focus side of the mouse handling: capture with its
// autoscroll timer, the dwell countdown and its notifications, the double
// click notification and the keyboard focus.
#include <algorithm>
#include <cmath>

#include "document/TextDocument.h"
#include "editor/core/EditorCore.h"

namespace Tessera::Internal {

namespace {

// Answers each timer tick and keeps capture, dwell and focus state in step with the timers.
// SetMouseCapture starts and stops the repeating autoscroll timer, while the scroll-width and
// dwell ticks stop their own timers and so fire once. The dwelling flag joins the two halves of a
// dwell: the tick sets it and reports a start, and ResetDwell reports an end only if it finds it
// set.
constexpr int autoScrollPeriod = 100;
constexpr int autoScrollTolerance = 10;
constexpr int dwellToleranceDivisor = 10;

} // namespace

void EditorCore::HandleTimerTick(int kind) {
    switch (kind) {
    case timerCaretBlink:
        caretShown = !caretShown;
        InvalidateCaret();
        break;
    case timerAutoScroll:
        // Replaying the last point lets a mouse held still go on acting as if it moved. A tick
        // that finds the capture gone ends the timer itself.
        if (OwnsMouseCapture())
            HandleMouseMove(lastMousePoint, 0);
        else
            StopTimer(timerAutoScroll);
        break;
    case timerScrollWidth:
        UpdateScrollBars();
        StopTimer(timerScrollWidth);
        break;
    case timerDwell:
        if (!OwnsMouseCapture() && lastMousePoint.y >= 0) {
            dwelling = true;
            NotifyDwelling(lastMousePoint, true);
        }
        StopTimer(timerDwell);
        break;
    default:
        break;
    }
}

void EditorCore::SetMouseCapture(bool on) {
    CaptureMouse(on);
    if (on)
        StartTimer(timerAutoScroll, autoScrollPeriod, autoScrollTolerance);
    else
        StopTimer(timerAutoScroll);
}

void EditorCore::ResetDwell(bool restart) {
    options.dwellCountdown = restart ? options.dwellDelay : EditorOptions::dwellNever;
    // The flag is cleared before the notification goes out, so a handler that leads back here
    // cannot report the same end twice.
    if (dwelling && options.dwellDelay < EditorOptions::dwellNever) {
        dwelling = false;
        NotifyDwelling(lastMousePoint, false);
    }
    StopTimer(timerDwell);
}

void EditorCore::NotifyDwelling(PointD point, bool start) {
    ComponentNotification notification{};
    notification.code = start ? ECN_DWELL_START : ECN_DWELL_END;
    notification.position = PositionFromPoint(point, true, true);
    // The margins share the text window, so the margin-area offset is 0.
    notification.x = static_cast<int>(point.x);
    notification.y = static_cast<int>(point.y);
    SendNotification(notification);
}

void EditorCore::SendDoubleClickNotification(PointD point, int modifiers) {
    ComponentNotification notification{};
    notification.code = ECN_DOUBLE_CLICK;
    notification.position = PositionFromPoint(point, true, false);
    notification.line = DocumentLineAtY(point.y);
    notification.modifiers = modifiers;
    SendNotification(notification);
}

void EditorCore::ChangeFocus(bool focused) {
    if (focused != hasFocus) {
        hasFocus = focused;
        RepaintAll();
    }
    // Sent even when the focus did not change; only the repaint above depends on a change.
    SendFocusNotification(focused);
    if (!focused)
        CancelTransientModes();
    RestartCaretBlink();
}

} // namespace Tessera::Internal
