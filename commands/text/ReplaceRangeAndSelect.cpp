#include "commands/text/ReplaceRangeAndSelect.h"

#include "commands/ViewQueries.h"
#include "editor/messages/EditorMessages.h"
#include "editor/messages/TypedMessages.h"

namespace Korvelin::Commands {

using namespace Tessera;

void ReplaceRangeAndSelect(ComponentCaller &view, std::intptr_t start, std::intptr_t end, std::string_view text) {
    const std::intptr_t caret = Ecm::GetCurrentPos(view);
    const std::intptr_t anchor = Ecm::GetAnchor(view);
    Ecm::SetTargetRange(view, start, end);
    // The real length, never -1: the text may hold NUL bytes.
    Ecm::ReplaceTarget(view, text.size(), text.data());
    const auto newEnd = start + static_cast<std::intptr_t>(text.size());
    if (caret < anchor)
        Ecm::SetSel(view, newEnd, start);
    else
        Ecm::SetSel(view, start, newEnd);
}

void ReplaceSelectionAndSelect(ComponentCaller &view, std::string_view text) {
    ReplaceRangeAndSelect(view, Ecm::GetSelectionStart(view), Ecm::GetSelectionEnd(view), text);
}

} // namespace Korvelin::Commands
