/*
 * Passes the go-to, selection, bookmark and folding commands on to the command functions for the
 * edit view, adding what those take from the program: settings, the current scheme's fold rules,
 * and small objects that redraw the window or set the bookmark marker. Block moves come from a
 * table, and fold levels from the command's distance to the first level id. Fold commands and fold
 * keys are dropped while code folding is hidden.
 */
#include "app/win32/ui/commands/search/NavigationCommands.h"

#include "app/resources/CommandIds.h"
#include "app/win32/base/AppProcess.h"
#include "app/win32/base/MainWindow.h"
#include "app/win32/dialogs/navigation/GotoDialog.h"
#include "app/win32/editview/EditViewCaller.h"
#include "app/win32/ui/schemes/WindowSchemes.h"
#include "commands/bookmarks/Bookmarks.h"
#include "commands/folding/BlockNavigation.h"
#include "commands/folding/FoldLevelCommands.h"
#include "commands/marking/MarkState.h"
#include "commands/navigation/SelectLines.h"
#include "commands/navigation/SelectWord.h"
#include "editor/messages/EditorMessages.h"
#include "schemes/apply/ApplyScheme.h"

namespace Korvelin::App {

namespace {

// Bit 0 of "LineSelection": selected lines become a lines-mode selection.
constexpr int LineSelectionLinesMode = 0x1;

// Redrawing of the edit window stopped and resumed around many fold changes.
class EditWindowRedraw : public Commands::ViewRedraw {
public:
    void SetRedraw(bool on) override { SendMessageW(EditWindow(), WM_SETREDRAW, on ? TRUE : FALSE, 0); }
    // Turning WM_SETREDRAW back on does not repaint by itself, so the view needs this call to show
    // the changed folds.
    void InvalidateView() override { InvalidateRect(EditWindow(), nullptr, TRUE); }

private:
    // Asked for on each use, so no window handle is stored.
    static HWND EditWindow() { return TheMainWindow().Edit().Window(); }
};

class SchemeBookmarkLook : public Commands::BookmarkLook {
public:
    void ApplyBookmarkMarker() override { Schemes::ApplyBookmarkMarker(TheSchemeEngine()); }
};

Commands::FoldScheme CurrentFoldScheme() {
    // Without a current scheme the default FoldScheme is returned.
    const Schemes::SchemeRecord *scheme = TheSchemeEngine().current;
    if (!scheme)
        return {};
    return {.followsIndentation = (scheme->attributes & Schemes::SchemeAttribute::IndentationFolding) != 0,
            .foldLevelMask = scheme->foldLevelMask,
            .definitionStyle = scheme->definitionStyle};
}

bool CodeFoldingShown() {
    return Process().settings.Number(Setting::ShowCodeFolding) != 0;
}

struct BlockMoveCommand {
    int command;
    Commands::BlockMove move;
};

constexpr BlockMoveCommand BlockMoveCommands[] = {
    {.command = CMD_SEARCH_GOTO_BLOCK_START, .move = Commands::BlockMove::Start},
    {.command = CMD_SEARCH_GOTO_BLOCK_END, .move = Commands::BlockMove::End},
    {.command = CMD_SEARCH_GOTO_PREVIOUS_BLOCK, .move = Commands::BlockMove::Previous},
    {.command = CMD_SEARCH_GOTO_NEXT_BLOCK, .move = Commands::BlockMove::Next},
    {.command = CMD_SEARCH_GOTO_PREVIOUS_SIBLING_BLOCK, .move = Commands::BlockMove::PreviousSibling},
    {.command = CMD_SEARCH_GOTO_NEXT_SIBLING_BLOCK, .move = Commands::BlockMove::NextSibling},
};

} // namespace

void GotoLineCommand(HWND window, int, LPARAM) {
    RunGotoDialog(window, ViewCaller());
}

void SelectionCommand(HWND, int command, LPARAM) {
    if (command == CMD_SEARCH_SELECT_WORD) {
        Commands::SelectWord(ViewCaller());
        return;
    }
    // Only bit 0 counts: settings 1 and 3 give lines mode, 0 and 2 do not.
    const bool lineMode = (Process().settings.Number(Setting::LineSelection) & LineSelectionLinesMode) != 0;
    Commands::SelectLines(ViewCaller(), command == CMD_SEARCH_SELECT_LINES_IN_CURRENT_BLOCK, lineMode);
}

void ToggleBookmarkCommand(HWND, int, LPARAM) {
    // Passes -1 in place of a text position, which no real position can equal.
    ToggleBookmarkAt(-1);
}

void SelectBookmarksCommand(HWND, int, LPARAM) {
    Commands::SelectBookmarkedLines(ViewCaller(), Commands::GlobalMarkState().selectionByMarking);
}

void ToggleBookmarkAt(std::intptr_t position) {
    SchemeBookmarkLook look;
    Commands::ToggleBookmark(ViewCaller(), look, position);
}

void FoldCommand(HWND, int command, LPARAM) {
    if (!CodeFoldingShown())
        return;
    EditWindowRedraw redraw;
    if (command >= CMD_VIEW_FOLD_LEVEL_1 && command <= CMD_VIEW_FOLD_LEVEL_10) {
        // The ids must be consecutive: CMD_VIEW_FOLD_LEVEL_1 gives level 0 and
        // CMD_VIEW_FOLD_LEVEL_10, nine higher, gives level 9.
        Commands::ToggleFoldLevel(ViewCaller(), CurrentFoldScheme(), redraw, command - CMD_VIEW_FOLD_LEVEL_1);
        return;
    }
    switch (command) {
    case CMD_VIEW_FOLD_CURRENT_LEVEL:
        Commands::ToggleCurrentFoldLevel(ViewCaller(), CurrentFoldScheme(), redraw);
        break;
    case CMD_VIEW_FOLD_CURRENT_BLOCK:
        Commands::ToggleCurrentFoldBlock(ViewCaller(), redraw);
        break;
    case CMD_VIEW_FOLD_DEFAULT_LEVELS:
    case CMD_TOOLBAR_TOGGLE_FOLDS:
        Commands::FoldDefaultLevels(ViewCaller(), CurrentFoldScheme(), redraw);
        break;
    case CMD_VIEW_FOLD_ALL_LEVELS:
        Commands::FoldAllLevels(ViewCaller(), redraw);
        break;
    default:
        break;
    }
}

// Does not ask CodeFoldingShown as FoldCommand does, so it also works while the code folding
// setting is off.
void ExpandAllFolds() {
    EditWindowRedraw redraw;
    Commands::ExpandAllFolds(ViewCaller(), redraw);
}

void GotoBlockCommand(HWND, int command, LPARAM) {
    for (const BlockMoveCommand &entry : BlockMoveCommands) {
        // A command that is not in the table moves nothing.
        if (entry.command == command) {
            Commands::GotoBlock(ViewCaller(), entry.move);
            return;
        }
    }
}

void FoldNavigationKey(int key, int modifiers) {
    // Alt must be down and Shift up; other modifiers do not matter here, so Ctrl+Alt passes too
    // and the full modifiers go on to the key handler.
    const bool altWithoutShift = (modifiers & Tessera::ECMOD_ALT) != 0 && (modifiers & Tessera::ECMOD_SHIFT) == 0;
    if (CodeFoldingShown() && altWithoutShift)
        Commands::HandleFoldNavigationKey(ViewCaller(), key, modifiers);
}

} // namespace Korvelin::App
