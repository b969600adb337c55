// Copy as RTF, code compress and code pretty-print as the program runs them:
// the current scheme's facts, the document's tab settings, the system
// clipboard, and the busy cursor while they work.
#pragma once

#include "app/win32/ui/commands/CommandDispatch.h"
#include "commands/format/RtfWriter.h"

#include <span>

namespace Korvelin::App {

// The routes of the three commands.
std::span<const CommandRoute> FormatCommandRoutes();

// What Copy as RTF writes with for the current document: the system ANSI
// code page and the view's tab settings.
Commands::RtfSettings CurrentRtfSettings();

} // namespace Korvelin::App
