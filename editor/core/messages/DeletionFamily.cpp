// The deletion and line-operation messages that are not key commands:
// deleting forward, changing case by mapping and moving the selected lines.
#include "editor/core/EditorCore.h"

namespace Tessera::Internal {

MessageResult EditorCore::AnswerClear(std::uintptr_t, std::intptr_t) {
    DeleteForward();
    SetLastXChosen();
    ScrollCaretIntoView(true, true, true);
    return AfterStep();
}

MessageResult EditorCore::AnswerChangeCase(std::uintptr_t wParam, std::intptr_t) {
    ChangeCase(static_cast<int>(wParam));
    return AfterStep();
}

MessageResult EditorCore::AnswerMoveSelectedLinesUp(std::uintptr_t, std::intptr_t) {
    MoveSelectedLines(-1);
    return AfterStep();
}

MessageResult EditorCore::AnswerMoveSelectedLinesDown(std::uintptr_t, std::intptr_t) {
    MoveSelectedLines(1);
    return AfterStep();
}

} // namespace Tessera::Internal
