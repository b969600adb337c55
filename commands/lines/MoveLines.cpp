#include "commands/lines/MoveLines.h"

#include "commands/lines/LineEdits.h"
#include "editor/messages/EditorMessages.h"

namespace Korvelin::Commands {

using namespace Tessera;

namespace {

// The line at line moves to lineAfter; caret and anchor keep their columns.
void FollowMovedLine(ComponentCaller &view, const SelectionEnds &selection, std::intptr_t oldStart,
                     std::intptr_t lineAfter) {
    const std::intptr_t shift = LineStart(view, lineAfter) - oldStart;
    view.Call(ECM_SET_SEL, MessageArgument(selection.anchor + shift), selection.caret + shift);
    view.Call(ECM_CHOOSE_CARET_X);
}

} // namespace

void MoveLinesUp(ComponentCaller &view) {
    const SelectionEnds selection = ReadSelection(view);
    if (selection.OneLine()) {
        if (selection.firstLine == 0)
            return;
        const std::intptr_t oldStart = LineStart(view, selection.firstLine);
        view.Call(ECM_LINE_TRANSPOSE);
        FollowMovedLine(view, selection, oldStart, selection.firstLine - 1);
        return;
    }
    if (selection.firstLine == 0)
        return;
    const std::intptr_t last = LastCoveredLine(view, selection);
    view.Call(ECM_MOVE_SELECTED_LINES_UP);
    SelectKeepingSide(view, LineStart(view, selection.firstLine - 1), LineStart(view, last), selection.caretFirst);
}

void MoveLinesDown(ComponentCaller &view) {
    const SelectionEnds selection = ReadSelection(view);
    if (selection.OneLine()) {
        if (selection.firstLine + 1 >= LineCount(view))
            return;
        const std::intptr_t oldStart = LineStart(view, selection.firstLine);
        view.Call(ECM_GOTO_LINE, MessageArgument(selection.firstLine + 1));
        view.Call(ECM_LINE_TRANSPOSE);
        FollowMovedLine(view, selection, oldStart, selection.firstLine + 1);
        return;
    }
    const std::intptr_t last = LastCoveredLine(view, selection);
    if (last + 1 >= LineCount(view))
        return;
    view.Call(ECM_MOVE_SELECTED_LINES_DOWN);
    SelectKeepingSide(view, LineStart(view, selection.firstLine + 1), LineStart(view, last + 2), selection.caretFirst);
}

} // namespace Korvelin::Commands
