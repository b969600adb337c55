/*
 * Widens the selection to whole lines, or to the fold block around the caret, by working out a new
 * anchor and caret at line starts. The direction of an existing selection is kept, so extending it
 * afterwards moves the same end as before.
 */
#include "commands/navigation/SelectLines.h"

#include "commands/FoldLevelWord.h"
#include "commands/ViewQueries.h"
#include "editor/messages/EditorMessages.h"
#include "editor/messages/TypedMessages.h"

#include <cstdint>

namespace Korvelin::Commands {

using namespace Tessera;

namespace {

constexpr std::uintptr_t LinesSelectionMode = 2;

} // namespace

void SelectLines(ComponentCaller &view, bool currentBlock, bool lineMode) {
    if (!currentBlock && lineMode) {
        Ecm::SetSelectionMode(view, LinesSelectionMode);
        return;
    }
    const std::intptr_t caret = Ecm::GetCurrentPos(view);
    const std::intptr_t anchor = Ecm::GetAnchor(view);
    const std::intptr_t caretLine = LineOfPosition(view, caret);
    const std::intptr_t anchorLine = LineOfPosition(view, anchor);
    // Without lines mode the selection reaches the start of the line after the last one.
    const std::intptr_t extra = lineMode ? 0 : 1;
    std::intptr_t newAnchor = 0;
    std::intptr_t newCaret = 0;
    if (!currentBlock) {
        if (anchor <= caret) {
            newAnchor = LineStart(view, anchorLine);
            newCaret = LineStart(view, caretLine + extra);
        } else {
            newAnchor = LineStart(view, anchorLine + extra);
            newCaret = LineStart(view, caretLine);
        }
    } else {
        const std::intptr_t header = IsFoldHeader(view, caretLine) ? caretLine : FoldParentOf(view, caretLine);
        // Outside any fold block the whole document counts as the block.
        if (header < 0) {
            Ecm::SelectAll(view);
            return;
        }
        const std::intptr_t last = LastLineOfBlock(view, header);
        // The caret goes to the end of the block it was nearer to (the far end on a tie).
        if (anchor > caret || (anchor == caret && last - caretLine > caretLine - header)) {
            newAnchor = LineStart(view, last + extra);
            newCaret = LineStart(view, header);
        } else {
            newAnchor = LineStart(view, header);
            newCaret = LineStart(view, last + extra);
        }
    }
    Ecm::SetSel(view, newAnchor, newCaret);
    if (lineMode)
        Ecm::SetSelectionMode(view, LinesSelectionMode);
    Ecm::ChooseCaretX(view);
}

} // namespace Korvelin::Commands
