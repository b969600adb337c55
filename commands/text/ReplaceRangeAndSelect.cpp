#include "commands/text/ReplaceRangeAndSelect.h"

#include "commands/ViewQueries.h"
#include "editor/messages/EditorMessages.h"

namespace Korvelin::Commands {

using namespace Tessera;

void ReplaceRangeAndSelect(ComponentCaller &view, std::intptr_t start, std::intptr_t end, std::string_view text) {
    const std::intptr_t caret = view.Call(ECM_GET_CURRENT_POS);
    const std::intptr_t anchor = view.Call(ECM_GET_ANCHOR);
    view.Call(ECM_SET_TARGET_RANGE, MessageArgument(start), end);
    // The real length, never -1: the text may hold NUL bytes.
    view.Call(ECM_REPLACE_TARGET, text.size(), reinterpret_cast<std::intptr_t>(text.data()));
    const auto newEnd = start + static_cast<std::intptr_t>(text.size());
    if (caret < anchor)
        view.Call(ECM_SET_SEL, MessageArgument(newEnd), start);
    else
        view.Call(ECM_SET_SEL, MessageArgument(start), newEnd);
}

void ReplaceSelectionAndSelect(ComponentCaller &view, std::string_view text) {
    ReplaceRangeAndSelect(view, view.Call(ECM_GET_SELECTION_START), view.Call(ECM_GET_SELECTION_END), text);
}

} // namespace Korvelin::Commands
