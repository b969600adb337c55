// The handlers of the find and replace commands: the dialog, Find
// Next and Previous (also extending the selection), Replace Next, the
// find-text commands and Update Timestamps, in the dispatch table's form.
#pragma once

#include "app/win32/ui/commands/CommandDispatch.h"

namespace Korvelin::App {

// CMD_SEARCH_FIND and CMD_SEARCH_REPLACE: the Find or the Replace dialog.
void FindDialogCommand(HWND window, int command, LPARAM lParam);
// CMD_SEARCH_FIND_NEXT, CMD_SEARCH_FIND_PREVIOUS, CMD_SEARCH_SELECT_TO_NEXT, CMD_SEARCH_SELECT_TO_PREVIOUS.
void FindNextCommand(HWND window, int command, LPARAM lParam);
// CMD_SEARCH_REPLACE_NEXT.
void ReplaceNextCommand(HWND window, int command, LPARAM lParam);
// CMD_SEARCH_SAVE_FIND_TEXT, CMD_FIND_NEXT_SELECTION, CMD_FIND_PREVIOUS_SELECTION.
void FindSelectionCommand(HWND window, int command, LPARAM lParam);
// CMD_EDIT_SPECIAL_UPDATE_TIMESTAMPS.
void UpdateTimestampsCommand(HWND window, int command, LPARAM lParam);

} // namespace Korvelin::App
