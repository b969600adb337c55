/*
 * Appends spaces to lines so that their ends meet at one column. The pads are worked out in full
 * before the first insertion, then applied in one undo group, or in the caller's if it holds one.
 * A rectangular selection is padded to the furthest column its selected text reaches, and its
 * corners are put back by line and column; otherwise the widest line sets the column. Padding
 * shifts the byte positions of later lines, so positions are read again after it.
 */
#include "commands/lines/PadLines.h"

#include "commands/lines/LineEdits.h"
#include "editor/messages/EditorMessages.h"
#include "editor/messages/TypedMessages.h"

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

// The two corners of the rectangular selection.
enum class Corner {
    caret,
    anchor
};

// A corner 3 virtual spaces past a line end at column 5 is read as column 8. Unlike a byte
// position, this stays valid when lines are padded.
RectangleCorner ReadCorner(ComponentCaller &view, Corner which) {
    const bool caret = which == Corner::caret;
    const std::intptr_t position = caret ? Ecm::GetRectSelectionCaret(view) : Ecm::GetRectSelectionAnchor(view);
    const std::intptr_t virtualSpace =
        caret ? Ecm::GetRectSelectionCaretVirtualSpace(view) : Ecm::GetRectSelectionAnchorVirtualSpace(view);
    return {LineOfPosition(view, position), ColumnOf(view, position) + virtualSpace};
}

void PlaceCorner(ComponentCaller &view, const RectangleCorner &corner, Corner which) {
    const std::intptr_t position = Ecm::FindColumn(view, corner.line, corner.column);
    // FindColumn stops at the end of a line that is too short, and the columns still missing
    // become virtual space. Once the line is padded that far, none is left.
    const std::intptr_t virtualSpace = corner.column - ColumnOf(view, position);
    if (which == Corner::caret) {
        Ecm::SetRectSelectionCaret(view, position);
        Ecm::SetRectSelectionCaretVirtualSpace(view, virtualSpace);
    } else {
        Ecm::SetRectSelectionAnchor(view, position);
        Ecm::SetRectSelectionAnchorVirtualSpace(view, virtualSpace);
    }
}

// The spaces that bring line to width columns (none when its end is there).
std::intptr_t SpacesToWidth(ComponentCaller &view, std::intptr_t line, std::intptr_t width, bool skipEmptyLines) {
    const std::intptr_t end = LineEnd(view, line);
    // Only a line without any bytes is empty here; one that holds just blanks is still padded.
    if (skipEmptyLines && end == LineStart(view, line))
        return 0;
    return std::max<std::intptr_t>(width - ColumnOf(view, end), 0);
}

// Inserts the pads, the spaces cut from one text had before the first change.
void ApplyPads(ComponentCaller &view, const std::vector<LinePad> &pads, bool callerHoldsUndoGroup) {
    // The longest pad sizes one string that serves the others as well. It is allocated before the
    // group opens, so a failure leaves neither an edit nor an open group.
    std::intptr_t most = 0;
    for (const LinePad &pad : pads)
        most = std::max(most, pad.spaces);
    const std::string spaces(static_cast<std::size_t>(most), ' ');
    const UndoGroupScope group(view, !callerHoldsUndoGroup);
    for (const LinePad &pad : pads) {
        // Read afresh for each pad, because the pads inserted above have moved this line.
        const std::intptr_t end = LineEnd(view, pad.line);
        // An empty range makes this an insertion. Listed pads are never zero, so ReplaceBytes
        // finds differing lengths and does not read the old text.
        ReplaceBytes(view, end, end, std::string_view(spaces).substr(0, static_cast<std::size_t>(pad.spaces)));
    }
}

void PadRectangle(ComponentCaller &view, bool skipEmptyLines, bool callerHoldsUndoGroup) {
    const RectangleCorner caret = ReadCorner(view, Corner::caret);
    const RectangleCorner anchor = ReadCorner(view, Corner::anchor);
    ApplyPads(view, RectanglePads(view, skipEmptyLines), callerHoldsUndoGroup);
    PlaceCorner(view, caret, Corner::caret);
    PlaceCorner(view, anchor, Corner::anchor);
}

} // namespace

// Only measures; the document is not changed. If the selection ends at columns 6, 9 and 4 on three
// lines, and each is its line's end, the width is 9 and the pads are 3 and 5. Virtual space does
// not widen the result.
std::vector<LinePad> RectanglePads(ComponentCaller &view, bool skipEmptyLines) {
    const std::intptr_t caretLine = LineOfPosition(view, Ecm::GetRectSelectionCaret(view));
    const std::intptr_t anchorLine = LineOfPosition(view, Ecm::GetRectSelectionAnchor(view));
    const std::intptr_t first = std::min(caretLine, anchorLine);
    const std::intptr_t last = std::max(caretLine, anchorLine);
    std::intptr_t width = 0;
    for (std::intptr_t line = first; line <= last; line++) {
        // Negative when the line has no part in the selection.
        const std::intptr_t selectionEnd = Ecm::GetLineSelEndPosition(view, line);
        if (selectionEnd >= 0)
            width = std::max(width, ColumnOf(view, selectionEnd));
    }
    std::vector<LinePad> pads;
    for (std::intptr_t line = first; line <= last; line++) {
        const std::intptr_t selectionEnd = Ecm::GetLineSelEndPosition(view, line);
        // Text running on past the selection means the line already fills the rectangle, so spaces
        // at its end would fall outside.
        if (selectionEnd < 0 || selectionEnd < LineEnd(view, line))
            continue;
        if (const std::intptr_t spaces = SpacesToWidth(view, line, width, skipEmptyLines))
            pads.push_back({line, spaces});
    }
    return pads;
}

namespace {

void PadLinesOrRectangle(ComponentCaller &view, bool skipEmptyLines, bool callerHoldsUndoGroup) {
    if (Ecm::IsRectangularSelection(view)) {
        PadRectangle(view, skipEmptyLines, callerHoldsUndoGroup);
        return;
    }
    const SelectionEnds selection = ReadSelection(view);
    // A selection within one line, empty or not, stands for the whole document.
    const bool wholeDocument = selection.OneLine();
    const std::intptr_t first = wholeDocument ? 0 : selection.firstLine;
    const std::intptr_t last = wholeDocument ? LineCount(view) - 1 : LastCoveredLine(view, selection);
    std::intptr_t width = 0;
    for (std::intptr_t line = first; line <= last; line++)
        width = std::max(width, ColumnOf(view, LineEnd(view, line)));
    std::vector<LinePad> pads;
    // Lines ending at columns 3, 7 and 5 get 4, 0 and 2 spaces; zero pads are not listed.
    for (std::intptr_t line = first; line <= last; line++) {
        if (const std::intptr_t spaces = SpacesToWidth(view, line, width, skipEmptyLines))
            pads.push_back({line, spaces});
    }
    ApplyPads(view, pads, callerHoldsUndoGroup);
    if (wholeDocument)
        return;
    // A selection that ended at the start of the line after the last covered one ends there again;
    // otherwise it takes in the new spaces on the last line.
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
