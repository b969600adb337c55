// The way of the view's message families to the view: the view answers from
// its settings, then the editor refreshes the window and does the work that
// touches its own state (display-line heights, zoom notification). The caret
// x remembered for vertical moves is counted from the text's start, so the
// margins' widths leave it as it is.
#include "document/TextDocument.h"
#include "editor/core/EditorCore.h"
#include "editor/display/DisplayLines.h"

namespace Tessera::Internal {

namespace {

// The messages that change the zoom: the editor notifies when it changed.
bool ChangesZoom(unsigned int message) {
    return message == ECM_SET_ZOOM || message == ECM_ZOOM_IN || message == ECM_ZOOM_OUT;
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

MessageResult EditorCore::ViewMessage(unsigned int message, std::uintptr_t wParam, std::intptr_t lParam) {
    ViewMessageReply reply;
    const Internal::ViewMessage request{.number = message, .wParam = wParam, .lParam = lParam, .urlMarking = false};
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
            SetAnnotationVisible(reply.previous, reply.stored);
            break;
        default:
            break;
        }
    }
    ApplyViewRefresh(reply.refresh);
    if (ChangesZoom(message) && reply.changed)
        NotifyZoom();
    return reply.result;
}

} // namespace Tessera::Internal
