// Select Lines (expanding the selection to whole lines) and Select Lines in
// Current Block (the fold block around the caret).
#pragma once

#include "commands/ComponentCaller.h"

namespace Korvelin::Commands {

// lineMode: the selection becomes a lines-mode selection (the "LineSelection"
// setting); without it the selection ends at the start of the line after the last.
void SelectLines(ComponentCaller &view, bool currentBlock, bool lineMode);

} // namespace Korvelin::Commands
