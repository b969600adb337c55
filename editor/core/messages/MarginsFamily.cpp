// The margin messages the editor answers itself (the style of the text shown
// after a folded line); every other goes on to the view's margin, marker
// and indicator messages.
#include "editor/core/EditorCore.h"

namespace Tessera::Internal {

MessageResult EditorCore::AnswerSetFoldDisplayTextStyle(std::uintptr_t wParam, std::intptr_t) {
    foldDisplayTextStyle = static_cast<int>(wParam);
    RepaintAll();
    return 0;
}

MessageResult EditorCore::AnswerGetFoldDisplayTextStyle(std::uintptr_t, std::intptr_t) {
    return foldDisplayTextStyle;
}

} // namespace Tessera::Internal
