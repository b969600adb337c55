// The shell services the editing commands ask for, served by the program:
// its message boxes and call tips, the system clipboard and its settings.
#pragma once

#include "commands/shell/CommandShell.h"

namespace Korvelin::App {

// The main window's edit view with the program's services; lives for the process.
Commands::CommandShell &MainCommandShell();

} // namespace Korvelin::App
