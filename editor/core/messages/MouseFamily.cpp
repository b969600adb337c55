// The mouse messages: focus given or taken by the container.
#include "editor/core/EditorCore.h"

namespace Tessera::Internal {

MessageResult EditorCore::AnswerSetFocus(std::uintptr_t wParam, std::intptr_t) {
    ChangeFocus(wParam != 0);
    return 0;
}

} // namespace Tessera::Internal
