#include "commands/lines/PadLines.h"

#include "commands/lines/LineEdits.h"
#include "editor/messages/EditorMessages.h"

#include <algorithm>
#include <new>
#include <string>
#include <string_view>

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

// The spaces that bring line to width columns (none when its end is there).
std::intptr_t SpacesToWidth(ComponentCaller &view, std::intptr_t line, std::intptr_t width, bool skipEmptyLines) {
    const std::intptr_t end = LineEnd(view, line);
    if (skipEmptyLines && end == LineStart(view, line))
        return 0;
    return std::max<std::intptr_t>(width - ColumnOf(view, end), 0);
}

// Inserts the pads, the spaces cut from one text had before the first change.
void ApplyPads(ComponentCaller &view, const std::vector<LinePad> &pads, bool callerHoldsUndoGroup) {
    std::intptr_t most = 0;
    for (const LinePad &pad : pads)
        most = std::max(most, pad.spaces);
    const std::string spaces(static_cast<std::size_t>(most), ' ');
    const UndoGroupScope group(view, !callerHoldsUndoGroup);
    for (const LinePad &pad : pads) {
        const std::intptr_t end = LineEnd(view, pad.line);
        ReplaceBytes(view, end, end, std::string_view(spaces).substr(0, static_cast<std::size_t>(pad.spaces)));
    }
}

void PadRectangle(ComponentCaller &view, bool skipEmptyLines, bool callerHoldsUndoGroup) {
    const RectangleCorner caret =
        ReadCorner(view, ECM_GET_RECT_SELECTION_CARET, ECM_GET_RECT_SELECTION_CARET_VIRTUAL_SPACE);
    const RectangleCorner anchor =
        ReadCorner(view, ECM_GET_RECT_SELECTION_ANCHOR, ECM_GET_RECT_SELECTION_ANCHOR_VIRTUAL_SPACE);
    ApplyPads(view, RectanglePads(view, skipEmptyLines), callerHoldsUndoGroup);
    PlaceCorner(view, caret, ECM_SET_RECT_SELECTION_CARET, ECM_SET_RECT_SELECTION_CARET_VIRTUAL_SPACE);
    PlaceCorner(view, anchor, ECM_SET_RECT_SELECTION_ANCHOR, ECM_SET_RECT_SELECTION_ANCHOR_VIRTUAL_SPACE);
}

} // namespace

std::vector<LinePad> RectanglePads(ComponentCaller &view, bool skipEmptyLines) {
    const std::intptr_t caretLine = LineOfPosition(view, view.Call(ECM_GET_RECT_SELECTION_CARET));
    const std::intptr_t anchorLine = LineOfPosition(view, view.Call(ECM_GET_RECT_SELECTION_ANCHOR));
    const std::intptr_t first = std::min(caretLine, anchorLine);
    const std::intptr_t last = std::max(caretLine, anchorLine);
    std::intptr_t width = 0;
    for (std::intptr_t line = first; line <= last; line++) {
        const std::intptr_t selectionEnd = view.Call(ECM_GET_LINE_SEL_END_POSITION, MessageArgument(line));
        if (selectionEnd >= 0)
            width = std::max(width, ColumnOf(view, selectionEnd));
    }
    std::vector<LinePad> pads;
    for (std::intptr_t line = first; line <= last; line++) {
        const std::intptr_t selectionEnd = view.Call(ECM_GET_LINE_SEL_END_POSITION, MessageArgument(line));
        if (selectionEnd < 0 || selectionEnd < LineEnd(view, line))
            continue;
        if (const std::intptr_t spaces = SpacesToWidth(view, line, width, skipEmptyLines))
            pads.push_back({line, spaces});
    }
    return pads;
}

namespace {

void PadLinesOrRectangle(ComponentCaller &view, bool skipEmptyLines, bool callerHoldsUndoGroup) {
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
    std::vector<LinePad> pads;
    for (std::intptr_t line = first; line <= last; line++) {
        if (const std::intptr_t spaces = SpacesToWidth(view, line, width, skipEmptyLines))
            pads.push_back({line, spaces});
    }
    ApplyPads(view, pads, callerHoldsUndoGroup);
    if (wholeDocument)
        return;
    const std::intptr_t end = last < selection.lastLine ? LineStart(view, last + 1) : LineEnd(view, last);
    SelectKeepingSide(view, LineStart(view, first), end, selection.caretFirst);
}

} // namespace

void PadLinesWithSpaces(ComponentCaller &view, bool skipEmptyLines, bool callerHoldsUndoGroup) {
    try {
        PadLinesOrRectangle(view, skipEmptyLines, callerHoldsUndoGroup);
    } catch (const std::bad_alloc &) {
        // Thrown before the first change.
    }
}

} // namespace Korvelin::Commands
