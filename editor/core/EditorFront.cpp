#include "editor/core/EditorFront.h"

#include "editor/messages/MessageCatalogue.h"
#include "editor/messages/NotYetBuilt.h"

namespace Tessera::Internal {

EditorFront::EditorFront(std::unique_ptr<ViewServices> view) : EditorCore(std::move(view)) {}

void EditorFront::PrepareHost() {}

void EditorFront::HandleListEvent(const ListEvent &) {}

MessageResult EditorFront::HandleMessage(unsigned int message, std::uintptr_t wParam, std::intptr_t lParam) {
    // The one place where messages carrying addresses are checked against
    // where they came from.
    if (!AdmitMessage(message))
        return 0;
    if (IsFrontLayerMessage(message))
        return HandleFrontMessage(message, wParam, lParam);
    return EditorCore::HandleMessage(message, wParam, lParam);
}

MessageResult EditorFront::HandleFrontMessage(unsigned int message, std::uintptr_t, std::intptr_t) {
    // Completion, call tips and lexer hosting are still to come.
    if (IsNotYetBuilt(message))
        unbuiltMessagesSeen++;
    return 0;
}

} // namespace Tessera::Internal
