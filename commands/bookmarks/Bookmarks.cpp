/*
 * Keeps bookmarks purely as markers in the edit view, so nothing here has to follow inserted or
 * deleted lines. Toggling reads the marker mask of one line and then deletes or adds the marker.
 * Selecting walks the marked lines from the top, builds one selection per line, and picks the main
 * one at the end.
 */
#include "commands/bookmarks/Bookmarks.h"

#include "commands/ViewQueries.h"
#include "editor/messages/EditorMessages.h"
#include "editor/messages/TypedMessages.h"

namespace Korvelin::Commands {

using namespace Tessera;

namespace {

std::intptr_t NextBookmark(ComponentCaller &view, std::intptr_t from) {
    return Ecm::MarkerNext(view, from, BookmarkMarkerMask);
}

std::intptr_t Distance(std::intptr_t a, std::intptr_t b) {
    return a > b ? a - b : b - a;
}

} // namespace

void ToggleBookmark(ComponentCaller &view, BookmarkLook &look, std::intptr_t position) {
    if (position == -1)
        position = Ecm::GetCurrentPos(view);
    const std::intptr_t line = LineOfPosition(view, position);
    if (Ecm::MarkerGet(view, line) & BookmarkMarkerMask) {
        Ecm::MarkerDelete(view, line, BookmarkMarker);
        return;
    }
    look.ApplyBookmarkMarker();
    Ecm::MarkerAdd(view, line, BookmarkMarker);
}

void SelectBookmarkedLines(ComponentCaller &view, bool &selectionByMarking) {
    std::intptr_t line = NextBookmark(view, 0);
    if (line < 0)
        return;
    selectionByMarking = true;
    const std::intptr_t caretLine = CaretLine(view);
    std::intptr_t count = 0;
    std::intptr_t nearest = 0;
    std::intptr_t nearestDistance = 0;
    // The search includes the line it starts from, so it has to go on at line + 1 or it would find
    // the same line again.
    for (; line >= 0; line = NextBookmark(view, line + 1)) {
        // The caret at the start of the line, the anchor at the start of the next.
        const std::intptr_t start = LineStart(view, line);
        const std::intptr_t next = LineStart(view, line + 1);
        if (count == 0)
            Ecm::SetSelection(view, start, next);
        else
            Ecm::AddSelection(view, start, next);
        if (count == 0 || Distance(line, caretLine) < nearestDistance) {
            nearest = count;
            nearestDistance = Distance(line, caretLine);
        }
        count++;
    }
    Ecm::SetMainSelection(view, nearest);
}

} // namespace Korvelin::Commands
