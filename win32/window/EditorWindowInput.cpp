// Keys, typed characters, mouse buttons and wheels, scroll bars, focus with
// the system caret, the editor's timers and idle work in short bursts.
#include <windowsx.h>

#include <algorithm>
#include <cmath>

#include "base/text/Utf16Surrogates.h"
#include "document/TextDocument.h"
#include "editor/messages/EditorMessages.h"
#include "win32/platform/Dpi.h"
#include "win32/platform/ReverseArrowCursor.h"
#include "win32/window/EditorWindow.h"
#include "win32/window/KeyTranslation.h"

namespace Tessera::Win32 {

using namespace Tessera::Internal;

namespace {

constexpr int wheelNotch = WHEEL_DELTA;
// Idle work runs in bursts: the timer starts one, and HandleIdleStep keeps it going by posting to
// itself until this time is used up.
constexpr int idleBurstMilliseconds = 50;
constexpr UINT idleTimerPeriod = 10;
constexpr int horizontalLineStep = 20;

// The macros sign-extend the coordinates, which are negative when a captured pointer is left of or
// above the client area.
PointD PointOfMouseMessage(LPARAM lParam) noexcept {
    return PointD{static_cast<double>(GET_X_LPARAM(lParam)), static_cast<double>(GET_Y_LPARAM(lParam))};
}

// Turns accumulated wheel deltas into whole notches, keeping the remainder.
int TakeNotches(int &accumulator, int delta) noexcept {
    // The sign is turned round, so a wheel rolled forward gives negative notches, which means
    // towards the start of the text. Three deltas of 50 make -50, -100 and then -150: the first
    // two return 0, the third returns -1 and leaves -30 for the next message.
    accumulator -= delta;
    if (std::abs(accumulator) < wheelNotch)
        return 0;
    const int notches = accumulator / wheelNotch;
    accumulator %= wheelNotch;
    return notches;
}

} // namespace

// ---- Keys and characters. ----

MessageResult EditorWindow::HandleKeyMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
        // Each key press starts afresh; the flag is then read by the WM_CHAR or WM_UNICHAR that
        // follows the press, to drop the character of a key already used as a command.
        lastKeyConsumed = false;
        // Digits typed with Alt on the keypad go to the default procedure, which assembles the
        // character from them, before the editor can take them as keys.
        if (IsAltKeypadEntry(wParam, lParam))
            return CallDefault(message, wParam, lParam);
        const MessageResult result = HandleKeyDown(KeyCodeOfVirtualKey(wParam), KeyboardModifiers(), &lastKeyConsumed);
        // Unused keys must go on to the default procedure: for WM_SYSKEYDOWN it provides system
        // keys such as Alt+F4.
        if (result != 0 || lastKeyConsumed)
            return 0;
        return CallDefault(message, wParam, lParam);
    }
    case WM_CHAR:
        return HandleCharacter(static_cast<wchar_t>(wParam));
    case WM_UNICHAR: {
        // UNICODE_NOCHAR is a probe; answering 1 tells the sender that this window accepts
        // WM_UNICHAR.
        if (wParam == UNICODE_NOCHAR || lastKeyConsumed)
            return 1;
        const auto codePoint = static_cast<std::uint32_t>(wParam);
        // Code points above the basic plane need two UTF-16 units: U+1F600 becomes 0xD83D and
        // 0xDE00, passed together so that they count as one character.
        if (codePoint >= 0x10000) {
            const wchar_t pair[2] = {static_cast<wchar_t>(LeadSurrogateOf(codePoint)),
                                     static_cast<wchar_t>(TrailSurrogateOf(codePoint))};
            TypeUtf16Characters(std::wstring_view(pair, 2), 0);
        } else {
            const wchar_t unit = static_cast<wchar_t>(codePoint);
            TypeUtf16Characters(std::wstring_view(&unit, 1), 0);
        }
        return 0;
    }
    default:
        return CallDefault(message, wParam, lParam);
    }
}

