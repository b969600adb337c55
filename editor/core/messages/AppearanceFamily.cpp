// The appearance messages the editor answers itself (code page, guides,
// drawing technology and options, positions of points, features of the
// surface); every other goes on to the view's appearance messages.
#include <cstdint>

#include "document/TextDocument.h"
#include "editor/core/EditorCore.h"
#include "editor/core/MessageArguments.h"

namespace Tessera::Internal {

void EditorCore::SetCodePage(int codePage) {
    if (!IsSupportedCodePage(codePage))
        return;
    const int previous = document->CodePage();
    if (!document->SetCodePage(codePage))
        return;
    RebuildDisplayLines();
    RestyleAndRedraw();
    view->SetRepresentationDefaults(codePage);
    NotifyCodePageChanged(previous);
}

MessageAnswer EditorCore::ServeAppearance(unsigned int message, std::uintptr_t wParam, std::intptr_t lParam) {
    switch (message) {
    case ECM_SET_CODE_PAGE:
        SetCodePage(static_cast<int>(wParam));
        return 0;
    case ECM_SET_HIGHLIGHT_GUIDE:
        if (highlightGuideColumn != 0 || wParam != 0) {
            highlightGuideColumn = static_cast<int>(wParam);
            RepaintAll();
        }
        return 0;
    case ECM_GET_HIGHLIGHT_GUIDE:
        return highlightGuideColumn;
    case ECM_POSITION_FROM_POINT:
    case ECM_POSITION_FROM_POINT_CLOSE:
    case ECM_CHAR_POSITION_FROM_POINT:
    case ECM_CHAR_POSITION_FROM_POINT_CLOSE: {
        // x arrives unsigned; the margins share the text window, so the
        // client point is already in text-area coordinates.
        const PointD point{static_cast<double>(static_cast<std::uint32_t>(wParam)), static_cast<double>(lParam)};
        const bool close = message == ECM_POSITION_FROM_POINT_CLOSE || message == ECM_CHAR_POSITION_FROM_POINT_CLOSE;
        const bool byCharacter =
            message == ECM_CHAR_POSITION_FROM_POINT || message == ECM_CHAR_POSITION_FROM_POINT_CLOSE;
        return PositionFromPoint(point, close, byCharacter);
    }
    case ECM_GET_TECHNOLOGY:
        return technology;
    case ECM_GET_BIDIRECTIONAL:
        return bidirectional;
    // The host sets the drawing technology and the bidirectional mode
    // before these arrive; here only the after-message step remains.
    case ECM_SET_TECHNOLOGY:
    case ECM_SET_BIDIRECTIONAL:
    case ECM_SET_DRAW_OPTION_IGNORED:
        return AfterStep();
    case ECM_SUPPORTS_FEATURE:
        return SurfaceHasFeature(static_cast<int>(wParam)) ? 1 : 0;
    case ECM_SET_VIEW_DRAW_OPTION:
        if (options.viewDrawOption != static_cast<int>(wParam)) {
            options.viewDrawOption = static_cast<int>(wParam);
            RestyleAndRedraw();
        }
        return 0;
    case ECM_GET_VIEW_DRAW_OPTION:
        return options.viewDrawOption;
    case ECM_CLEAR_ALL_REPRESENTATIONS:
        view->SetRepresentationDefaults(document->CodePage());
        return 0;
    case ECM_CLEAR_TAB_STOPS:
    case ECM_ADD_TAB_STOP:
    case ECM_GET_NEXT_TAB_STOP:
        // Tab stops belong to lines of the text; a store for lines far past
        // its end would only take memory.
        if (SignedArgument(wParam) < 0 || SignedArgument(wParam) >= document->LineCount())
            return 0;
        return ViewMessage(message, wParam, lParam);
    default:
        return ViewMessage(message, wParam, lParam);
    }
}

} // namespace Tessera::Internal
