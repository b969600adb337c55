// The mouse messages: focus given or taken by the container.
#include "editor/core/EditorCore.h"

namespace Tessera::Internal {

MessageAnswer EditorCore::ServeMouse(unsigned int message, std::uintptr_t wParam, std::intptr_t) {
    switch (message) {
    case ECM_SET_FOCUS:
        ChangeFocus(wParam != 0);
        return 0;
    default:
        return std::nullopt;
    }
}

} // namespace Tessera::Internal
