// The menu routes of Calculate Expression and Evaluate JS Expression, which
// evaluate the selection with the system's script engine in a child process
// of the program, ended at the time limit.
#pragma once

#include "app/win32/ui/commands/CommandDispatch.h"

namespace Korvelin::App {

std::span<const CommandRoute> ScriptCommandRoutes();

} // namespace Korvelin::App
