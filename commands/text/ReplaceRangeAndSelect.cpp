#include "commands/text/ReplaceRangeAndSelect.h"

#include "commands/ViewQueries.h"
#include "editor/messages/EditorMessages.h"
#include "editor/messages/TypedMessages.h"

namespace Korvelin::Commands {

using namespace Tessera;

namespace {

// Replaces the target [start, end) by what replace puts there, whose end it
// answers (-1 for nothing replaced), and selects the new text.
template <typename Replace>
void ReplaceAndSelect(ComponentCaller &view, std::intptr_t start, std::intptr_t end, Replace replace) {
    const std::intptr_t caret = Ecm::GetCurrentPos(view);
    const std::intptr_t anchor = Ecm::GetAnchor(view);
    Ecm::SetTargetRange(view, start, end);
    const std::intptr_t newEnd = replace();
    if (newEnd < 0)
        return;
    if (caret < anchor)
        Ecm::SetSel(view, newEnd, start);
    else
        Ecm::SetSel(view, start, newEnd);
}

} // namespace

void ReplaceRangeAndSelect(ComponentCaller &view, std::intptr_t start, std::intptr_t end, std::string_view text) {
    ReplaceAndSelect(view, start, end, [&]() -> std::intptr_t {
        // The real length, never -1: the text may hold NUL bytes.
        const auto length = static_cast<std::intptr_t>(text.size());
        // The component answers what it put in: less when it refused the
        // replacement (say the text would grow longer than a document
        // takes), which leaves the selection as it was.
        if (Ecm::ReplaceTarget(view, text.size(), text.data()) != length)
            return -1;
        return start + length;
    });
}

void RewriteRangeAndSelect(ComponentCaller &view, std::intptr_t start, std::intptr_t end, std::intptr_t capacity,
                           const TargetRewriteRecord &rewrite) {
    ReplaceAndSelect(view, start, end, [&] {
        const std::intptr_t written = Ecm::RewriteTarget(view, capacity, const_cast<TargetRewriteRecord *>(&rewrite));
        return written < 0 ? written : start + written;
    });
}

void ReplaceSelectionAndSelect(ComponentCaller &view, std::string_view text) {
    ReplaceRangeAndSelect(view, Ecm::GetSelectionStart(view), Ecm::GetSelectionEnd(view), text);
}

} // namespace Korvelin::Commands
