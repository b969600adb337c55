// The margin messages the editor answers itself (the style of the text shown
// after a folded line); every other goes on to the view's margin, marker
// and indicator messages.
#include "editor/core/EditorCore.h"

namespace Tessera::Internal {

MessageAnswer EditorCore::ServeMargins(unsigned int message, std::uintptr_t wParam, std::intptr_t lParam) {
    switch (message) {
    case ECM_SET_FOLD_DISPLAY_TEXT_STYLE:
        foldDisplayTextStyle = static_cast<int>(wParam);
        RepaintAll();
        return 0;
    case ECM_GET_FOLD_DISPLAY_TEXT_STYLE:
        return foldDisplayTextStyle;
    default:
        return ViewMessage(message, wParam, lParam);
    }
}

} // namespace Tessera::Internal