MessageResult EditorWindow::HandleCharacter(wchar_t unit) {
    // The pointer is hidden once and the flag keeps it from being set again for each character;
    // the next WM_MOUSEMOVE clears the flag.
    if (hidePointerWhileTyping && !pointerHidden) {
        ::SetCursor(nullptr);
        pointerHidden = true;
    }
    // Control characters come from keys that HandleKeyMessage has already seen, so one whose key
    // was consumed is dropped here.
    if (unit < 0x20) {
        if (lastKeyConsumed)
            return 0;
        // The parent may take control characters typed with Ctrl as commands.
        if ((KeyboardModifiers() & modifierCtrl) && ::SendMessageW(::GetParent(Handle()), WM_CHAR, unit, 0) != 0)
            return 0;
    }
    // WM_CHAR delivers a character outside the basic plane as two messages, so the lead unit waits
    // in pendingHighSurrogate for its trail.
    if (IsLeadSurrogate(unit)) {
        pendingHighSurrogate = unit;
        return 0;
    }
    if (IsTrailSurrogate(unit)) {
        // A trail unit without a waiting lead is dropped, since it is not a character by itself.
        if (pendingHighSurrogate) {
            const wchar_t pair[2] = {pendingHighSurrogate, unit};
            pendingHighSurrogate = 0;
            TypeUtf16Characters(std::wstring_view(pair, 2), 0);
        }
        return 0;
    }
    // An ordinary unit after a lone lead discards that lead, so it cannot pair with a later trail.
    pendingHighSurrogate = 0;
    TypeUtf16Characters(std::wstring_view(&unit, 1), 0);
    return 0;
}

void EditorWindow::TypeUtf16Characters(std::wstring_view units, int source,
                                       const std::function<void(std::size_t, Position)> &typed) {
    for (std::size_t i = 0; i < units.size();) {
        // A pair is taken as two units only when both halves are present; an unpaired surrogate,
        // also at the very end, is passed on as a single unit.
        const std::size_t width =
            IsLeadSurrogate(units[i]) && i + 1 < units.size() && IsTrailSurrogate(units[i + 1]) ? 2 : 1;
        const std::string bytes = Utf16ToDocumentText(units.substr(i, width));
        if (!bytes.empty())
            TypeCharacter(bytes.data(), static_cast<Position>(bytes.size()), source);
        // The callback is told even when the conversion gave no bytes, with length 0, so a caller
        // can keep its own map from units to bytes complete.
        if (typed)
            typed(i, static_cast<Position>(bytes.size()));
        i += width;
    }
}

// ---- Mouse. ----

MessageResult EditorWindow::HandleMouseMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    const PointD point = PointOfMouseMessage(lParam);
    switch (message) {
    case WM_LBUTTONDOWN:
        // The composition is finished before the click is handled, while the caret is still where
        // the text was being typed.
        CompleteComposition();
        ::SetFocus(Handle());
        HandleButtonDown(point, static_cast<unsigned int>(::GetMessageTime()), MouseModifiers(wParam));
        return 0;
    case WM_LBUTTONUP:
        HandleButtonUp(point, static_cast<unsigned int>(::GetMessageTime()), MouseModifiers(wParam));
        return 0;
    case WM_RBUTTONDOWN:
        ::SetFocus(Handle());
        // A right click on the selection keeps it, so that commands can still act on it; elsewhere
        // the caret moves to the click first.
        if (!PointOverSelection(point)) {
            CancelTransientModes();
            const Position under = PositionFromPoint(point, false, false);
            PlaceCaretVirtual(under, 0);
        }
        HandleRightButtonDown(point, static_cast<unsigned int>(::GetMessageTime()), MouseModifiers(wParam));
        return 0;
    case WM_MOUSEMOVE:
        pointerHidden = false;
        // Windows also sends WM_MOUSEMOVE when the pointer has not moved, for example after
        // windows change beneath it; such messages must not count as movement.
        if (point == lastMousePoint)
            return 0;
        if (!trackingMouseLeave) {
            // A leave request works once: WM_MOUSELEAVE ends it and clears the flag, and the next
            // move asks again. A failed request leaves the flag clear, so it is retried.
            TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, Handle(), HOVER_DEFAULT};
            if (::TrackMouseEvent(&track))
                trackingMouseLeave = true;
        }
        HandleMouseMove(point, MouseModifiers(wParam));
        return 0;
    case WM_MOUSELEAVE:
        trackingMouseLeave = false;
        HandleMouseLeave();
        return CallDefault(message, wParam, lParam);
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL:
        return HandleWheel(message, wParam, lParam);
    default:
        return CallDefault(message, wParam, lParam);
    }
}

