// The wrapping messages: joining the lines of the target.
#include "editor/core/EditorCore.h"

namespace Tessera::Internal {

MessageResult EditorCore::AnswerLinesJoin(std::uintptr_t, std::intptr_t) {
    JoinTargetLines();
    return 0;
}

} // namespace Tessera::Internal
