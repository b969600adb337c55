// Pad With Spaces: the chosen lines get spaces after their text up to the
// widest of them, so that a later column edit or sort meets no short line.
#pragma once

#include "commands/ComponentCaller.h"

namespace Korvelin::Commands {

// skipEmptyLines: empty lines stay empty; callerHoldsUndoGroup: the caller
// has opened the undo group the edits belong to.
void PadLinesWithSpaces(ComponentCaller &view, bool skipEmptyLines, bool callerHoldsUndoGroup);

} // namespace Korvelin::Commands
