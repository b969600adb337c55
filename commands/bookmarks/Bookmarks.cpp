#include "commands/bookmarks/Bookmarks.h"

#include "commands/ViewQueries.h"
#include "editor/messages/EditorMessages.h"

namespace Korvelin::Commands {

using namespace Tessera;

namespace {

std::intptr_t NextBookmark(ComponentCaller &view, std::intptr_t from) {
    return view.Call(ECM_MARKER_NEXT, MessageArgument(from), BookmarkMarkerMask);
}

std::intptr_t Distance(std::intptr_t a, std::intptr_t b) {
    return a > b ? a - b : b - a;
}

} // namespace

void ToggleBookmark(ComponentCaller &view, BookmarkLook &look, std::intptr_t position) {
    if (position == -1)
        position = view.Call(ECM_GET_CURRENT_POS);
    const std::intptr_t line = LineOfPosition(view, position);
    if (view.Call(ECM_MARKER_GET, MessageArgument(line)) & BookmarkMarkerMask) {
        view.Call(ECM_MARKER_DELETE, MessageArgument(line), BookmarkMarker);
        return;
    }
    look.ApplyBookmarkMarker();
    view.Call(ECM_MARKER_ADD, MessageArgument(line), BookmarkMarker);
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
    for (; line >= 0; line = NextBookmark(view, line + 1)) {
        // The caret at the start of the line, the anchor at the start of the next.
        const std::intptr_t start = LineStart(view, line);
        const std::intptr_t next = LineStart(view, line + 1);
        view.Call(count == 0 ? ECM_SET_SELECTION : ECM_ADD_SELECTION, MessageArgument(start), next);
        if (count == 0 || Distance(line, caretLine) < nearestDistance) {
            nearest = count;
            nearestDistance = Distance(line, caretLine);
        }
        count++;
    }
    view.Call(ECM_SET_MAIN_SELECTION, MessageArgument(nearest));
}

} // namespace Korvelin::Commands
