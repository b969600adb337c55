// The wrapping messages: joining the lines of the target.
#include "editor/core/EditorCore.h"

namespace Tessera::Internal {

MessageAnswer EditorCore::ServeWrapping(unsigned int message, std::uintptr_t, std::intptr_t) {
    switch (message) {
    case ECM_LINES_JOIN:
        JoinTargetLines();
        return 0;
    default:
        return std::nullopt;
    }
}

} // namespace Tessera::Internal
