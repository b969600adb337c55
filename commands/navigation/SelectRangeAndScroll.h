// The one way a command moves the caret to a found or computed place: what
// hides the target is unfolded and the target is scrolled well inside the
// window, not to its edge.
#pragma once

#include "commands/ComponentCaller.h"

#include <cstdint>

namespace Korvelin::Commands {

// Selects anchor..caret (byte positions), making both their lines visible.
void SelectRangeAndScroll(ComponentCaller &view, std::intptr_t anchor, std::intptr_t caret);

// The current selection brought into view the same way.
void ScrollSelectionIntoView(ComponentCaller &view);

} // namespace Korvelin::Commands
