/*
 * Moves a single line by transposing it with its neighbour, and several lines with the editor's
 * own move, then sets the selection from line starts read after the move. When there is no line to
 * trade with, it returns before anything changes.
 */
#include "commands/lines/MoveLines.h"

#include "commands/lines/LineEdits.h"
#include "editor/messages/EditorMessages.h"
#include "editor/messages/TypedMessages.h"

namespace Korvelin::Commands {

using namespace Tessera;

namespace {

// The line at line moves to lineAfter; caret and anchor keep their columns.
void FollowMovedLine(ComponentCaller &view, const SelectionEnds &selection, std::intptr_t oldStart,
                     std::intptr_t lineAfter) {
    // If the line began at byte 10 and now begins at 4, the shift is -6 and a caret at 13 goes to
    // 7.
    const std::intptr_t shift = LineStart(view, lineAfter) - oldStart;
    Ecm::SetSel(view, selection.anchor + shift, selection.caret + shift);
    Ecm::ChooseCaretX(view);
}

} // namespace

void MoveLinesUp(ComponentCaller &view) {
    const SelectionEnds selection = ReadSelection(view);
    if (selection.OneLine()) {
        if (selection.firstLine == 0)
            return;
        const std::intptr_t oldStart = LineStart(view, selection.firstLine);
        Ecm::LineTranspose(view);
        FollowMovedLine(view, selection, oldStart, selection.firstLine - 1);
        return;
    }
    if (selection.firstLine == 0)
        return;
    const std::intptr_t last = LastCoveredLine(view, selection);
    Ecm::MoveSelectedLinesUp(view);
    SelectKeepingSide(view, LineStart(view, selection.firstLine - 1), LineStart(view, last), selection.caretFirst);
}

void MoveLinesDown(ComponentCaller &view) {
    const SelectionEnds selection = ReadSelection(view);
    if (selection.OneLine()) {
        if (selection.firstLine + 1 >= LineCount(view))
            return;
        const std::intptr_t oldStart = LineStart(view, selection.firstLine);
        // LineTranspose swaps the caret's line with the one above, so the caret first steps onto
        // the line below.
        Ecm::GotoLine(view, selection.firstLine + 1);
        Ecm::LineTranspose(view);
        FollowMovedLine(view, selection, oldStart, selection.firstLine + 1);
        return;
    }
    const std::intptr_t last = LastCoveredLine(view, selection);
    // Tests the last covered line, so a selection ending at the start of the final line can still
    // move down.
    if (last + 1 >= LineCount(view))
        return;
    Ecm::MoveSelectedLinesDown(view);
    SelectKeepingSide(view, LineStart(view, selection.firstLine + 1), LineStart(view, last + 2), selection.caretFirst);
}

} // namespace Korvelin::Commands
