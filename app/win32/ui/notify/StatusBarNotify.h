// The status bar's clicks and double clicks on the main window, and the
// follow-up of a Ctrl+click on a link that puts the selection back.
#pragma once

#include <windows.h>

namespace Korvelin::App {

// NM_CLICK and NM_DBLCLK of the status bar: true when the notification was
// the bar's, with the answer in result.
bool HandleStatusBarNotify(HWND window, const NMHDR &header, LPARAM lParam, LRESULT &result);

// APPM_RESTORE_SELECTION: the mouse capture of the click ends, anchor to
// caret is selected and shown, and several selections are allowed again as
// "SelectOption" says.
void RestoreSelectionAfterLinkClick(std::intptr_t anchor, std::intptr_t caret);

} // namespace Korvelin::App
