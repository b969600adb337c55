// The typing messages that are not key commands: styled text inserted at
// the caret.
#include "editor/core/EditorCore.h"
#include "editor/core/MessageArguments.h"

namespace Tessera::Internal {

MessageAnswer EditorCore::ServeTyping(unsigned int message, std::uintptr_t wParam, std::intptr_t lParam) {
    switch (message) {
    case ECM_INSERT_STYLED_TEXT_AT_CARET: {
        const char *buffer = AddressOf<const char>(lParam);
        if (!buffer)
            return 0;
        InsertStyledTextAtCaret(buffer, SignedArgument(wParam));
        return AfterStep();
    }
    default:
        return std::nullopt;
    }
}

} // namespace Tessera::Internal