MessageResult EditorWindow::HandleWheel(UINT message, WPARAM wParam, LPARAM lParam) {
    if (!wheelOutsideWindow) {
        RECT frame{};
        ::GetWindowRect(Handle(), &frame);
        // Wheel messages go to the focused window wherever the pointer is, and carry screen
        // coordinates, hence the comparison with the window rectangle.
        const POINT screen{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        if (!::PtInRect(&frame, screen))
            return CallDefault(message, wParam, lParam);
    }
    const int delta = GET_WHEEL_DELTA_WPARAM(wParam);
    const bool horizontal = message == WM_MOUSEHWHEEL || (GET_KEYSTATE_WPARAM(wParam) & MK_SHIFT);
    if (horizontal) {
        // When there is nothing to scroll sideways, the default procedure may pass the message on
        // to the parent.
        if (IsWrapping() || wheelCharacters == 0)
            return CallDefault(message, wParam, lParam);
        const int notches = TakeNotches(horizontalWheelDelta, delta);
        if (notches != 0) {
            // The horizontal wheel moves right for positive deltas, Shift
            // with the vertical wheel moves left for them.
            const int direction = message == WM_MOUSEHWHEEL ? -1 : 1;
            // A horizontal delta of 120 gives -1 notch; with 3 characters of width 8 the step is
            // -24, and direction -1 moves the offset 24 to the right.
            const double step = notches * wheelCharacters * View().SpaceWidth();
            const ScrollRange range = HorizontalScrollRange();
            const int wanted = xOffset + direction * static_cast<int>(std::lround(step));
            SetHorizontalOffset(std::clamp(wanted, 0, std::max(range.maximum - range.page + 1, 0)));
        }
        return message == WM_MOUSEHWHEEL ? 1 : 0;
    }
    if (wheelLines == 0)
        return 0;
    const int notches = TakeNotches(verticalWheelDelta, delta);
    if (notches == 0)
        return 0;
    // The page setting is the largest UINT, which is -1 once stored in an int, so it is compared
    // in that form. A page keeps one line of overlap, and the minimum of 1 keeps a very low window
    // scrolling.
    const Line perNotch =
        std::max<Line>(wheelLines == static_cast<int>(WHEEL_PAGESCROLL) ? VisibleLineCount() - 1 : wheelLines, 1);
    // One notch forward at three lines gives -1 * 3 = -3, so the top line moves up by three.
    const Line lines = notches * perNotch;
    if (GET_KEYSTATE_WPARAM(wParam) & MK_CONTROL) {
        // With Ctrl only the sign matters: each message that completes a notch zooms one step,
        // however many notches it holds.
        ExecuteKeyCommand(lines < 0 ? ECM_ZOOM_IN : ECM_ZOOM_OUT);
    } else {
        ScrollToTopLine(DisplayLine(topLine.Value() + lines), true);
    }
    return 0;
}

int EditorWindow::CursorKindAtPoint(PointD point) {
    // The order sets the priority: a running drag beats the margin, the margin beats the
    // selection, and hotspots come last before plain text.
    if (dragState == dragOwnSelection)
        return Win32::cursorUp;
    if (PointInMarginArea(point))
        return MarginCursorAt(point.x);
    // The arrow signals text that can be picked up, so it appears only while dragging is enabled.
    if (options.dragDropEnabled && !NothingSelected() && PointOverSelection(point))
        return Win32::cursorArrow;
    if (HotspotAtPoint(point) ||
        (hoverIndicatorPosition != InvalidPosition && PositionFromPoint(point, true, true) >= 0))
        return Win32::cursorHand;
    return Win32::cursorText;
}

void EditorWindow::SetCursorShape(int kind) {
    // An override other than -1 replaces whatever shape was asked for.
    if (cursorOverride != -1)
        kind = cursorOverride;
    if (kind != Win32::cursorReverseArrow) {
        ShowSystemCursorOfKind(kind);
        return;
    }
    // The mirrored arrow is built once and kept. It is made again when the flag is cleared or when
    // an earlier attempt left no handle, and the plain arrow stands in if that fails.
    if (!reverseArrowCurrent || !reverseArrow) {
        reverseArrow.Reset(CreateReverseArrowCursor(::LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW)), dpi));
        reverseArrowCurrent = true;
    }
    if (reverseArrow)
        ::SetCursor(reverseArrow.Get());
    else
        ShowSystemCursorOfKind(Win32::cursorArrow);
}

void EditorWindow::CaptureMouse(bool on) {
    if (captureOnButtonDown) {
        if (on)
            ::SetCapture(Handle());
        else
            ::ReleaseCapture();
    }
    // Recorded even when captureOnButtonDown is off and Windows was not asked, because
    // OwnsMouseCapture answers from this flag.
    mouseCaptured = on;
}

