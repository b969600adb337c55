// The call tip of the front layer: showing and placing it, and its messages.
#include <algorithm>
#include <cmath>

#include "editor/core/EditorFront.h"
#include "editor/core/MessageArguments.h"

namespace Tessera::Internal {

namespace {

// Call-tip placements of ECM_SHOW_CALL_TIP_PLACED.
constexpr int placeWithoutMargins = 0;
constexpr int placeUnderCaret = 1;
constexpr int placeBottomRight = 2;
constexpr int placeCentred = 3;
// Distance of a bottom-right call tip from the client area's edges.
constexpr double cornerGap = 4.0;

// Keeps the low 32 bits and forces the top byte to 0xFF, so 0x0000FF becomes 0xFF0000FF whatever
// alpha the caller passed.
constexpr std::uint32_t Opaque(std::uintptr_t colour) noexcept {
    return static_cast<std::uint32_t>(colour) | 0xFF000000u;
}

} // namespace

// Closes the completion list, settles colours and margins, lets the call tip size itself, and then
// moves the rectangle into the client area or to a fixed place before the window is opened with
// it.
void EditorFront::ShowCallTipAt(PointD point, int placement, const char *text) {
    completionList.Close();
    // The tip is measured with the style fonts, which may not be realised yet.
    EnsureStylesRefreshed();
    if (callTip->useCallTipStyle) {
        const auto fore = static_cast<std::uintptr_t>(EditorCore::HandleMessage(ECM_STYLE_GET_FORE, callTipStyle, 0));
        const auto back = static_cast<std::uintptr_t>(EditorCore::HandleMessage(ECM_STYLE_GET_BACK, callTipStyle, 0));
        callTip->SetColours(Opaque(fore), Opaque(back));
    }
    const int lineHeight = view->LineHeight();
    // Open sizes the rectangle with these margins, so they must be set before it. The larger
    // placements scale with the text: a line height of 16 gives margins of 24 and 20, one of 30
    // gives 30 for both.
    if (placement <= placeWithoutMargins) {
        callTip->horizontalMargin = 0;
        callTip->verticalMargin = 0;
    } else if (placement == placeUnderCaret) {
        callTip->horizontalMargin = CallTipBox::defaultHorizontalMargin;
        callTip->verticalMargin = CallTipBox::defaultVerticalMargin;
    } else {
        callTip->horizontalMargin = std::max(lineHeight, 24);
        callTip->verticalMargin = std::max(lineHeight, 20);
    }
    const PointD origin = VisibleOriginOffset();
    point.x += origin.x;
    point.y += origin.y;
    // The call tip belongs to the caret, whatever position was named.
    const std::shared_ptr<DrawSurface> surface = CreateWindowSurface();
    const StyleFontFacts font = view->StyleFont(callTip->useCallTipStyle ? callTipStyle : 0);
    RectangleD area = callTip->Open(MainCaretPosition(), point, lineHeight, text, surface.get(), font.font);
    const RectangleD client = ClientArea();
    const double height = area.Height();
    // Carries the tip from one side of the text line to the other. For a line at y 100 with height
    // 20, a tip 50 high lies at 120 to 170; moved up by 70 it lies at 50 to 100 and leaves the
    // line uncovered.
    const double shift = std::trunc(height) + lineHeight;
    bool fits = true;
    if (area.bottom > client.bottom) {
        // A client area no taller than the tip has no room on either side, so the tip stays where
        // it is.
        if (client.Height() > height) {
            area.top -= shift;
            area.bottom -= shift;
        } else {
            fits = false;
        }
    }
    // Handles a tip placed above the line, and also one just moved up that now sticks out at the
    // top, which goes back below the line.
    if (fits && area.top < client.top && client.Height() > area.Height()) {
        area.top += shift;
        area.bottom += shift;
    }
    const double width = area.right - area.left;
    // Both fixed placements drop the fitted position and keep only the size. In a client area of
    // 800 by 600, a tip of 200 by 100 gets its left top corner at (596, 496) at the bottom right
    // and at (300, 250) when centred.
    if (placement == placeBottomRight) {
        area = RectangleD{client.right - cornerGap - width, client.bottom - cornerGap - height,
                          client.right - cornerGap, client.bottom - cornerGap};
    } else if (placement == placeCentred) {
        const double left = (client.left + client.right - width) / 2;
        const double top = (client.top + client.bottom - height) / 2;
        area = RectangleD{left, top, left + width, top + height};
    }
    callTip->window = OpenCallTipWindow(area);
    // Without a window the tip still counts as active and its area is still recorded below.
    if (PlatformWindow *window = callTip->window) {
        window->SetPositionRelative(area, mainWindow);
        window->InvalidateAll();
        window->Show(true);
    }
    callTipArea = area;
}

void EditorFront::NotifyCallTipClick() {
    ComponentNotification notification{};
    notification.code = ECN_CALL_TIP_CLICK;
    // The position field carries the click result here, one of the arrow or elsewhere values, not
    // a place in the text.
    notification.position = callTip->clickResult;
    SendNotification(notification);
}

// The handled flag is only ever cleared, for a message not listed here, so the caller must set it
// to true beforehand.
MessageResult EditorFront::CallTipMessage(unsigned int message, std::uintptr_t wParam, std::intptr_t lParam,
                                          bool &handled) {
    switch (message) {
    case ECM_SHOW_CALL_TIP_PLACED:
        // Bits 2-31 hold the position, bits 0-1 the placement.
        ShowCallTipAt(PointFromPosition(ClampToText(static_cast<Position>(static_cast<std::uint32_t>(wParam) >> 2)), 0),
                      static_cast<int>(wParam & 3), AddressOf<const char>(lParam));
        return 0;
    case ECM_CALL_TIP_SHOW:
        ShowCallTipAt(PointFromPosition(ClampToText(SignedArgument(wParam)), 0), placeUnderCaret,
                      AddressOf<const char>(lParam));
        return 0;
    case ECM_CALL_TIP_CANCEL:
        callTip->Close();
        return 0;
    case ECM_CALL_TIP_ACTIVE:
        return callTip->Active() ? 1 : 0;
    case ECM_CALL_TIP_GET_POSITION:
        return callTip->CallTipPosition();
    case ECM_CALL_TIP_SET_HIGHLIGHT:
        callTip->SetHighlightRange(static_cast<int>(wParam), static_cast<int>(lParam));
        return 0;
    case ECM_CALL_TIP_SET_BACK:
    case ECM_CALL_TIP_SET_FORE: {
        // The call-tip style follows, so that a call tip drawn with it keeps
        // these colours.
        const bool back = message == ECM_CALL_TIP_SET_BACK;
        (back ? callTip->background : callTip->foreground) = Opaque(wParam);
        const unsigned int styleMessage = back ? ECM_STYLE_SET_BACK : ECM_STYLE_SET_FORE;
        EditorCore::HandleMessage(styleMessage, callTipStyle, static_cast<std::intptr_t>(Opaque(wParam)));
        return 0;
    }
    case ECM_CALL_TIP_SET_HIGHLIGHT_FORE:
        callTip->highlightForeground = Opaque(wParam);
        return 0;
    case ECM_CALL_TIP_SET_TAB_SIZE: {
        // The tab size arrives in average character widths: 4 at 7.5 pixels each gives 30. The cap
        // is the largest int, so that a huge argument still fits the conversion.
        const double pixels = static_cast<double>(static_cast<unsigned int>(wParam)) * view->AverageCharWidth();
        callTip->SetTabWidth(static_cast<int>(std::llround(std::min(pixels, 2147483647.0))));
        return 0;
    }
    case ECM_CALL_TIP_SET_PLACE_ABOVE:
        callTip->SetPlaceAbove(Flag(wParam));
        return 0;
    case ECM_CALL_TIP_SET_POSITION:
        // Changes only the recorded position; the window stays where it was placed.
        callTip->SetCallTipPosition(SignedArgument(wParam));
        return 0;
    default:
        handled = false;
        return 0;
    }
}

} // namespace Tessera::Internal
