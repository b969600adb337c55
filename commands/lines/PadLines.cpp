#include "commands/lines/PadLines.h"

#include "commands/lines/LineEdits.h"
#include "editor/messages/EditorMessages.h"

#include <algorithm>
#include <string>

namespace Korvelin::Commands {

using namespace Tessera;

namespace {

// A corner of the rectangle as line and column, virtual space included.
struct RectangleCorner {
    std::intptr_t line = 0;
    std::intptr_t column = 0;
};

RectangleCorner ReadCorner(ComponentCaller &view, unsigned positionMessage, unsigned virtualSpaceMessage) {
    const std::intptr_t position = view.Call(positionMessage);
    return {LineOfPosition(view, position), ColumnOf(view, position) + view.Call(virtualSpaceMessage)};
}

void PlaceCorner(ComponentCaller &view, const RectangleCorner &corner, unsigned positionMessage,
                 unsigned virtualSpaceMessage) {
    const std::intptr_t position = view.Call(ECM_FIND_COLUMN, MessageArgument(corner.line), corner.column);
    view.Call(positionMessage, MessageArgument(position));
    view.Call(virtualSpaceMessage, MessageArgument(corner.column - ColumnOf(view, position)));
}

// Pads line to width columns (only when its end lies before that).
void PadLine(ComponentCaller &view, std::intptr_t line, std::intptr_t width, bool skipEmptyLines) {
    const std::intptr_t end = LineEnd(view, line);
    if (skipEmptyLines && end == LineStart(view, line))
        return;
    const std::intptr_t missing = width - ColumnOf(view, end);
    if (missing > 0)
        ReplaceBytes(view, end, end, std::string(static_cast<std::size_t>(missing), ' '));
}

void PadRectangle(ComponentCaller &view, bool skipEmptyLines, bool callerHoldsUndoGroup) {
    const RectangleCorner caret =
        ReadCorner(view, ECM_GET_RECT_SELECTION_CARET, ECM_GET_RECT_SELECTION_CARET_VIRTUAL_SPACE);
    const RectangleCorner anchor =
        ReadCorner(view, ECM_GET_RECT_SELECTION_ANCHOR, ECM_GET_RECT_SELECTION_ANCHOR_VIRTUAL_SPACE);
    const std::intptr_t first = std::min(caret.line, anchor.line);
    const std::intptr_t last = std::max(caret.line, anchor.line);
    std::intptr_t width = 0;
    for (std::intptr_t line = first; line <= last; line++) {
        const std::intptr_t selectionEnd = view.Call(ECM_GET_LINE_SEL_END_POSITION, MessageArgument(line));
        if (selectionEnd >= 0)
            width = std::max(width, ColumnOf(view, selectionEnd));
    }
    {
        const UndoGroupScope group(view, !callerHoldsUndoGroup);
        for (std::intptr_t line = first; line <= last; line++) {
            const std::intptr_t selectionEnd = view.Call(ECM_GET_LINE_SEL_END_POSITION, MessageArgument(line));
            if (selectionEnd >= 0 && selectionEnd >= LineEnd(view, line))
                PadLine(view, line, width, skipEmptyLines);
        }
    }
    PlaceCorner(view, caret, ECM_SET_RECT_SELECTION_CARET, ECM_SET_RECT_SELECTION_CARET_VIRTUAL_SPACE);
    PlaceCorner(view, anchor, ECM_SET_RECT_SELECTION_ANCHOR, ECM_SET_RECT_SELECTION_ANCHOR_VIRTUAL_SPACE);
}

} // namespace

void PadLinesWithSpaces(ComponentCaller &view, bool skipEmptyLines, bool callerHoldsUndoGroup) {
    if (view.Call(ECM_IS_RECTANGULAR_SELECTION)) {
        PadRectangle(view, skipEmptyLines, callerHoldsUndoGroup);
        return;
    }
    const SelectionEnds selection = ReadSelection(view);
    const bool wholeDocument = selection.OneLine();
    const std::intptr_t first = wholeDocument ? 0 : selection.firstLine;
    const std::intptr_t last = wholeDocument ? LineCount(view) - 1 : LastCoveredLine(view, selection);
    std::intptr_t width = 0;
    for (std::intptr_t line = first; line <= last; line++)
        width = std::max(width, ColumnOf(view, LineEnd(view, line)));
    {
        const UndoGroupScope group(view, !callerHoldsUndoGroup);
        for (std::intptr_t line = first; line <= last; line++)
            PadLine(view, line, width, skipEmptyLines);
    }
    if (wholeDocument)
        return;
    const std::intptr_t end = last < selection.lastLine ? LineStart(view, last + 1) : LineEnd(view, last);
    SelectKeepingSide(view, LineStart(view, first), end, selection.caretFirst);
}

} // namespace Korvelin::Commands