bool EditorWindow::OwnsMouseCapture() const {
    return mouseCaptured;
}

bool EditorWindow::IsDragDistance(PointD start, PointD now) const {
    // The distance is cut to whole pixels and must exceed the system limit on one axis: with a
    // limit of 4, 4.9 is no drag yet and 5 is.
    return std::floor(std::fabs(now.x - start.x)) > GetSystemMetricForDpi(SM_CXDRAG, dpi) ||
           std::floor(std::fabs(now.y - start.y)) > GetSystemMetricForDpi(SM_CYDRAG, dpi);
}

void EditorWindow::ReadMouseSettings() {
    BOOL vanish = FALSE;
    // A failed query counts as not hiding the pointer, while the two wheel settings below keep
    // their former values when theirs fail.
    hidePointerWhileTyping = ::SystemParametersInfoW(SPI_GETMOUSEVANISH, 0, &vanish, 0) && vanish;
    UINT lines = 3;
    if (::SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0))
        wheelLines = static_cast<int>(lines);
    UINT characters = 3;
    if (::SystemParametersInfoW(SPI_GETWHEELSCROLLCHARS, 0, &characters, 0))
        wheelCharacters = static_cast<int>(characters);
}

// ---- Scroll bars. ----

int EditorWindow::TextAreaWidth() const {
    const RectangleD area = TextArea();
    return std::max(static_cast<int>(area.right - area.left), 0);
}

EditorWindow::ScrollRange EditorWindow::HorizontalScrollRange() const {
    const int textWidth = TextAreaWidth();
    const int maximum = std::max({scrollWidth, textWidth - 1, 0});
    // Windows hides a scroll bar whose page covers its whole range, so a page of maximum + 1
    // switches the bar off. It also makes the largest offset, maximum - page + 1, zero: maximum
    // 1999 with page 500 allows offsets up to 1500, with page 2000 only 0.
    const int page = horizontalScrollBar && !IsWrapping() ? textWidth : maximum + 1;
    return {maximum, page};
}

bool EditorWindow::SetScrollRanges(int verticalMaximum, int verticalPage) {
    if (!(::GetWindowLongW(Handle(), GWL_STYLE) & WS_VISIBLE))
        return false;
    const auto setBar = [this](int bar, int maximum, int page) {
        SCROLLINFO current{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE, 0, 0, 0, 0, 0};
        ::GetScrollInfo(Handle(), bar, &current);
        // An unchanged range is not written again. Setting it can show or hide the bar and so
        // resize the client area, and the return value tells the caller whether anything changed.
        if (current.nMin == 0 && current.nMax == maximum && current.nPage == static_cast<UINT>(page))
            return false;
        SCROLLINFO wanted{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE, 0, maximum, static_cast<UINT>(page), 0, 0};
        ::SetScrollInfo(Handle(), bar, &wanted, TRUE);
        return true;
    };
    const bool verticalChanged =
        setBar(SB_VERT, verticalMaximum, verticalScrollBar ? verticalPage : verticalMaximum + 1);
    const ScrollRange horizontal = HorizontalScrollRange();
    // Both bars are set before the results are combined; calling setBar inside the || below would
    // skip the horizontal bar whenever the vertical one changed.
    const bool horizontalChanged = setBar(SB_HORZ, horizontal.maximum, horizontal.page);
    // Once the whole width fits on a page, an old offset would leave the text shifted with no way
    // to scroll back.
    if (horizontalChanged && scrollWidth < horizontal.page)
        SetHorizontalOffset(0);
    return verticalChanged || horizontalChanged;
}

void EditorWindow::SetScrollBarPosition(int bar, int position) {
    if (!(::GetWindowLongW(Handle(), GWL_STYLE) & WS_VISIBLE))
        return;
    // Stops here when the bar already shows this position, so the dwell state is reset only for a
    // real change.
    if (::GetScrollPos(Handle(), bar) == position)
        return;
    ResetDwell(false);
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, position, 0};
    ::SetScrollInfo(Handle(), bar, &info, TRUE);
}

void EditorWindow::UpdateVerticalScrollPosition() {
    EditorFront::UpdateVerticalScrollPosition();
    SetScrollBarPosition(SB_VERT, static_cast<int>(topLine.Value()));
}

void EditorWindow::UpdateHorizontalScrollPosition() {
    SetScrollBarPosition(SB_HORZ, xOffset);
}

