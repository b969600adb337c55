/*
 * Takes a snapshot of the main selection, replaces byte ranges through the editor's target and
 * selects ranges again. The snapshot does not follow later edits, so commands take it before their
 * first change and work out new positions from line numbers afterwards.
 */
#include "commands/lines/LineEdits.h"

#include "commands/text/DocumentText.h"
#include "editor/messages/EditorMessages.h"
#include "editor/messages/TypedMessages.h"

#include <algorithm>

namespace Korvelin::Commands {

using namespace Tessera;

SelectionEnds ReadSelection(ComponentCaller &view) {
    SelectionEnds selection;
    selection.caret = Ecm::GetCurrentPos(view);
    selection.anchor = Ecm::GetAnchor(view);
    selection.start = std::min(selection.caret, selection.anchor);
    selection.end = std::max(selection.caret, selection.anchor);
    selection.firstLine = LineOfPosition(view, selection.start);
    selection.lastLine = LineOfPosition(view, selection.end);
    selection.caretFirst = selection.caret < selection.anchor;
    return selection;
}

std::intptr_t LastCoveredLine(ComponentCaller &view, const SelectionEnds &selection) {
    if (selection.lastLine > selection.firstLine && selection.end == LineStart(view, selection.lastLine))
        return selection.lastLine - 1;
    return selection.lastLine;
}

std::intptr_t ReplaceBytes(ComponentCaller &view, std::intptr_t start, std::intptr_t end, std::string_view bytes) {
    // The same text again would leave an undo step that changes nothing.
    if (end - start == static_cast<std::intptr_t>(bytes.size()) && TextRangeBytes(view, start, end) == bytes)
        return end - start;
    return ReplaceChangedBytes(view, start, end, bytes);
}

std::intptr_t ReplaceChangedBytes(ComponentCaller &view, std::intptr_t start, std::intptr_t end,
                                  std::string_view bytes) {
    Ecm::SetTargetRange(view, start, end);
    return Ecm::ReplaceTarget(view, bytes.size(), bytes.data());
}

void SelectKeepingSide(ComponentCaller &view, std::intptr_t start, std::intptr_t end, bool caretFirst) {
    // SetSel takes the anchor first and the caret second.
    if (caretFirst)
        Ecm::SetSel(view, end, start);
    else
        Ecm::SetSel(view, start, end);
}

} // namespace Korvelin::Commands
