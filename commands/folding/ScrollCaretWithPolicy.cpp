/*
 * Turns redrawing on, scrolls the caret into view under the jumping policies, sets the after-jump
 * policies, and invalidates last to repaint at the final position.
 */
#include "commands/folding/ScrollCaretWithPolicy.h"

#include "commands/navigation/CaretPolicies.h"
#include "editor/messages/EditorMessages.h"
#include "editor/messages/TypedMessages.h"

namespace Korvelin::Commands {

void ScrollCaretIntoViewWithPolicy(ComponentCaller &view, ViewRedraw &redraw) {
    redraw.SetRedraw(true);
    SetCaretPolicies(view, JumpingCaretPolicies);
    Tessera::Ecm::ScrollCaret(view);
    SetCaretPolicies(view, AfterJumpCaretPolicies);
    redraw.InvalidateView();
}

} // namespace Korvelin::Commands
