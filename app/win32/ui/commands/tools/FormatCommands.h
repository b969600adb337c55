// Copy as RTF, code compress and code pretty-print as the program runs them:
// the current scheme's facts, the document's tab settings, the system
// clipboard, and the busy cursor while they work.
#pragma once

#include "commands/format/RtfWriter.h"

namespace Korvelin::App {

// What Copy as RTF writes with for the current document: the system ANSI
// code page and the view's tab settings.
Commands::RtfSettings CurrentRtfSettings();

} // namespace Korvelin::App