void EditorWindow::HandleVerticalScroll(int request) {
    // The scroll message carries only 16 bits of thumb position; nTrackPos read here has the full
    // 32, which long documents need.
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    ::GetScrollInfo(Handle(), SB_VERT, &info);
    Line line = topLine.Value();
    switch (request) {
    case SB_LINEUP:
        line -= 1;
        break;
    case SB_LINEDOWN:
        line += 1;
        break;
    case SB_PAGEUP:
        line -= PageScrollLines();
        break;
    case SB_PAGEDOWN:
        line += PageScrollLines();
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        line = info.nTrackPos;
        break;
    case SB_TOP:
        line = 0;
        break;
    case SB_BOTTOM:
        line = MaxTopLine().Value();
        break;
    default:
        break;
    }
    ScrollToTopLine(DisplayLine(line), true);
}

void EditorWindow::HandleHorizontalScroll(int request) {
    // A page is two thirds of the width, so a third of the old view stays visible: 600 of 900
    // pixels.
    const int page = TextAreaWidth() * 2 / 3;
    int offset = xOffset;
    switch (request) {
    case SB_LINELEFT:
        offset = std::max(offset - horizontalLineStep, 0);
        break;
    case SB_LINERIGHT:
        offset += horizontalLineStep;
        break;
    case SB_PAGELEFT:
        offset = std::max(offset - page, 0);
        break;
    case SB_PAGERIGHT:
        offset += page;
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: {
        SCROLLINFO info{sizeof(SCROLLINFO), SIF_TRACKPOS, 0, 0, 0, 0, 0};
        if (::GetScrollInfo(Handle(), SB_HORZ, &info))
            offset = info.nTrackPos;
        break;
    }
    case SB_LEFT:
        offset = 0;
        break;
    case SB_RIGHT:
        offset = scrollWidth;
        break;
    default:
        break;
    }
    const ScrollRange range = HorizontalScrollRange();
    // One limit for all requests, so steps to the right and the jump to scrollWidth above need no
    // check of their own.
    SetHorizontalOffset(std::clamp(offset, 0, std::max(range.maximum - range.page + 1, 0)));
}

// ---- Focus and the system caret. ----

void EditorWindow::HandleFocusMessage(UINT message, HWND other) {
    if (message == WM_SETFOCUS) {
        ChangeFocus(true);
        // Any caret left from before is removed first, so its bitmap and flag match the new one.
        DestroySystemCaret();
        CreateSystemCaret();
        return;
    }
    CompleteComposition();
    // Focus moving to a child window or the call tip still counts as the editor's own, so the
    // focus state and caret are kept; the composition is finished in either case.
    const bool staysInside = other && (::IsChild(Handle(), other) || other == callTip);
    if (!staysInside) {
        ChangeFocus(false);
        DestroySystemCaret();
    }
}

void EditorWindow::CreateSystemCaret() {
    caretWidth = 1;
    caretHeight = std::max(View().LineHeight(), 1);
    // Rows of a monochrome bitmap are padded to 16 bits: width 1 gives (16 >> 3) & ~1 = 2 bytes,
    // width 17 gives 4.
    const int rowBytes = ((caretWidth + 15) >> 3) & ~1;
    // The system draws the caret by inverting, and zero bits invert nothing, so this caret is not
    // seen, yet other programs can still follow its position.
    std::vector<BYTE> bits(static_cast<std::size_t>(rowBytes) * static_cast<std::size_t>(caretHeight), 0);
    caretBitmap.Reset(::CreateBitmap(caretWidth, caretHeight, 1, 1, bits.data()));
    systemCaretMade = ::CreateCaret(Handle(), caretBitmap.Get(), caretWidth, caretHeight) != FALSE;
    if (systemCaretMade && technology == 0)
        ::ShowCaret(Handle());
}

void EditorWindow::DestroySystemCaret() {
    if (systemCaretMade) {
        ::HideCaret(Handle());
        ::DestroyCaret();
        systemCaretMade = false;
    }
    // The bitmap is freed only after the caret that uses it has been destroyed.
    caretBitmap.Reset();
}

void EditorWindow::PlaceSystemCaret() {
    // During an inline composition the system caret stays where it was.
    if (!hasFocus || document->HasTentative())
        return;
    const int lineHeight = View().LineHeight();
    // A zoom or font change alters the line height, and a caret cannot be resized, so it is made
    // anew.
    if (lineHeight != 0 && lineHeight != caretHeight) {
        DestroySystemCaret();
        CreateSystemCaret();
    }
    const PointD caret = MainCaretPoint();
    ::SetCaretPos(static_cast<int>(caret.x), static_cast<int>(caret.y));
}

