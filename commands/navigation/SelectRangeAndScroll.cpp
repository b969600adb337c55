#include "commands/navigation/SelectRangeAndScroll.h"

#include "commands/ViewQueries.h"
#include "commands/navigation/CaretPolicies.h"
#include "editor/messages/EditorMessages.h"

namespace Korvelin::Commands {

using namespace Tessera;

void SelectRangeAndScroll(ComponentCaller &view, std::intptr_t anchor, std::intptr_t caret) {
    const std::intptr_t caretLine = LineOfPosition(view, caret);
    if (anchor == caret) {
        SetCaretPolicies(view, JumpingCaretPolicies);
        view.Call(ECM_ENSURE_VISIBLE_ENFORCE_POLICY, MessageArgument(caretLine));
        view.Call(ECM_GOTO_POS, MessageArgument(caret));
    } else {
        const std::intptr_t anchorLine = LineOfPosition(view, anchor);
        if (anchorLine != caretLine)
            view.Call(ECM_ENSURE_VISIBLE, MessageArgument(anchorLine));
        SetCaretPolicies(view, JumpingCaretPolicies);
        view.Call(ECM_ENSURE_VISIBLE_ENFORCE_POLICY, MessageArgument(caretLine));
        view.Call(ECM_SET_SEL, MessageArgument(anchor), caret);
    }
    SetCaretPolicies(view, AfterJumpCaretPolicies);
}

void ScrollSelectionIntoView(ComponentCaller &view) {
    SelectRangeAndScroll(view, view.Call(ECM_GET_ANCHOR), view.Call(ECM_GET_CURRENT_POS));
}

} // namespace Korvelin::Commands
