// The Modify Lines, Enclose Selection and Insert HTML/XML Tag dialogs: they
// do their work on OK and keep the texts of the first two while the program runs.
#pragma once

#include "commands/shell/CommandShell.h"

#include <windows.h>

namespace Korvelin::App {

// Each runs modally over `owner`; the scheme's string id decides which tags are void.
void RunModifyLinesDialog(HWND owner, Commands::CommandShell &shell);
void RunEncloseSelectionDialog(HWND owner, Commands::CommandShell &shell);
void RunInsertTagDialog(HWND owner, Commands::CommandShell &shell, int schemeStringId);

} // namespace Korvelin::App
