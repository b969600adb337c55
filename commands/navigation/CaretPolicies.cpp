#include "commands/navigation/CaretPolicies.h"

#include "editor/messages/EditorMessages.h"

namespace Korvelin::Commands {

void SetCaretPolicies(ComponentCaller &view, const CaretPolicies &policies) {
    view.Call(Tessera::ECM_SET_X_CARET_POLICY, static_cast<std::uintptr_t>(policies.horizontalFlags),
              policies.horizontalSlop);
    view.Call(Tessera::ECM_SET_Y_CARET_POLICY, static_cast<std::uintptr_t>(policies.verticalFlags),
              policies.verticalSlop);
}

} // namespace Korvelin::Commands
