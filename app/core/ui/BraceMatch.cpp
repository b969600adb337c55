/*
 * Finds the brace beside the caret and its partner, then moves the caret there or extends the
 * selection to it. Both commands share one lookup and leave the view as it is when the brace or
 * the partner is absent. The selection arithmetic is kept apart from the view and works on
 * positions alone.
 */
#include "app/core/ui/BraceMatch.h"

#include "app/core/ui/ComponentMessages.h"
#include "app/core/ui/NotificationHandler.h"
#include "editor/messages/EditorMessages.h"
#include "editor/messages/TypedMessages.h"

#include <algorithm>

namespace Korvelin::App {

using namespace Tessera;

// Both positions must be valid, as a match of -1 would pass for a backward one. With an empty
// selection at 5, brace 5 and match 9 give anchor 5 and caret 10; with one at 10, brace 9 and
// match 5 give anchor 10 and caret 5.
BraceSelection SelectionThroughBrace(std::intptr_t brace, std::intptr_t match, std::intptr_t start,
                                     std::intptr_t end) noexcept {
    if (match > brace)
        return {.anchor = std::min(brace, start), .caret = std::max(match + 1, end)};
    return {.anchor = std::max(brace + 1, end), .caret = std::min(match, start)};
}

std::intptr_t BraceNearCaret(Commands::ComponentCaller &view) {
    const std::intptr_t caret = SendGetCurrentPos(view);
    // The character after the caret wins when there is a brace on both sides.
    if (IsBraceCharacter(SendGetCharAt(view, caret)))
        return caret;
    const std::intptr_t before = SendPositionBefore(view, caret);
    // At the start of the document nothing lies before the caret; the comparison keeps the same
    // position from being tested again as if it were an earlier one.
    return before < caret && IsBraceCharacter(SendGetCharAt(view, before)) ? before : -1;
}

namespace {

struct BracePosition {
    std::intptr_t brace = -1;
    std::intptr_t match = -1;
};

BracePosition FindBraceAndPartner(Commands::ComponentCaller &view) {
    const std::intptr_t brace = BraceNearCaret(view);
    if (brace < 0)
        return {};
    return {.brace = brace, .match = SendBraceMatch(view, brace)};
}

} // namespace

void GotoMatchingBrace(Commands::ComponentCaller &view) {
    const BracePosition found = FindBraceAndPartner(view);
    if (found.brace >= 0 && found.match >= 0)
        Ecm::GotoPos(view, found.match);
}

void SelectToMatchingBrace(Commands::ComponentCaller &view) {
    const BracePosition found = FindBraceAndPartner(view);
    if (found.brace < 0 || found.match < 0)
        return;
    const std::intptr_t caret = SendGetCurrentPos(view);
    const std::intptr_t anchor = Ecm::GetAnchor(view);
    // The caret may stand before the anchor, so the two are put in order first: the calculation
    // expects start not to exceed end.
    const BraceSelection selection =
        SelectionThroughBrace(found.brace, found.match, std::min(caret, anchor), std::max(caret, anchor));
    Ecm::SetSel(view, selection.anchor, selection.caret);
}

} // namespace Korvelin::App
