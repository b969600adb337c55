// The style, appearance, margin, marker and indicator messages on the
// editor's side: the view answers them from its settings, the editor then
// refreshes the window and does the work that touches its own state (caret
// x, display-line heights, zoom notification, code page).
#include <algorithm>

#include "document/TextDocument.h"
#include "editor/core/EditorCore.h"
#include "editor/core/MessageArguments.h"
#include "editor/display/DisplayLines.h"
#include "editor/messages/MessageCatalogue.h"

namespace Tessera::Internal {

namespace {

// Options kept by the view's text drawing rather than by the editor.
constexpr unsigned int textViewOptions[] = {
    ECM_SET_PRINT_MAGNIFICATION,
    ECM_GET_PRINT_MAGNIFICATION,
    ECM_SET_PRINT_COLOUR_MODE,
    ECM_GET_PRINT_COLOUR_MODE,
    ECM_SET_PRINT_WRAP,
    ECM_GET_PRINT_WRAP,
    ECM_SET_ADDITIONAL_CARETS_BLINK,
    ECM_GET_ADDITIONAL_CARETS_BLINK,
    ECM_SET_ADDITIONAL_CARETS_VISIBLE,
    ECM_GET_ADDITIONAL_CARETS_VISIBLE,
    ECM_GET_PHASES_DRAW,
    ECM_FORMAT_RANGE,
};

// The messages that change the zoom: the editor notifies when it changed.
bool ChangesZoom(unsigned int message) {
    return message == ECM_SET_ZOOM || message == ECM_ZOOM_IN || message == ECM_ZOOM_OUT;
}

// Whether the view answers the message.
bool IsViewMessage(unsigned int message) {
    if (ChangesZoom(message))
        return true;
    const MessageEntry *entry = FindMessage(message);
    if (!entry)
        return false;
    switch (entry->family) {
    case MessageFamily::styles:
    case MessageFamily::appearance:
    case MessageFamily::margins:
        return true;
    default:
        return std::find(std::begin(textViewOptions), std::end(textViewOptions), message) != std::end(textViewOptions);
    }
}

// The caret-x memory messages that set the caret's x.
bool ShiftsCaretX(unsigned int message) {
    return message == ECM_SET_TEXT_MARGIN_LEFT || message == ECM_SET_MARGIN_WIDTH;
}

} // namespace

void EditorCore::SetAnnotationVisible(int previous, int visibility) {
    // Only turning annotations on or off changes the heights of lines.
    if ((previous == 0) != (visibility == 0)) {
        const Line direction = visibility ? 1 : -1;
        const Line lineCount = document->LineCount();
        for (Line line = 0; line < lineCount; line++) {
            const int annotationLines = document->AnnotationHeight(line);
            if (annotationLines > 0)
                displayLines->ChangeLineHeight(line, displayLines->LineHeight(line) + direction * annotationLines);
        }
        UpdateScrollBars();
    }
}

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

void EditorCore::ApplyViewRefresh(ViewRefresh refresh) {
    switch (refresh) {
    case ViewRefresh::none:
        break;
    case ViewRefresh::repaint:
        RepaintAll();
        break;
    case ViewRefresh::restyle:
        RestyleAndRedraw();
        break;
    case ViewRefresh::markers:
    case ViewRefresh::colours:
        DiscardStyleCaches();
        RedrawMargin(-1, false);
        break;
    case ViewRefresh::margin:
        RedrawMargin(-1, false);
        break;
    }
}

MessageResult EditorCore::AppearanceMessage(unsigned int message, std::uintptr_t wParam, std::intptr_t lParam,
                                            bool &handled) {
    switch (message) {
    case ECM_SET_HIGHLIGHT_GUIDE:
        if (highlightGuideColumn != 0 || wParam != 0) {
            highlightGuideColumn = static_cast<int>(wParam);
            RepaintAll();
        }
        return 0;
    case ECM_GET_HIGHLIGHT_GUIDE:
        return highlightGuideColumn;
    case ECM_SET_FOLD_DISPLAY_TEXT_STYLE:
        foldDisplayTextStyle = static_cast<int>(wParam);
        RepaintAll();
        return 0;
    case ECM_GET_FOLD_DISPLAY_TEXT_STYLE:
        return foldDisplayTextStyle;
    case ECM_SET_CODE_PAGE:
        SetCodePage(static_cast<int>(wParam));
        return 0;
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
        break;
    default:
        break;
    }
    if (!IsViewMessage(message)) {
        handled = false;
        return 0;
    }
    ViewMessageReply reply;
    const ViewMessage request{.number = message, .wParam = wParam, .lParam = lParam, .urlMarking = false};
    if (!view->HandleViewMessage(request, reply))
        return 0;
    if (reply.changed) {
        switch (message) {
        case ECM_SET_WRAP_MODE:
            pendingUpdateFlags |= static_cast<int>(UPDATE_HORIZONTAL_SCROLL);
            xOffset = 0;
            break;
        case ECM_SET_CARET_LINE_LAYER:
        case ECM_SET_SELECTION_LAYER:
            UpdateSystemColours();
            break;
        case ECM_SET_ANNOTATION_VISIBLE:
            SetAnnotationVisible(reply.previous, static_cast<int>(wParam));
            break;
        default:
            break;
        }
    }
    if (reply.changed && ShiftsCaretX(message))
        lastXChosen += static_cast<int>(message == ECM_SET_MARGIN_WIDTH ? lParam : wParam) - reply.previous;
    ApplyViewRefresh(reply.refresh);
    if (ChangesZoom(message) && reply.changed)
        NotifyZoom();
    return reply.result;
}

} // namespace Tessera::Internal
