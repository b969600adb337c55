// The auto-completion and call-tip messages: showing, completing and
// cancelling a list or a user list, the list's style and width, the chosen
// item, and showing, placing and colouring the call tip.
#include <algorithm>
#include <cmath>

#include "editor/core/EditorFront.h"
#include "editor/core/MessageArguments.h"

namespace Tessera::Internal {

MessageAnswer EditorFront::ServeCompletion(unsigned int message, std::uintptr_t wParam, std::intptr_t lParam) {
    CompletionList &list = completionList;
    switch (message) {
    // ---- Lists. ----
    case ECM_AUTOC_SHOW:
        listType = 0;
        ShowList(static_cast<int>(SignedArgument(wParam)), AddressOf<const char>(lParam));
        return 0;
    case ECM_SHOW_USER_LIST:
        listType = static_cast<int>(wParam);
        ShowList(0, AddressOf<const char>(lParam));
        return 0;
    case ECM_AUTOC_CANCEL:
        list.Close();
        return 0;
    case ECM_AUTOC_ACTIVE:
        return list.Active() ? 1 : 0;
    case ECM_AUTOC_GET_START_POSITION:
        return list.StartPosition();
    case ECM_AUTOC_COMPLETE:
        Complete(0, completedByCommand);
        return 0;
    case ECM_AUTOC_SET_LIST_STYLE:
        listStyle = static_cast<int>(wParam);
        RestyleAndRedraw();
        return 0;
    case ECM_AUTOC_GET_LIST_STYLE:
        return listStyle;
    case ECM_AUTOC_SET_MAX_WIDTH:
        maxListWidth = static_cast<int>(wParam);
        return 0;
    case ECM_AUTOC_GET_MAX_WIDTH:
        return maxListWidth;
    case ECM_AUTOC_GET_SELECTED_TEXT:
        return CopySelectedItemText(AddressOf<char>(lParam));
    case ECM_AUTOC_SET_MULTI_COMPLETION:
        multiCompletion = static_cast<int>(wParam);
        return 0;
    case ECM_AUTOC_GET_MULTI_COMPLETION:
        return multiCompletion;

    // ---- Call tips. ----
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
        const double pixels = static_cast<double>(static_cast<unsigned int>(wParam)) * view->AverageCharWidth();
        callTip->SetTabWidth(static_cast<int>(std::llround(std::min(pixels, 2147483647.0))));
        return 0;
    }
    case ECM_CALL_TIP_SET_PLACE_ABOVE:
        callTip->SetPlaceAbove(Flag(wParam));
        return 0;
    case ECM_CALL_TIP_SET_POSITION:
        callTip->SetCallTipPosition(SignedArgument(wParam));
        return 0;
    default:
        return std::nullopt;
    }
}

} // namespace Tessera::Internal
