/*
 * Applies a fold action to one header or to a run of headers picked by level.
 * SetFoldExpandedInBlock scans the lines and calls SetFoldExpanded, feeding each result back as
 * the next action.
 */
#include "commands/folding/FoldExpansion.h"

#include "commands/FoldLevelWord.h"
#include "editor/messages/EditorMessages.h"
#include "editor/messages/TypedMessages.h"

namespace Korvelin::Commands {

using namespace Tessera;

FoldAction SetFoldExpanded(ComponentCaller &view, std::intptr_t line, FoldAction action) {
    const std::intptr_t header = line;
    const bool expanded = Ecm::GetFoldExpanded(view, header);
    if (action == FoldAction::Toggle) {
        Ecm::FoldLine(view, header, expanded ? 0 : 1);
        // Reads the state back, since an unchanged header must report Toggle so that the next one
        // in a group can decide instead.
        if (Ecm::GetFoldExpanded(view, header) == expanded)
            return FoldAction::Toggle;
        return expanded ? FoldAction::Collapse : FoldAction::Expand;
    }
    if (expanded != (action == FoldAction::Expand))
        Ecm::FoldLine(view, header, static_cast<std::intptr_t>(action));
    return action;
}

void SetFoldExpandedInBlock(ComponentCaller &view, std::intptr_t line, int modifiers, FoldAction action) {
    const bool siblings = (modifiers & ECMOD_SHIFT) != 0;
    const bool inner = (modifiers & ECMOD_CTRL) != 0;
    if (!siblings && !inner) {
        SetFoldExpanded(view, line, action);
        return;
    }
    const int level = FoldLevelOf(view, line);
    std::intptr_t first = line;
    int stopLevel = level;
    if (siblings) {
        const std::intptr_t parent = FoldParentOf(view, line);
        first = parent < 0 ? 0 : parent + 1;
        stopLevel = level - 1;
    }
    const std::intptr_t lines = Ecm::GetLineCount(view);
    for (std::intptr_t at = first; at < lines; at++) {
        const int word = FoldLevelWord(view, at);
        const int atLevel = Tessera::Internal::FoldLevelNumber(word);
        if (atLevel < stopLevel)
            break;
        if (!(word & Tessera::Internal::FoldLevelHeaderFlag))
            continue;
        if (atLevel == stopLevel && at != line)
            break;
        // A toggle is settled by the first header that changes, which with Shift may be a sibling
        // above the caret. If that one collapses, the rest collapse too.
        if (atLevel == level || (inner && atLevel > level))
            action = SetFoldExpanded(view, at, action);
    }
}

} // namespace Korvelin::Commands
