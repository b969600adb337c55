// The end of every fold command that changed many headers with redrawing off:
// redrawing on again and the caret scrolled well inside the window.
#pragma once

#include "commands/ComponentCaller.h"
#include "commands/folding/ViewRedraw.h"

namespace Korvelin::Commands {

void ScrollCaretIntoViewWithPolicy(ComponentCaller &view, ViewRedraw &redraw);

} // namespace Korvelin::Commands
