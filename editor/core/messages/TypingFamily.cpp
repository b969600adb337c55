// The typing messages that are not key commands: styled text inserted at
// the caret.
#include "editor/core/EditorCore.h"
#include "editor/core/MessageArguments.h"

namespace Tessera::Internal {

MessageResult EditorCore::AnswerInsertStyledTextAtCaret(std::uintptr_t wParam, std::intptr_t lParam) {
    const char *buffer = AddressOf<const char>(lParam);
    if (!buffer)
        return 0;
    InsertStyledTextAtCaret(buffer, SignedArgument(wParam));
    return AfterStep();
}

} // namespace Tessera::Internal
