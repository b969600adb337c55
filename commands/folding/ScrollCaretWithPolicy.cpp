#include "commands/folding/ScrollCaretWithPolicy.h"

#include "commands/navigation/CaretPolicies.h"
#include "editor/messages/EditorMessages.h"

namespace Korvelin::Commands {

void ScrollCaretIntoViewWithPolicy(ComponentCaller &view, ViewRedraw &redraw) {
    redraw.SetRedraw(true);
    SetCaretPolicies(view, JumpingCaretPolicies);
    view.Call(Tessera::ECM_SCROLL_CARET);
    SetCaretPolicies(view, AfterJumpCaretPolicies);
    redraw.InvalidateView();
}

} // namespace Korvelin::Commands
