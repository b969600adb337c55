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

MessageResult EditorCore::AnswerSetCodePage(std::uintptr_t wParam, std::intptr_t) {
    SetCodePage(static_cast<int>(wParam));
    return 0;
}

MessageResult EditorCore::AnswerSetHighlightGuide(std::uintptr_t wParam, std::intptr_t) {
    if (highlightGuideColumn != 0 || wParam != 0) {
        highlightGuideColumn = static_cast<int>(wParam);
        RepaintAll();
    }
    return 0;
}

MessageResult EditorCore::AnswerGetHighlightGuide(std::uintptr_t, std::intptr_t) {
    return highlightGuideColumn;
}

MessageResult EditorCore::PositionFromMessagePoint(std::uintptr_t wParam, std::intptr_t lParam, bool close,
                                                   bool byCharacter) {
    // x arrives unsigned; the margins share the text window, so the
    // client point is already in text-area coordinates.
    const PointD point{static_cast<double>(static_cast<std::uint32_t>(wParam)), static_cast<double>(lParam)};
    return PositionFromPoint(point, close, byCharacter);
}

MessageResult EditorCore::AnswerPositionFromPoint(std::uintptr_t wParam, std::intptr_t lParam) {
    return PositionFromMessagePoint(wParam, lParam, false, false);
}

MessageResult EditorCore::AnswerPositionFromPointClose(std::uintptr_t wParam, std::intptr_t lParam) {
    return PositionFromMessagePoint(wParam, lParam, true, false);
}

MessageResult EditorCore::AnswerCharPositionFromPoint(std::uintptr_t wParam, std::intptr_t lParam) {
    return PositionFromMessagePoint(wParam, lParam, false, true);
}

MessageResult EditorCore::AnswerCharPositionFromPointClose(std::uintptr_t wParam, std::intptr_t lParam) {
    return PositionFromMessagePoint(wParam, lParam, true, true);
}

MessageResult EditorCore::AnswerGetTechnology(std::uintptr_t, std::intptr_t) {
    return technology;
}

MessageResult EditorCore::AnswerGetBidirectional(std::uintptr_t, std::intptr_t) {
    return bidirectional;
}

// The host sets the drawing technology and the bidirectional mode
// before these arrive; here only the after-message step remains.
MessageResult EditorCore::AnswerSetTechnology(std::uintptr_t, std::intptr_t) {
    return AfterStep();
}

MessageResult EditorCore::AnswerSetBidirectional(std::uintptr_t wParam, std::intptr_t lParam) {
    return AnswerSetTechnology(wParam, lParam);
}

MessageResult EditorCore::AnswerSetDrawOptionIgnored(std::uintptr_t wParam, std::intptr_t lParam) {
    return AnswerSetTechnology(wParam, lParam);
}

MessageResult EditorCore::AnswerSupportsFeature(std::uintptr_t wParam, std::intptr_t) {
    return SurfaceHasFeature(static_cast<int>(wParam)) ? 1 : 0;
}

MessageResult EditorCore::AnswerSetViewDrawOption(std::uintptr_t wParam, std::intptr_t) {
    if (options.viewDrawOption != static_cast<int>(wParam)) {
        options.viewDrawOption = static_cast<int>(wParam);
        RestyleAndRedraw();
    }
    return 0;
}

MessageResult EditorCore::AnswerGetViewDrawOption(std::uintptr_t, std::intptr_t) {
    return options.viewDrawOption;
}

MessageResult EditorCore::AnswerClearAllRepresentations(std::uintptr_t, std::intptr_t) {
    view->SetRepresentationDefaults(document->CodePage());
    return 0;
}

MessageResult EditorCore::TabStopsOfTextLine(unsigned int message, std::uintptr_t wParam, std::intptr_t lParam) {
    // Tab stops belong to lines of the text; a store for lines far past
    // its end would only take memory.
    if (SignedArgument(wParam) < 0 || SignedArgument(wParam) >= document->LineCount())
        return 0;
    return ViewMessage(message, wParam, lParam);
}

MessageResult EditorCore::AnswerClearTabStops(std::uintptr_t wParam, std::intptr_t lParam) {
    return TabStopsOfTextLine(ECM_CLEAR_TAB_STOPS, wParam, lParam);
}

MessageResult EditorCore::AnswerAddTabStop(std::uintptr_t wParam, std::intptr_t lParam) {
    return TabStopsOfTextLine(ECM_ADD_TAB_STOP, wParam, lParam);
}

MessageResult EditorCore::AnswerGetNextTabStop(std::uintptr_t wParam, std::intptr_t lParam) {
    return TabStopsOfTextLine(ECM_GET_NEXT_TAB_STOP, wParam, lParam);
}

} // namespace Tessera::Internal
