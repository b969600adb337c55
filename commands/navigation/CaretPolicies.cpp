/*
 * Sends the horizontal and vertical policies as a pair, so that a jump switches both axes
 * together, before and after it moves.
 */
#include "commands/navigation/CaretPolicies.h"

#include "editor/messages/EditorMessages.h"
#include "editor/messages/TypedMessages.h"

namespace Korvelin::Commands {

void SetCaretPolicies(ComponentCaller &view, const CaretPolicies &policies) {
    Tessera::Ecm::SetXCaretPolicy(view, policies.horizontalFlags, policies.horizontalSlop);
    Tessera::Ecm::SetYCaretPolicy(view, policies.verticalFlags, policies.verticalSlop);
}

} // namespace Korvelin::Commands
