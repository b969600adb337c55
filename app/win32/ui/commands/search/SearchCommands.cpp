// The Search menu's routes: find and replace, brace matching, the selection
// commands, bookmarks and the Go To items, with what the shell does itself
// (the brace commands, selecting to either document end, swapping the
// selection's ends, moving between bookmarks).
#include "app/core/ui/BraceMatch.h"
#include "app/resources/CommandIds.h"
#include "app/win32/editview/EditViewCaller.h"
#include "app/win32/ui/commands/CommandDispatch.h"
#include "app/win32/ui/commands/search/FindCommands.h"
#include "app/win32/ui/commands/search/NavigationCommands.h"
#include "commands/bookmarks/Bookmarks.h"
#include "commands/marking/MarkState.h"
#include "editor/messages/EditorMessages.h"
#include "editor/messages/TypedMessages.h"

namespace Korvelin::App {

using namespace Tessera;

namespace {

void MatchingBrace(HWND, int command, LPARAM) {
    if (command == CMD_SEARCH_SELECT_TO_MATCHING_BRACE)
        SelectToMatchingBrace(ViewCaller());
    else
        GotoMatchingBrace(ViewCaller());
}

void SelectToDocumentEnd(HWND, int command, LPARAM) {
    EditViewCaller &view = ViewCaller();
    if (command == CMD_SEARCH_SELECT_TO_DOCUMENT_START)
        Ecm::SetSelectionStart(view, 0);
    else
        Ecm::SetSelectionEnd(view, Ecm::GetLength(view));
}

// The caret goes to the selection's start or end; the anchor takes the other
// end and the selection mode stays. A rectangle is left alone.
void SwapSelectionEnds(HWND, int command, LPARAM) {
    EditViewCaller &view = ViewCaller();
    if (Ecm::IsRectangularSelection(view))
        return;
    const std::intptr_t anchor = Ecm::GetAnchor(view);
    const std::intptr_t caret = Ecm::GetCurrentPos(view);
    const bool toStart = command == CMD_SEARCH_GOTO_SELECTION_START;
    if (toStart ? caret <= anchor : caret >= anchor)
        return;
    const std::intptr_t mode = Ecm::GetSelectionMode(view);
    Ecm::SetSel(view, caret, anchor);
    Ecm::SetSelectionMode(view, mode);
    Ecm::ChooseCaretX(view);
}

// Caret policies around the jump to a bookmark: its line stands well inside the view.
constexpr unsigned CaretSlopStrictEven = 13;
constexpr unsigned CaretEven = 8;
constexpr std::intptr_t BookmarkSlopLines = 10;

// The next bookmark after the caret's line, else the first; the previous
// before it, else the last. Nothing without bookmarks.
void GotoBookmark(HWND, int command, LPARAM) {
    EditViewCaller &view = ViewCaller();
    const std::intptr_t line = Ecm::LineFromPosition(view, Ecm::GetCurrentPos(view));
    const auto mask = static_cast<std::intptr_t>(Commands::BookmarkMarkerMask);
    std::intptr_t found = -1;
    if (command == CMD_SEARCH_BOOKMARK_GOTO_NEXT) {
        found = Ecm::MarkerNext(view, line + 1, mask);
        if (found < 0)
            found = Ecm::MarkerNext(view, 0, mask);
    } else {
        found = line > 0 ? Ecm::MarkerPrevious(view, line - 1, mask) : -1;
        if (found < 0)
            found = Ecm::MarkerPrevious(view, Ecm::GetLineCount(view), mask);
    }
    if (found < 0)
        return;
    // The caret's move is this command's own: it marks nothing.
    Commands::GlobalMarkState().selectionByMarking = true;
    Ecm::EnsureVisible(view, found);
    Ecm::GotoLine(view, found);
    Ecm::SetYCaretPolicy(view, CaretSlopStrictEven, BookmarkSlopLines);
    Ecm::ScrollCaret(view);
    Ecm::SetYCaretPolicy(view, CaretEven, 0);
}

void ClearBookmarks(HWND, int, LPARAM) {
    Ecm::MarkerDeleteAll(ViewCaller(), Commands::BookmarkMarker);
}

constexpr CommandRoute SearchRoutes[] = {
    {CMD_SEARCH_FIND, FindDialogCommand},
    {CMD_TOOLBAR_FIND, FindDialogCommand},
    {CMD_SEARCH_REPLACE, FindDialogCommand},
    {CMD_TOOLBAR_REPLACE, FindDialogCommand},
    {CMD_SEARCH_FIND_NEXT, FindNextCommand},
    {CMD_SEARCH_FIND_PREVIOUS, FindNextCommand},
    {CMD_SEARCH_SELECT_TO_NEXT, FindNextCommand},
    {CMD_SEARCH_SELECT_TO_PREVIOUS, FindNextCommand},
    {CMD_SEARCH_REPLACE_NEXT, ReplaceNextCommand},
    {CMD_SEARCH_SAVE_FIND_TEXT, FindSelectionCommand},
    {CMD_FIND_NEXT_SELECTION, FindSelectionCommand},
    {CMD_FIND_PREVIOUS_SELECTION, FindSelectionCommand},
    {CMD_SEARCH_FIND_MATCHING_BRACE, MatchingBrace},
    {CMD_SEARCH_SELECT_TO_MATCHING_BRACE, MatchingBrace},
    {CMD_SEARCH_SELECT_WORD, SelectionCommand},
    {CMD_SEARCH_SELECT_LINES_EXPAND_SELECTION, SelectionCommand},
    {CMD_SEARCH_SELECT_LINES_IN_CURRENT_BLOCK, SelectionCommand},
    {CMD_SEARCH_SELECT_TO_DOCUMENT_START, SelectToDocumentEnd},
    {CMD_SEARCH_SELECT_TO_DOCUMENT_END, SelectToDocumentEnd},
    {CMD_SEARCH_BOOKMARK_TOGGLE, ToggleBookmarkCommand},
    {CMD_SEARCH_BOOKMARK_GOTO_NEXT, GotoBookmark},
    {CMD_SEARCH_BOOKMARK_GOTO_PREVIOUS, GotoBookmark},
    {CMD_SEARCH_BOOKMARK_SELECT_ALL, SelectBookmarksCommand},
    {CMD_SEARCH_BOOKMARK_CLEAR_ALL, ClearBookmarks},
    {CMD_SEARCH_GOTO_LINE, GotoLineCommand},
    {CMD_SEARCH_GOTO_BLOCK_START, GotoBlockCommand},
    {CMD_SEARCH_GOTO_BLOCK_END, GotoBlockCommand},
    {CMD_SEARCH_GOTO_PREVIOUS_BLOCK, GotoBlockCommand},
    {CMD_SEARCH_GOTO_NEXT_BLOCK, GotoBlockCommand},
    {CMD_SEARCH_GOTO_PREVIOUS_SIBLING_BLOCK, GotoBlockCommand},
    {CMD_SEARCH_GOTO_NEXT_SIBLING_BLOCK, GotoBlockCommand},
    {CMD_SEARCH_GOTO_SELECTION_START, SwapSelectionEnds},
    {CMD_SEARCH_GOTO_SELECTION_END, SwapSelectionEnds},
};

} // namespace

std::span<const CommandRoute> SearchCommandRoutes() {
    return SearchRoutes;
}

} // namespace Korvelin::App
