// The menu routes of Calculate Expression and Evaluate JS Expression, which
// evaluate the selection with the system's script engine.
#pragma once

#include "app/win32/ui/commands/CommandDispatch.h"

namespace Korvelin::App {

std::span<const CommandRoute> ScriptCommandRoutes();

} // namespace Korvelin::App
