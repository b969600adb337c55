// The deletion and line-operation messages that are not key commands:
// deleting forward, changing case by mapping and moving the selected lines.
#include "editor/core/EditorCore.h"

namespace Tessera::Internal {

MessageAnswer EditorCore::ServeDeletion(unsigned int message, std::uintptr_t wParam, std::intptr_t) {
    switch (message) {
    case ECM_CLEAR:
        DeleteForward();
        SetLastXChosen();
        ScrollCaretIntoView(true, true, true);
        return AfterStep();
    case ECM_CHANGE_CASE:
        ChangeCase(static_cast<int>(wParam));
        return AfterStep();
    case ECM_MOVE_SELECTED_LINES_UP:
        MoveSelectedLines(-1);
        return AfterStep();
    case ECM_MOVE_SELECTED_LINES_DOWN:
        MoveSelectedLines(1);
        return AfterStep();
    default:
        return std::nullopt;
    }
}

} // namespace Tessera::Internal