// ---- Timers and idle work. ----

bool EditorWindow::IsTimerRunning(int kind) const {
    return kind >= 0 && kind < timerKindCount && timerIds[static_cast<std::size_t>(kind)] != 0;
}

void EditorWindow::StartTimer(int kind, int milliseconds, int tolerance) {
    if (kind < 0 || kind >= timerKindCount)
        return;
    // Restarting a kind replaces its old timer, so each kind has one at most.
    StopTimer(kind);
    // Kinds 0 to 3 use ids 3 to 6, clear of the idle timer's id 2; HandleTimer reverses this.
    const UINT_PTR id = firstKindTimerId + static_cast<UINT_PTR>(kind);
    const UINT period = static_cast<UINT>(std::max(milliseconds, 0));
    UINT_PTR made = 0;
    if (setCoalescableTimer && tolerance != 0)
        made = setCoalescableTimer(Handle(), id, period, nullptr, static_cast<ULONG>(tolerance));
    else
        made = ::SetTimer(Handle(), id, period, nullptr);
    // A failed call gives 0, which IsTimerRunning reads as not running.
    timerIds[static_cast<std::size_t>(kind)] = made;
}

void EditorWindow::StopTimer(int kind) {
    if (!IsTimerRunning(kind))
        return;
    UINT_PTR &id = timerIds[static_cast<std::size_t>(kind)];
    ::KillTimer(Handle(), id);
    id = 0;
}

void EditorWindow::EnableIdleProcessing(bool on) {
    if (on == idleProcessing)
        return;
    if (on) {
        // If the timer cannot be made the flag stays false, so a later call tries again.
        idleProcessing = ::SetTimer(Handle(), idleTimerId, idleTimerPeriod, nullptr) != 0;
    } else {
        ::KillTimer(Handle(), idleTimerId);
        idleProcessing = false;
    }
}

void EditorWindow::HandleTimer(UINT_PTR id) {
    // WM_TIMER is handed out only when no other messages wait, so the step is told to skip the
    // input test. An idle tick that arrives after processing was turned off maps to kind -1 below
    // and is ignored.
    if (id == idleTimerId && idleProcessing) {
        ::SendMessageW(Handle(), HOST_IDLE_STEP, 0, 1);
        return;
    }
    const auto kind = static_cast<int>(id) - static_cast<int>(firstKindTimerId);
    if (kind >= 0 && kind < timerKindCount)
        HandleTimerTick(kind);
}

void EditorWindow::HandleIdleStep(WPARAM startTick, LPARAM skipInputTest) {
    if (!idleProcessing)
        return;
    // The zero timeout only looks at the queue; waiting input ends the burst and the next timer
    // tick begins another.
    if (!skipInputTest && ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 0, QS_INPUT | QS_HOTKEY) != WAIT_TIMEOUT)
        return;
    // No work is left, so the timer is stopped as well.
    if (!RunIdleStep()) {
        EnableIdleProcessing(false);
        return;
    }
    const DWORD now = ::GetTickCount();
    if (startTick == 0) {
        // The test below subtracts the burst length from an unsigned tick count, which would wrap
        // for values this small.
        if (now <= idleBurstMilliseconds)
            return;
        startTick = now;
    } else if (now < startTick || now <= idleBurstMilliseconds || now - idleBurstMilliseconds >= startTick) {
        return;
    }
    // Posted rather than sent, so that other messages get their turn between steps.
    if (idleProcessing)
        ::PostMessageW(Handle(), HOST_IDLE_STEP, startTick, 0);
}

void EditorWindow::ScheduleIdleWork(int items, Position position) {
    EditorFront::ScheduleIdleWork(items, position);
    // One message serves all the work queued until it runs. The flag is set only if posting
    // succeeded, so a failure is retried with the next request.
    if (!idlePosted && ::PostMessageW(Handle(), HOST_QUEUED_WORK, 0, 0))
        idlePosted = true;
}

void EditorWindow::RunIdleWork() {
    // Cleared before the work runs, so that work scheduled during the run posts a message of its
    // own.
    idlePosted = false;
    EditorFront::RunIdleWork();
}

} // namespace Tessera::Win32
