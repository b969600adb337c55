/*
 * Moves the caret or selection with the jumping policies in force, then brings the ordinary ones
 * back. The policies must be set before the caret line is made visible and the selection moves,
 * since both scroll by them.
 */
#include "commands/navigation/SelectRangeAndScroll.h"

#include "commands/ViewQueries.h"
#include "commands/navigation/CaretPolicies.h"
#include "editor/messages/EditorMessages.h"
#include "editor/messages/TypedMessages.h"

namespace Korvelin::Commands {

using namespace Tessera;

void SelectRangeAndScroll(ComponentCaller &view, std::intptr_t anchor, std::intptr_t caret) {
    const std::intptr_t caretLine = LineOfPosition(view, caret);
    if (anchor == caret) {
        SetCaretPolicies(view, JumpingCaretPolicies);
        Ecm::EnsureVisibleEnforcePolicy(view, caretLine);
        Ecm::GotoPos(view, caret);
    } else {
        const std::intptr_t anchorLine = LineOfPosition(view, anchor);
        // The anchor's line is unfolded first and without the policy, so that the caret's line has
        // the last word on scrolling.
        if (anchorLine != caretLine)
            Ecm::EnsureVisible(view, anchorLine);
        SetCaretPolicies(view, JumpingCaretPolicies);
        Ecm::EnsureVisibleEnforcePolicy(view, caretLine);
        Ecm::SetSel(view, anchor, caret);
    }
    SetCaretPolicies(view, AfterJumpCaretPolicies);
}

void ScrollSelectionIntoView(ComponentCaller &view) {
    SelectRangeAndScroll(view, Ecm::GetAnchor(view), Ecm::GetCurrentPos(view));
}

} // namespace Korvelin::Commands
