// The call tip of the front layer: showing and placing it.
#include <algorithm>
#include <cmath>

#include "editor/core/EditorFront.h"
#include "editor/core/MessageArguments.h"

namespace Tessera::Internal {

namespace {

// Distance of a bottom-right call tip from the client area's edges.
constexpr double cornerGap = 4.0;

} // namespace

// Open proposes an area at the point, which is then flipped to the other side of the line if it
// leaves the client area, or replaced for the corner and centred placements. The window is opened
// last, with the final area.
void EditorFront::ShowCallTipAt(PointD point, int placement, const char *text) {
    // Closed directly, which skips the ECN_AUTOC_CANCELLED notification that CancelList sends.
    completionList.Close();
    // The tip is measured with the style fonts, which may not be realised yet.
    EnsureStylesRefreshed();
    if (callTip->useCallTipStyle) {
        const auto fore = static_cast<std::uintptr_t>(EditorCore::HandleMessage(ECM_STYLE_GET_FORE, callTipStyle, 0));
        const auto back = static_cast<std::uintptr_t>(EditorCore::HandleMessage(ECM_STYLE_GET_BACK, callTipStyle, 0));
        callTip->SetColours(Opaque(fore), Opaque(back));
    }
    const int lineHeight = view->LineHeight();
    if (placement <= placeWithoutMargins) {
        callTip->horizontalMargin = 0;
        callTip->verticalMargin = 0;
    } else if (placement == placeUnderCaret) {
        callTip->horizontalMargin = CallTipBox::defaultHorizontalMargin;
        callTip->verticalMargin = CallTipBox::defaultVerticalMargin;
    } else {
        // Placements above placeUnderCaret get margins that grow with the line: height 18 gives 24
        // and 20, height 30 gives 30 for both.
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
    // The distance from one side of the line to the other. A tip of height 40.6 at 100 with lines
    // of 16 moves by 56, to 44. A tip as high as the client area or higher is not moved.
    const double shift = std::trunc(height) + lineHeight;
    bool fits = true;
    if (area.bottom > client.bottom) {
        if (client.Height() > height) {
            area.top -= shift;
            area.bottom -= shift;
        } else {
            fits = false;
        }
    }
    // Also undoes the move above when it went past the top, so a tip that fits on neither side
    // ends where Open put it.
    if (fits && area.top < client.top && client.Height() > area.Height()) {
        area.top += shift;
        area.bottom += shift;
    }
    const double width = area.right - area.left;
    // Both fixed placements discard the point and keep the size: in an 800 by 600 client area, a
    // 200 by 40 tip gets its top left corner at 596, 556.
    if (placement == placeBottomRight) {
        area = RectangleD{client.right - cornerGap - width, client.bottom - cornerGap - height,
                          client.right - cornerGap, client.bottom - cornerGap};
    } else if (placement == placeCentred) {
        const double left = (client.left + client.right - width) / 2;
        const double top = (client.top + client.bottom - height) / 2;
        area = RectangleD{left, top, left + width, top + height};
    }
    callTip->window = OpenCallTipWindow(area);
    // The host may return no window; the area is recorded all the same.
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
    notification.position = callTip->clickResult;
    SendNotification(notification);
}

} // namespace Tessera::Internal
